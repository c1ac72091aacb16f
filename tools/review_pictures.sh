#!/usr/bin/env bash
# Dumps every screen with values filled in as PNG, for judging the pictures by eye: all the screens
# of tests/support/dump_all_screens.sh, and the screens where a sign decides what the picture shows
# (each Thevenin selection, negative sources on the bridge, Millman and superposition pictures),
# and the DC series pictures for three and four resistors.
#
# Usage: tools/review_pictures.sh path/to/drelk OUTDIR
#   Run it where drelk finds its screen libraries (the build folder), or give DRELK_DATA.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 path/to/drelk OUTDIR" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
drelk="$1"
out="$2"
bash "$here/../tests/support/dump_all_screens.sh" "$drelk" "$out" png >/dev/null

E="{Enter}"
extra=0
shoot() {
  "$drelk" /S --keys "$2" --dump png --output "$out/$1.png"
  extra=$((extra + 1))
}
for selection in 1 2 3 4; do
  shoot "polarity-thevenin-$selection" "341$selection""1k${E}2k${E}3k${E}12${E}-6${E}"
done
shoot polarity-bridge-negative "343-12${E}1k${E}2k${E}3k${E}4k${E}5k${E}"
shoot polarity-millman-negative "344-4${E}2${E}-6${E}1k${E}2k${E}3k${E}"
shoot polarity-superposition-negative "345-12${E}-6${E}1k${E}2k${E}"
shoot dc-series-three "313${E}12${E}1k${E}2k${E}3k${E}"
shoot dc-series-four "314${E}12${E}1k${E}2k${E}3k${E}4k${E}"
shoot negative-currents-ac "15100${E}10m${E}-300${E}1k${E}"
echo "$(find "$out" -name '*.png' | wc -l) pictures in $out ($extra beyond the screen dump)"

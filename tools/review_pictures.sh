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
# The arrows against the signed currents: Millman's R2 current against the sign of Vxy and with
# none at all, Thevenin's opposing case with V2 the larger, one with no current in R3, and a Repeat
# whose arrows all change.
shoot arrows-millman-r2-against-vxy "3441${E}2${E}3${E}10${E}20${E}30${E}"
shoot arrows-millman-no-r2-current "3442${E}3${E}4${E}1${E}1${E}1${E}"
shoot arrows-thevenin-opposing-v2-larger "34141k${E}1k${E}2k${E}6${E}12${E}"
shoot arrows-thevenin-no-r3-current "341110${E}20${E}30${E}10${E}20${E}"
shoot arrows-thevenin-repeat "34111k${E}1k${E}2k${E}12${E}6${E}r41k${E}1k${E}2k${E}6${E}12${E}"
shoot repeat-thevenin-shorter-rth "341199${E}9999${E}1k${E}600${E}-600${E}r11${E}1${E}1${E}1${E}1${E}"
shoot dc-series-three "313${E}12${E}1k${E}2k${E}3k${E}"
shoot dc-series-four "314${E}12${E}1k${E}2k${E}3k${E}4k${E}"
shoot negative-currents-ac "15100${E}10m${E}-300${E}1k${E}"
echo "$(find "$out" -name '*.png' | wc -l) pictures in $out ($extra beyond the screen dump)"

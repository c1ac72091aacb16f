#!/usr/bin/env bash
# Dumps every screen of drelk headlessly, one file per screen: the title's screens, every menu (and
# a refused key in one), every calculator's entry, its results with sample values, its repeat
# entry, the navigation prompt after a refused key, Last menu, Exit and the farewell.
# Two runs of this script over two builds are compared with `diff -r`: a change that must leave
# what a user sees alone leaves the two folders byte-identical.
#
# Usage: dump_all_screens.sh path/to/drelk OUTDIR [FORMAT]
#   FORMAT: cells (default; every character, attribute and the cursor), text, ansi or png.
#   Run it where drelk finds its screen libraries (the build folder), or give DRELK_DATA.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 path/to/drelk OUTDIR [cells|text|ansi|png]" >&2
  exit 2
fi
drelk="$1"
out="$2"
format="${3:-cells}"
case "$format" in
  cells | text | ansi) suffix="$format" ;;
  png) suffix=png ;;
  *)
    echo "$0: unknown format '$format'" >&2
    exit 2
    ;;
esac
mkdir -p "$out"

# One screen: NAME, then the key script; the title runs when QUICK is empty.
screens=0
shoot() {
  local name="$1" keys="$2" quick="${3-/S}"
  local args=(--keys "$keys" --dump "$format" --output "$out/$name.$suffix")
  [ -n "$quick" ] && args+=("$quick")
  if ! "$drelk" "${args[@]}"; then
    echo "$0: drelk failed on $name (keys '$keys')" >&2
    exit 1
  fi
  screens=$((screens + 1))
}

# A run ends when drelk waits for a key the script does not have, so each dump is the screen at
# such a wait (the frames of an animation between two waits are not dumped).
# The title: the rotating banner, the main-menu picture with its prompt, then the main menu.
shoot title-banner "" ""
shoot title-picture "a" ""
shoot title-menu "a " ""

# Every menu, and the brackets after a refused key.
shoot menu-main ""
shoot menu-main-refused "9"
shoot menu-ac "1"
shoot menu-complex "2"
shoot menu-dc "3"
shoot menu-network "34"
shoot menu-wye-delta-wye "342"
shoot menu-time-constants "4"
shoot menu-time-constants-refused "44"

# Every calculator: NAME, the keys to its entry, the sample values up to the navigation prompt,
# the values of a repeat run.
calculator() {
  local name="$1" entry="$2" values="$3" again="$4"
  shoot "$name-entry" "$entry"
  shoot "$name-results" "$entry$values"
  shoot "$name-refused" "$entry${values}x"
  shoot "$name-repeat-entry" "$entry${values}r"
  shoot "$name-repeat" "$entry${values}r$again"
  shoot "$name-last-menu" "$entry${values}l"
}
E="{Enter}"
calculator ac-series-rl 11 "100${E}10m${E}10${E}1k${E}" "1k${E}10m${E}10${E}50${E}"
calculator ac-series-rc 12 "100${E}1u${E}10${E}1k${E}" "2k${E}10n${E}5${E}60${E}"
calculator ac-series-lc 13 "10m${E}1u${E}10${E}1k${E}" "1${E}1u${E}601${E}10${E}50${E}"
calculator ac-series-rlc 14 "100${E}10m${E}1u${E}10${E}1k${E}" "1k${E}10m${E}1u${E}10${E}1k${E}"
calculator ac-parallel-rl 15 "100${E}10m${E}10${E}1k${E}" "10${E}1${E}120${E}60${E}"
calculator ac-parallel-rc 16 "100${E}1u${E}10${E}1k${E}" "1M${E}1p${E}1${E}1M${E}"
calculator ac-parallel-lc 17 "10m${E}1u${E}10${E}10k${E}" "10m${E}1u${E}10${E}1k${E}"
calculator ac-parallel-rlc 18 "100${E}10m${E}1u${E}10${E}1k${E}" "50${E}1m${E}1n${E}2${E}100k${E}"
calculator rectangular-to-polar 21 "-3${E}-4${E}" "3${E}4${E}"
calculator polar-to-rectangular 22 "100${E}91${E}-30${E}" "50${E}45${E}"
calculator dc-series 31 "2${E}12${E}1k${E}2k${E}" "24${E}1k${E}1k${E}"
calculator dc-series-five 31 "5${E}600${E}1${E}22${E}330${E}4.7k${E}1M${E}" "1${E}1${E}1${E}1${E}1${E}1${E}"
calculator dc-parallel 32 "1${E}10${E}470${E}" "12${E}1k${E}"
calculator dc-parallel-five 32 "5${E}9${E}1k${E}2k${E}3k${E}4k${E}5k${E}" "600${E}1${E}2${E}3${E}4${E}5${E}"
calculator dc-series-parallel 33 "12${E}100${E}200${E}200${E}" "6${E}1k${E}2.2k${E}4.7k${E}"
shoot thevenin-norton-selection 341
calculator thevenin-norton 3414 "1k${E}1k${E}2k${E}12${E}6${E}" "1100${E}470${E}2k${E}6${E}9${E}"
calculator delta-to-wye 3421 "30${E}30${E}30${E}" "10${E}20${E}30${E}"
calculator wye-to-delta 3422 "10${E}10${E}10${E}" "1k${E}2k${E}3k${E}"
calculator bridge 343 "-12${E}1k${E}1k${E}1k${E}2k${E}100${E}" "601${E}12${E}1k${E}2k${E}3k${E}4k${E}5k${E}"
calculator millman 344 "4${E}-2${E}6${E}1k${E}1k${E}1k${E}" "1${E}2${E}3${E}10${E}20${E}30${E}"
calculator superposition 345 "-12${E}6${E}1k${E}2k${E}" "5${E}10${E}100${E}470${E}"
calculator rc-time-constant 41 "10${E}1k${E}1u${E}3${E}" "5${E}10k${E}100n${E}1${E}"
calculator lr-time-constant 42 "5${E}1${E}1${E}1${E}" "12${E}100${E}10m${E}2${E}"

# Ways out: Exit at the navigation prompt, Main menu, and the farewell (quick with /S).
shoot exit "31${E}12${E}1k${E}e"
shoot main-menu-again "31${E}12${E}1k${E}m"
shoot farewell-quick "5"
shoot farewell-picture "a 5" ""
shoot farewell-end "a 5x" ""

echo "$screens screens in $out"

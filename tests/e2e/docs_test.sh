#!/usr/bin/env bash
# The man page reads without warnings, and every option of --help is in the man page and in the
# bash completion, which completes options, --dump formats, aspects, folders and files, also as
# --option=value.
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")
build=$(dirname "$drelk")
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

if command -v man >/dev/null; then
  for page in "$top/doc/drelk.1" "$build/drelk.1"; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings -l $page: $warnings"
  done
  grep -q '@DATADIR@' "$build/drelk.1" && fail "the built man page still holds @DATADIR@"
else
  echo "note: man is not installed; the man page is not checked" >&2
fi

mapfile -t options < <("$drelk" --help | grep -oE '^  (-h, )?--[a-z][a-z0-9-]*' | grep -oE -- '--[a-z0-9-]+' | sort -u)
[ "${#options[@]}" -ge 10 ] || fail "--help names only ${#options[@]} options"
for option in "${options[@]}"; do
  grep -qF -- "${option//-/\\-}" "$top/doc/drelk.1" || fail "the man page lacks $option"
  grep -qxF -- "  $option" "$top/completion/drelk.bash" || fail "the completion lacks $option"
done

complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _drelk; echo "${COMPREPLY[*]}"' \
    _ "$top/completion/drelk.bash" "$@"
}

# drelk solve: its options are in the man page and the completion; its calculators, as the built
# drelk lists them, are in the built man page and complete by name, with their inputs after them.
"$drelk" --help | grep -qF "drelk solve --help" || fail "--help does not point at 'drelk solve --help'"
mapfile -t solve_options < <("$drelk" solve --help | grep -oE '^  --[a-z][a-z0-9-]*' | grep -oE -- '--[a-z0-9-]+')
[ "${#solve_options[@]}" -ge 8 ] || fail "drelk solve --help names only ${#solve_options[@]} options"
for option in "${solve_options[@]}"; do
  grep -qF -- "${option//-/\\-}" "$top/doc/drelk.1" || fail "the man page lacks solve's $option"
  grep -qF -- " $option" "$top/completion/drelk.bash" || grep -qF -- "($option" "$top/completion/drelk.bash" ||
    fail "the completion lacks solve's $option"
done
mapfile -t calculators < <("$drelk" solve --list | cut -d' ' -f1)
[ "${#calculators[@]}" -eq 21 ] || fail "drelk solve --list lists ${#calculators[@]} calculators, not 21"
if command -v man >/dev/null; then
  page=$(MANWIDTH=200 man -l "$build/drelk.1" 2>/dev/null)
  for name in "${calculators[@]}"; do
    grep -qF -- "$name" <<<"$page" || fail "the built man page lacks the calculator $name"
  done
fi
all_names="${calculators[*]}"
[ "$(complete_words "$drelk" solve "")" = "$all_names" ] || fail "drelk solve <Tab> gave '$(complete_words "$drelk" solve "")'"
for name in "${calculators[@]}"; do
  inputs=$("$drelk" solve "$name" --help | awk '/^Inputs:/ { on = 1; next } /^$/ { if (on) exit } on { printf "%s%s=", sep, $1; sep = " " }')
  got=$(complete_words "$drelk" solve "$name" "")
  [ "$got" = "$inputs" ] || fail "drelk solve $name <Tab> gave '$got', not '$inputs'"
done
check() {  # check EXPECTED WORDS...
  local expected="$1"
  shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$expected" ] || fail "completing '$*' gave '$got', not '$expected'"
}
check "--no-sound --no-bell --no-mouse" drelk --no-
check "--save-dir" drelk --sa
check "text" drelk --dump t
check "png" drelk --dump = p
check "cells" drelk --dump=c
check "square" drelk --aspect s
check "4:3 square" drelk --aspect ""
check "--window" drelk --wi
check "/S" drelk /
check "" drelk --keys ""
# With the cursor right after "=", bash's current word is the "=" itself.
check "text cells ansi png" drelk --dump =
check "4:3 square" drelk --aspect =
check "4:3" drelk --aspect = 4
mkdir "$tmp/folder" && touch "$tmp/file"
check "$tmp/folder" drelk --data "$tmp/f"
check "$tmp/file $tmp/folder" drelk --output = "$tmp/f"
# Values are not completed as file names, which would write "4:3" as "4\:3"; file and folder
# options ask for that themselves while completing.
registration=$(bash -c 'source "$1"; complete -p drelk' _ "$top/completion/drelk.bash")
[[ $registration == *filenames* ]] && fail "the completion treats every value as a file name: $registration"
check "solve" drelk so
check "--json" "$drelk" solve --js
check "--working" "$drelk" solve --wo
check "ac-series-rl ac-series-rlc" "$drelk" solve ac-series-rl
check "ac-series-rlc" "$drelk" solve --csv ac-series-rlc
check "R= L= C= V= f=" "$drelk" solve ac-series-rlc ""
check "L= C= V= f=" "$drelk" solve ac-series-rlc R = 1k ""
check "C= V=" "$drelk" solve ac-series-rlc R = 1k f = 1k L = 10m ""
check "" "$drelk" solve ac-series-rlc R = ""
check "" "$drelk" solve ac-series-rlc --samples ""

plain_finish

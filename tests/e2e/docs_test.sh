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
spec=$(bash -c 'source "$1"; complete -p drelk' _ "$top/completion/drelk.bash")
[[ $spec == *filenames* ]] && fail "the completion treats every value as a file name: $spec"

plain_finish

#!/usr/bin/env bash
# cmake --install into a temporary prefix, then the installed drelk started from a read-only folder
# elsewhere, as a user who is not root: it finds its libraries in <prefix>/share/drelk, shows the
# main menu's picture, says nothing on standard error and leaves no file behind. An install whose
# build lacks a part copies nothing and names the part and the build to run.
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")
build=$(dirname "$drelk")

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; exit 1; }
for file in bin/drelk share/drelk/LIB1AN.PSL share/drelk/LIB1BN.PSL share/man/man1/drelk.1.gz \
  share/bash-completion/completions/drelk share/doc/drelk/README.md share/doc/drelk/copyright lib/drelk/drelk-sdl.so \
  share/applications/drelk.desktop share/icons/hicolor/48x48/apps/drelk.png; do
  [ -s "$tmp/prefix/$file" ] || fail "cmake --install did not install $file"
done
grep -qx 'Exec=drelk --window' "$tmp/prefix/share/applications/drelk.desktop" ||
  fail "the desktop file does not start the window"

# Anyone may read the tree; the folder drelk starts in is read-only.
mkdir "$tmp/elsewhere"
chmod 755 "$tmp"
chmod 555 "$tmp/elsewhere"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
(cd "$tmp/elsewhere" && env -u DRELK_DATA "${as_user[@]}" "$tmp/prefix/bin/drelk" /S --keys 9 --dump text \
  >"$tmp/screen.txt" 2>"$tmp/stderr.txt")
status=$?
[ "$status" -eq 0 ] || fail "the installed drelk ended with status $status: $(cat "$tmp/stderr.txt")"
grep -q "DRELK ─ ELECTRONICS CALCULATOR" "$tmp/screen.txt" || fail "the main menu's picture is missing:
$(cat "$tmp/screen.txt")"
[ -s "$tmp/stderr.txt" ] && fail "the installed drelk wrote to standard error: $(cat "$tmp/stderr.txt")"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "files appeared in the current folder: $(ls -A "$tmp/elsewhere")"

# The check that runs first in every component's install, given one file that is there and one
# that is not.
touch "$tmp/built"
cmake -Ddrelk_built_files="$tmp/built;$tmp/never-built.png" -Ddrelk_build_folder="$build" \
  -P "$(dirname "${BASH_SOURCE[0]}")/../../cmake/check_built.cmake" >"$tmp/check.out" 2>&1 &&
  fail "the install check passed with a file missing"
grep -qF "$tmp/never-built.png" "$tmp/check.out" || fail "the install check does not name the missing file: $(cat "$tmp/check.out")"
grep -qF "$tmp/built" <(grep -v never-built "$tmp/check.out") && fail "the install check names a file that is there"
tr -s ' \n' ' ' <"$tmp/check.out" | grep -qF "cmake --build $build" ||
  fail "the install check does not say what to build: $(cat "$tmp/check.out")"
cmake -Ddrelk_built_files="$tmp/built" -Ddrelk_build_folder="$build" \
  -P "$(dirname "${BASH_SOURCE[0]}")/../../cmake/check_built.cmake" >"$tmp/check.out" 2>&1 ||
  fail "the install check failed with every file there: $(cat "$tmp/check.out")"

plain_finish

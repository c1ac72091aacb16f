#!/usr/bin/env bash
# The screen libraries as a user meets them: drelk copied away from its libraries, --data and
# DRELK_DATA (one that is not there or not a folder is named), a folder with none of them (a
# notice, black pictures, no file created), and
# libraries that cannot be read (a message naming the path, status 1, and no hang on a FIFO).
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")
build=$(dirname "$drelk")

mkdir -p "$tmp/bin" "$tmp/data" "$tmp/empty" "$tmp/work"
cp "$drelk" "$tmp/bin/drelk"
cp "$build/LIB1AN.PSL" "$build/LIB1BN.PSL" "$tmp/data/"
picture="DRELK ─ ELECTRONICS CALCULATOR"

# run NAME FOLDER [ENV...] -- [ARGS...]: drelk from FOLDER, a main-menu dump in NAME.out, its
# standard error in NAME.err, its status in NAME.status; never more than 10 s.
run() {
  local name="$1" folder="$2"
  shift 2
  local vars=()
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  (cd "$folder" && env -u DRELK_DATA "${vars[@]}" timeout 10 "$tmp/bin/drelk" /S --keys 9 --dump text "$@" \
    >"$tmp/$name.out" 2>"$tmp/$name.err")
  echo $? >"$tmp/$name.status"
}
expect() {  # expect NAME STATUS PICTURE(yes|no) STDERR-TEXT
  local name="$1" status="$2" shown="$3" message="$4"
  [ "$(cat "$tmp/$name.status")" = "$status" ] || fail "$name: status $(cat "$tmp/$name.status"), not $status"
  if [ "$shown" = yes ]; then
    grep -qF "$picture" "$tmp/$name.out" || fail "$name: the main menu's picture is missing"
  else
    grep -qF "$picture" "$tmp/$name.out" && fail "$name: a picture was shown"
  fi
  if [ -z "$message" ]; then
    [ -s "$tmp/$name.err" ] && fail "$name: unexpected standard error: $(cat "$tmp/$name.err")"
  else
    grep -qF -- "$message" "$tmp/$name.err" || fail "$name: standard error lacks '$message': $(cat "$tmp/$name.err")"
  fi
  return 0
}

chmod 555 "$tmp/work"
run data-option "$tmp/work" -- --data "$tmp/data"
expect data-option 0 yes ""
run data-environment "$tmp/work" DRELK_DATA="$tmp/data" --
expect data-environment 0 yes ""
# A data folder that is not there is named, and the others are still searched.
run data-missing "$tmp/work" -- --data "$tmp/no-such-folder" --data "$tmp/no-such-folder"
expect data-missing 0 no "drelk: the data folder $tmp/no-such-folder does not exist"
run data-file "$tmp/work" DRELK_DATA="$tmp/data/LIB1AN.PSL" --
expect data-file 0 no "drelk: the data folder $tmp/data/LIB1AN.PSL is not a folder"
cp "$tmp/data/"*.PSL "$tmp/bin/"
run data-missing-found "$tmp/work" DRELK_DATA="$tmp/no-such-folder" --
expect data-missing-found 0 yes "drelk: the data folder $tmp/no-such-folder does not exist"
rm "$tmp/bin/"*.PSL
run nowhere "$tmp/work" --
expect nowhere 0 no "drelk: LIB1AN.PSL not found (looked in ., $tmp/bin, $tmp/share/drelk"
grep -q "LIB1BN.PSL not found" "$tmp/nowhere.err" || fail "nowhere: LIB1BN.PSL is not named"
[ "$(grep -c 'not found' "$tmp/nowhere.err")" = 2 ] || fail "nowhere: each library is named once"
[ -z "$(ls -A "$tmp/work")" ] || fail "files appeared in the current folder: $(ls -A "$tmp/work")"
chmod 755 "$tmp/work"

# The copied program finds libraries in share/drelk beside its folder.
mkdir -p "$tmp/share/drelk"
cp "$tmp/data/"*.PSL "$tmp/share/drelk/"
run share "$tmp/work" --
expect share 0 yes ""
rm -r "$tmp/share"

# Unreadable libraries in the current folder: each stops drelk with the path and the reason.
cp "$tmp/data/LIB1BN.PSL" "$tmp/work/"
mkdir "$tmp/work/LIB1AN.PSL"
run folder "$tmp/work" --
expect folder 1 no "drelk: cannot read ./LIB1AN.PSL: Is a directory"
rmdir "$tmp/work/LIB1AN.PSL"
mkfifo "$tmp/work/LIB1AN.PSL"
run fifo "$tmp/work" --
expect fifo 1 no "drelk: cannot read ./LIB1AN.PSL: not a regular file"
rm "$tmp/work/LIB1AN.PSL"
ln -s /dev/zero "$tmp/work/LIB1AN.PSL"
run device "$tmp/work" --
expect device 1 no "drelk: cannot read ./LIB1AN.PSL: not a regular file"
rm "$tmp/work/LIB1AN.PSL"
if [ "$(id -u)" -ne 0 ] || command -v setpriv >/dev/null; then
  cp "$tmp/data/LIB1AN.PSL" "$tmp/work/"
  chmod 000 "$tmp/work/LIB1AN.PSL"
  chmod 755 "$tmp" "$tmp/bin" "$tmp/work"
  chmod 644 "$tmp/work/LIB1BN.PSL"
  if [ "$(id -u)" -eq 0 ]; then
    (cd "$tmp/work" && setpriv --reuid=nobody --regid=nogroup --clear-groups -- timeout 10 "$tmp/bin/drelk" /S \
      --keys 9 --dump text >"$tmp/unreadable.out" 2>"$tmp/unreadable.err")
    echo $? >"$tmp/unreadable.status"
  else
    run unreadable "$tmp/work" --
  fi
  expect unreadable 1 no "drelk: cannot read ./LIB1AN.PSL: Permission denied"
fi

plain_finish

#!/usr/bin/env bash
# F12 saves the screen as drelk-YYYYMMDD-HHMMSS.txt and .png and plays the chime, at a menu, in a
# value field and at the navigation prompt, and the run goes on as if the key had not been
# pressed; where the folder cannot be written, only the error beep, and the reason once at the end.
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")
data=$(dirname "$drelk")

# run NAME KEYS [ARGS...]: a headless run in $tmp/NAME (its own folder), the last screen's cells
# in NAME.cells, the tones in NAME.tones, standard error in NAME.err.
run() {
  local name="$1" keys="$2"
  shift 2
  mkdir -p "$tmp/$name"
  (cd "$tmp/$name" && "$drelk" /S --data "$data" --keys "$keys" --dump cells --output "$tmp/$name.cells" \
    --tone-log "$tmp/$name.tones" "$@" 2>"$tmp/$name.err")
  local status=$?
  [ "$status" = 0 ] || fail "$name: status $status: $(cat "$tmp/$name.err")"
}

# The tones without their start times (F12's own tones shift the later ones).
tones() { awk '{ print $3, $5 }' "$1"; }

# A case: the keys before F12 and the keys after it.
save_at() {
  local name="$1" before="$2" after="$3"
  run "$name" "$before{F12}$after"
  run "$name-plain" "$before$after"
  run "$name-before" "$before"
  (cd "$tmp" && "$drelk" /S --data "$data" --keys "$before" --dump text >"$tmp/$name-before.txt" &&
    "$drelk" /S --data "$data" --keys "$before" --dump png --output "$tmp/$name-before.png") ||
    fail "$name: the dumps of the screen before F12 failed"

  local saved=("$tmp/$name"/drelk-*)
  [ "${#saved[@]}" = 2 ] || fail "$name: F12 left ${saved[*]}"
  local txt="${saved[0]%.*}.txt" png="${saved[0]%.*}.png"
  [[ $(basename "$txt") =~ ^drelk-[0-9]{8}-[0-9]{6}\.txt$ ]] || fail "$name: the file is named $(basename "$txt")"
  [ -f "$png" ] || fail "$name: no $png beside $txt"
  # The text is the screen's 25 rows without their trailing blanks.
  sed -e 's/ *$//' "$tmp/$name-before.txt" | cmp -s - "$txt" || fail "$name: the saved text is not the screen"
  [ "$(wc -l <"$txt")" = 25 ] || fail "$name: the saved text has $(wc -l <"$txt") lines"
  grep -q ' $' "$txt" && fail "$name: the saved text keeps trailing blanks"
  cmp -s "$tmp/$name-before.png" "$png" || fail "$name: the saved picture is not the PNG dump's"
  # The screen, the cursor and the field after the next keys are as without F12.
  cmp -s "$tmp/$name.cells" "$tmp/$name-plain.cells" || fail "$name: F12 changed what followed"
  # The chime (G and C) is the only sound F12 adds; no prompt refused it.
  diff <(tones "$tmp/$name.tones" | grep -vE '^(784|523) ') <(tones "$tmp/$name-plain.tones") >/dev/null ||
    fail "$name: F12 made other sounds than the chime"
  [ "$(tones "$tmp/$name.tones" | grep -cE '^(784|523) ')" -gt "$(tones "$tmp/$name-plain.tones" | grep -cE '^(784|523) ')" ] ||
    fail "$name: no chime after the save"
  [ -s "$tmp/$name.err" ] && fail "$name: said $(cat "$tmp/$name.err")"
  return 0
}

save_at menu 1 1                        # the AC menu, then its first item
save_at field 1110 '0{Enter}'           # the Series RL circuit's first field holding "10"
save_at navigation '213{Enter}4{Enter}' M  # after a conversion, then the main menu

# --save-dir names the folder; two saves within a second keep both.
mkdir "$tmp/reports"
run into-folder '1{F12}{F12}' --save-dir "$tmp/reports"
[ "$(find "$tmp/reports" -name 'drelk-*.txt' | wc -l)" = 2 ] || fail "into-folder: $(ls "$tmp/reports")"
[ "$(find "$tmp/reports" -name 'drelk-*.png' | wc -l)" = 2 ] || fail "into-folder: $(ls "$tmp/reports")"
[ -z "$(ls -A "$tmp/into-folder")" ] || fail "into-folder: files in the current folder too"

# A folder that cannot be written (even by root: it would be inside a file): the error beep for
# each F12, the reason once, nothing written, the run unchanged.
touch "$tmp/a-file"
run unwritable '1{F12}{F12}1' --save-dir "$tmp/a-file/reports"
run unwritable-plain 11
cmp -s "$tmp/unwritable.cells" "$tmp/unwritable-plain.cells" || fail "unwritable: F12 changed what followed"
[ "$(grep -c . "$tmp/unwritable.err")" = 1 ] || fail "unwritable: said $(cat "$tmp/unwritable.err")"
grep -qE "^drelk: F12 could not save the screen: cannot write $tmp/a-file/reports/drelk-[0-9]{8}-[0-9]{6}\.txt: Not a directory$" \
  "$tmp/unwritable.err" || fail "unwritable: said $(cat "$tmp/unwritable.err")"
[ "$(tones "$tmp/unwritable.tones" | grep -cE '^(1000|1500|600) ')" = 6 ] || fail "unwritable: not two error beeps"
diff <(tones "$tmp/unwritable.tones" | grep -vE '^(1000|1500|600) ') <(tones "$tmp/unwritable-plain.tones") \
  >/dev/null || fail "unwritable: other sounds than the error beep"
[ -z "$(ls -A "$tmp/unwritable")" ] || fail "unwritable: left $(ls -A "$tmp/unwritable")"

# A folder without write permission, as a user that permissions hold for.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
shared=$(mktemp -d)
chmod 755 "$shared"
mkdir "$shared/locked" "$shared/bin"
chmod 555 "$shared/locked"
# The build folder may sit where that user cannot reach (a clone in a private temporary folder):
# the program and its libraries go along into the shared folder.
cp "$drelk" "$data/LIB1AN.PSL" "$data/LIB1BN.PSL" "$shared/bin/"
chmod -R a+rX "$shared/bin"
(cd "$shared" && "${as_user[@]}" "$shared/bin/drelk" /S --data "$shared/bin" --keys '1{F12}' --save-dir "$shared/locked" --dump text \
  >/dev/null 2>"$tmp/locked.err")
status=$?
[ "$status" = 0 ] || fail "locked: status $status"
grep -qF "cannot write $shared/locked/drelk-" "$tmp/locked.err" && grep -qF "Permission denied" "$tmp/locked.err" ||
  fail "locked: said $(cat "$tmp/locked.err")"
[ -z "$(ls -A "$shared/locked")" ] || fail "locked: left $(ls -A "$shared/locked")"

# A shared folder (sticky, anyone may write) where someone has planted links under the names of
# the coming seconds (to -999) that point at a file of the user who saves: F12 writes neither
# through a link nor over one, and saves under the first name that is free.
mkdir -m 1777 "$shared/common"
"${as_user[@]}" sh -c "echo mine >'$shared/common/victim'"
now=$(date +%s)
names=()
for second in 0 1 2 3 4; do
  base="drelk-$(date -d "@$((now + second))" +%Y%m%d-%H%M%S)"
  names+=("$base.txt" "$base.png")
  for n in $(seq 2 999); do names+=("$base-$n.txt"); done
done
# perl (essential in Debian) makes the 5000 links without a process each.
(cd "$shared/common" && perl -e 'symlink("victim", $_) or die "$_: $!" for @ARGV' "${names[@]}") || fail "planting the links failed"
chmod 777 "$shared"
(cd "$shared" && "${as_user[@]}" "$shared/bin/drelk" /S --data "$shared/bin" --keys '1{F12}' --save-dir "$shared/common" \
  --dump text --tone-log "$shared/common.tones" >/dev/null 2>"$tmp/common.err")
status=$?
[ "$status" = 0 ] || fail "planted links: status $status: $(cat "$tmp/common.err")"
[ -s "$tmp/common.err" ] && fail "planted links: said $(cat "$tmp/common.err")"
[ "$(cat "$shared/common/victim")" = mine ] || fail "planted links: the file they point at was written"
[ "$(find "$shared/common" -maxdepth 1 -type l | wc -l)" = "${#names[@]}" ] || fail "planted links: a link was replaced"
saved=$(find "$shared/common" -maxdepth 1 -type f -name 'drelk-*.txt')
[ "$(echo "$saved" | grep -c .)" = 1 ] || fail "planted links: saved $saved"
[ -f "${saved%.txt}.png" ] || fail "planted links: no picture beside $saved"
grep -q "AC CIRCUITS" "$saved" || fail "planted links: $saved is not the screen"
[ "$(tones "$shared/common.tones" | grep -cE '^(784|523) ')" -gt 0 ] || fail "planted links: no chime"
rm -rf "$shared"

plain_finish

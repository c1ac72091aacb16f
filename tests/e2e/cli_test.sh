#!/usr/bin/env bash
# The command line as a user meets it: refused words with status 2, ignored words named once, key
# scripts typed in command-line order, key files that cannot be used, and a headless run whose
# start-up fails (no dump, the start-up's status).
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")

# check NAME STATUS STDERR-TEXT ARGS...: drelk with ARGS (see plain_check).
check() { plain_check "$1" "$2" "$3" "$drelk" "${@:4}"; }

check short-version 2 "drelk: unknown option '-V'" -V
grep -qF "Try 'drelk --help'" "$tmp/short-version.err" || fail "-V: no pointer to --help"
check dash-x 2 "unknown option '-x'" /S -x --keys 9
check output-alone 2 "option '--output' needs a headless run" --output "$tmp/x.txt"
[ -e "$tmp/x.txt" ] && fail "output-alone: $tmp/x.txt was written"
check clock-alone 2 "option '--clock' needs a headless run" --clock 12:00:00
check clock-nan 2 "bad time of day '12:00:nan'" --keys 9 --clock 12:00:nan
check keys-equals 0 "" /S --keys=9 --dump=text
grep -q "CIRCUITS TO DRELK" "$tmp/keys-equals.out" || fail "--keys=9 --dump=text: no main menu"

check ignored 0 "drelk: ignoring 'foo' (not an option; try --help)" foo /T /S help --keys 9 --dump text
for word in /T help; do
  grep -qxF "drelk: ignoring '$word' (not an option; try --help)" "$tmp/ignored.err" || fail "'$word' is not named"
done
[ "$(grep -c ignoring "$tmp/ignored.err")" = 3 ] || fail "each ignored word once: $(cat "$tmp/ignored.err")"
grep -q "CIRCUITS TO DRELK" "$tmp/ignored.out" || fail "ignored words stopped the run"

# Keys from a file and from --keys are typed in command-line order: 3 then 1 is the DC menu's
# series circuit, 1 then 3 the AC menu's.
printf 1 >"$tmp/one.keys"
check dc-series 0 "" /S --keys 3 --keys-file "$tmp/one.keys" --dump text
grep -q "DC SERIES CIRCUIT" "$tmp/dc-series.out" || fail "--keys 3 --keys-file(1) did not reach the DC series circuit"
check ac-series 0 "" /S --keys-file "$tmp/one.keys" --keys 3 --dump text
grep -q "DC SERIES CIRCUIT" "$tmp/ac-series.out" && fail "--keys-file(1) --keys 3 typed 3 first"

# Key files that cannot be used: the file and the reason, status 1.
check keys-missing 1 "drelk: cannot read $tmp/missing.keys: No such file or directory" --keys-file "$tmp/missing.keys"
check keys-folder 1 "drelk: cannot read $tmp: not a regular file or a pipe" --keys-file "$tmp"
check keys-device 1 "drelk: cannot read /dev/zero: not a regular file or a pipe" --keys-file /dev/zero
truncate -s $((16 * 1024 * 1024 + 1)) "$tmp/huge.keys"
check keys-huge 1 "drelk: cannot read $tmp/huge.keys: a key script holds at most 16 MiB" --keys-file "$tmp/huge.keys"
printf 'ab{Nope}' >"$tmp/bad.keys"
check keys-bad 2 "drelk: $tmp/bad.keys: key script: unknown key {Nope}" --keys-file "$tmp/bad.keys"
printf 'ab\0cd' >"$tmp/nul.keys"
check keys-nul 2 "drelk: $tmp/nul.keys: key script: U+0000 is not in code page 437" --keys-file "$tmp/nul.keys"
# A pipe is read to its end.
check keys-pipe 0 "" /S --keys-file <(printf 3) --dump text
grep -q "DC CIRCUITS" "$tmp/keys-pipe.out" || fail "a key script from a pipe was not typed"

# A headless run whose start-up fails writes no dump and ends with the start-up's status.
check wav-fails 1 "drelk: cannot write $tmp/no/such/folder.wav" /S --keys 9 --wav "$tmp/no/such/folder.wav" \
  --dump text --output "$tmp/dump.txt"
[ -e "$tmp/dump.txt" ] && fail "a run whose start-up failed wrote a dump"

plain_finish

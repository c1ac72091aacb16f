#!/usr/bin/env bash
# Files a headless run writes: every failed write, flush or close is reported with the file and
# the reason and status 1; a regular file appears only when complete (a failure leaves no partial
# file and an older file untouched); a finished WAV's header counts exactly its data.
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")
title='{Wait 40}'  # the title's first tones, then the run ends

# check NAME STATUS STDERR-TEXT ARGS...: drelk with ARGS (see plain_check).
check() { plain_check "$1" "$2" "$3" "$drelk" "${@:4}"; }

nospace="No space left on device"
check wav-full 1 "drelk: cannot write /dev/full: $nospace" --keys "$title" --wav /dev/full
check tone-log-full 1 "drelk: cannot write /dev/full: $nospace" --keys "$title" --tone-log /dev/full
check output-full 1 "drelk: cannot write /dev/full: $nospace" /S --keys 9 --dump text --output /dev/full
check png-full 1 "drelk: cannot write /dev/full: $nospace" /S --keys 9 --dump png --output /dev/full
(cd "$tmp" && "$drelk" /S --keys 9 --dump text >/dev/full 2>"$tmp/stdout-full.err")
[ $? = 1 ] || fail "a dump to a full standard output did not end with status 1"
grep -qxF "drelk: cannot write standard output: $nospace" "$tmp/stdout-full.err" ||
  fail "stdout-full: $(cat "$tmp/stdout-full.err")"
check output-missing-folder 1 "drelk: cannot write $tmp/none/x.txt: No such file or directory" \
  /S --keys 9 --dump text --output "$tmp/none/x.txt"

# A file that stops growing part way (the file-size limit stands in for a full disk, and its
# SIGXFSZ, which drelk ignores, would otherwise end it): no partial file, the old one kept,
# nothing left beside it.
for what in wav tone-log output png; do
  mkdir "$tmp/$what"
  echo old >"$tmp/$what/target"
  case $what in
    wav) args=(--keys "$title" --wav "$tmp/$what/target") ;;
    tone-log) args=(--keys "$title{Wait 2000}" --tone-log "$tmp/$what/target") ;;
    output) args=(/S --keys 9 --dump ansi --output "$tmp/$what/target") ;;
    png) args=(/S --keys 9 --dump png --output "$tmp/$what/target") ;;
  esac
  (cd "$tmp" && ulimit -f 1 && exec "$drelk" "${args[@]}") 2>"$tmp/$what.err"
  status=$?
  [ $status = 1 ] || fail "$what over the size limit: status $status"
  grep -qxF "drelk: cannot write $tmp/$what/target: File too large" "$tmp/$what.err" ||
    fail "$what over the size limit: $(cat "$tmp/$what.err")"
  [ "$(cat "$tmp/$what/target")" = old ] || fail "$what over the size limit: the old file was changed"
  [ "$(ls -A "$tmp/$what")" = target ] || fail "$what over the size limit left $(ls -A "$tmp/$what")"
done

# F12 over the size limit: the error beep, nothing in the folder, the reason at the end.
mkdir "$tmp/saves"
(cd "$tmp" && ulimit -f 1 && exec "$drelk" /S --keys '1{F12}' --save-dir "$tmp/saves" --dump text) >/dev/null 2>"$tmp/f12.err"
status=$?
[ $status = 0 ] || fail "F12 over the size limit: status $status"
grep -qE "^drelk: F12 could not save the screen: cannot write $tmp/saves/drelk-[0-9]{8}-[0-9]{6}\.(txt|png): File too large$" \
  "$tmp/f12.err" || fail "F12 over the size limit: $(cat "$tmp/f12.err")"
[ -z "$(ls -A "$tmp/saves")" ] || fail "F12 over the size limit left $(ls -A "$tmp/saves")"

# A pipe whose reader has gone: the write fails (SIGPIPE is ignored) and is reported. The pipe is a
# FIFO that had a reader only until its writing end was open.
mkfifo "$tmp/pipe"
(cd "$tmp" && exec 3<>"$tmp/pipe" 4>"$tmp/pipe" 3<&- && exec "$drelk" /S --keys 9 --dump ansi 2>"$tmp/pipe.err" >&4)
status=$?
[ $status = 1 ] || fail "a dump into a closed pipe: status $status"
grep -qxF "drelk: cannot write standard output: Broken pipe" "$tmp/pipe.err" || fail "closed pipe: $(cat "$tmp/pipe.err")"

# A complete WAV: the header's sizes match the file, and it replaced the old one.
echo old >"$tmp/title.wav"
check wav-complete 0 "" --keys "$title" --wav "$tmp/title.wav"
size=$(stat -c %s "$tmp/title.wav")
le32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
[ "$size" -gt 1000 ] || fail "the WAV holds only $size bytes"
[ "$(le32 "$tmp/title.wav" 40)" = $((size - 44)) ] || fail "the WAV's data size $(le32 "$tmp/title.wav" 40) is not $((size - 44))"
[ "$(le32 "$tmp/title.wav" 4)" = $((size - 8)) ] || fail "the WAV's RIFF size $(le32 "$tmp/title.wav" 4) is not $((size - 8))"
[ "$(ls -A "$tmp" | grep -c 'title.wav')" = 1 ] || fail "files left beside the WAV: $(ls -A "$tmp")"

plain_finish

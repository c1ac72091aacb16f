#!/usr/bin/env bash
# drelk solve as a user runs it: from a folder with no screen library anywhere, without a
# terminal, it answers, writes nothing but its output (no file, no terminal, no sound device, no
# module loaded), refuses what the fields refuse with status 2, and says why.
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")

# A copy of drelk alone, run in an empty folder: no .PSL beside it, in the folder or in $DRELK_DATA.
mkdir -p "$tmp/bin" "$tmp/empty"
cp "$drelk" "$tmp/bin/drelk"
alone="$tmp/bin/drelk"
export DRELK_DATA="$tmp/empty"
plain_check rlc 0 "" "$alone" solve ac-series-rlc R=100 L=10m C=1u V=10 f=1k
grep -qE '^I +72\.0mA +A +Total Current$' "$tmp/rlc.out" || fail "the table lacks I: $(cat "$tmp/rlc.out")"
[ "$(ls -A "$tmp" | sort | tr '\n' ' ')" = "bin empty rlc.err rlc.out " ] || fail "drelk solve left files: $(ls -A "$tmp")"

# What it opens (LeakSanitizer cannot run under ptrace): nothing it writes, no terminal, no sound device, no screen library, no module.
if command -v strace >/dev/null && strace -f -o /dev/null true 2>/dev/null; then
  (cd "$tmp/empty" && ASAN_OPTIONS=detect_leaks=0 strace -f -e trace=open,openat,creat -o "$tmp/trace" "$alone" solve dc-series count=2 V=12 \
    R1=1k R2=2k --json >/dev/null 2>&1) || fail "drelk solve under strace failed"
  opened=$(grep -vE 'ENOENT' "$tmp/trace" | grep -oE '"[^"]*"' | tr -d '"' | sort -u)
  bad=$(grep -E '/dev/(tty|pts|snd|dsp)|\.PSL|SDL|drelk-sdl|drelk-plot|plplot|cairo|terminfo|X11' <<<"$opened")
  [ -z "$bad" ] || fail "drelk solve opened: $bad"
  written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(' "$tmp/trace" | grep -vE 'ENOENT|/dev/null')
  [ -z "$written" ] || fail "drelk solve opened for writing: $written"
else
  echo "note: strace is missing or not allowed; what drelk solve opens is not checked" >&2
fi

# Refusals through the program itself, and a warning that does not stop it.
plain_check volts 2 "drelk solve: V=700: more than 600" "$alone" solve ac-series-rlc R=100 L=10m C=1u V=700 f=1k
plain_check letters 2 "drelk solve: L=abc: not a number" "$alone" solve ac-series-rlc R=100 L=abc C=1u V=10 f=1k
plain_check closest 2 "did you mean ac-series-rlc" "$alone" solve ac-series-rcl R=100
plain_check million 2 "drelk solve: 1002001 cases: more than 1000000" "$alone" solve ac-series-rlc R=100 L=10m \
  C=1u V=1:10:1001 f=1:1k:1001
plain_check misread 0 "drelk solve: warning: R=2k2: read as 2" "$alone" solve ac-series-rlc R=2k2 L=10m C=1u V=10 f=1k
# Inputs counted by a count: those up to it are needed, those beyond it are not used.
plain_check counted 2 "drelk solve: dc-series needs R3= (R3) when count is 3 or more" "$alone" solve dc-series \
  count=3 V=12 R1=1k R2=1k
plain_check beyond 0 "drelk solve: warning: R4=5: not used while count is below 4" "$alone" solve dc-series count=2 \
  V=12 R1=1k R2=1k R4=5
plain_check swept-count 2 "drelk solve: dc-series needs R3= (R3) when count is 3 or more" "$alone" solve dc-series \
  count=2,3 V=12 R1=1k R2=1k
# Draws within tolerances: the statistics of what the screen shows, "-" for what it never shows.
plain_check drawn 0 "" "$alone" solve dc-series count=2 V=12 R1=1k+-5% R2=2.2k+-5% --samples 10000
grep -qE '^IT +3\.6mA +3\.6mA +3\.8mA +3\.9mA +3\.9mA$' "$tmp/drawn.out" || fail "the drawn IT: $(cat "$tmp/drawn.out")"
grep -qE '^VR3 +- +- +- +- +-$' "$tmp/drawn.out" || fail "the drawn VR3 of two resistors: $(cat "$tmp/drawn.out")"
# A full standard output is a failure of the run (status 1), said on standard error.
("$alone" solve ac-series-rlc R=100 L=10m C=1u V=10 f=1:1M:100000 --csv >/dev/full 2>"$tmp/full.err")
[ $? -eq 1 ] || fail "a sweep into /dev/full did not end with status 1"
grep -qF "drelk solve: cannot write the output:" "$tmp/full.err" || fail "/dev/full: $(cat "$tmp/full.err")"
# A closed pipe ends the sweep early (head takes the first rows in order).
rows=$("$alone" solve ac-series-rlc R=100 L=10m C=1u V=10 f=1:1M:1000000 --csv 2>/dev/null | head -3 | cut -d, -f5)
[ "$rows" = "$(printf 'f (Hz)\n1\n2')" ] || fail "the first rows of a sweep: '$rows'"

# Without the plot module (none beside this copy of drelk, none installed), --plot says so with
# status 1 and everything else works.
if [ ! -e "$(dirname "$drelk")/../lib/drelk/drelk-plot.so" ] && ! ls /usr/lib/drelk/drelk-plot.so \
  /usr/local/lib*/drelk/drelk-plot.so /usr/lib/*/drelk/drelk-plot.so >/dev/null 2>&1; then
  plain_check no-module 1 "drelk solve: --plot needs the plot module drelk-plot.so, which is not installed" "$alone" \
    solve ac-series-rlc R=100 L=10m C=1u V=10 f=1:1k:10 --plot "$tmp/p.png"
  [ -e "$tmp/p.png" ] && fail "a plot file was written without the module"
fi

plain_finish

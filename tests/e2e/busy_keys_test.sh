#!/usr/bin/env bash
# Keys typed while drelk is busy (the time-constant table writes a row a second) wait for it
# up to a limit, past which they are dropped with the bell: a 300 KB paste during the table leaves
# drelk's resident memory where it was, the first keys still arrive in order when the table is
# done, and Ctrl+C in the middle of such a paste still ends drelk at once.
# Usage: busy_keys_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

resident_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

e2e_start busy tmux-256color 80 25 /S --no-sound
e2e_wait_text busy "[4] - Time Constants"
e2e_keys busy 4
e2e_wait_text busy "RC Time Constants"
e2e_keys busy 1
e2e_wait_text busy "Voltage (Vs) (600max)"
e2e_keys busy 10 Enter 1k Enter 1u Enter 10 Enter
e2e_wait_text busy "  1.000 mS"
pid="$(e2e_pid busy)"
before="$(resident_kb "$pid")"
{ printf l; head -c 300000 /dev/zero | tr '\0' 'x'; } >"$E2E_TMP/paste"
e2e_tmux load-buffer -b keys "$E2E_TMP/paste"
e2e_tmux paste-buffer -b keys -t busy
sleep 2
after="$(resident_kb "$pid")"
# 300,000 keys held as keys would take megabytes; what may wait is a thousand.
[ $((after - before)) -lt 1024 ] || e2e_fail "resident memory grew from ${before} kB to ${after} kB during the paste"
# The held keys reach the program once the table is done, in order: L goes back to the time
# constants menu, which refuses the x's with its error beep (the bell).
e2e_wait_text busy "[1] RC Time Constants" 20
e2e_wait_bell busy
e2e_keys busy C-c
e2e_wait_exit busy 130
e2e_finish

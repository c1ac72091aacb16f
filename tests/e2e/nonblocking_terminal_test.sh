#!/usr/bin/env bash
# A terminal whose descriptor another program left non-blocking (the flag belongs to the shared
# open terminal, not to drelk), and that falls behind reading: drelk waits for room as a blocking
# write would. It neither ends (a write that would block is no hang-up) nor drops the rest of a
# frame, so the screen is whole once the terminal reads again.
# Usage: nonblocking_terminal_test.sh path/to/drelk   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
drelk="$E2E_DRELK"

"$drelk" --keys '' --dump text /S >"$E2E_TMP/menu.txt" || e2e_fail "headless dump failed"

# perl (essential in Debian) sets the flag on the pane's terminal and runs drelk in its place.
E2E_DRELK=$(command -v perl)
e2e_start nonblocking xterm-256color 80 25 -MFcntl -e \
  'fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die "fcntl: $!"; exec @ARGV or die' \
  "$drelk" /S
E2E_DRELK="$drelk"
e2e_wait_screen nonblocking "$E2E_TMP/menu.txt" || e2e_finish
pid=$(e2e_pid nonblocking)
[ -n "$pid" ] || e2e_fail "no drelk process in the session"
[ "$(($(awk '/^flags:/ {print $2}' "/proc/$pid/fdinfo/1") & 04000))" != 0 ] ||
  e2e_fail "the terminal is not non-blocking under drelk"

# tmux stopped reads nothing; each SIGWINCH repaints the whole screen (about 2 kB) into its
# buffer, which holds some 70 kB.
server=$(e2e_tmux display -p '#{pid}')
kill -STOP "$server"
for _ in $(seq 150); do
  kill -WINCH "$pid" 2>/dev/null || break
  sleep 0.01
done
kill -CONT "$server"
[ -e "/proc/$pid" ] || e2e_fail "drelk ended while the terminal's buffer was full"
e2e_wait_screen nonblocking "$E2E_TMP/menu.txt"
# At rest again: asleep in its wait, not turning over and over on the signals it has still to read
# (more of them came than one read of the signal pipe takes).
running=0
for _ in $(seq 10); do
  [ "$(awk '{print $3}' "/proc/$pid/stat")" = S ] || running=$((running + 1))
  sleep 0.05
done
[ "$running" -lt 5 ] || e2e_fail "drelk keeps running at rest after the signals ($running of 10 looks)"

# Still at the main menu and taking keys: 5 returns to the system.
e2e_keys nonblocking 5
e2e_wait_exit nonblocking 0

e2e_finish

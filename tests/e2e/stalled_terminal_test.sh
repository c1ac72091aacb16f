#!/usr/bin/env bash
# A terminal that reads nothing (here tmux stopped, its pane's buffer filled by repaints) cannot
# keep drelk alive: SIGTERM ends it within a short bound, with the terminal's modes restored.
# Usage: stalled_terminal_test.sh path/to/drelk   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start stalled xterm-256color 80 25 /S
e2e_wait_text stalled "AC CIRCUITS" || e2e_finish
pid=$(e2e_pid stalled)
server=$(e2e_tmux display -p '#{pid}')
kill -STOP "$server"
# Each SIGWINCH repaints the whole screen, until a write blocks on the full buffer.
deadline=$((SECONDS + 20))
while [ "$(cat "/proc/$pid/wchan" 2>/dev/null)" = do_sys_poll ] && [ "$SECONDS" -le "$deadline" ]; do
  kill -WINCH "$pid"
  sleep 0.01
done
[ "$(cat "/proc/$pid/wchan" 2>/dev/null)" != do_sys_poll ] || e2e_fail "drelk never blocked writing to the terminal"
kill -TERM "$pid"
deadline=$((SECONDS + 3))
while [ -e "/proc/$pid" ] && [ "$SECONDS" -le "$deadline" ]; do sleep 0.05; done
[ -e "/proc/$pid" ] && e2e_fail "drelk still runs 3 s after SIGTERM with the terminal stalled ($(cat "/proc/$pid/wchan"))"
kill -CONT "$server"
e2e_wait_exit stalled 143 10

e2e_finish

#!/usr/bin/env bash
# Ctrl+Z and fg from an interactive shell, many times over: drelk run directly and under a
# parent shell (bash -c) stops exactly once on each Ctrl+Z, gives the shell a restored terminal,
# and comes back drawn and answering keys on each fg.
# Usage: suspend_test.sh path/to/drelk [cycles]   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
cycles="${2:-40}"

# e2e_shell NAME: an interactive bash with job control in a new 80 x 25 session.
e2e_shell() {
  e2e_tmux new-session -d -s "$1" -x 80 -y 25 "cd '$PWD' && env -u TMUX PS1='$ ' TERM=tmux-256color bash --norc --noprofile -i"
  e2e_wait_text "$1" '$'
}

# drelk_pid NAME / parent_pid NAME: drelk in the session, and the bash -c it runs under.
drelk_pid() {
  local pane
  pane="$(e2e_tmux list-panes -t "$1" -F '#{pane_pid}')"
  pgrep -s "$pane" -x "$(basename "$E2E_DRELK")" | head -1
}

# drelk_state NAME: the process state letter of drelk in the session (T when stopped).
drelk_state() {
  local pid
  pid="$(drelk_pid "$1")"
  [ -n "$pid" ] && ps -o stat= -p "$pid" | cut -c1
}

# wait_state NAME STATE: waits until drelk's state is STATE (a letter) or not T (!T).
wait_state() {
  local deadline=$((SECONDS + 10)) state
  while [ "$SECONDS" -le "$deadline" ]; do
    state="$(drelk_state "$1")"
    if [ "$2" = '!T' ]; then [ -n "$state" ] && [ "$state" != T ] && return 0; else [ "$state" = "$2" ] && return 0; fi
    sleep 0.05
  done
  return 1
}

# e2e_wait_gone NAME TEXT: waits until TEXT is no longer on screen.
e2e_wait_gone() {
  local deadline=$((SECONDS + 10))
  while [ "$SECONDS" -le "$deadline" ]; do
    e2e_screen "$1" | grep -qF -- "$2" || return 0
    sleep 0.05
  done
  return 1
}

# suspend_cycles NAME COMMAND [shell-first]: Ctrl+Z and fg, cycles times. With shell-first, the
# parent shell stops and the interactive shell takes the terminal back before drelk sees its
# Ctrl+Z: the order a real Ctrl+Z gives now and then, made certain.
suspend_cycles() {
  local name="$1" command="$2" order="${3:-}" i
  e2e_shell "$name"
  e2e_keys "$name" "stty -g >'$E2E_TMP/$name.before'; $command" Enter
  e2e_wait_text "$name" "Select Response" || return
  for ((i = 1; i <= cycles; i++)); do
    if [ "$order" = shell-first ]; then
      kill -TSTP "$(ps -o ppid= -p "$(drelk_pid "$name")" | tr -d " ")"
      e2e_wait_text "$name" "Stopped" || return
      kill -TSTP "$(drelk_pid "$name")"
    else
      e2e_keys "$name" C-z
    fi
    # Stopped, and the shell's screen back (the shell's "Stopped" may have gone to drelk's).
    if ! wait_state "$name" T || ! e2e_wait_gone "$name" "Select Response"; then
      e2e_fail "$name: cycle $i: Ctrl+Z did not stop drelk and restore the screen"
      return
    fi
    e2e_keys "$name" "clear; fg" Enter
    # Back: drawn, and running (not stopped a second time).
    if ! e2e_wait_text "$name" "Select Response" || ! wait_state "$name" '!T'; then
      e2e_fail "$name: cycle $i: drelk did not come back after fg (state $(drelk_state "$name"))"
      return
    fi
  done
  e2e_keys "$name" 5
  local deadline=$((SECONDS + 10))
  while [ -n "$(drelk_state "$name")" ] && [ "$SECONDS" -le "$deadline" ]; do sleep 0.05; done
  e2e_keys "$name" "s=\$?; stty -g >'$E2E_TMP/$name.after'; echo \"ended \$s\"" Enter
  e2e_wait_text "$name" "ended 0" || e2e_fail "$name: drelk did not end normally after $cycles cycles"
  cmp -s "$E2E_TMP/$name.before" "$E2E_TMP/$name.after" || e2e_fail "$name: terminal settings changed"
}

# The three runs side by side, each in its own session; a run's failures come back in its log.
run_side_by_side() {
  local name="$1"
  shift
  (
    suspend_cycles "$name" "$@"
    exit "$E2E_FAILURES"
  ) 2>"$E2E_TMP/$name.log" &
}
run_side_by_side direct "$E2E_DRELK /S --no-sound"
run_side_by_side parent "bash -c '$E2E_DRELK /S --no-sound; echo done'"
run_side_by_side shell-first "bash -c '$E2E_DRELK /S --no-sound; echo done'" shell-first
for job in $(jobs -p); do
  wait "$job" || E2E_FAILURES=$((E2E_FAILURES + $?))
done
cat "$E2E_TMP"/*.log >&2

e2e_finish

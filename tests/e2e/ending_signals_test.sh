#!/usr/bin/env bash
# Every signal that ends drelk by default gives the terminal back as TERM does: the alternate
# screen and the mouse reports off, the modes as before, the WAV being written not left behind as
# a temporary file; then it ends by that signal. PIPE and XFSZ are not among them: drelk ignores
# them, and the write that raised them fails and is reported instead.
# The cases run side by side, each in a tmux server of its own.
# Usage: ending_signals_test.sh path/to/drelk   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# ends_by SIGNAL: drelk at its menu under a mouse-reporting TERM, writing a WAV, is sent SIGNAL.
ends_by() {
  local signal="$1" name="by-$1"
  mkdir "$E2E_TMP/$name"
  e2e_start "$name" xterm-256color 80 25 /S --no-sound --wav "$E2E_TMP/$name/run.wav"
  e2e_wait_text "$name" "AC CIRCUITS" || return
  [ "$(e2e_tmux display -p -t "$name" '#{mouse_any_flag}')" = 1 ] || e2e_fail "$name: no mouse reports asked for"
  kill "-$signal" "$(e2e_pid "$name")"
  e2e_wait_exit "$name" $((128 + $(kill -l "$signal"))) 5
  [ "$(e2e_tmux display -p -t "$name" '#{alternate_on}')" = 0 ] || e2e_fail "$name: the alternate screen is still on"
  [ "$(e2e_tmux display -p -t "$name" '#{mouse_any_flag}')" = 0 ] || e2e_fail "$name: the mouse reports are still on"
  [ -z "$(ls -A "$E2E_TMP/$name")" ] || e2e_fail "$name: left $(ls -A "$E2E_TMP/$name")"
}

# ignores SIGNAL: drelk goes on as if nothing had come, and its menu still takes keys.
ignores() {
  local signal="$1" name="ignores-$1"
  e2e_start "$name" xterm-256color 80 25 /S --no-sound
  e2e_wait_text "$name" "AC CIRCUITS" || return
  kill "-$signal" "$(e2e_pid "$name")"
  e2e_keys "$name" 5
  e2e_wait_exit "$name" 0 10
}

cases=()
for signal in USR1 USR2 ALRM XCPU VTALRM PROF SYS TRAP IO PWR STKFLT QUIT ABRT RTMIN RTMAX; do
  cases+=("ends_by $signal")
done
e2e_parallel "${cases[@]}" "ignores PIPE" "ignores XFSZ"

e2e_finish

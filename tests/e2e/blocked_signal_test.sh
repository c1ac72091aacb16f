#!/usr/bin/env bash
# A signal that ends drelk ends it at once whatever drelk waits for, not only in its wait for
# keys: here a WAV file that is a FIFO nobody reads (opening it blocks), and a key-script FIFO
# that nobody writes. One signal each, and the terminal comes back restored.
# Usage: blocked_signal_test.sh path/to/drelk   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

mkfifo "$E2E_TMP/wav" "$E2E_TMP/keys"

# wait_blocked NAME: waits until drelk runs in the session, then gives its process id.
wait_blocked() {
  local deadline=$((SECONDS + 10)) pid=""
  while [ -z "$pid" ] && [ "$SECONDS" -le "$deadline" ]; do
    pid="$(e2e_pid "$1")"
    [ -z "$pid" ] && sleep 0.05
  done
  # Blocked in the kernel (in open or read), not running.
  while [ -n "$pid" ] && [ "$(ps -o stat= -p "$pid" | cut -c1)" != S ] && [ "$SECONDS" -le "$deadline" ]; do
    sleep 0.05
  done
  sleep 0.2  # past the start-up, into the blocking call
  echo "$pid"
}

for signal in TERM:143 INT:130 HUP:129; do
  for what in wav keys; do
    name="${what}-${signal%%:*}"
    if [ "$what" = wav ]; then
      e2e_start "$name" tmux-256color 80 25 /S --wav "$E2E_TMP/wav"
    else
      e2e_start "$name" tmux-256color 80 25 /S --keys-file "$E2E_TMP/keys"
    fi
    pid="$(wait_blocked "$name")"
    if [ -z "$pid" ]; then
      e2e_fail "no drelk process in session $name"
      continue
    fi
    kill "-${signal%%:*}" "$pid"
    e2e_wait_exit "$name" "${signal##*:}" 3
    [ "$(e2e_tmux display -p -t "$name" '#{alternate_on}')" = 0 ] || e2e_fail "$name: the alternate screen is still on"
  done
done

e2e_finish

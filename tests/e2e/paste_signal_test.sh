#!/usr/bin/env bash
# A large paste that holds ^C: drelk ends with 130 on the first one, and the later ones in the
# same paste, which make the terminal discard unread output, never cost the restore: the
# alternate screen is left, the cursor shown and the terminal's settings are as before.
# Usage: paste_signal_test.sh path/to/drelk [runs]   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
runs="${2:-20}"

# 100 KB of digits with a ^C in every kilobyte but the first.
paste="$E2E_TMP/paste"
for ((k = 0; k < 100; k++)); do
  [ "$k" -gt 0 ] && printf '\003'
  head -c 1023 /dev/zero | tr '\0' '7'
done >"$paste"

# What is left of the paste may reach the shell after drelk: the session's script shrugs off
# its ^Cs while drelk runs, and ignores them (and so do its commands) once drelk has ended.
start_pasted() {
  local name="$1" script="$E2E_TMP/$1.sh"
  cat >"$script" <<SCRIPT
cd '$PWD'
stty -g >'$E2E_TMP/$name.before'
trap : INT
TERM=tmux-256color '$E2E_DRELK' /S --no-sound --no-bell
echo \$? >'$E2E_TMP/$name.status.tmp'
trap '' INT
stty -g >'$E2E_TMP/$name.after'
mv '$E2E_TMP/$name.status.tmp' '$E2E_TMP/$name.status'
exec sleep 600
SCRIPT
  e2e_tmux new-session -d -s "$name" -x 80 -y 25 "bash --norc --noprofile '$script'"
}

# The runs go in batches: twenty 100 KB pastes at once keep tmux itself from reading the panes'
# output for longer than drelk waits for a terminal to take its restore (a terminal that reads
# nothing must not keep drelk alive), and then a later ^C of a paste rightly discards it.
batch=5
for ((first = 1; first <= runs; first += batch)); do
  last=$((first + batch - 1 < runs ? first + batch - 1 : runs))
  for ((i = first; i <= last; i++)); do start_pasted "paste$i"; done
  e2e_tmux load-buffer -b ctrl-c "$paste"
  for ((i = first; i <= last; i++)); do
    e2e_wait_text "paste$i" "Select Response" && e2e_tmux paste-buffer -b ctrl-c -t "paste$i"
  done
  for ((i = first; i <= last; i++)); do
    name="paste$i"
    e2e_wait_exit "$name" 130 || continue
    # drelk has drained its restore bytes into the pty before it ends, but tmux may not have read
    # them yet when the status file appears: give it a moment to reach the final state.
    for ((tries = 0; tries < 40; tries++)); do
      [ "$(e2e_tmux display -p -t "$name" '#{alternate_on}#{cursor_flag}')" = 01 ] && break
      sleep 0.05
    done
    [ "$(e2e_tmux display -p -t "$name" '#{alternate_on}')" = 0 ] || e2e_fail "$name: the alternate screen is still on"
    [ "$(e2e_tmux display -p -t "$name" '#{cursor_flag}')" = 1 ] || e2e_fail "$name: the cursor is hidden"
  done
  # What is left of the batch's pastes goes with its sessions.
  for ((i = first; i <= last; i++)); do e2e_tmux kill-session -t "paste$i"; done
done

e2e_finish

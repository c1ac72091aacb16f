#!/usr/bin/env bash
# Messages a user must see while drelk runs show on the screen's bottom row for a few seconds, the
# row's own cells coming back after, and again on standard error at the end: an F12 save that
# failed (naming the full path), and screen libraries not found.
# Usage: notices_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
"$E2E_DRELK" --keys '' --dump text /S >"$E2E_TMP/menu.txt" || e2e_fail "headless dump failed"

# bottom NAME: the session's last three rows as one line (a notice wraps at the 80th column).
bottom() { e2e_tmux capture-pane -p -t "$1" | sed -n 23,25p | tr -d '\n'; }

# wait_bottom NAME TEXT SECONDS: waits until the last rows hold TEXT (a glob pattern).
wait_bottom() {
  local deadline=$((SECONDS + $3))
  while [ "$SECONDS" -le "$deadline" ]; do
    # shellcheck disable=SC2053
    [[ "$(bottom "$1")" == $2 ]] && return 0
    sleep 0.05
  done
  e2e_fail "$1: the last rows are '$(bottom "$1")', not '$2'"
}

f12_fails() {
  touch "$E2E_TMP/a-file"
  e2e_start f12 tmux-256color 80 25 /S --no-sound --save-dir "a-file/reports"
  e2e_wait_screen f12 "$E2E_TMP/menu.txt" || return
  local menu_bottom
  menu_bottom="$(bottom f12)"
  e2e_keys f12 F12
  wait_bottom f12 "*drelk: F12 could not save the screen: cannot write $PWD/a-file/reports/drelk-*.txt: Not a directory*" 5
  wait_bottom f12 "$menu_bottom" 8
  e2e_wait_screen f12 "$E2E_TMP/menu.txt" 1
  e2e_keys f12 5
  e2e_wait_exit f12 0
}

libraries_missing() {
  mkdir -p "$E2E_TMP/alone/bin"
  cp "$E2E_DRELK" "$E2E_TMP/alone/bin/drelk"
  E2E_DRELK="$E2E_TMP/alone/bin/drelk" e2e_start alone tmux-256color 80 25 /S --no-sound
  wait_bottom alone "drelk: LIB1AN.PSL not found (looked in *" 5
  wait_bottom alone "" 8
  e2e_keys alone 5
  e2e_wait_exit alone 0
  e2e_tmux resize-window -t alone -x 250 -y 25
  e2e_wait_text alone "drelk: LIB1AN.PSL not found (looked in "
  e2e_wait_text alone "drelk: LIB1BN.PSL not found (looked in "
}

# E2E_TMP is the current folder of the runs, so that the F12 folder's full path is known.
cd "$E2E_TMP" || exit 1
e2e_parallel f12_fails libraries_missing
e2e_tmux kill-server 2>/dev/null
e2e_finish

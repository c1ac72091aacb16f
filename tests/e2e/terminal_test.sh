#!/usr/bin/env bash
# The terminal host as a person meets it: drelk in tmux at 80 x 25 under the TERM values tmux
# users have, showing exactly the screen the headless machine computes, surviving a resize
# below 80 x 25, and handing the terminal back unchanged on every way out.
# The cases run side by side, each in a tmux server of its own.
# Usage: terminal_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# The main menu as the headless host sees it: the terminal must show the same text.
"$E2E_DRELK" --keys '' --dump text /S >"$E2E_TMP/menu.txt" || e2e_fail "headless dump failed"

# Under one TERM: too small, a notice with both sizes; large enough again, the same screen as
# before; Ctrl+C ends drelk at once with 130.
menu_under() {
  local term="$1" name="menu-${1%%-*}"
  e2e_start "$name" "$term" 80 25 /S
  e2e_wait_screen "$name" "$E2E_TMP/menu.txt" || return
  e2e_tmux resize-window -t "$name" -x 70 -y 20
  e2e_wait_text "$name" "This one is 70 x 20"
  e2e_wait_text "$name" "at least 80 x 25"
  e2e_tmux resize-window -t "$name" -x 80 -y 25
  e2e_wait_screen "$name" "$E2E_TMP/menu.txt"
  e2e_keys "$name" C-c
  e2e_wait_exit "$name" 130
}

# A larger window shows the screen centred: three rows and five columns in.
centred_in_a_larger_window() {
  e2e_start big tmux-256color 90 31 /S
  { for _ in 1 2 3; do echo; done; sed -e 's/^/     /' "$E2E_TMP/menu.txt"; } >"$E2E_TMP/menu-big.txt"
  e2e_wait_screen big "$E2E_TMP/menu-big.txt"
  e2e_keys big C-c
  e2e_wait_exit big 130
}

# The menu's own way out ends normally.
ends_by_the_menu() {
  e2e_start normal tmux-256color 80 25 /S
  e2e_wait_screen normal "$E2E_TMP/menu.txt" && e2e_keys normal 5
  e2e_wait_exit normal 0
}

# A signal that ends drelk from outside: the terminal is restored and the status says which.
ended_by_signal() {
  local signal="$1" status="$2" name="sig$1"
  e2e_start "$name" screen-256color 80 25 /S
  e2e_wait_screen "$name" "$E2E_TMP/menu.txt"
  local pid
  pid="$(e2e_pid "$name")"
  if [ -n "$pid" ]; then
    kill "-$signal" "$pid"
    e2e_wait_exit "$name" "$status" 3
  else
    e2e_fail "no drelk process in session $name"
  fi
}

# Keys arrive decoded: an escape sequence split by nothing, Ctrl+Left as tmux sends it, and
# a letter the menu refuses leave the menu waiting; a menu key still works after them.
keys_decoded() {
  e2e_start keys tmux-256color 80 25 /S
  e2e_wait_screen keys "$E2E_TMP/menu.txt"
  e2e_keys keys C-Left Home F5 Escape x
  e2e_keys keys 5
  e2e_wait_exit keys 0
}

e2e_parallel "menu_under screen-256color" "menu_under tmux-256color" "menu_under xterm-256color" \
  centred_in_a_larger_window ends_by_the_menu "ended_by_signal TERM 143" "ended_by_signal HUP 129" keys_decoded

e2e_finish

#!/usr/bin/env bash
# Clicks in a real terminal: drelk turns tmux's mouse reporting on (SGR reports of button presses),
# a click on the main menu's AC item opens the AC menu, also in a larger window where the screen
# is centred, F12 saves it there, and the reporting is off again after every way out. --no-mouse and a terminal that
# does not report the mouse leave it off.
# Usage: mouse_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# mouse NAME: tmux's flags for the pane's mouse modes: "any sgr" (1 1 while drelk reports).
mouse() { e2e_tmux display-message -p -t "$1" '#{mouse_any_flag} #{mouse_sgr_flag}'; }

# click NAME ROW COLUMN: a left button's press and release on the terminal's cell, as the
# terminal reports them (the bytes go into the pane as if the terminal had sent them).
click() {
  local report bytes=()
  for report in "\e[<0;$3;$2M" "\e[<0;$3;$2m"; do
    mapfile -t -O "${#bytes[@]}" bytes < <(printf '%b' "$report" | od -An -tx1 -v | tr -s ' ' '\n' | grep .)
  done
  e2e_tmux send-keys -t "$1" -H "${bytes[@]}"
}

# record NAME: keeps what drelk writes to the pane in $E2E_TMP/NAME.out.
record() { e2e_tmux pipe-pane -o -t "$1" "cat >> '$E2E_TMP/$1.out'"; }

# reported_off NAME: the last mouse mode drelk set is off, in both of its sequences (tmux itself
# also drops the modes with the alternate screen, so its flags alone would not tell).
reported_off() {
  local last
  last=$(grep -aoE $'\e\\[\\?100[06][hl]' "$E2E_TMP/$1.out" | tail -2 | tr -d '\033' | tr '\n' ' ')
  [ "$last" = "[?1006l [?1000l " ] || e2e_fail "session $1: the mouse modes drelk left: '$last'"
}

# wait_mouse NAME FLAGS: waits until the pane's mouse flags are FLAGS.
wait_mouse() {
  local deadline=$((SECONDS + 10))
  while [ "$(mouse "$1")" != "$2" ] && [ "$SECONDS" -le "$deadline" ]; do sleep 0.05; done
  [ "$(mouse "$1")" = "$2" ] || e2e_fail "session $1: mouse flags '$(mouse "$1")', not '$2'"
}

# The main menu's box: "[1] - AC Circuits" on row 8, the box from column 26 to 54.
opens_the_ac_menu() {
  local name="$1" width="$2" height="$3" term="$4"
  local top=$(((height - 25) / 2)) left=$(((width - 80) / 2))
  mkdir -p "$E2E_TMP/saves-$name"
  e2e_start "$name" "$term" "$width" "$height" /S --no-sound --save-dir "$E2E_TMP/saves-$name"
  record "$name"
  e2e_wait_text "$name" "CIRCUITS TO DRELK" || return
  wait_mouse "$name" "1 1"
  click "$name" $((7 + top)) $((40 + left))  # the title row: no item, nothing happens
  click "$name" $((8 + top)) $((25 + left))  # the frame's left side: nothing either
  click "$name" $((8 + top)) $((27 + left))  # inside the box on the AC item's line
  e2e_wait_text "$name" "AC CIRCUITS TO DRELK" || return
  [ "$(e2e_bell "$name")" = 0 ] || e2e_fail "session $name: a click rang the bell"
  # F12 from the terminal's own key sequence saves the AC menu; the menu stays as it was.
  e2e_keys "$name" F12
  local deadline=$((SECONDS + 10))
  until compgen -G "$E2E_TMP/saves-$name/drelk-*.png" >/dev/null || [ "$SECONDS" -gt "$deadline" ]; do sleep 0.05; done
  grep -qF "AC CIRCUITS TO DRELK" "$E2E_TMP/saves-$name"/drelk-*.txt 2>/dev/null ||
    e2e_fail "session $name: F12 saved no text of the AC menu"
  click "$name" $((16 + top)) $((30 + left))  # "[9] - Return to Main Menu"
  e2e_wait_text "$name" " CIRCUITS TO DRELK" || return
  e2e_keys "$name" 5
  e2e_wait_exit "$name" 0
  wait_mouse "$name" "0 0"
  reported_off "$name"
}

# Ended by a signal or Ctrl+C: the reporting goes off with the rest of the terminal's state.
ended_by() {
  local name="$1" how="$2" status="$3"
  e2e_start "$name" xterm-256color 80 25 /S --no-sound
  record "$name"
  e2e_wait_text "$name" "CIRCUITS TO DRELK" || return
  wait_mouse "$name" "1 1"
  if [ "$how" = C-c ]; then
    e2e_keys "$name" C-c
  else
    kill "-$how" "$(e2e_pid "$name")"
  fi
  e2e_wait_exit "$name" "$status"
  wait_mouse "$name" "0 0"
  reported_off "$name"
}

# --no-mouse, and a terminal without mouse reports: never turned on, and no clicks taken.
stays_off() {
  local name="$1" term="$2"
  shift 2
  e2e_start "$name" "$term" 80 25 /S --no-sound "$@"
  e2e_wait_text "$name" "CIRCUITS TO DRELK" || return
  [ "$(mouse "$name")" = "0 0" ] || e2e_fail "session $name: mouse flags '$(mouse "$name")' with $term $*"
  # A report that comes anyway (a program before left the terminal reporting) is no click: the
  # main menu's 5 still ends drelk, where the AC menu would take it for a circuit.
  click "$name" 8 27
  e2e_keys "$name" 5
  e2e_wait_exit "$name" 0
  [ "$(e2e_bell "$name")" = 0 ] || e2e_fail "session $name: the report rang the bell"
}

e2e_parallel "opens_the_ac_menu exact 80 25 tmux-256color" "opens_the_ac_menu centred 90 31 screen-256color" \
  "ended_by term TERM 143" "ended_by ctrl-c C-c 130" "stays_off no-mouse tmux-256color --no-mouse" \
  "stays_off vt100 vt100"

e2e_finish

#!/usr/bin/env bash
# The worked solution in a real terminal: F1 from the terminal's own key sequence after an RC
# table opens it, the wheel's reports page it, a key closes it back to the result screen with the
# prompt still waiting (the closing "M" does not go to the main menu), and E then ends drelk.
# Usage: working_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# wheel NAME BUTTON: a wheel notch (64 up, 65 down) on the screen's cell 10,10, as the terminal
# reports it.
wheel() {
  local bytes=()
  mapfile -t bytes < <(printf '%b' "\e[<$2;10;10M" | od -An -tx1 -v | tr -s ' ' '\n' | grep .)
  e2e_tmux send-keys -t "$1" -H "${bytes[@]}"
}

e2e_start work xterm-256color 80 25 /S --no-sound --no-bell
e2e_wait_text work "[4] - Time Constants"
e2e_keys work 4 1
e2e_wait_text work "Voltage (Vs) (600max)"
e2e_keys work 5 Enter 1k Enter 1u Enter 10 Enter
e2e_wait_text work "[F1] Working"
before=$(e2e_screen work)
e2e_keys work F1
e2e_wait_text work "[ RC Time Constants: working ]"
e2e_wait_text work "[ PgDn: more ]"
wheel work 65
e2e_wait_text work "[ PgUp: back ]"
e2e_wait_text work "Vc10 = Vs x (1 - e^(-t10 ÷ RC)) = 5V x (1 - e^(-10)) = 5.0V"
wheel work 64
e2e_wait_text work "[ PgDn: more ]"
e2e_keys work M
e2e_wait_text work "[F1] Working"
[ "$(e2e_screen work)" = "$before" ] || e2e_fail "the screen after closing differs from the result screen"
e2e_keys work e
e2e_wait_exit work 0
e2e_finish

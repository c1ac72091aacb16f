#!/usr/bin/env bash
# The six network calculators in a real terminal, each from its menu item to the navigation
# prompt: Thevenin-Norton, delta to wye and wye to delta (through the Wye-Delta-Wye menu), the
# bridge, Millman's theorem and superposition, with Last menu between them and Exit at the end.
# Usage: network_test.sh path/to/drelk   (run in the build folder, beside the screen libraries)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# wait_all NAME TEXT...: waits for every text in turn.
wait_all() {
  local name="$1" text
  shift
  for text in "$@"; do e2e_wait_text "$name" "$text" || return 1; done
}

# The screens of the bridge, Millman and superposition as the headless machine draws them (main
# menu 3, DC menu 4, network menu 3/4/5): the terminal must show the same text.
dump() {
  "$E2E_DRELK" /S --keys "$2" --dump text >"$E2E_TMP/$1.txt" || e2e_fail "headless dump of $1 failed"
}
dump bridge '343-12{Enter}1k{Enter}1k{Enter}1k{Enter}2k{Enter}100{Enter}'
dump millman '3444{Enter}-2{Enter}6{Enter}1k{Enter}1k{Enter}1k{Enter}'
dump superposition '345-12{Enter}6{Enter}1k{Enter}2k{Enter}'

prompt="[R]epeat  [L]ast menu  [M]ain menu  [E]xit"

e2e_start net tmux-256color 80 25 /S --no-sound --no-bell
e2e_wait_text net "[3] - DC Circuits"
e2e_keys net 3
e2e_wait_text net "DC CIRCUITS TO DRELK"
e2e_keys net 4
e2e_wait_text net "[5] Superposition"

# Thevenin-Norton, opposing [+ +]: I1 = 8 V / 1666.7 Ω, I2 = 2 V / 1666.7 Ω, I3 = 9 V / 2500 Ω.
e2e_keys net 1
e2e_wait_text net "Selection"
e2e_keys net 4
e2e_wait_text net "[ Input Values ]"
e2e_keys net 1k Enter 1k Enter 2k Enter 12 Enter 6 Enter
wait_all net "4.80 mAmps" "1.20 mAmps" "3.60 mAmps" "Vth(3)=  9.0V" "Rth(3)=500.0Ω" "12V" "$prompt"

# Last menu -> the network menu -> the Wye-Delta-Wye menu -> delta to wye, three equal sides.
e2e_keys net l
e2e_wait_text net "[2] Delta and Wye Circuit"
e2e_keys net 2
e2e_wait_text net "Wye-Delta-Wye Conversion"
e2e_keys net 1
e2e_wait_text net "R12 in Ohms"
e2e_keys net 30 Enter 30 Enter 30 Enter
wait_all net "SOLUTIONS" "R1 =    10Ω" "R2 =    10Ω" "R3 =    10Ω" "$prompt"

# Last menu is the Wye-Delta-Wye menu here: wye to delta, three equal arms.
e2e_keys net l
e2e_wait_text net "Wye-Delta-Wye Conversion"
e2e_keys net 2
e2e_wait_text net "R1 in Ohms"
e2e_keys net 10 Enter 10 Enter 10 Enter
wait_all net "R12 =     30Ω" "R13 =     30Ω" "R23 =     30Ω" "$prompt"

# Back to the network menu -> the bridge on a negative supply; 601 V opens the field again.
e2e_keys net l
e2e_wait_text net "Wye-Delta-Wye Conversion"
e2e_keys net 3
e2e_wait_text net "[3] Bridge Circuits"
e2e_keys net 3
e2e_wait_text net "Voltage (600 max)"
e2e_keys net 601 Enter
e2e_keys net -- -12 Enter
e2e_wait_text net "R 1 in Ohms="
e2e_keys net 1k Enter 1k Enter 1k Enter 2k Enter 100 Enter
wait_all net "Vab = 157.9mV" "IR5 =   1.6mA" "$prompt"
e2e_wait_screen net "$E2E_TMP/bridge.txt"

# Last menu -> Millman: Vxy = 8/3 V above zero, the arrow up.
e2e_keys net l
e2e_wait_text net "[4] Millman's Theorem"
e2e_keys net 4
e2e_wait_text net "Voltage# 1 ="
e2e_keys net 4 Enter
e2e_keys net -- -2 Enter 6 Enter
e2e_wait_text net "R 1 in Ohms ="
e2e_keys net 1k Enter 1k Enter 1k Enter
wait_all net "Vxy =     2.7V" "IR2 =    4.7mA" "↑IR2" "$prompt"
e2e_wait_screen net "$E2E_TMP/millman.txt"

# Last menu -> superposition: Vab = -8 V + 2 V.
e2e_keys net l
e2e_wait_text net "[5] Superposition"
e2e_keys net 5
e2e_wait_text net "Source Voltage No. 1 = ±"
e2e_keys net -- -12 Enter 6 Enter 1k Enter 2k Enter
wait_all net "Voltage Vab =   -6.000 Volts" "6.000V" "$prompt"
e2e_wait_screen net "$E2E_TMP/superposition.txt"

# Exit ends the program at once.
e2e_keys net e
e2e_wait_exit net 0
e2e_finish

#!/usr/bin/env bash
# The program shell in a real terminal: the title and its two keys, every menu of the tree, and
# both ways out (the farewell from the main menu, E at the navigation prompt), the terminal's
# settings restored each time.
# Usage: shell_walk_test.sh path/to/drelk (run where the screen libraries are).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Title: the maker's name, then the rotating banner; one key stops it, the second leaves the
# blinking prompt on the main-menu picture.
e2e_start walk xterm-256color 80 25 --no-sound --no-bell
e2e_wait_text walk "Kelbrin-Dorst Associates"
e2e_wait_text walk "Will  D-R-E-L-K"
e2e_wait_text walk "any key to continue" 20
e2e_keys walk a
e2e_wait_text walk "▒ Press any key to continue...▒"
e2e_screen walk | grep -qF "CIRCUITS TO DRELK" && e2e_fail "the main menu came after one key"
e2e_keys walk Space
e2e_wait_text walk "[5] - Return to SYSTEM"

# Down every branch and back up: AC, complex, DC -> network -> wye-delta-wye -> network -> main,
# time constants; a refused key on the way.
step() {
  e2e_keys walk "$1"
  e2e_wait_text walk "$2"
}
step 1 "AC CIRCUITS TO DRELK"
step 9 "CIRCUITS TO DRELK"
step 2 "[3] Go To Main Menu"
step 3 "[4] - Time Constants"
step 3 "DC CIRCUITS TO DRELK"
step 4 "Network Circuits"
step 2 "Wye-Delta-Wye Conversion"
step 3 "[6] Return to Main Menu"
step 6 "[5] - Return to SYSTEM"
step 4 "[2] L/R Time Constants"
e2e_keys walk 4   # refused: the menu stays
step 3 "[5] - Return to SYSTEM"

# The farewell: the boxes and message, the picture's key, the waving figure, status 0.
step 5 "RETURNING TO THE SYSTEM"
e2e_wait_text walk "Press any key to exit..."
e2e_keys walk x
e2e_wait_text walk "BYE, BYE!"
e2e_wait_text walk "1207 Inductor Lane"
e2e_wait_exit walk 0 30

# With /S straight to the main menu; a DC series run, then E ends at once without the farewell.
e2e_start quick xterm-256color 80 25 /s --no-sound --no-bell
e2e_wait_text quick "[5] - Return to SYSTEM"
e2e_keys quick 3
e2e_wait_text quick "[1]  Series Circuits"
e2e_keys quick 1
e2e_wait_text quick "Number of Resistors"
e2e_keys quick 2 Enter
e2e_wait_text quick "Voltage in Volts"
e2e_keys quick 12 Enter 1k Enter 2k Enter
e2e_wait_text quick "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"
e2e_keys quick x l   # a chime, then back to the DC menu
e2e_wait_text quick "DC CIRCUITS TO DRELK"
e2e_keys quick 1 2 Enter 12 Enter 1k Enter 2k Enter
e2e_wait_text quick "[R]epeat  [L]ast menu  [M]ain menu  [E]xit"
e2e_keys quick e
e2e_wait_exit quick 0 5

e2e_finish

#!/usr/bin/env bash
# The program shell in a real terminal: the title and its two keys, every menu of the tree, a key
# a menu refuses, and both ways out (the farewell from the main menu, E at the navigation prompt),
# the terminal's settings restored each time.
# Usage: shell_walk_test.sh path/to/drelk (run where the screen libraries are).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# step KEY TEXT: a key in the walk, then a text that only the screen it leads to shows.
step() {
  e2e_keys walk "$1"
  e2e_wait_text walk "$2"
}

title_walk_and_farewell() {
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
  # time constants.
  step 1 "AC CIRCUITS TO DRELK"
  step 9 "[1] - AC Circuits"
  step 2 "[3] Go To Main Menu"
  step 3 "[4] - Time Constants"
  step 3 "DC CIRCUITS TO DRELK"
  step 4 "Network Circuits"
  step 2 "Wye-Delta-Wye Conversion"
  step 3 "[6] Return to Main Menu"
  step 6 "[5] - Return to SYSTEM"
  step 4 "[2] L/R Time Constants"
  step 3 "[5] - Return to SYSTEM"

  # The farewell: the boxes and message, the picture's key, the waving figure, status 0.
  step 5 "RETURNING TO THE SYSTEM"
  e2e_wait_text walk "Press any key to exit..."
  e2e_keys walk x
  e2e_wait_text walk "BYE, BYE!"
  e2e_wait_text walk "1207 Inductor Lane"
  e2e_wait_exit walk 0 30
}

quick_start_and_exit() {
  # With /S straight to the main menu. The time constants menu refuses 4 with the error beep (the
  # terminal's bell without a sound device) and stays; a DC series run, then E ends at once without
  # the farewell.
  e2e_start quick xterm-256color 80 25 /s --no-sound
  e2e_wait_text quick "[5] - Return to SYSTEM"
  e2e_keys quick 4
  e2e_wait_text quick "[2] L/R Time Constants"
  [ "$(e2e_bell quick)" = 0 ] || e2e_fail "the bell rang before the refused key"
  e2e_keys quick 4
  e2e_wait_bell quick
  e2e_screen quick | grep -qF "[2] L/R Time Constants" || e2e_fail "the time constants menu went away on 4"
  e2e_keys quick 3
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
}

# The two sessions run side by side.
e2e_parallel title_walk_and_farewell quick_start_and_exit

e2e_finish

#!/usr/bin/env bash
# Few descriptors (ulimit -n): the screen shows nothing but drelk's own (the sound libraries, which
# would complain on standard error, the terminal, are never let write on it), and F12 or a PNG
# dump that cannot open the console fonts says so. A sanitizer's build needs descriptors of its
# own for its checks, so the test is skipped there.
# Usage: descriptor_limit_test.sh path/to/drelk   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
if ldd "$E2E_DRELK" | grep -q 'libasan\|libtsan\|libmsan'; then
  echo "SKIP: a sanitizer's build needs descriptors for its own checks"
  exit 77
fi
"$E2E_DRELK" --keys '' --dump text /S >"$E2E_TMP/menu.txt" || e2e_fail "headless dump failed"

# limited LIMIT: a script in $E2E_TMP that runs drelk under ulimit -n LIMIT.
limited() {
  local limit="$1" script="$E2E_TMP/limit-$1"
  printf '#!/bin/bash\nulimit -n %s\nexec %q "$@"\n' "$limit" "$E2E_DRELK" >"$script"
  chmod +x "$script"
  echo "$script"
}

# With the sound on: the menu exactly, and it stays so once the device has been tried.
screen_under() {
  local limit="$1" name="screen-$1"
  E2E_DRELK="$(limited "$limit")" e2e_start "$name" xterm-256color 80 25 /S
  e2e_wait_screen "$name" "$E2E_TMP/menu.txt" || return
  sleep 2  # the device is opened after the first frame, on a thread of its own
  e2e_wait_screen "$name" "$E2E_TMP/menu.txt" 1
  e2e_keys "$name" 5
  e2e_wait_exit "$name" 0
}

# F12 with every descriptor taken: the error beep, and the reason at the end (on the terminal, once
# drelk has given it back).
f12_under() {
  local name=f12
  mkdir "$E2E_TMP/saves"
  E2E_DRELK="$(limited 5)" e2e_start "$name" xterm-256color 80 25 /S --no-sound --save-dir "$E2E_TMP/saves"
  e2e_wait_screen "$name" "$E2E_TMP/menu.txt" || return
  e2e_keys "$name" F12
  e2e_wait_bell "$name"
  e2e_keys "$name" 5
  e2e_wait_exit "$name" 0
  e2e_tmux resize-window -t "$name" -x 200 -y 25  # the message on one line
  e2e_wait_text "$name" "drelk: F12 could not save the screen: cannot read /usr/share/consolefonts/FullGreek-VGA16.psf.gz: Too many open files"
}

e2e_parallel "screen_under 5" "screen_under 6" "screen_under 7" "screen_under 8" "f12_under"
e2e_finish

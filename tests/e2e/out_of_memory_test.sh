#!/usr/bin/env bash
# Under a tight address-space limit (ulimit -v) drelk either runs (silent when no thread can be
# had for the sound) or ends with "drelk: out of memory", status 1 and the terminal restored; no
# exception escapes to abort it. A sanitizer's build reserves far more than such a limit allows,
# so the test is skipped there.
# Usage: out_of_memory_test.sh path/to/drelk   (run in the build folder)
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
if ldd "$E2E_DRELK" | grep -q 'libasan\|libtsan\|libmsan'; then
  echo "SKIP: a sanitizer's build cannot run under ulimit -v"
  exit 77
fi

# The lowest limit (in steps of 50 kB) at which drelk starts at all; below it the loader fails.
lowest=4000
until (ulimit -v "$lowest" && exec "$E2E_DRELK" --version) >/dev/null 2>&1 || [ "$lowest" -gt 40000 ]; do
  lowest=$((lowest + 50))
done

limited() {
  local limit="$1" name="limit-$1"
  printf '#!/bin/bash\nulimit -v %s\nexec %q "$@" 2>%q\n' "$limit" "$E2E_DRELK" "$E2E_TMP/$name.err" >"$E2E_TMP/$name"
  chmod +x "$E2E_TMP/$name"
  E2E_DRELK="$E2E_TMP/$name" e2e_start "$name" xterm-256color 80 25 /S
  local deadline=$((SECONDS + 10))
  until [ -f "$E2E_TMP/$name.status" ] || e2e_screen "$name" | grep -q "AC CIRCUITS" || [ "$SECONDS" -gt "$deadline" ]; do
    sleep 0.05
  done
  if [ -f "$E2E_TMP/$name.status" ]; then
    e2e_wait_exit "$name" 1
    [ "$(cat "$E2E_TMP/$name.err")" = "drelk: out of memory" ] || e2e_fail "$name: said $(cat "$E2E_TMP/$name.err")"
    [ "$(e2e_tmux display -p -t "$name" '#{alternate_on}')" = 0 ] || e2e_fail "$name: the alternate screen is still on"
  else
    e2e_keys "$name" C-c
    e2e_wait_exit "$name" 130
  fi
}

cases=()
for step in $(seq 0 12); do cases+=("limited $((lowest + 100 * step))"); done
e2e_parallel "${cases[@]}"
e2e_finish

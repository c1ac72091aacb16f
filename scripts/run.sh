#!/usr/bin/env bash
# Builds drelk in build/ (everything `cmake --install build` installs: the program, its screen
# libraries, the SDL module, the icon; only what changed) and runs it in this terminal; the
# arguments go on to drelk.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
if [ -x "$top/build/drelk" ]; then
  echo "run: building drelk in build/ (only what changed)…" >&2
else
  echo "run: building drelk in build/ (first time: about 20 s)…" >&2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$top" -B "$top/build" -DDRELK_TESTS=OFF -DDRELK_BENCH=OFF &&
  cmake --build "$top/build" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run: the build failed (its output is above)" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
echo "run: starting build/drelk $*" >&2
exec "$top/build/drelk" "$@"

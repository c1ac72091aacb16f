#!/usr/bin/env bash
# Builds drelk with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test. A passing
# run prints ctest's summary; a failing build prints the build's output, a failing test its own.
# The arguments go on to ctest (`bash scripts/test.sh -L package`).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "test: building in build-test/ with the sanitizers…" >&2
if ! { cmake -S "$top" -B "$top/build-test" -DDRELK_SANITIZE=ON -DDRELK_BENCH=OFF &&
  cmake --build "$top/build-test" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "test: the build failed (its output is above)" >&2
  exit 1
fi
echo "test: running the tests in build-test/…" >&2
cd "$top/build-test"
# ctest's line for each test that starts and each that passes is left out; everything else (a
# failing test's line and output, the summary, the list of failures) is shown as ctest writes it.
status=0
ctest --output-on-failure -j "$(nproc)" "$@" 2>&1 |
  grep -Ev '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$' || status=${PIPESTATUS[0]}
exit "$status"

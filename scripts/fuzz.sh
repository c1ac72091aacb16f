#!/usr/bin/env bash
# Runs every fuzz target with clang's libFuzzer, side by side, for the given number of minutes
# (default 10), and prints for each its executions, the coverage it reached and any crash.
#   scripts/fuzz.sh [minutes]
# The build goes to build-fuzz (DRELK_FUZZ_BUILD), with AddressSanitizer and UndefinedBehavior-
# Sanitizer and coverage counters in the libraries under test. Each target starts from its seed
# corpus in fuzz/corpus/<target>/ and adds what it finds to build-fuzz/corpus/<target>/, which
# later runs go on from. A crashing input is written to build-fuzz/crashes/<target>/; once fixed,
# copy it into fuzz/corpus/<target>/ and ctest replays it from then on. Exits 1 on any crash.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes=${1:-10}
if ! [[ $minutes =~ ^[0-9]+$ ]] || [ "$minutes" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [minutes]   (a whole number of minutes, at least 1)" >&2
  exit 2
fi
out=${DRELK_FUZZ_BUILD:-$top/build-fuzz}
jobs=${DRELK_JOBS:-8}
bash "$top/scripts/setup.sh"

CXX=clang++ cmake -S "$top" -B "$out" -DDRELK_LIBFUZZER=ON -DDRELK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
targets=()
for source in "$top"/fuzz/*/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done
executables=()
for target in "${targets[@]}"; do executables+=("drelk_fuzz_${target}_fuzz"); done
mkdir -p "$out/logs"
if ! cmake --build "$out" -j "$jobs" --target "${executables[@]}" >"$out/logs/build.log" 2>&1; then
  cat "$out/logs/build.log" >&2
  exit 1
fi

echo "fuzz: ${#targets[@]} targets for $minutes minute(s) each, side by side"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/crashes/$target" "$out/logs"
  "$out/fuzz/drelk_fuzz_${target}_fuzz" "$out/corpus/$target" "$top/fuzz/corpus/$target" \
    -max_total_time=$((minutes * 60)) -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$target/" >"$out/logs/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || failed=1
done

printf '%-22s %12s %8s %8s %8s  %s\n' target executions cov features corpus crashes
for target in "${targets[@]}"; do
  log=$out/logs/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # The last status line: "#N  DONE  cov: C ft: F corp: K/..." (or the last line before a crash).
  status=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$status")
  crashes=$(find "$out/crashes/$target" -type f | wc -l)
  printf '%-22s %12s %8s %8s %8s  %s\n' "$target" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$crashes"
done
for target in "${targets[@]}"; do
  for crash in "$out/crashes/$target"/*; do
    [ -f "$crash" ] || continue
    failed=1
    echo
    echo "fuzz: $target crashed on $crash:"
    grep -E 'ERROR|SUMMARY|runtime error|#[0-9]+ 0x.* in ' "$out/logs/$target.log" | grep -v 'in fuzzer::' | head -12
  done
done
exit "$failed"

#!/usr/bin/env bash
# The performance table, each row one command, against a Release build with the benchmarks
# (cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DDRELK_TESTS=OFF): figures of 5 runs, each
# beside its peer in the same run. Usage: bash bench/table.sh [build folder]   (default build-rel)
set -u
build=$(realpath "${1:-build-rel}")
run() { printf '\n$ %s\n' "$*"; "$@"; }

echo "== window: a full 2x frame beside the copy floor, square and 4:3"
for i in 1 2 3 4 5; do "$build/drelk_window_bench" --present-only | grep 'window host'; done
echo "== first byte of /S --no-sound in a pty, and peak memory at the main menu"
run "$build/bench/drelk_process_bench" "$build/drelk" --memory-only
echo "== key to the first sample after a rest"
run "$build/bench/drelk_sound_latency_bench" "$build/drelk" 5
echo "== CPU per full-screen switch beside ncurses, key to the frame's last byte"
run "$build/bench/drelk_terminal_bench" 5
echo "== bytes of the walk beside its floor, every TERM"
run "$build/bench/drelk_ncurses_bench"
echo "== the page's first canvas paint beside a minimal 80x25 canvas page, first and repeat visits"
# The site is built with emcc into BUILD/web (with the build's native tools where it has them); 40
# rounds, each a first and a repeat visit of both pages side by side.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v node >/dev/null; then
  tools=""
  [ -x "$build/drelk_pack" ] && [ -x "$build/drelk_glyph_table" ] && [ -x "$build/drelk_icon" ] && tools=$build
  echo "(building the site in $build/web)"
  if DRELK_WEB_BUILD="$build/web" DRELK_HOST_TOOLS="$tools" DRELK_JOBS=4 bash "$top/scripts/web.sh" >/dev/null; then
    run env DRELK_WEB_BUILD="$build/web" node "$top/bench/web/first_paint_bench.js" 40
  else
    echo "skipped: the site did not build (bash scripts/web.sh)"
  fi
else
  echo "skipped: the page's row needs emcc (Debian's emscripten), chromium and node"
fi

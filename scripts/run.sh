#!/usr/bin/env bash
# Builds drelk and runs it in this terminal, in build/ beside its screen libraries.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -DDRELK_TESTS=OFF -DDRELK_BENCH=OFF >/dev/null
cmake --build "$top/build" --target drelk -j "$(nproc)" >/dev/null
cd "$top/build"
exec ./drelk "$@"

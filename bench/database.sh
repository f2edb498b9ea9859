#!/usr/bin/env bash
# Game store speed and memory: builds a synthetic 45,000-game store, saves it as an
# index file, loads it back and runs three searches (see bench/database_bench.cpp).
# Builds it in a Release tree (build-bench).
# Usage: bash bench/database.sh
# Last line: load_ms=... save_ms=... search1_ms=... search2_ms=... search3_ms=... mem_ratio=...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
cmake --build "$build" --target database_bench >/dev/null
"$build/bench/database_bench"

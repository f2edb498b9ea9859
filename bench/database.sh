#!/usr/bin/env bash
# Game store speed and memory: builds a synthetic 45,000-game store, saves it as an
# index file, loads it back and runs three searches (see bench/database_bench.cpp).
# Builds the engine in a Release tree (build-bench) as the README's build does.
# Usage: bash bench/database.sh
# Last line: load_ms=... save_ms=... search1_ms=... search2_ms=... search3_ms=... mem_ratio=...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF >/dev/null
cmake --build "$build" --target zentrova_database >/dev/null
libs=("$build/src/database/libzentrova_database.a" "$build/src/settings/libzentrova_settings.a"
      "$build/src/common/libzentrova_common.a" "$build/src/zip/libzentrova_zip.a"
      "$build/src/platform/libzentrova_platform.a")
libs+=($(find "$build/resources" -maxdepth 1 -name 'libzentrova_resources*.a'))
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -DNDEBUG -Wall -Wextra -I src -I "$build" bench/database_bench.cpp \
  -Wl,--start-group "${libs[@]}" -Wl,--end-group $(pkg-config --libs zlib libcurl) -o "$build/database_bench"
"$build/database_bench"

#!/usr/bin/env bash
# Game details speed over a real MAME list: builds the store from LIST, loads the
# details of every game, its clones and notes (see bench/details_bench.cpp).
# Builds it in a Release tree (build-bench).
# Usage: bash bench/details.sh LIST DATADIR
#   LIST: "mame -listxml" output (apt-get install mame; /usr/games/mame -listxml > /tmp/list.xml)
#   DATADIR: a folder with history.dat, mameinfo.dat and command.dat (../shared/data)
# Last line: games=... details_ms_avg=... details_ms_max=... errors=...
set -euo pipefail
if [ $# -lt 2 ] || [ ! -f "$1" ]; then
  echo "skipped: no MAME list given (usage: bash bench/details.sh LIST DATADIR)"
  exit 0
fi
list=$(realpath "$1")
data=$(realpath "$2")
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
cmake --build "$build" --target details_bench >/dev/null
"$build/bench/details_bench" "$list" "$data"

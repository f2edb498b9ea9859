#!/usr/bin/env bash
# Game details speed over a real MAME list: builds the store from LIST, loads the
# details of every game, its clones and notes (see bench/details_bench.cpp).
# Builds the engine in a Release tree (build-bench).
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
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF >/dev/null
cmake --build "$build" --target zentrova_database >/dev/null
libs=("$build/src/database/libzentrova_database.a" "$build/src/settings/libzentrova_settings.a"
      "$build/src/common/libzentrova_common.a" "$build/src/zip/libzentrova_zip.a"
      "$build/src/platform/libzentrova_platform.a")
libs+=($(find "$build/resources" -maxdepth 1 -name 'libzentrova_resources*.a'))
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -DNDEBUG -Wall -Wextra -I src -I tests -I "$build" bench/details_bench.cpp \
  -Wl,--start-group "${libs[@]}" -Wl,--end-group $(pkg-config --libs zlib libcurl) -o "$build/details_bench"
"$build/details_bench" "$list" "$data"

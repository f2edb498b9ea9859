#!/usr/bin/env bash
# Speed of the exports over a real MAME list: builds the index from LIST and the
# data files of DATADIR, then the TXT list (10 fields) and the DAT file of every
# game, the whole HTML site from the default English skin without images, and a
# "cp -r" of that site (see bench/export_bench.cpp). Also times
# "xmllint --stream" over the list for comparison.
# Usage: bash bench/export.sh LIST DATADIR
#   LIST: "mame -listxml" output (apt-get install mame; /usr/games/mame -listxml > /tmp/list.xml)
#   DATADIR: a folder with the community data files (../shared/data)
# Last line: games=... txt_s=... dat_s=... site_s=... pages=... cp_s=... site_ratio=... peak_mb=... xmllint_s=...
set -euo pipefail
if [ $# -lt 2 ] || [ ! -s "$1" ]; then
  echo "skipped: no MAME list given (usage: bash bench/export.sh LIST DATADIR)"
  exit 0
fi
list=$(realpath "$1")
data=$(realpath "$2")
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C build-bench export_bench >/dev/null

cat "$list" >/dev/null
xmllint_s=$( { /usr/bin/time -f "%e" xmllint --stream --noout "$list" >/dev/null; } 2>&1 | tail -1)
out=$(build-bench/bench/export_bench "$list" "$data" resources/skins/Default_EN)
head -n -1 <<<"$out"
echo "$(tail -1 <<<"$out") xmllint_s=${xmllint_s}"

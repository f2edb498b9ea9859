#!/usr/bin/env bash
# The full index build and save against xmllint on the same list, in one run:
#   bench/index-build.sh LIST DATADIR
# LIST is a MAME -listxml output (Debian: apt-get install mame; /usr/games/mame -listxml > list.xml),
# DATADIR the community data files (../shared/data). Needs xmllint (libxml2-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
list=${1:?usage: bench/index-build.sh LIST DATADIR}
data=${2:?usage: bench/index-build.sh LIST DATADIR}
command -v xmllint >/dev/null || { echo "xmllint is missing (apt-get install libxml2-utils)" >&2; exit 2; }

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C build-bench index_build_bench >/dev/null

# Best of three runs each, with the files in the page cache.
cat "$list" "$data"/* >/dev/null
best() { sort -g | head -1; }
xmllint_s=$(for i in 1 2 3; do
  /usr/bin/time -f "%e" xmllint --stream --noout "$list" 2>&1 >/dev/null | tail -1
done | best)
out=$(for i in 1 2 3; do build-bench/bench/index_build_bench "$list" "$data"; done)
build_s=$(grep total_seconds <<<"$out" | awk '{print $2}' | best)
peak_kb=$(grep peak_rss_kb <<<"$out" | awk '{print $2}' | sort -g | tail -1)
games=$(grep -m1 '^games' <<<"$out" | awk '{print $2}')
grep -m1 '^built' <<<"$out"
echo "games=${games} build_s=${build_s} xmllint_s=${xmllint_s} ratio=$(awk -v a="$build_s" -v b="$xmllint_s" 'BEGIN { printf "%.3f", a / b }') peak_mb=$((peak_kb / 1024))"

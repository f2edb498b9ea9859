#!/usr/bin/env bash
# Times the game-list parser against xmllint on the same list:
#   bench/list-parse.sh LIST        (a MAME -listxml output, such as /tmp/list.xml)
# Builds a Release tree in build-bench; needs xmllint (Debian: libxml2-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
list=${1:?usage: bench/list-parse.sh LIST}
command -v xmllint >/dev/null || { echo "xmllint is missing (apt-get install libxml2-utils)" >&2; exit 2; }

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C build-bench list_parse_bench >/dev/null
program=build-bench/bench/list_parse_bench

# Best of three runs each, with the file in the page cache.
cat "$list" >/dev/null
best() { sort -g | head -1; }
xmllint_s=$(for i in 1 2 3; do
  /usr/bin/time -f "%e" xmllint --stream --noout "$list" 2>&1 >/dev/null | tail -1
done | best)
parse_out=$(for i in 1 2 3; do "$program" "$list"; done)
parse_s=$(grep parse_seconds <<<"$parse_out" | awk '{print $2}' | best)
rss_kb=$(grep peak_rss_kb <<<"$parse_out" | awk '{print $2}' | sort -g | tail -1)
grep -m1 outcome <<<"$parse_out"
echo "list:            $(stat -c %s "$list") bytes"
echo "xmllint --stream: ${xmllint_s} s"
echo "parser:           ${parse_s} s"
echo "ratio:            $(awk -v a="$parse_s" -v b="$xmllint_s" 'BEGIN { printf "%.3f", a / b }') (parser / xmllint)"
echo "peak RSS:         $((rss_kb / 1024)) MB"

#!/usr/bin/env bash
# The fifteen category INI files and the XML-to-list tool against xmllint on the same list, in one run:
#   bench/frontend-lists.sh LIST DATADIR
# LIST is a MAME -listxml output (Debian: apt-get install mame; /usr/games/mame -listxml > list.xml),
# DATADIR the community data files (../shared/data). Needs xmllint (libxml2-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
list=${1:?usage: bench/frontend-lists.sh LIST DATADIR}
data=${2:?usage: bench/frontend-lists.sh LIST DATADIR}
command -v xmllint >/dev/null || { echo "xmllint is missing (apt-get install libxml2-utils)" >&2; exit 2; }

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C build-bench frontend_lists_bench >/dev/null

# Best of three runs each, with the files in the page cache.
cat "$list" "$data"/* >/dev/null
best() { sort -g | head -1; }
xmllint_s=$(for i in 1 2 3; do
  /usr/bin/time -f "%e" xmllint --stream --noout "$list" 2>&1 >/dev/null | tail -1
done | best)
out=$(for i in 1 2 3; do build-bench/bench/frontend_lists_bench "$list" "$data"; done)
inis_s=$(grep inis_seconds <<<"$out" | awk '{print $2}' | best)
xml2list_s=$(grep xml2list_seconds <<<"$out" | awk '{print $2}' | best)
games=$(grep -m1 '^games' <<<"$out" | awk '{print $2}')
grep -m1 '^inis_written' <<<"$out"
grep -m1 '^xml2list_lines' <<<"$out"
echo "games=${games} inis_s=${inis_s} xml2list_s=${xml2list_s} xmllint_s=${xmllint_s} ratio=$(awk -v a="$xml2list_s" -v b="$xmllint_s" 'BEGIN { printf "%.3f", a / b }')"

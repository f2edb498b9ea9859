#!/usr/bin/env bash
# The viewer's sheet (lookup, texts, template, RTF written and read back into a
# text document) against QTextDocument::setHtml with the same texts, every game:
#   bench/viewer.sh LIST DATADIR
# LIST is a MAME -listxml output, DATADIR the community data files (../shared/data).
# Last line: games=... sheet_ms_avg=... html_ms_avg=... ratio=... errors=...
set -euo pipefail
cd "$(dirname "$0")/.."
list=${1:?usage: bench/viewer.sh LIST DATADIR}
data=${2:?usage: bench/viewer.sh LIST DATADIR}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C build-bench viewer_bench >/dev/null
cat "$list" "$data"/* >/dev/null
QT_QPA_PLATFORM=offscreen build-bench/bench/viewer_bench "$list" "$data"

#!/usr/bin/env bash
# Search window speed on a synthetic 45,000-game index (see bench/search_window_bench.cpp):
# opening the window, two searches, the sort by name, the pickers and a game sheet,
# each the median of five rounds, run headless. Saves search_window.png and
# game_sheet.png (QWidget::grab) into PICTURE_FOLDER (default: build-bench).
# Builds a Release tree in build-bench.
# Usage: bash bench/search-window.sh [PICTURE_FOLDER]
# Last line: games=... open_ms=... search_ms=... all_ms=... sort_ms=... pickers_ms=... sheet_ms=...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
pictures=$(realpath -m "${1:-$build}")
mkdir -p "$pictures"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C "$build" search_window_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/search_window_bench" "$pictures"

#!/usr/bin/env bash
# PNG decoder speed: decodes generated artwork-sized files with PngDecoder and with
# libpng, and inflates their image data with our inflater and with zlib, in one run.
# Builds it in a Release tree (build-bench).
# Usage: bash bench/png.sh [rounds]   Last line: png_ratio=... inflate_ratio=...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
cmake --build "$build" --target png_bench >/dev/null
"$build/bench/png_bench" "$@"

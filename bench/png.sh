#!/usr/bin/env bash
# PNG decoder speed: decodes generated artwork-sized files with PngDecoder and with
# libpng, and inflates their image data with our inflater and with zlib, in one run.
# Builds the decoder in a Release tree (build-bench) as the README's build does.
# Usage: bash bench/png.sh [rounds]   Last line: png_ratio=... inflate_ratio=...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF >/dev/null
cmake --build "$build" --target zentrova_png >/dev/null
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -Wall -Wextra -I src bench/png_bench.cpp \
  "$build/src/png/libzentrova_png.a" "$build/src/platform/libzentrova_platform.a" \
  $(pkg-config --cflags --libs libpng zlib) -o "$build/png_bench"
"$build/png_bench" "$@"

#!/usr/bin/env bash
# Builds every fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each once over its seeds (no long runs: the README says how to fuzz).
# ZENTROVA_WERROR=ON in the environment (as CI sets it) turns warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DZENTROVA_FUZZ=ON -DZENTROVA_SANITIZE=ON -DZENTROVA_TESTS=OFF -DZENTROVA_WERROR="${ZENTROVA_WERROR:-OFF}"
# Only the fuzz targets and what they link (the window code is not needed here).
names=()
for source in fuzz/*_fuzz.cpp; do names+=("$(basename "$source" .cpp)"); done
cmake --build build-fuzz --target "${names[@]}"
for name in "${names[@]}"; do
  target="build-fuzz/fuzz/$name"
  corpus="fuzz/${name%_fuzz}_corpus"
  if [ -d "$corpus" ]; then
    "$target" -runs=0 "$corpus"
  else
    "$target" -runs=1000
  fi
done

#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with the tests and runs them.
# The benchmark programs are built with the tests (not run), so none goes stale.
# --sanitize builds a separate tree with AddressSanitizer and UndefinedBehaviorSanitizer.
# ZENTROVA_WERROR=ON in the environment (as CI sets it) turns warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
# No full debug information in the test trees: it costs about a fifth of each
# build's time, and a sanitizer report needs only the line tables (-g1).
build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
         "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DZENTROVA_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1" -DZENTROVA_SANITIZE=ON)
  # No tracking of dynamic TLS blocks: this compiler's leak checker records a
  # bogus one for a Qt plugin's and its tracer then crashes at the end of a
  # window test, whatever the test did; the program keeps no heap pointer in
  # such a block alone.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" -G Ninja "${options[@]}" -DZENTROVA_WERROR="${ZENTROVA_WERROR:-OFF}"
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
# A test that hangs fails the run, never runs again, and leaves a report of
# where it stood in $build/test-hangs.
rm -rf "$build/test-hangs"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

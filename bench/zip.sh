#!/usr/bin/env bash
# Zips and unzips a generated tree with Plico and the shell's zip reader, and with
# Info-ZIP's zip and unzip at the same level (6, the default of both), in the same
# run. Each timing is the best of a few runs. The last line gives the ratios:
# zip_ratio = Plico / zip time, size_ratio = Plico / zip archive size,
# unzip_ratio = reader / unzip time (both extract zip's archive).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench
work=$build/zipbench
runs=${ZIP_BENCH_RUNS:-3}

for tool in zip unzip python3 cmake ninja; do
  command -v "$tool" >/dev/null || { echo "zip.sh needs $tool (scripts/install-dependencies.sh)"; exit 1; }
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C "$build" Plico zip_extract_bench >/dev/null

if [ ! -f "$work/tree.done" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  python3 bench/zip_tree.py "$work/tree"
  touch "$work/tree.done"
fi
files=$(find "$work/tree" -type f | wc -l)
bytes=$(du -sb "$work/tree" | cut -f1)
echo "tree: $files files, $bytes bytes"

now() { date +%s%N; }
# best_of <cleanup> <command...>: the shortest wall time in seconds over $runs
# runs, <cleanup> removing the previous run's output first (not timed).
best_of() {
  local cleanup=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    "$cleanup"
    local start end
    start=$(now)
    "$@"
    end=$(now)
    local t=$(( end - start ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

no_archives() { rm -f "$work/infozip.zip" "$work/plico.zip"; }
no_output() { rm -rf "$work/out"; sync; }
zip_infozip() { (cd "$work/tree" && zip -q -r -6 "$work/infozip.zip" .); }
zip_plico() { "$build/bin/Plico" "$work/plico.zip>$work/tree/*.*"; }
unzip_infozip() { unzip -q -o "$work/infozip.zip" -d "$work/out"; }
unzip_reader() { "$build/bench/zip_extract_bench" "$work/infozip.zip" "$work/out"; }

t_zip=$(best_of no_archives zip_infozip)
t_plico=$(best_of no_archives zip_plico)
zip_infozip
t_unzip=$(best_of no_output unzip_infozip)
t_reader=$(best_of no_output unzip_reader)
diff -r -q "$work/tree" "$work/out" >/dev/null || { echo "the reader's extraction differs from the tree"; exit 1; }
unzip -tq "$work/plico.zip" >/dev/null || { echo "unzip -t refuses Plico's archive"; exit 1; }

s_zip=$(stat -c %s "$work/infozip.zip")
s_plico=$(stat -c %s "$work/plico.zip")
echo "zip -6:   ${t_zip} s, ${s_zip} bytes"
echo "Plico:    ${t_plico} s, ${s_plico} bytes"
echo "unzip:    ${t_unzip} s"
echo "reader:   ${t_reader} s"
awk -v a="$t_plico" -v b="$t_zip" -v c="$s_plico" -v d="$s_zip" -v e="$t_reader" -v f="$t_unzip" \
  'BEGIN { printf "zip_ratio=%.3f size_ratio=%.4f unzip_ratio=%.3f\n", a / b, c / d, e / f }'

#!/usr/bin/env bash
# The rom file tasks on a generated rom tree (500 folders of small files, every
# tenth with a 1 MB file too), each beside Info-ZIP in the same run:
# "Zip all" (Plico once per folder) vs `zip -r` per folder, the verify pass vs
# `unzip -t` per archive, "Unzip all" vs `unzip` per archive, and the match of
# two 40,000-name lists. With a MAME list, also the Images window's copy: 1,000
# snaps named after real roms out of a folder of 3,000, against the rom list of
# the index built from LIST, beside a plain `cp` of the same 1,000 files; and both
# again while another process (dd) writes 1 GB to the same disk, each timed copy
# starting once 64 MB of it are written, the writer still running.
# Then one run's outputs named as spellings of one name in other letter cases
# against as many distinct names: Unzip all of one archive of 2048 entries
# (every spelling of an 11-letter name), Zip all of 500 folders.
# Each timing is the best of a few runs.
# Usage: bash bench/file-tasks.sh [LIST DATADIR]
#   LIST: "mame -listxml" output (/usr/games/mame -listxml > /tmp/list.xml)
#   DATADIR: a folder with the community data files (../shared/data)
# Last line: folders=… zip_ratio=… verify_ratio=… unzip_ratio=… compare_ms=…
#   unzip_spellings_ratio=… zip_spellings_ratio=… (spellings' time / distinct names')
#   and with a list: art_s=… art_cp_s=… art_ratio=… (art_s / art_cp_s)
#   art_load_s=… art_cp_load_s=… art_load_ratio=… (the same under the disk load)
set -euo pipefail
list=""
data=""
if [ $# -ge 2 ] && [ -s "$1" ]; then
  list=$(realpath "$1")
  data=$(realpath "$2")
fi
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-bench
work=$build/filetasks
runs=${FILE_TASKS_RUNS:-3}
folders=500

for tool in zip unzip python3 cmake ninja; do
  command -v "$tool" >/dev/null || { echo "file-tasks.sh needs $tool"; exit 1; }
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C "$build" Plico file_tasks_bench >/dev/null
bench=$build/bench/file_tasks_bench

if [ ! -f "$work/roms.done" ]; then
  rm -rf "$work"
  mkdir -p "$work/roms"
  python3 - "$work/roms" "$folders" <<'PY'
import os, random, sys
root, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(251)
words = [bytes(rng.randrange(256) for _ in range(16)) for _ in range(64)]
def data(size):
    # Rom-like: runs of repeated blocks among noise, so it compresses somewhat.
    out = bytearray()
    while len(out) < size:
        out += rng.choice(words) * rng.randrange(1, 8) if rng.random() < 0.6 else rng.randbytes(64)
    return bytes(out[:size])
for i in range(count):
    folder = os.path.join(root, "rom%03d" % i)
    os.makedirs(folder)
    for j in range(4):
        with open(os.path.join(folder, "part%d.bin" % j), "wb") as f:
            f.write(data(rng.randrange(2000, 40000)))
    if i % 10 == 0:
        with open(os.path.join(folder, "big.bin"), "wb") as f:
            f.write(data(1 << 20))
PY
  touch "$work/roms.done"
fi
echo "tree: $(find "$work/roms" -type f | wc -l) files, $(du -sb "$work/roms" | cut -f1) bytes"

now() { date +%s%N; }
# best_of <cleanup> <command...>: the shortest wall time over $runs runs.
best_of() {
  local cleanup=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    "$cleanup"
    local start end
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    local t=$(( end - start ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

fresh_zips() { rm -rf "$work/zips" && mkdir -p "$work/zips"; }
fresh_infozip() { rm -rf "$work/infozip" && mkdir -p "$work/infozip"; }
fresh_out() { rm -rf "$work/out" && mkdir -p "$work/out"; sync; }
nothing() { :; }

zip_project() { "$bench" zip "$build/bin/Plico" "$work/roms" "$work/zips"; }
# Like Plico: the folder's files (and those below) at the archive's top.
zip_infozip() {
  for d in "$work"/roms/*/; do
    n=$(basename "$d")
    (cd "$d" && zip -q -r -j -6 "$work/infozip/$n.zip" .)
  done
}
verify_project() { "$bench" verify "$work/zips"; }
verify_infozip() { for a in "$work"/zips/*.zip; do unzip -tqq "$a"; done; }
unzip_project() { "$bench" unzip "$work/zips" "$work/out"; }
unzip_infozip() {
  for a in "$work"/zips/*.zip; do
    n=$(basename "$a" .zip)
    unzip -qq -o "$a" -d "$work/out/$n"
  done
}

t_zip=$(best_of fresh_zips zip_project)
t_infozip=$(best_of fresh_infozip zip_infozip)
t_verify=$(best_of nothing verify_project)
t_unzip_t=$(best_of nothing verify_infozip)
t_unzip=$(best_of fresh_out unzip_project)
t_infounzip=$(best_of fresh_out unzip_infozip)
unzip_project >/dev/null
for d in "$work"/roms/*/; do
  n=$(basename "$d")
  diff -r -q "$d" "$work/out/$n" >/dev/null || { echo "unzipped $n differs from its folder"; exit 1; }
done
compare_ms=$("$bench" compare | cut -d' ' -f1)
read -r t_unzip_same t_unzip_distinct unzip_spellings_ratio < <(FILE_TASKS_RUNS=$runs "$bench" unzip-spellings "$work")
read -r t_zip_same t_zip_distinct zip_spellings_ratio < <(FILE_TASKS_RUNS=$runs "$bench" zip-spellings "$build/bin/Plico" "$work")
[ -n "$unzip_spellings_ratio" ] && [ -n "$zip_spellings_ratio" ] || { echo "a spellings step failed"; exit 1; }

# best_loaded <cleanup> <command...>: best_of, each run while dd writes 1 GB to
# the work folder's disk (started first, the run starting once 64 MB are written;
# then waited for and removed, untimed).
best_loaded() {
  local cleanup=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    "$cleanup"
    dd if=/dev/zero of="$work/load.bin" bs=1M count=1024 conv=fdatasync status=none &
    local load=$!
    for _ in $(seq 2000); do
      [ "$(stat -c %s "$work/load.bin" 2>/dev/null || echo 0)" -ge 67108864 ] && break
      kill -0 "$load" 2>/dev/null || break
      sleep 0.0005
    done
    local start end
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    kill -0 "$load" 2>/dev/null || echo "note: the load ended before the copy did" >&2
    wait "$load"
    rm -f "$work/load.bin"
    sync
    local t=$(( end - start ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

art=""
if [ -n "$list" ]; then
  read -r t_art t_art_load < <("$bench" art "$list" "$data" "$work" "$work/load.bin")
  fresh_art_cp() { rm -rf "$work/art-cp" && mkdir -p "$work/art-cp"; }
  copy_art() { (cd "$work/snap" && xargs -d '\n' -a "$work/art-names.txt" cp -t "$work/art-cp"); }
  t_art_cp=$(best_of fresh_art_cp copy_art)
  t_art_cp_load=$(best_loaded fresh_art_cp copy_art)
  cmp -s <(cd "$work/art-out" && ls) <(cd "$work/art-cp" && ls) || { echo "the artwork copy differs from cp's"; exit 1; }
  echo "Images:     ${t_art} s   cp:       ${t_art_cp} s"
  echo "  loaded:   ${t_art_load} s   cp:       ${t_art_cp_load} s   (dd writing 1 GB to the same disk)"
  art=$(awk -v a="$t_art" -v b="$t_art_cp" -v c="$t_art_load" -v d="$t_art_cp_load" \
    'BEGIN { printf " art_s=%.3f art_cp_s=%.3f art_ratio=%.2f art_load_s=%.3f art_cp_load_s=%.3f art_load_ratio=%.2f", a, b, a / b, c, d, c / d }')
else
  echo "Images:     skipped (usage: bash bench/file-tasks.sh LIST DATADIR)"
fi

echo "Zip all:    ${t_zip} s   zip -r:   ${t_infozip} s"
echo "verify:     ${t_verify} s   unzip -t: ${t_unzip_t} s"
echo "Unzip all:  ${t_unzip} s   unzip:    ${t_infounzip} s"
echo "Unzip all of 2048 entries: ${t_unzip_same} s as spellings of one name, ${t_unzip_distinct} s as distinct names"
echo "Zip all of 500 folders:    ${t_zip_same} s as spellings of one name, ${t_zip_distinct} s as distinct names"
awk -v f="$folders" -v a="$t_zip" -v b="$t_infozip" -v c="$t_verify" -v d="$t_unzip_t" -v e="$t_unzip" \
  -v g="$t_infounzip" -v m="$compare_ms" -v art="$art" -v us="$unzip_spellings_ratio" -v zs="$zip_spellings_ratio" \
  'BEGIN { printf "folders=%d zip_ratio=%.3f verify_ratio=%.3f unzip_ratio=%.3f compare_ms=%.2f unzip_spellings_ratio=%.2f zip_spellings_ratio=%.2f%s\n", f, a / b, c / d, e / g, m, us, zs, art }'

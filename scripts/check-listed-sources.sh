#!/usr/bin/env bash
# Fails when a .cpp file is named in no CMakeLists.txt of its folder or a folder
# above: the sources are listed by hand, and a file left out is never built, a
# test file left out never runs, a benchmark left out goes stale unseen.
set -euo pipefail
cd "$(dirname "$0")/.."
names() {  # the file name as a whole word of a listing
  grep -qsE "(^|[[:space:](/])${1//./\\.}([[:space:])\"]|\$)" "${@:2}"
}
missing=0
while IFS= read -r file; do
  dir=$(dirname "$file")
  listed=no
  while [ "$listed" = no ] && [ "$dir" != . ]; do
    if names "${file#"$dir"/}" "$dir/CMakeLists.txt"; then listed=yes; fi
    dir=$(dirname "$dir")
  done
  if [ "$listed" = no ]; then
    echo "not in any CMakeLists.txt: $file" >&2
    missing=1
  fi
done < <(find src tests fuzz bench resources -name '*.cpp' -not -path 'tests/fixtures/*' | sort)
exit "$missing"

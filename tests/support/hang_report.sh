#!/bin/sh
# Run by a test process that outlived its limit (hang_watch.cpp): where it and
# every process under it stand. $1: its number, $2: its test, $3: the report.
pid=$1
mkdir -p "$(dirname "$3")"
# The process and all under it, this script's own processes left out.
under() {
  [ "$1" = "$$" ] && return
  echo "$1"
  for c in $(pgrep -P "$1"); do under "$c"; done
}
{
  echo "== $2 (process $pid) still runs past its limit"
  for p in $(under "$pid"); do
    echo "-- process $p: $(tr '\0' ' ' < "/proc/$p/cmdline" 2>/dev/null)"
    echo "$(grep '^State' "/proc/$p/status" 2>/dev/null), in $(cat "/proc/$p/wchan" 2>/dev/null)"
    cat "/proc/$p/stack" 2>/dev/null
    if command -v gdb >/dev/null; then
      timeout 60 gdb -batch -nx -p "$p" -ex 'thread apply all bt' 2>&1 |
        grep -v -e '^\[New LWP' -e '^\[Thread debugging' -e '^Using host libthread_db'
    fi
  done
} 2>&1 | tee -a "$3" >&2

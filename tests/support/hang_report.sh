#!/bin/sh
# Run by a test process that outlived its limit (hang_watch.cpp): where it and
# every process under it stand. $1: its number, $2: its test, $3: the report.
# Every step that reads another process is bounded and then killed: a process
# stuck in the kernel (a FUSE request that never returns) ignores SIGTERM, and
# reading its memory or attaching to it can block as long as it does.
pid=$1
mkdir -p "$(dirname "$3")"
bounded() { timeout -k 5 "$@"; }
# The process and all under it, this script's own processes left out.
under() {
  [ "$1" = "$$" ] && return
  echo "$1"
  for c in $(pgrep -P "$1"); do under "$c"; done
}
{
  echo "== $2 (process $pid) still runs past its limit"
  for p in $(under "$pid"); do
    echo "-- process $p: $(bounded 10 tr '\0' ' ' < "/proc/$p/cmdline" 2>/dev/null)"
    echo "$(grep '^State' "/proc/$p/status" 2>/dev/null), in $(cat "/proc/$p/wchan" 2>/dev/null)"
    bounded 10 cat "/proc/$p/stack" 2>/dev/null
    if command -v gdb >/dev/null; then
      bounded 40 gdb -batch -nx -p "$p" -ex 'thread apply all bt' 2>&1 |
        grep -v -e '^\[New LWP' -e '^\[Thread debugging' -e '^Using host libthread_db'
    fi
  done
} 2>&1 | tee -a "$3" >&2

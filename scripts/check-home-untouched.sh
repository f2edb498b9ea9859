#!/usr/bin/env bash
# Fails when the home folder given holds a run record folder or a trash of the
# program's: the tests keep to homes of their own, and leave nothing in the user's.
set -euo pipefail
home="$1"
found=0
for place in .local/state/zentrova .local/share/Trash; do
  if [ -e "$home/$place" ]; then
    echo "the tests left $home/$place in the user's home:" >&2
    find "$home/$place" -maxdepth 3 | head -20 >&2
    found=1
  fi
done
exit "$found"

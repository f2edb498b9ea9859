#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libcurl4-openssl-dev zlib1g-dev libgtest-dev libpng-dev
          zip unzip python3 xvfb xauth)
# gdb: a test that hangs reports the stacks of its processes.
packages+=(gdb)
# The desktop's opener (xdg-open) shows the help page, notes and web pages.
packages+=(xdg-utils)
# The window tests of what only a window manager shows: openbox on Xvfb, xprop
# (x11-utils) to read its stacking order, xdotool to click through the X server.
packages+=(openbox x11-utils xdotool)
# clang and its runtime for the libFuzzer targets (-DZENTROVA_FUZZ=ON).
packages+=(clang libclang-rt-dev)
# The French locale, under which the tests read and write the numbers of the
# program's files (its decimal separator is a comma).
packages+=(locales)
# The outside reader of the desktop's trash (trash-list, trash-restore).
packages+=(trash-cli)
# A FAT stick mounted through FUSE, for the tests of a file system that ignores
# case yet gives each spelling of a name an inode number of its own.
packages+=(fusefat dosfstools fuse3)
# An NTFS stick that ignores case, folding beyond ASCII, for the tests.
packages+=(ntfs-3g)
# An exFAT stick through exfat-fuse, which folds case beyond ASCII as NTFS does
# yet gives each spelling an inode number of its own, as fusefat does.
packages+=(exfat-fuse exfatprogs)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# Generated once: only when the system does not list it yet. The Latin-1 one is
# the locale under which a byte-wise text rule must not follow the C library.
generate_locale() {  # <name as locale -a lists it> <line of /etc/locale.gen>
  locale -a 2>/dev/null | grep -qix "$1" && return 0
  if grep -qE "^[# ]*$2\$" /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i -E "s/^[# ]*($2)\$/\1/" /etc/locale.gen
  else
    echo "$2" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
}
generate_locale 'fr_FR\.utf-\?8' 'fr_FR.UTF-8 UTF-8'
generate_locale 'fr_FR\.iso88591' 'fr_FR ISO-8859-1'

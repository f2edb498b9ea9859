#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libcurl4-openssl-dev zlib1g-dev libgtest-dev libpng-dev
          zip unzip python3 xvfb xauth)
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
# Generated once: only when the system does not list it yet.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  if grep -qE '^[# ]*fr_FR\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i -E 's/^[# ]*(fr_FR\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  else
    echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi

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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

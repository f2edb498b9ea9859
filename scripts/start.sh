#!/usr/bin/env bash
# Sets up a fresh machine, builds the three programs and starts Zentrova.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
# A new user can create a database at once with Debian's MAME when none is installed.
if ! command -v mame >/dev/null 2>&1 && [ ! -x /usr/games/mame ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq mame >/dev/null
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF
cmake --build build
exec build/bin/Zentrova

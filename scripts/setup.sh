#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsqlite3-dev nlohmann-json3-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev clang-format fonts-dejavu-core
          xvfb xauth libgl1-mesa-dri imagemagick libsdl2-ttf-dev libpng-dev libgl-dev librecast-dev
          clang libclang-rt-14-dev libfuzzer-14-dev sox espeak-ng strace time)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs what is missing, builds Veldantis in build/, then either starts the
# program ("run"), runs every test without a display ("test") or builds the
# .deb package ("package").
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
case "$mode" in run|test|package) ;; *) echo "usage: $0 run|test|package" >&2; exit 2 ;; esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

mapfile -t packages < <(grep -v -E '^\s*(#|$)' tools/debian-packages.txt)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2

if [ "$mode" = run ]; then
  exec ./build/veldantis
elif [ "$mode" = package ]; then
  (cd build && cpack -G DEB)
  deb=$(ls -t build/veldantis_*.deb | head -n 1)
  echo "Package: $(realpath "$deb")"
else
  cd build
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j1
fi

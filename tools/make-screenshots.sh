#!/usr/bin/env bash
# Renders the README's pictures of the four pages into docs/ (offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target veldantis_screenshots -j2
QT_QPA_PLATFORM=offscreen ./build/tools/screenshots/veldantis_screenshots docs

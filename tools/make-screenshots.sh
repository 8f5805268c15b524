#!/usr/bin/env bash
# Renders the README's pictures of the four pages and of the first page of
# the PDF report into docs/ (offscreen; the report through poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target veldantis_screenshots -j2
QT_QPA_PLATFORM=offscreen ./build/tools/screenshots/veldantis_screenshots docs
pdftoppm -r 80 -f 1 -l 1 -singlefile -png docs/report.pdf docs/report
rm docs/report.pdf

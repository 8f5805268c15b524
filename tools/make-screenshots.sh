#!/usr/bin/env bash
# Renders the README's pictures of the four pages, of the counselor's window
# and of the first page of the PDF report into docs/ (offscreen; the report
# through poppler-utils' pdftoppm, and without it docs/report.png stays as it
# is).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target veldantis_screenshots veldantis_counselor_screenshot -j2
QT_QPA_PLATFORM=offscreen ./build/tools/screenshots/veldantis_screenshots docs
QT_QPA_PLATFORM=offscreen ./build/tools/screenshots/veldantis_counselor_screenshot docs/counselor.png
if command -v pdftoppm >/dev/null; then
  pdftoppm -r 80 -f 1 -l 1 -singlefile -png docs/report.pdf docs/report
else
  echo "pdftoppm not found (Debian: poppler-utils): docs/report.png not redrawn" >&2
fi
rm docs/report.pdf

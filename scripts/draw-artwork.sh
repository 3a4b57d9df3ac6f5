#!/usr/bin/env bash
# Builds draw-artwork and paints every picture again into resources/, with artwork.qrc.
# Review the result with scripts/artwork-contact-sheet.sh before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target draw-artwork
QT_QPA_PLATFORM=offscreen "$build_dir/resources/draw/draw-artwork" resources

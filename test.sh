#!/usr/bin/env bash
# Sets up the machine if needed, builds everything and runs every test through CTest.
# BUILD_DIR and CMAKE_EXTRA (extra CMake arguments) let CI reuse it for other builds.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
jobs=$(nproc)
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600

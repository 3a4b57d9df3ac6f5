#!/usr/bin/env bash
# Sets up the machine if needed, builds the client and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target cardtable-client
exec "$build_dir/src/game/cardtable-client" "$@"

#!/usr/bin/env bash
# Sets up the machine if needed, builds the client and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target cardtable-client
client="$build_dir/src/game/cardtable-client"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found; starting the client on a virtual X display (Xvfb)." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$client" "$@"
fi
exec "$client" "$@"

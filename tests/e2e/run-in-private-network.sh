#!/usr/bin/env bash
# Runs one end-to-end scenario: the real client and the test peer program inside a private
# network namespace, where only loopback exists and a route sends the limited broadcast over
# it, so the client's Hello reaches the peer and nothing off this machine; all under a virtual
# X server of the scenario's own.
#
# Usage: run-in-private-network.sh SCENARIO.sh
# Environment: CARDTABLE_CLIENT, CARDTABLE_PEER, E2E_CLOSE_WINDOW (the programs), E2E_PEER_SCENARIOS
# (the peer's scenario files), E2E_ARTIFACTS (where logs and screenshots go; a new temporary
# folder when unset). Exits 77, which CTest counts as skipped, where this machine gives no
# private network namespace.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${E2E_IN_PRIVATE_NETWORK:-}" != 1 ]; then
  for tool in Xvfb xdotool import ip unshare; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; scripts/install-deps.sh installs it" >&2; exit 1; }
  done
  # As root a plain network namespace; otherwise one inside a user namespace where allowed.
  for candidate in "unshare -n" "unshare -rn"; do
    if $candidate true 2>/dev/null; then
      E2E_IN_PRIVATE_NETWORK=1 exec $candidate bash "$0" "$@"
    fi
  done
  echo "e2e: skipped: this machine gives no private network namespace (neither unshare -n nor unshare -rn works)"
  exit 77
fi

ip link set lo up
ip route add broadcast 255.255.255.255 dev lo
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck disable=SC1090
source "$1"
echo "e2e: passed; logs and screenshots in $E2E_ARTIFACTS"

#!/usr/bin/env bash
# Runs one end-to-end scenario: the real client and the test peer program under a virtual X
# server of the scenario's own, inside namespaces of the scenario's own.
#
# What the scenario owns:
# - a network namespace where only loopback exists and a route sends the limited broadcast over
#   it, so the client's Hello reaches the peer and nothing off this machine. The X server's
#   abstract socket lives there too, so no other X server can hold its display number;
# - a mount namespace (propagation private, so nothing mounted here shows outside) where fresh
#   tmpfs cover /tmp/.X11-unix (the X server's socket file) and /var/lib/xkb (where it compiles
#   its keymap, server-N.xkm). Without them every scenario takes display 0 in its own network
#   namespace and then shares those file names with every other X server on the machine:
#   scenarios run side by side break each other's keymap, and a desktop on :0 loses its socket
#   file. Covered, they also keep the scenario's programs from reaching a machine's X server
#   through its socket file. The X server's lock file, /tmp/.XN-lock, sits in /tmp itself,
#   which is not covered (the scenario and the programs it runs may write there like anywhere
#   else); lib.sh starts the server without a lock instead, as no server outside these
#   namespaces can take its display.
# Everything else (E2E_ARTIFACTS above all) is the machine's file system, as seen from outside.
#
# Usage: run-in-private-network.sh SCENARIO.sh
# Environment: CARDTABLE_CLIENT, CARDTABLE_PEER, E2E_CLOSE_WINDOW (the programs), E2E_PEER_SCENARIOS
# (the peer's scenario files), E2E_ARTIFACTS (where logs and screenshots go; a new temporary
# folder when unset). Exits 77, which CTest counts as skipped, where this machine gives no
# private network namespace; fails where it gives one but no private mount namespace, as the
# scenario's X server would then take file names of the machine's X servers.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${E2E_IN_PRIVATE_NETWORK:-}" != 1 ]; then
  for tool in Xvfb xdotool import ip unshare mount; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; scripts/install-deps.sh installs it" >&2; exit 1; }
  done
  # As root plain namespaces; otherwise ones inside a user namespace where allowed.
  for candidate in "unshare -n" "unshare -r -n"; do
    if $candidate true 2>/dev/null; then
      private="$candidate -m --propagation private"
      if ! error=$($private true 2>&1); then
        echo "e2e: FAILED: '$candidate' gives a private network namespace but '$private' no private mount namespace: $error" >&2
        exit 1
      fi
      E2E_IN_PRIVATE_NETWORK=1 exec $private bash "$0" "$@"
    fi
  done
  echo "e2e: skipped: this machine gives no private network namespace (neither unshare -n nor unshare -r -n works)"
  exit 77
fi

e2e_setup_fail() {
  echo "e2e: FAILED: $*" >&2
  exit 1
}

ip link set lo up
ip route add broadcast 255.255.255.255 dev lo

# A mount needs its point to exist. Where no X server has run yet, the socket folder is made as
# an X server makes it; the scenario's server puts nothing in the machine's folder, as it sees
# only the tmpfs over it.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ] ||
  e2e_setup_fail "could not make /tmp/.X11-unix to cover it"
# Without its keymap folder the X server would compile into /tmp/server-N.xkm, a name shared again.
[ -d /var/lib/xkb ] || e2e_setup_fail "/var/lib/xkb is missing (xserver-common makes it); the X server's keymap would land in /tmp"
for cover in /tmp/.X11-unix:1777 /var/lib/xkb:755; do
  dir=${cover%:*}
  error=$(mount -t tmpfs -o "mode=${cover#*:},size=16m" e2e-x "$dir" 2>&1) ||
    e2e_setup_fail "could not cover $dir with a private tmpfs: $error"
done

# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck disable=SC1090
source "$1"
echo "e2e: passed; logs and screenshots in $E2E_ARTIFACTS"

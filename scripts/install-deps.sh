#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the client needs.
# Idempotent: installs only what is missing and refreshes the package lists only when it must.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  qt6-base-dev qt6-qpa-plugins libfontconfig-dev libpng-dev
  libcurl4-openssl-dev nlohmann-json3-dev libsimdjson-dev libcpp-httplib-dev
  # The client opens libcurl.so.4 at run time instead of linking it: named here, not left to
  # come along with the headers' package.
  libcurl4
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth xdotool imagemagick x11-utils libx11-dev
  iproute2 util-linux
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# The setting goes on the command line: sudo resets the environment, so an exported one would
# not reach apt-get, and a package's question would hang an unattended set-up.
as_root=(env)
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
apt_get=("${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get)

install() { "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"; }

echo "install-deps: installing ${missing[*]}"
# Refresh the lists first when they have never been fetched or are too old to know a package.
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ] || ! install; then
  "${apt_get[@]}" update -q
  install
fi

#!/usr/bin/env bash
# Runs the set-up script against stand-ins for the package tools, once as root and once
# through a sudo that resets the environment as the real one does. Every apt-get run must be
# non-interactive (a question would hang an unattended set-up), and nothing unused is installed.
#   install-deps-test.sh scripts/install-deps.sh
set -euo pipefail
script=$1
fakes=$(mktemp -d)
trap 'rm -rf "$fakes"' EXIT

fake() {
  printf '#!/bin/sh\n%s\n' "$2" >"$fakes/$1"
  chmod +x "$fakes/$1"
}
fake dpkg-query 'exit 1' # nothing is installed yet
fake sudo 'exec env -i PATH="$PATH" "$@"'
fake apt-get 'echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$(dirname "$0")/apt-get.log"'

failed=0
for uid in 0 1000; do
  fake id "[ \"\$1\" = -u ] && echo $uid"
  rm -f "$fakes/apt-get.log"
  env -u DEBIAN_FRONTEND PATH="$fakes:$PATH" bash "$script" >/dev/null
  if [ ! -s "$fakes/apt-get.log" ]; then
    echo "uid $uid: apt-get never ran"
    failed=1
    continue
  fi
  if grep -v '^DEBIAN_FRONTEND=noninteractive ' "$fakes/apt-get.log"; then
    echo "uid $uid: the runs above could stop to ask a question"
    failed=1
  fi
  if grep -w libqt6svg6 "$fakes/apt-get.log"; then
    echo "uid $uid: installs libqt6svg6, which nothing uses"
    failed=1
  fi
done
exit $failed

# What end-to-end scenarios are written with: a display, the test peer, the real client, input
# as a person gives it, screenshots, and the client's normal end. Sourced inside the private
# network namespace by run-in-private-network.sh, before the scenario script; every step
# fails the scenario with a message saying what did not happen.
#
# Places in the client's window (design size 1013 x 597), in window coordinates.
E2E_NAME_FIELD=(506 236)      # the name field of the registration panel
E2E_REGISTER_BUTTON=(503 293) # its Register button
E2E_HAND_BAND=(0 360 1013 175) # x y width height of the player's hand

E2E_ARTIFACTS=${E2E_ARTIFACTS:-$(mktemp -d)}
mkdir -p "$E2E_ARTIFACTS"
E2E_PIDS=()

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${E2E_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "e2e: FAILED: $*" >&2
  echo "e2e: logs and screenshots in $E2E_ARTIFACTS" >&2
  local log
  for log in "$E2E_ARTIFACTS"/*.log; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -n 40 "$log" >&2; }
  done
  exit 1
}

# e2e_wait SECONDS WHAT COMMAND...: runs COMMAND every 100 ms until it succeeds.
e2e_wait() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no $what within $seconds s"
    sleep 0.1
  done
}

# e2e_wait_log FILE REGEX [SECONDS]: waits for a line of FILE matching the extended REGEX.
e2e_wait_log() {
  e2e_wait "${3:-20}" "line /$2/ in $(basename "$1")" grep -Eq -- "$2" "$1"
}

e2e_start_display() {
  local displayfile="$E2E_ARTIFACTS/display"
  : >"$displayfile"
  # The server picks a free display number itself and writes it to descriptor 3.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$displayfile" 2>"$E2E_ARTIFACTS/xvfb.log" &
  E2E_PIDS+=($!)
  e2e_wait 20 "X display" grep -q '[0-9]' "$displayfile"
  export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"
}

# e2e_start_peer SCENARIO_FILE: the test peer, logging to peer.log.
e2e_start_peer() {
  "$CARDTABLE_PEER" "$1" >"$E2E_ARTIFACTS/peer.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait_log "$E2E_ARTIFACTS/peer.log" 'cardtable peer ready'
}

e2e_find_client_window() {
  E2E_WINDOW=$(xdotool search --onlyvisible --name '^Yarv' 2>/dev/null | head -n 1)
  [ -n "$E2E_WINDOW" ]
}

# e2e_start_client: the real client, logging to client.log; E2E_WINDOW is its window.
e2e_start_client() {
  # In a sanitizer build: libxkbcommon-x11 passes strndup a bounded buffer without a final
  # NUL, which is correct C but what strict_string_checks reports. The client's own code is
  # held to strict checks by the unit tests.
  local asan_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:strict_string_checks=0}
  QT_QPA_PLATFORM=xcb ASAN_OPTIONS=$asan_options "$CARDTABLE_CLIENT" >"$E2E_ARTIFACTS/client.log" 2>&1 &
  E2E_CLIENT_PID=$!
  E2E_PIDS+=("$E2E_CLIENT_PID")
  e2e_wait 30 "client window" e2e_find_client_window
}

# e2e_click X Y: a left click at window coordinates.
e2e_click() {
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2" click 1
}

# e2e_type TEXT: typed into whatever has the keyboard focus.
e2e_type() {
  xdotool type --delay 40 -- "$1"
}

# e2e_screenshot NAME: the whole screen as NAME.png; prints the file.
e2e_screenshot() {
  sleep 0.5 # the frame after the last change
  import -window root "$E2E_ARTIFACTS/$1.png"
  echo "$E2E_ARTIFACTS/$1.png"
}

# e2e_white_share PNG X Y WIDTH HEIGHT: the share (0..1) of nearly white pixels in a region,
# such as card faces on the felt.
e2e_white_share() {
  local convert=convert
  [ -x /usr/bin/convert ] && convert=/usr/bin/convert
  "$convert" "$1" -crop "$4x$5+$2+$3" +repage -fuzz 12% -fill black +opaque white -fill white -opaque white \
    -colorspace Gray -format '%[fx:mean]' info:
}

# e2e_close_client: closes the window as a window manager's close button does and expects the
# program to end normally, with status 0.
e2e_close_client() {
  "$E2E_CLOSE_WINDOW" "$E2E_WINDOW" || e2e_fail "could not ask the window to close"
  local deadline=$((SECONDS + 20))
  while kill -0 "$E2E_CLIENT_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the client did not end within 20 s of its window closing"
    sleep 0.1
  done
  local status=0
  wait "$E2E_CLIENT_PID" || status=$?
  [ "$status" -eq 0 ] || e2e_fail "the client ended with status $status"
}

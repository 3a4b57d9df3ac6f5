# What end-to-end scenarios are written with: a display, the test peer, the real client, input
# as a person gives it, screenshots, and the client's normal end. Sourced inside the scenario's
# private network and mount namespaces by run-in-private-network.sh (which says what they
# cover), before the scenario script; every step fails the scenario with a message saying what
# did not happen.
#
# Places in the client's window (design size 1013 x 597), in window coordinates.
E2E_NAME_FIELD=(506 236)      # the name field of the registration panel
E2E_REGISTER_BUTTON=(503 293) # its Register button
E2E_HAND_BAND=(0 360 1013 175) # x y width height of the player's hand
# The window at QT_SCALE_FACTOR=E2E_SCALE is E2E_SCALE times as large on the screen: every step
# below takes window coordinates of the design size and scales them itself.
E2E_SCALE=${E2E_SCALE:-1}
E2E_WINDOW_X=0
E2E_WINDOW_Y=0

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

# e2e_start_display: the scenario's X server on display :0, which is free whatever runs on the
# machine: its abstract socket is in the scenario's network namespace, its socket file and
# keymap on the tmpfs run-in-private-network.sh mounted, and it takes no lock file (the lock's
# folder, /tmp, is the machine's). Were :0 taken all the same, the private display is broken,
# so the scenario fails rather than looking for another number.
e2e_start_display() {
  local displayfile="$E2E_ARTIFACTS/display"
  : >"$displayfile"
  local size
  size=$(awk -v s="$E2E_SCALE" 'BEGIN { printf "%dx%d", 1280 * s, 800 * s }')
  # The server writes the display number to descriptor 3 once it takes connections.
  Xvfb :0 -displayfd 3 -nolock -screen 0 "${size}x24" -nolisten tcp 3>"$displayfile" 2>"$E2E_ARTIFACTS/xvfb.log" &
  local xvfb=$!
  E2E_PIDS+=("$xvfb")
  e2e_wait 20 "X display :0" e2e_display_ready "$displayfile" "$xvfb"
  export DISPLAY=:0
}
e2e_display_ready() {
  grep -q '[0-9]' "$1" && return 0
  kill -0 "$2" 2>/dev/null || e2e_fail "the X server ended without taking display :0 (see xvfb.log)"
  return 1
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
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$E2E_SCALE ASAN_OPTIONS=$asan_options "$CARDTABLE_CLIENT" >"$E2E_ARTIFACTS/client.log" 2>&1 &
  E2E_CLIENT_PID=$!
  E2E_PIDS+=("$E2E_CLIENT_PID")
  e2e_wait 30 "client window" e2e_find_client_window
  eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | grep -E '^(X|Y)=')"
  E2E_WINDOW_X=$X
  E2E_WINDOW_Y=$Y
}

# e2e_scaled N...: window coordinates as pixels of the window on the screen.
e2e_scaled() {
  awk -v s="$E2E_SCALE" 'BEGIN { for (i = 1; i < ARGC; i++) printf "%d%s", ARGV[i] * s + 0.5, (i < ARGC - 1 ? " " : "\n") }' "$@"
}

# e2e_region X Y WIDTH HEIGHT: a window region as an ImageMagick crop of a screenshot.
e2e_region() {
  local x y w h
  read -r x y w h < <(e2e_scaled "$@")
  echo "${w}x${h}+$((x + E2E_WINDOW_X))+$((y + E2E_WINDOW_Y))"
}

# e2e_click X Y: a left click at window coordinates.
e2e_click() {
  xdotool mousemove --window "$E2E_WINDOW" $(e2e_scaled "$1" "$2") click 1
}

# e2e_double_click X Y
e2e_double_click() {
  xdotool mousemove --window "$E2E_WINDOW" $(e2e_scaled "$1" "$2") click --repeat 2 --delay 80 1
}

# e2e_drag X1 Y1 X2 Y2: presses the left button at the first point, moves to the second in small
# steps as a hand does (each step a motion event), and lets go there.
e2e_drag() {
  local i steps=12
  xdotool mousemove --window "$E2E_WINDOW" $(e2e_scaled "$1" "$2") mousedown 1
  for ((i = 1; i <= steps; i++)); do
    sleep 0.03
    xdotool mousemove --window "$E2E_WINDOW" \
      $(e2e_scaled "$(($1 + ($3 - $1) * i / steps))" "$(($2 + ($4 - $2) * i / steps))")
  done
  sleep 0.1
  xdotool mouseup 1
}

# e2e_wait_dialog TITLE: waits for a message box of the client with that title; E2E_DIALOG is
# its window.
e2e_find_dialog() {
  E2E_DIALOG=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$E2E_DIALOG" ]
}
e2e_wait_dialog() {
  e2e_wait 10 "message box \"$1\"" e2e_find_dialog "$1"
}

# e2e_click_dialog DX DY: a click in the message box E2E_DIALOG at DX DY left of and above its
# bottom-right corner (where its buttons are), in unscaled units; then waits for it to close.
e2e_click_dialog() {
  local dialog=$E2E_DIALOG title
  title=$(xdotool getwindowname "$dialog")
  eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
  local dx dy
  read -r dx dy < <(e2e_scaled "$1" "$2")
  xdotool mousemove --window "$dialog" $((WIDTH - dx)) $((HEIGHT - dy)) click 1
  e2e_wait 5 "closing of message box \"$title\"" e2e_window_gone "$dialog"
}
e2e_window_gone() {
  ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"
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

e2e_convert() {
  local convert=convert
  [ -x /usr/bin/convert ] && convert=/usr/bin/convert
  "$convert" "$@"
}

# e2e_white_share PNG X Y WIDTH HEIGHT: the share (0..1) of nearly white pixels in a window
# region, such as card faces on the felt.
e2e_white_share() {
  e2e_convert "$1" -crop "$(e2e_region "$2" "$3" "$4" "$5")" +repage -fuzz 12% -fill black +opaque white \
    -fill white -opaque white -colorspace Gray -format '%[fx:mean]' info:
}

# e2e_share PNG FX X Y WIDTH HEIGHT: the share of pixels of a window region for which the
# ImageMagick -fx expression FX holds, such as E2E_RED or E2E_YELLOW.
E2E_RED='r > 0.6 && g < 0.25 && b < 0.25'
E2E_YELLOW='r > 0.7 && g > 0.7 && b < 0.3'
e2e_share() {
  e2e_convert "$1" -crop "$(e2e_region "$3" "$4" "$5" "$6")" +repage -fx "$2" -colorspace Gray -format '%[fx:mean]' info:
}

# e2e_brightness PNG X Y WIDTH HEIGHT: the mean brightness (0..1) of a window region.
e2e_brightness() {
  e2e_convert "$1" -crop "$(e2e_region "$2" "$3" "$4" "$5")" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# e2e_colour PNG X Y: the colour of the pixel at a window point as "R G B", 0..255.
e2e_colour() {
  local x y
  read -r x y < <(e2e_scaled "$2" "$3")
  e2e_convert "$1" -crop "1x1+$((x + E2E_WINDOW_X))+$((y + E2E_WINDOW_Y))" +repage \
    -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]\n' info:
}

# e2e_holds CONDITION: whether the awk CONDITION (numbers compared) holds.
e2e_holds() {
  awk "BEGIN { exit !($1) }"
}

# e2e_check CONDITION WHAT: fails the scenario with WHAT unless the CONDITION holds.
e2e_check() {
  e2e_holds "$1" || e2e_fail "$2"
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

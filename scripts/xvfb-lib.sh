# Shared pieces of the scripts that run the real program on its own Xvfb server (no
# window manager): start the server, start the program, find its window, take
# screenshots, read pixels at client coordinates, ask the window to close politely.
# Source it, then call xvfb_start; everything is cleaned up on exit.

xvfb_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb-display.sh
source "$xvfb_here/xvfb-display.sh"
xvfb_work=$(mktemp -d)
xvfb_pid=""
app_pid=""
wid=""
win_x=0
win_y=0

xvfb_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$xvfb_work"
}
trap xvfb_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$xvfb_work/app.err" ] && sed 's/^/  program: /' "$xvfb_work/app.err" >&2
  exit 1
}

# The program to run: the one named, or the default build's (built when missing).
program_or_build() {
  local program=${1:-./build/app/progresswheel}
  if [ ! -x "$program" ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --target progresswheel >&2
    program=./build/app/progresswheel
  fi
  realpath "$program"
}

# Starts Xvfb on a free display (scripts/xvfb-display.sh) with a 1024 x 768 screen;
# arguments go to Xvfb (for example -auth FILE).
xvfb_start() {
  local tool
  for tool in Xvfb xdotool xwininfo xdpyinfo import convert cc; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
  done
  cc -O1 -o "$xvfb_work/close_window" "$xvfb_here/../tests/scripts/x11_close_window.c" -lX11 ||
    fail "cannot build the close helper"
  # -noreset: by default the server resets when its last client leaves, and a
  # client that connects during the reset is refused; the scripts start one
  # program after another on the same server.
  xvfb_spawn "$xvfb_work" -screen 0 1024x768x24 -noreset "$@" ||
    fail "Xvfb did not start: $(cat "$xvfb_work/xvfb.err")"
  xvfb_pid=$xvfb_spawn_pid
  export DISPLAY=$xvfb_spawn_display
  local _
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  # The number is written once the server listens; wait until a client gets in too,
  # so a server that is still settling (or lost a race for its number) shows here.
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb on $DISPLAY ended: $(cat "$xvfb_work/xvfb.err")"
    sleep 0.05
  done
  fail "Xvfb on $DISPLAY accepts no client: $(cat "$xvfb_work/xvfb.err")"
}

# Stops the Xvfb server, as when the session ends under a running program.
xvfb_stop() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# The caption of the window app_start waits for: the test window unless set.
app_window_name='^Test ProgressWheel$'

# Number of mapped windows whose caption matches the pattern.
windows_named() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | wc -l; }

# Starts the program and waits until its window is mapped; sets wid, win_x, win_y.
# A script's background job starts with SIGINT ignored, and the program keeps an
# ignored signal ignored: it is started with SIGINT at its default, as a terminal
# starts it, so that a SIGINT reaches it as a user's Ctrl+C would.
app_start() {
  env --default-signal=INT "$@" >"$xvfb_work/app.out" 2>"$xvfb_work/app.err" &
  app_pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name "$app_window_name" | head -n 1) ||
    fail "the window $app_window_name was not mapped within 15 s"
  [ -n "$wid" ] || fail "no window id"
  local geometry
  geometry=$(xwininfo -id "$wid")
  win_x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
  win_y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
  # The pointer rests over the window: without a window manager the keyboard goes
  # to the window under it.
  xdotool mousemove "$((win_x + 600))" "$((win_y + 420))"
}

# A screenshot of the whole screen into FILE.
shot() { import -window root "$1" 2>/dev/null; }

# Pixels of FILE at client coordinates "x,y ...", as RRGGBB words.
pixels() {
  local file=$1 fmt="" p
  shift
  for p in "$@"; do fmt+="%[hex:p{$((win_x + ${p%,*})),$((win_y + ${p#*,}))}] "; done
  convert "$file" -format "$fmt" info:
}

# Number of pixels that differ between two screenshots in the client rectangle W H X Y.
changed_pixels() {
  local crop="$3x$4+$((win_x + $1))+$((win_y + $2))"
  convert "$5" -crop "$crop" +repage "$xvfb_work/crop1.png"
  convert "$6" -crop "$crop" +repage "$xvfb_work/crop2.png"
  # compare exits 1 when the pictures differ; the count goes to stderr either way.
  compare -metric AE "$xvfb_work/crop1.png" "$xvfb_work/crop2.png" null: 2>&1 || true
}

# A left click at client coordinates.
click() { xdotool mousemove "$((win_x + $1))" "$((win_y + $2))" click 1; }

# Keys and text go to the focused control.
keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }

# Asks the window to close as a window manager's close button does, waits for the
# program to end and leaves its exit code in app_status. Not to be called in a
# subshell: only this shell can wait for the program.
app_status=""
app_close() {
  "$xvfb_work/close_window" "$wid" || fail "cannot send the close request"
  app_wait "the close request"
}

# Waits up to 5 s for the program to end after WHAT and leaves its exit code in
# app_status (128 + the signal's number when a signal killed it).
app_wait() {
  local _ status=0
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end within 5 s of $1"
  wait "$app_pid" || status=$?
  app_pid=""
  app_status=$status
}

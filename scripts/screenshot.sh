#!/usr/bin/env bash
# Takes the picture of the program's window for the README (docs/window.png): runs
# the real program under Xvfb, waits until its window is mapped and the wheels have
# animated a little, and captures the window.
# Usage: scripts/screenshot.sh [PROGRAM] [OUTPUT]   (default ./build/app/progresswheel)
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-./build/app/progresswheel}
output=${2:-docs/window.png}
if [ ! -x "$program" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target progresswheel
fi
program=$(realpath "$program")

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

"$program" &
app_pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Test ProgressWheel$' | head -n 1)
# Let DemoWheel run part of its turn (5 per 50 ms tick, 200 a turn) and TestWheel a few steps.
sleep 1.3
mkdir -p "$(dirname "$output")"
import -window "$wid" "$output"
kill -TERM "$app_pid"  # the session end: exits at once with 0
wait "$app_pid" || true
app_pid=""
echo "wrote $output"

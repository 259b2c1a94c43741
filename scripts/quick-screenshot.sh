#!/usr/bin/env bash
# Takes the picture of the QML example for the README (docs/quick.png): runs
# examples/quick under Xvfb, waits until its window is mapped and the busy wheel has
# moved a little, captures the screen and crops it to the window.
# Usage: scripts/quick-screenshot.sh [PROGRAM] [OUTPUT]   (default ./build/examples/quick/quick_example)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/xvfb-lib.sh
program=${1:-./build/examples/quick/quick_example}
if [ ! -x "$program" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target quick_example >&2
  program=./build/examples/quick/quick_example
fi
program=$(realpath "$program")
output=${2:-docs/quick.png}
xvfb_start
app_window_name='^ProgressWheel in QML$'
app_start "$program"
# The pointer app_start leaves over the window would hover a control: away with it.
xdotool mousemove 1023 767
# Let the busy wheel run part of its turn (1.6 s a turn).
sleep 1.0
geometry=$(xwininfo -id "$wid")
width=$(awk '/^ *Width:/ {print $NF}' <<<"$geometry")
height=$(awk '/^ *Height:/ {print $NF}' <<<"$geometry")
shot "$xvfb_work/screen.png"
mkdir -p "$(dirname "$output")"
convert "$xvfb_work/screen.png" -crop "${width}x${height}+${win_x}+${win_y}" +repage "$output"
app_close
echo "wrote $output (${width}x${height})"

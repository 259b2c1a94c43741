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
source scripts/xvfb-lib.sh
xvfb_start
app_start "$program"
# Let DemoWheel run part of its turn (5 per 50 ms tick, 200 a turn) and TestWheel a few steps.
sleep 1.3
mkdir -p "$(dirname "$output")"
import -window "$wid" "$output"
app_close
echo "wrote $output"

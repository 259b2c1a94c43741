#!/usr/bin/env bash
# Takes the picture of the program's window for the README (docs/window.png): runs
# the real program under Xvfb, waits until its window is mapped and the wheels have
# animated a little, and captures the window.
# Usage: scripts/screenshot.sh [PROGRAM] [OUTPUT]   (default ./build/app/progresswheel)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/xvfb-lib.sh
program=$(program_or_build "${1:-}")
output=${2:-docs/window.png}
xvfb_start
app_start "$program"
# Let DemoWheel run part of its turn (5 per 50 ms tick, 200 a turn) and TestWheel a few steps.
sleep 1.3
mkdir -p "$(dirname "$output")"
import -window "$wid" "$output"
app_close
echo "wrote $output"

#!/usr/bin/env bash
# Takes the README's picture of the wheel's looks (docs/gallery.png): runs the
# gallery example under Xvfb and captures its window once the swept wheel is on a
# value and the busy arc has travelled a little.
# Usage: scripts/gallery-screenshot.sh [GALLERY] [OUTPUT]   (default ./build/examples/gallery/gallery)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/xvfb-lib.sh
program=${1:-build/examples/gallery/gallery}
[ -x "$program" ] || { echo "missing $program: build first (cmake --build build)" >&2; exit 1; }
output=${2:-docs/gallery.png}
xvfb_start
app_window_name="ProgressWheel gallery"
app_start "$program"
sleep 1.8
mkdir -p "$(dirname "$output")"
import -window "$wid" "$output"
app_close
echo "wrote $output"

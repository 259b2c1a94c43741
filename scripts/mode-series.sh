#!/usr/bin/env bash
# Pictures of TestWheel in its three colouring modes for the README
# (docs/modes.png), taken from the real program under Xvfb the way a user would:
# speed the test timer up, freeze the wheel with Start/Stop, then pick gmNone,
# gmPosition and gmAngle in the mode combo; each pick repaints the frozen wheel.
# Usage: scripts/mode-series.sh [PROGRAM] [OUTPUT]   (default ./build/app/progresswheel)
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/xvfb-lib.sh
program=$(program_or_build "${1:-}")
output=${2:-docs/modes.png}
xvfb_start
app_start "$program"

# IntervalEdit 20 ms: the count runs five times as fast; stop it near two thirds.
click 220 150
keys ctrl+a
type_text 20
keys Return
sleep 1.3
click 268 150
# The mode combo is two Tabs after StartAngleEdit.
click 40 130
keys Tab Tab
crop="100x100+$((win_x + 195))+$((win_y + 20))"
frames=()
for mode in gmNone gmPosition gmAngle; do
  [ "$mode" != gmNone ] && keys Down
  sleep 0.3
  shot "$xvfb_work/$mode.png"
  convert "$xvfb_work/$mode.png" -crop "$crop" +repage -scale 200% \
    -background '#efefef' -gravity south -splice 0x22 -font DejaVu-Sans -pointsize 14 \
    -annotate +0+3 "$mode" "$xvfb_work/$mode-framed.png"
  frames+=("$xvfb_work/$mode-framed.png")
done
mkdir -p "$(dirname "$output")"
convert "${frames[@]}" -bordercolor '#efefef' -border 6 +append "$output"
app_close
echo "wrote $output"

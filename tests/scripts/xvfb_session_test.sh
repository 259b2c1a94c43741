#!/usr/bin/env bash
# A short user session on the real program under Xvfb: freeze TestWheel with the
# start/stop box, type new values with Enter, pick a mode and a colour with the
# keyboard, resume, and close the window politely. Probe pixels of the screenshots
# say whether each step reached the wheel.
# Usage: xvfb_session_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
xvfb_start
app_start "$program"
s=$xvfb_work

# TestWheel: 100 px at client (195, 20), centre (245, 70), ring from radius 25 to 50
# with InnerSize 50. Probes on the 9 o'clock side, far from the done sector while
# the position is small against Max: radius 17 (inner disk until InnerSize shrinks)
# and radius 40 (the remaining ring).
inner17="228,70"
ring40="205,70"
# 10 degrees clockwise of 12 o'clock at radius 40: inside the done sector once the
# position is past 3 % of the range (6 of Max 200).
done40="252,31"

# At 10 ticks a second the count is past 10 when the wheel is frozen.
sleep 1.2
# 1. Freeze TestWheel; DemoWheel goes on.
click 268 150
sleep 0.3
shot "$s/a.png"
sleep 0.5
shot "$s/b.png"
[ "$(changed_pixels 195 20 100 100 "$s/a.png" "$s/b.png")" = 0 ] || fail "TestWheel still moves after Start/Stop"
[ "$(changed_pixels 455 40 115 115 "$s/a.png" "$s/b.png")" != 0 ] || fail "DemoWheel stopped as well"
read -r before_inner before_ring <<<"$(pixels "$s/b.png" "$inner17" "$ring40")"
[ "$before_inner" = FFFFFF ] || fail "inner disk not white at start: $before_inner"

# 2. A wide range and a small inner disk, typed and sent with Enter. The wheel shows
# them only at its next paint.
click 40 60
keys ctrl+a
type_text 200
keys Return
click 40 95
keys ctrl+a
type_text 20
keys Return

# 3. The mode combo is two Tabs after StartAngleEdit; Down picks gmPosition, which
# repaints the stopped wheel.
click 40 130
keys Tab Tab Down
sleep 0.4
shot "$s/c.png"
[ "$(changed_pixels 195 20 100 100 "$s/b.png" "$s/c.png")" = 0 ] && fail "the mode pick did not repaint TestWheel"
read -r inner ring <<<"$(pixels "$s/c.png" "$inner17" "$ring40")"
[ "$inner" = "$ring" ] || fail "InnerSize 20 not shown: radius 17 is $inner, the ring $ring"
[ "$ring" = "$before_ring" ] || fail "remaining ring changed colour before a colour pick: $ring vs $before_ring"

# 4. ColorRemainBox is five Tabs after the combo; typing L picks "Lime".
keys Tab Tab Tab Tab Tab
type_text L
sleep 0.2
# 5. Resume: the new colour shows at the next tick.
click 268 150
sleep 0.8
shot "$s/d.png"
read -r ring done_px <<<"$(pixels "$s/d.png" "$ring40" "$done40")"
[ "$ring" = 00FF00 ] || fail "remaining ring is $ring after picking Lime, expected 00FF00"
# gmPosition blends yellow (start) towards red (Max 200): red full, blue none.
[ "${done_px:0:2}" = FF ] && [ "${done_px:4:2}" = 00 ] || fail "done sector $done_px is not a yellow-red blend"
sleep 0.3
shot "$s/e.png"
[ "$(changed_pixels 195 20 100 100 "$s/d.png" "$s/e.png")" != 0 ] || fail "TestWheel did not resume"

app_close
[ "$app_status" = 0 ] || fail "exit code $app_status, expected 0"
echo "ok: froze, typed Max 200 and InnerSize 20, picked gmPosition and Lime, resumed; exit code 0"

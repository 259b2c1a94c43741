#!/usr/bin/env bash
# The real program on a real X server (Xvfb, no window manager): its window comes up
# mapped, centred and at its size, both wheels are painted as set up, and a polite
# close request (WM_DELETE_WINDOW, as a window manager's close button sends) ends it
# with exit code 0.
# Usage: xvfb_window_test.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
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

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/app.err" ] && sed 's/^/  program: /' "$work/app.err" >&2
  exit 1
}

for tool in Xvfb xdotool xwininfo import convert cc; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done

cc -O1 -o "$work/close_window" "$here/x11_close_window.c" -lX11 || fail "cannot build the close helper"

# Xvfb picks a free display itself and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

"$program" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Test ProgressWheel$' | head -n 1) ||
  fail "the window was not mapped within 15 s"
[ -n "$wid" ] || fail "no window id"

# Without a window manager there is no frame: the window is the client area.
geometry=$(xwininfo -id "$wid")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
w=$(awk '/^ *Width:/ {print $NF}' <<<"$geometry")
h=$(awk '/^ *Height:/ {print $NF}' <<<"$geometry")
[ "$w" = 626 ] && [ "$h" = 439 ] || fail "window size ${w}x${h}, expected 626x439"
# Centred on the 1024 x 768 screen: (1024 - 626) / 2, (768 - 439) / 2.
[ "$x" = 199 ] && [ "$y" = 164 ] || fail "window at ($x, $y), expected (199, 164)"

# Pixels at client coordinates, as RRGGBB, from one screenshot of the whole screen.
pixels() {
  local fmt="" p
  for p in "$@"; do fmt+="%[hex:p{$((x + ${p%,*})),$((y + ${p#*,}))}] "; done
  convert "$work/shot.png" -format "$fmt" info:
}
# Brightest grey level (0..1) in a client rectangle W H X Y.
brightest() {
  convert "$work/shot.png" -crop "$1x$2+$((x + $3))+$((y + $4))" +repage -colorspace gray -format '%[fx:maxima]' info:
}

# DemoWheel: 115 px at client (455, 40), centre (512.5, 97.5); ring between radius
# 29 and 57, blue where not yet done, inner disk black with the white percent text.
# 330 degrees clockwise from 12 o'clock at radius 43 is still blue below 92 %.
demo_ring=$(printf '%d,%d' $((512 - 21)) $((97 - 37)))
demo_inner_below="512,116"
demo_inner_left="494,97"
# TestWheel: 100 px at client (195, 20), centre (245, 70); ring between radius 25
# and 50, inner disk white with black text.
test_inner_below="245,86"
test_inner_left="230,70"
test_ring_right="282,70"
test_outside="192,17"

ok=""
last=""
for _ in $(seq 40); do
  import -window root "$work/shot.png" 2>/dev/null || { sleep 0.1; continue; }
  read -r dr dib dil tib til trr tout <<<"$(pixels "$demo_ring" "$demo_inner_below" "$demo_inner_left" \
    "$test_inner_below" "$test_inner_left" "$test_ring_right" "$test_outside")"
  demo_text=$(brightest 30 14 497 90)
  last="demo ring $dr, demo inner $dib $dil, demo text $demo_text, test inner $tib $til, test ring $trr, beside $tout"
  if [ "$dr" = 0000FF ] && [ "$dib" = 000000 ] && [ "$dil" = 000000 ] &&
    [ "$tib" = FFFFFF ] && [ "$til" = FFFFFF ] &&
    [ "$trr" != "$tout" ] && [ "$trr" != FFFFFF ] &&
    awk -v v="$demo_text" 'BEGIN { exit !(v > 0.6) }'; then
    ok=1
    break
  fi
  sleep 0.1
done
[ -n "$ok" ] || fail "wheels not painted as expected: $last"

kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"
"$work/close_window" "$wid" || fail "cannot send the close request"
status=0
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end within 5 s of the close request"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || fail "exit code $status, expected 0"
echo "ok: window ${w}x${h} at ($x, $y), $last, exit code 0"

#!/usr/bin/env bash
# The program's entry as a user starts and ends it on a real X server (Xvfb, no
# window manager): which command lines show the information box and which the test
# window, that Qt's own options on the command line change nothing, that SIGTERM,
# SIGHUP and SIGINT end a running program with exit code 0 and leave no window, and
# that the X server going away ends it with 0 as well, whether it shows the window or
# the box.
# Usage: xvfb_entry_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
xvfb_start

box='^HiAsm Info$'
window='^Test ProgressWheel$'

# The box comes up alone and Enter on it ends the program with 0.
expect_box() {
  app_window_name=$box
  app_start "$program" "$@"
  app_window_name=$window
  [ "$(windows_named "$window")" = 0 ] || fail "$*: the test window opened with the box"
  local w h
  w=$(xwininfo -id "$wid" | awk '/^ *Width:/ {print $NF}')
  h=$(xwininfo -id "$wid" | awk '/^ *Height:/ {print $NF}')
  # Without a window manager the keyboard goes to the window under the pointer.
  xdotool mousemove "$((win_x + w / 2))" "$((win_y + h / 2))"
  # On a loaded machine the box may take its focus late: Enter again until it ends.
  local _
  for _ in $(seq 10); do
    sleep 0.2
    keys Return
    sleep 0.3
    kill -0 "$app_pid" 2>/dev/null || break
  done
  app_wait "Enter on the box"
  [ "$app_status" = 0 ] || fail "$*: exit code $app_status after the box, expected 0"
}

# The test window comes up alone, centred at its size on the 1024 x 768 screen, and
# a polite close ends the program with 0.
expect_window() {
  app_start "$program" "$@"
  [ "$(windows_named "$box")" = 0 ] || fail "$*: the box opened with the test window"
  local w h
  w=$(xwininfo -id "$wid" | awk '/^ *Width:/ {print $NF}')
  h=$(xwininfo -id "$wid" | awk '/^ *Height:/ {print $NF}')
  [ "$w x $h at $win_x, $win_y" = "626 x 439 at 199, 164" ] ||
    fail "$*: window $w x $h at $win_x, $win_y, expected 626 x 439 at 199, 164"
  app_close
  [ "$app_status" = 0 ] || fail "$*: exit code $app_status after the close, expected 0"
}

# 1. Argument 1 decides; only "/ih" exactly, after the quote rule, shows the box.
expect_box /ih
expect_box '"/ih"'
expect_box /ih more /IH
expect_window
expect_window /IH
expect_window /ih2
expect_window '/ih '
expect_window x /ih
expect_window '' /ih
expect_window '"/IH"'
expect_window '"/ih'
echo "ok: /ih, \"/ih\" and /ih with more arguments show the box; the other command lines the window; exit code 0"

# 2. Qt's options are not Qt's: the title, the geometry, the platform and the
# display stay the program's own.
expect_window x -qwindowtitle Foo
[ "$(windows_named '^Foo$')" = 0 ] || fail "a window is titled Foo"
expect_window x -qwindowgeometry 300x200+0+0
expect_window x -platform offscreen
expect_window x -display :6391
# -reverse would mirror the controls: the check box indicators and the texts of
# the combo and colour boxes (the column left of the wheels, which does not animate)
# change sides. That column is compared with a plain run's.
controls="0 150 190 230"
app_start "$program"
sleep 1
shot "$xvfb_work/plain.png"
app_close
app_start "$program" x -reverse
sleep 1
shot "$xvfb_work/reverse.png"
app_close
[ "$app_status" = 0 ] || fail "x -reverse: exit code $app_status"
# shellcheck disable=SC2086
changed=$(changed_pixels $controls "$xvfb_work/plain.png" "$xvfb_work/reverse.png")
[ "$changed" = 0 ] || fail "x -reverse changed $changed pixels of the controls"
echo "ok: -qwindowtitle, -qwindowgeometry, -platform, -display and -reverse change nothing"

# 3. Signals end the program with 0 and take its window with it: SIGTERM and SIGHUP
# at once, SIGINT through the window's own close.
for signal in TERM HUP INT; do
  app_start "$program"
  kill "-$signal" "$app_pid"
  app_wait "SIG$signal"
  [ "$app_status" = 0 ] || fail "SIG$signal: exit code $app_status, expected 0"
  [ "$(windows_named "$window")" = 0 ] || fail "SIG$signal: a test window is left"
done
app_window_name=$box
app_start "$program" /ih
app_window_name=$window
kill -INT "$app_pid"
app_wait "SIGINT on the box"
[ "$app_status" = 0 ] || fail "SIGINT on the box: exit code $app_status, expected 0"
[ "$(windows_named "$box")" = 0 ] || fail "SIGINT on the box: the box is left"
echo "ok: SIGTERM, SIGHUP and SIGINT end the window with exit code 0, SIGINT the box too; no window left"

# 4. The X server goes away under the running program: the session has ended, for
# the test window and for the information box alike.
app_start "$program"
# A frame written to the socket just after the server went raises SIGPIPE, which
# by default ends the program with 141 before the broken connection is seen: the
# program ignores it (bit 12 of SigIgn), so the write fails and the session ends.
sig_ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$app_pid/status")
(((16#$sig_ignored >> 12) & 1)) || fail "SIGPIPE is not ignored: a write after the X server's end would end the program with 141"
xvfb_stop
app_wait "the X server's end"
[ "$app_status" = 0 ] || fail "exit code $app_status after the X server ended, expected 0"
xvfb_start
app_window_name=$box
app_start "$program" /ih
app_window_name=$window
xvfb_stop
app_wait "the X server's end under the box"
[ "$app_status" = 0 ] || fail "exit code $app_status after the X server ended under the box, expected 0"
echo "ok: the X server's end ends the program with exit code 0, under the window and under the box"

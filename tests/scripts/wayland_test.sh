#!/usr/bin/env bash
# The program and the examples on Wayland, under a headless Weston of their own
# (pixman renderer, no input devices, no panel, a plain background), seen from
# outside through Weston's screenshooter:
# - the program's window comes up at its outer size, animates (each screenshot of
#   its window differs from the one before), SIGTERM ends it with exit code 0, and
#   SIGINT closes its window the normal way, also with 0;
# - the compositor going away under the window, or under the information box, is
#   the session ending: exit code 0, as when the X server goes away;
# - the widget gallery and the Qt Quick example show their wheels (colours only a
#   wheel of theirs draws) and their busy wheels move.
# Exits 77 (skipped) where Weston, its screenshooter or Qt's Wayland platform plugin
# is not installed.
# Usage: wayland_test.sh PROGRAM GALLERY QUICK_EXAMPLE QT_PLATFORM_PLUGIN_DIR
#        (GALLERY and QUICK_EXAMPLE may be empty when they are not built)
set -euo pipefail

program=$(realpath "$1")
gallery=${2:+$(realpath "$2")}
quick=${3:+$(realpath "$3")}
plugins=$4

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in weston weston-screenshooter; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (Debian weston; scripts/install-deps.sh)"
done
[ -e "$plugins/libqwayland-generic.so" ] ||
  skip "Qt's Wayland platform plugin is not in $plugins (Debian qt6-wayland; scripts/install-deps.sh)"
for tool in convert compare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
weston_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && wait "$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.err" ] && sed 's/^/  program: /' "$work/app.err" >&2
  [ -s "$work/weston.log" ] && tail -n 5 "$work/weston.log" | sed 's/^/  weston: /' >&2
  exit 1
}

# A runtime folder of the test's own (Wayland wants it private), so the socket's
# name cannot meet another compositor's; no X server either, so nothing falls back
# to X11.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=wayland-pw-test
export QT_QPA_PLATFORM=wayland
unset DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE

background=204060
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff$background
EOF

# A screenshot of the whole output into FILE. Weston 10 lets a client take one only
# when it runs with --debug; the screenshooter writes into its working folder.
shot() {
  rm -rf "$work/shooter"
  mkdir "$work/shooter"
  (cd "$work/shooter" && weston-screenshooter >/dev/null 2>&1) || return 1
  local files=("$work"/shooter/*.png)
  [ -f "${files[0]}" ] && mv "${files[0]}" "$1"
}

# Starts Weston and waits until its shell has drawn the background.
weston_start() {
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --debug --config="$work/weston.ini" --log="$work/weston.log" 2>"$work/weston.err" &
  weston_pid=$!
  local _
  for _ in $(seq 100); do
    kill -0 "$weston_pid" 2>/dev/null || fail "Weston did not start: $(cat "$work/weston.err")"
    if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && shot "$work/start.png" &&
      [ "$(convert "$work/start.png" -format '%[hex:p{0,0}]' info:)" = "${background^^}" ]; then
      return 0
    fi
    sleep 0.1
  done
  fail "Weston's shell drew no background within 10 s"
}

# Ends Weston, as when the session ends under a running program.
weston_stop() {
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

# Starts a program with SIGINT at its default (a script's background job has it
# ignored, and the program keeps an ignored signal ignored).
app_start() {
  env --default-signal=INT "$@" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
}

# Waits up to 5 s for the program to end after WHAT; its exit code goes to app_status.
app_status=""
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

# The rectangle "W H X Y" that is not background in FILE: the windows, their
# client-side decorations included, with the output's background solid around them.
box_of() { convert "$1" -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'; }

# Waits until the program's window is on screen and holds still (two screenshots
# in a row give the same rectangle); leaves it in box and the screenshot in FILE.
box=""
window_up() {
  local file=$1 last="" _
  for _ in $(seq 150); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window came up"
    if shot "$file"; then
      box=$(box_of "$file")
      [ "$box" = "$last" ] && [ "${box%% *}" -gt 1 ] && return 0
      last=$box
    fi
    sleep 0.1
  done
  fail "no window on screen within 15 s (last rectangle: $last)"
}

crop_of() { local b=($box); echo "${b[0]}x${b[1]}+${b[2]}+${b[3]}"; }

# Number of pixels of FILE within the window's rectangle that have exactly COLOUR.
count_colour() {
  convert "$1" -crop "$(crop_of)" +repage -fill black +opaque "#$2" -fill white -opaque "#$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Takes ROUNDS screenshots 0.1 s apart (at least two frames of a 20 Hz wheel) and
# fails unless each one's window rectangle differs from the one before. A busy
# machine may hold the program back for a moment: a round may look twice more,
# 0.1 s apart, so only a window that stays the same for 0.3 s (six frames of the
# demo wheel) fails. The screenshots are left in $work/frame-N.png.
moves() {
  local rounds=$1 what=$2 i try changed
  shot "$work/frame-0.png" || fail "no screenshot"
  convert "$work/frame-0.png" -crop "$(crop_of)" +repage "$work/crop-0.png"
  for i in $(seq "$rounds"); do
    for try in 1 2 3; do
      sleep 0.1
      shot "$work/frame-$i.png" || fail "no screenshot"
      convert "$work/frame-$i.png" -crop "$(crop_of)" +repage "$work/crop-$i.png"
      # compare exits 1 when the pictures differ; the count goes to stderr either way.
      changed=$(compare -metric AE "$work/crop-$((i - 1)).png" "$work/crop-$i.png" null: 2>&1 || true)
      [ "$changed" != 0 ] && break
    done
    [ "$changed" != 0 ] || fail "$what: the window stayed the same for 0.3 s after screenshot $((i - 1))"
  done
}

weston_start

# The test window: 626 x 439 outside, Qt's own title bar included, wherever the
# shell places it.
app_start "$program"
window_up "$work/window.png"
read -r w h x y <<<"$box"
[ "$w" = 626 ] && [ "$h" = 439 ] || fail "window ${w}x${h} at ($x, $y), expected 626x439 outside"
moves 8 "the test window"
# DemoWheel's ring shows its remaining part in blue (0000FF) below 100 %; a run of
# 0.8 s passes through at least 15 of its 40 steps, most of them below.
blue=0
for i in $(seq 0 8); do
  n=$(count_colour "$work/frame-$i.png" 0000FF)
  [ "$n" -gt "$blue" ] && blue=$n
done
[ "$blue" -gt 300 ] || fail "DemoWheel's blue ring is not on screen (at most $blue pixels)"
kill -TERM "$app_pid"
app_wait "SIGTERM"
[ "$app_status" = 0 ] || fail "exit code $app_status after SIGTERM, expected 0"
echo "ok: the window ${w}x${h} at ($x, $y) animates ($blue blue ring pixels at most) and SIGTERM ends it with 0"

# SIGINT closes the window the normal way: the form is torn down, its surfaces go,
# and the exit code is 0.
app_start "$program"
window_up "$work/window.png"
kill -INT "$app_pid"
app_wait "SIGINT"
[ "$app_status" = 0 ] || fail "exit code $app_status after SIGINT, expected 0"
# The compositor takes the window away at its next repaint after the client is
# gone, which a loaded machine may hold back for a while: look again for up to 3 s.
gone=0
for _ in $(seq 30); do
  shot "$work/after.png" || fail "no screenshot"
  if [ "$(box_of "$work/after.png" | cut -d' ' -f1-2)" = "1 1" ]; then gone=1; break; fi
  sleep 0.1
done
[ "$gone" = 1 ] || fail "a window is still on screen 3 s after SIGINT"
echo "ok: SIGINT closes the window and ends the program with 0"

# A widget example: the gallery's wheels in their own colours, and its busy wheel
# and its sweep move.
if [ -n "$gallery" ]; then
  app_start "$gallery"
  window_up "$work/gallery.png"
  moves 4 "the gallery"
  round=$(count_colour "$work/frame-4.png" 8C3CC8)     # capStyle RoundCap, done 58 %
  teal=$(count_colour "$work/frame-4.png" 0096A0)      # the gauge with round ends, done 40 %
  [ "$round" -gt 300 ] && [ "$teal" -gt 100 ] ||
    fail "the gallery's wheels are not on screen ($round purple, $teal teal pixels)"
  kill -TERM "$app_pid"
  app_wait "SIGTERM"
  echo "ok: the gallery shows its wheels ($round purple, $teal teal pixels) and they move"
fi

# The Qt Quick example: the gauge's done arc (1565C0) and a moving busy wheel.
if [ -n "$quick" ]; then
  app_start "$quick"
  window_up "$work/quick.png"
  moves 4 "the Qt Quick example"
  gauge=$(count_colour "$work/frame-4.png" 1565C0)
  [ "$gauge" -gt 1000 ] || fail "the Qt Quick example's gauge is not on screen ($gauge pixels of its colour)"
  kill -TERM "$app_pid"
  app_wait "SIGTERM"
  echo "ok: the Qt Quick example shows its gauge ($gauge pixels of its colour) and its busy wheel moves"
fi

# The compositor's end under the window and under the information box.
app_start "$program"
window_up "$work/window.png"
weston_stop
app_wait "the compositor's end"
[ "$app_status" = 0 ] || fail "exit code $app_status after the compositor ended under the window, expected 0"
weston_start
app_start "$program" /ih
window_up "$work/box.png"
weston_stop
app_wait "the compositor's end under the box"
[ "$app_status" = 0 ] || fail "exit code $app_status after the compositor ended under the box, expected 0"
echo "ok: the compositor's end ends the program with exit code 0, under the window and under the box"

# Shared by the program-level benchmark scripts (sourced): the tools they need,
# a work folder and the background processes cleaned up on exit, and what a
# process has used so far.

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done

# shellcheck source=../scripts/xvfb-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb-display.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

tick=$(getconf CLK_TCK)
# User + system CPU of a process in seconds; the name in /proc/PID/stat may hold
# blanks, so the fields are counted from its closing parenthesis.
cpu_seconds() {
  local rest
  rest=$(sed 's/.*) //' "/proc/$1/stat")
  awk -v t="$tick" '{ printf "%.3f", ($12 + $13) / t }' <<<"$rest"
}
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# start_xvfb NAME SCREEN: starts an Xvfb server of its own with the screen SCREEN
# (WIDTHxHEIGHTxDEPTH), killed on exit; sets xvfb_pid and xvfb_display.
start_xvfb() {
  local name=$1 screen=$2
  mkdir -p "$work/$name.xvfb"
  xvfb_spawn "$work/$name.xvfb" -screen 0 "$screen" -noreset ||
    { echo "Xvfb for $name did not start: $(cat "$work/$name.xvfb/xvfb.err")" >&2; return 1; }
  xvfb_pid=$xvfb_spawn_pid
  pids+=("$xvfb_pid")
  xvfb_display=$xvfb_spawn_display
}

# measure_window NAME TITLE SECONDS COMMAND...: runs COMMAND on an Xvfb server of
# its own, waits until its window titled TITLE is mapped, and from then on runs
# it SECONDS more; leaves "cpu server_cpu peak_kib" in $work/NAME (the CPU time,
# user + system, of the program and of its server, and the program's peak RSS).
measure_window() {
  local name=$1 title=$2 seconds=$3 server app display
  shift 3
  start_xvfb "$name" 1024x768x24 || return 1
  server=$xvfb_pid
  display=$xvfb_display
  DISPLAY=$display QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' "$@" >/dev/null 2>"$work/$name.err" &
  app=$!
  if ! DISPLAY=$display timeout 15 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null; then
    echo "$name: no window within 15 s" >&2
    cat "$work/$name.err" >&2
    kill "$app" "$server" 2>/dev/null
    return 1
  fi
  local c0 s0 c1 s1
  c0=$(cpu_seconds "$app")
  s0=$(cpu_seconds "$server")
  sleep "$seconds"
  c1=$(cpu_seconds "$app")
  s1=$(cpu_seconds "$server")
  echo "$(awk -v a="$c0" -v b="$c1" 'BEGIN { printf "%.3f", b - a }')" \
    "$(awk -v a="$s0" -v b="$s1" 'BEGIN { printf "%.3f", b - a }')" "$(peak_kib "$app")" >"$work/$name"
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null || true
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null || true
}

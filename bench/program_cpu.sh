#!/usr/bin/env bash
# CPU time and peak memory of the running program against a plain Qt Widgets
# program doing the same animation with two progress bars (bench/plain_progress).
# Each runs alone on its own Xvfb server (both at once, on separate servers); from
# the moment its window is mapped, SECONDS of running are measured: the CPU time
# (user + system) of the program and of its X server, and the program's peak
# resident memory (VmHWM). Prints each and the ratios program / peer.
# Usage: bench/program_cpu.sh [BUILD_DIR] [SECONDS]   (defaults: ./build, 60)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
seconds=${2:-60}
program="$build/app/progresswheel"
peer="$build/bench/plain_progress"
for f in "$program" "$peer"; do
  [ -x "$f" ] || { echo "missing $f: build with -DPW_BENCH=ON first" >&2; exit 1; }
done
source bench/process-lib.sh

# Runs one program on its own server; leaves "cpu server_cpu peak_kib" in $work/NAME.
measure() {
  local name=$1 title=$2 exe=$3 server app display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/$name.display" 2>/dev/null &
  server=$!
  for _ in $(seq 100); do
    [ -s "$work/$name.display" ] && break
    sleep 0.05
  done
  [ -s "$work/$name.display" ] || { echo "Xvfb for $name did not start" >&2; kill "$server"; return 1; }
  display=":$(tr -d '[:space:]' <"$work/$name.display")"
  DISPLAY=$display QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' "$exe" >/dev/null 2>"$work/$name.err" &
  app=$!
  if ! DISPLAY=$display timeout 15 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null; then
    echo "$name: no window within 15 s" >&2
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

measure program "Test ProgressWheel" "$program" &
pids+=($!)
measure peer "Plain Progress" "$peer" &
pids+=($!)
wait "${pids[0]}" && wait "${pids[1]}" || { echo "a measurement failed" >&2; exit 1; }
pids=()

read -r pc ps pm <"$work/program"
read -r qc qs qm <"$work/peer"
awk -v pc="$pc" -v ps="$ps" -v pm="$pm" -v qc="$qc" -v qs="$qs" -v qm="$qm" -v n="$seconds" '
function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
BEGIN {
  printf "running for %d s after the window is mapped, each on its own Xvfb\n", n
  printf "  %-16s %12s %16s %14s\n", "", "cpu s", "cpu + X server s", "peak RSS MiB"
  printf "  %-16s %12.2f %16.2f %14.1f\n", "progresswheel", pc, pc + ps, pm / 1024
  printf "  %-16s %12.2f %16.2f %14.1f\n", "plain_progress", qc, qc + qs, qm / 1024
  printf "  %-16s %12s %16s %14s\n", "ratio", ratio(pc, qc), ratio(pc + ps, qc + qs), ratio(pm, qm)
}'

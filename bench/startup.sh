#!/usr/bin/env bash
# Start-up time, from starting the process to its window being mapped, of the
# program against a bare Qt window program, on one Xvfb server, runs interleaved.
# Prints the median of each and their ratio.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (defaults: ./build, 15)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
runs=${2:-15}
program="$build/app/progresswheel"
peer="$build/bench/bare_window"
timer="$build/bench/map_timer"
for f in "$program" "$peer" "$timer"; do
  [ -x "$f" ] || { echo "missing $f: build with -DPW_BENCH=ON first" >&2; exit 1; }
done

source scripts/xvfb-lib.sh
work=$xvfb_work
xvfb_start

# One untimed run of each fills the file cache and the font cache.
"$timer" "Test ProgressWheel" "$program" >/dev/null 2>&1
"$timer" "Bare Window" "$peer" >/dev/null 2>&1

for _ in $(seq "$runs"); do
  "$timer" "Test ProgressWheel" "$program" 2>/dev/null >>"$work/program"
  "$timer" "Bare Window" "$peer" 2>/dev/null >>"$work/peer"
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p=$(median "$work/program")
b=$(median "$work/peer")
awk -v p="$p" -v b="$b" -v n="$runs" 'BEGIN {
  printf "start-up to mapped window, median of %d runs\n", n
  printf "  progresswheel  %8.1f ms\n", p / 1000
  printf "  bare_window    %8.1f ms\n", b / 1000
  printf "  ratio          %8.2f\n", p / b
}'

#!/usr/bin/env bash
# Start-up time, from starting the process to its first painted frame, of the
# program against a plain Qt window of labels (both load and draw fonts), on one
# Xvfb server, runs interleaved. The program's frame is painted when the ring of
# DemoWheel shows its colour; the peer's when its background has been put up
# (a window is put on screen in one piece, labels and all). Prints the medians
# of the map and first-frame times and their ratios.
# Usage: bench/first_frame.sh [BUILD_DIR] [RUNS]   (defaults: ./build, 15)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
runs=${2:-15}
program="$build/app/progresswheel"
peer="$build/bench/labels_window"
timer="$build/bench/paint_timer"
for f in "$program" "$peer" "$timer"; do
  [ -x "$f" ] || { echo "missing $f: build with -DPW_BENCH=ON first" >&2; exit 1; }
done

# Client points: the middle of DemoWheel's ring at 6 o'clock (the wheel is at
# 455, 40, 115 x 115), which keeps the remaining colour until the first 1 s of ticks have passed; and a
# bare spot of the labels window.
program_probe=(512 141)
peer_probe=(600 420)

source scripts/xvfb-lib.sh
work=$xvfb_work
xvfb_start

# One untimed run of each fills the file and font caches and learns the colour
# each probe settles on.
program_colour=$("$timer" "Test ProgressWheel" "${program_probe[@]}" - "$program" 2>/dev/null)
peer_colour=$("$timer" "Labels Window" "${peer_probe[@]}" - "$peer" 2>/dev/null)

for _ in $(seq "$runs"); do
  "$timer" "Test ProgressWheel" "${program_probe[@]}" "$program_colour" "$program" 2>/dev/null >>"$work/program"
  "$timer" "Labels Window" "${peer_probe[@]}" "$peer_colour" "$peer" 2>/dev/null >>"$work/peer"
done

# Median of column $2 of file $1.
median() { awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
pm=$(median "$work/program" 1)
pf=$(median "$work/program" 2)
lm=$(median "$work/peer" 1)
lf=$(median "$work/peer" 2)
awk -v pm="$pm" -v pf="$pf" -v lm="$lm" -v lf="$lf" -v n="$runs" -v pc="$program_colour" -v lc="$peer_colour" 'BEGIN {
  printf "start-up, median of %d runs (probe colours: program %s, peer %s)\n", n, pc, lc
  printf "  %-16s %12s %14s\n", "", "mapped ms", "first frame ms"
  printf "  %-16s %12.1f %14.1f\n", "progresswheel", pm / 1000, pf / 1000
  printf "  %-16s %12.1f %14.1f\n", "labels_window", lm / 1000, lf / 1000
  printf "  %-16s %12.2f %14.2f\n", "ratio", pm / lm, pf / lf
}'

#!/usr/bin/env bash
# CPU time and peak memory of the running program against a plain Qt Widgets
# program doing the same animation with two progress bars (bench/plain_progress),
# and against its floor, the same window with only the two bars and the three
# numbers that change (bench/bare_progress). Each runs alone on its own Xvfb
# server (all at once, on separate servers); from the moment its window is mapped,
# SECONDS of running are measured: the CPU time (user + system) of the program and
# of its X server, and the program's peak resident memory (VmHWM). Prints each and
# the ratios program / peer and program / floor.
# Usage: bench/program_cpu.sh [BUILD_DIR] [SECONDS]   (defaults: ./build, 60)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
seconds=${2:-60}
program="$build/app/progresswheel"
peer="$build/bench/plain_progress"
bare="$build/bench/bare_progress"
for f in "$program" "$peer" "$bare"; do
  [ -x "$f" ] || { echo "missing $f: build with -DPW_BENCH=ON first" >&2; exit 1; }
done
source bench/process-lib.sh

measure_window program "Test ProgressWheel" "$seconds" "$program" &
pids+=($!)
measure_window peer "Plain Progress" "$seconds" "$peer" &
pids+=($!)
measure_window bare "Bare Progress" "$seconds" "$bare" &
pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
pids=()
[ "$failed" = 0 ] || { echo "a measurement failed" >&2; exit 1; }

read -r pc ps pm <"$work/program"
read -r qc qs qm <"$work/peer"
read -r bc bs bm <"$work/bare"
awk -v pc="$pc" -v ps="$ps" -v pm="$pm" -v qc="$qc" -v qs="$qs" -v qm="$qm" \
    -v bc="$bc" -v bs="$bs" -v bm="$bm" -v n="$seconds" '
function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
BEGIN {
  printf "running for %d s after the window is mapped, each on its own Xvfb\n", n
  printf "  %-24s %12s %16s %14s\n", "", "cpu s", "cpu + X server s", "peak RSS MiB"
  printf "  %-24s %12.2f %16.2f %14.1f\n", "progresswheel", pc, pc + ps, pm / 1024
  printf "  %-24s %12.2f %16.2f %14.1f\n", "plain_progress", qc, qc + qs, qm / 1024
  printf "  %-24s %12.2f %16.2f %14.1f\n", "bare_progress", bc, bc + bs, bm / 1024
  printf "  %-24s %12s %16s %14s\n", "ratio to plain_progress", ratio(pc, qc), ratio(pc + ps, qc + qs), ratio(pm, qm)
  printf "  %-24s %12s %16s %14s\n", "ratio to bare_progress", ratio(pc, bc), ratio(pc + ps, bc + bs), ratio(pm, bm)
}'

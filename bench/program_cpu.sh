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

measure_window program "Test ProgressWheel" "$seconds" "$program" &
pids+=($!)
measure_window peer "Plain Progress" "$seconds" "$peer" &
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

#!/usr/bin/env bash
# Peak memory of a Qt Quick window of 400 x 400 px holding one gradient-mode wheel
# of 12000 or 40000 px (bench/quick/Huge.qml), its value moving at 20 Hz, against
# the same window without it; software scene graph, each on its own Xvfb, SECONDS
# after the window is mapped. Prints the peak RSS of each and what the wheel adds.
# Usage: bench/quick_huge.sh [BUILD_DIR] [SECONDS]   (defaults: ./build, 5 s)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
seconds=${2:-5}
exe="$build/bench/quick/quick_bench_window"
[ -x "$exe" ] || { echo "missing $exe: build with Qt Quick and -DPW_BENCH=ON first" >&2; exit 1; }
source bench/process-lib.sh

measure() { measure_window "$1" Huge "$seconds" env QT_QUICK_BACKEND=software "$exe" "$PWD/bench/quick/Huge.qml" "$2" "$3"; }
measure alone 8 2
measure w12000 120 1
measure w40000 400 1
read -r _ _ alone <"$work/alone"
echo "a 400 x 400 Qt Quick window, peak RSS, $seconds s after it is mapped:"
printf '  %-22s %12s %12s\n' "" "kB" "extra kB"
printf '  %-22s %12d %12s\n' "without a wheel" "$alone" "-"
for side in 12000 40000; do
  read -r _ _ peak <"$work/w$side"
  printf '  %-22s %12d %12d\n' "wheel of $side px" "$peak" $((peak - alone))
done

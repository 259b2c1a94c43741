#!/usr/bin/env bash
# CPU time of a Qt Quick window of ten wheels whose values move at 20 Hz, against
# the same window drawing its rings with Qt Quick Shapes (antialiased
# PathAngleArc strokes, bench/quick/Shapes.qml). Both use the software scene
# graph, each on its own Xvfb server (both at once); from the moment a window is
# mapped, SECONDS of running are measured: the CPU time (user + system) of the
# program and of its X server. Prints each and the ratios wheels / Shapes, with
# the floor beside: the same grid of plain rectangles changing colour at the
# same rate (bench/quick/Blank.qml), one scene-graph node per item every frame.
# Usage: bench/quick_bench.sh [BUILD_DIR] [SECONDS [SIZE [COUNT]]]
#   (defaults: ./build, 30 s, ten items of 90 pixels)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
seconds=${2:-30}
size=${3:-90}
count=${4:-10}
exe="$build/bench/quick/quick_bench_window"
[ -x "$exe" ] || { echo "missing $exe: build with Qt Quick and -DPW_BENCH=ON first" >&2; exit 1; }
source bench/process-lib.sh

# Each window is titled after its QML file.
for name in Wheels Shapes Blank; do
  measure_window "$name" "$name" "$seconds" env QT_QUICK_BACKEND=software "$exe" "$PWD/bench/quick/$name.qml" \
    "$size" "$count" &
  pids+=($!)
done
wait "${pids[0]}" && wait "${pids[1]}" && wait "${pids[2]}" || { echo "a measurement failed" >&2; exit 1; }
pids=()

read -r wc ws _ <"$work/Wheels"
read -r sc ss _ <"$work/Shapes"
read -r bc bs _ <"$work/Blank"
awk -v wc="$wc" -v ws="$ws" -v sc="$sc" -v ss="$ss" -v bc="$bc" -v bs="$bs" -v n="$seconds" -v size="$size" \
    -v count="$count" '
function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
BEGIN {
  printf "%d items of %d px at 20 Hz, software scene graph, %d s after the window is mapped, each on its own Xvfb\n", count, size, n
  printf "  %-22s %10s %18s\n", "", "cpu s", "cpu + X server s"
  printf "  %-22s %10.2f %18.2f\n", "ProgressWheel", wc, wc + ws
  printf "  %-22s %10.2f %18.2f\n", "Shapes (PathAngleArc)", sc, sc + ss
  printf "  %-22s %10s %18s\n", "ratio", ratio(wc, sc), ratio(wc + ws, sc + ss)
  printf "  %-22s %10.2f %18.2f\n", "floor: rectangles", bc, bc + bs
  printf "  %-22s %10s %18s\n", "floor / Shapes", ratio(bc, sc), ratio(bc + bs, sc + ss)
}'

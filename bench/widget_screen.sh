#!/usr/bin/env bash
# The public widget shown on a display, against its QPainter peer, on an Xvfb
# server of its own: frames through the backing store, 100 and 500 widgets at 20 Hz, busy
# mode against a Fusion QProgressBar and a QPainter ring animated at 60 Hz
# (bench/widget_screen), and the peak memory
# each extra gradient-mode widget costs: COUNT widgets against COUNT + 4, each run
# in a fresh process, for the widget and the peer, at 115 and 1000 px; a 20000 px
# wheel in a 300 x 300 window against a 300 px one (first paint, a whole-picture
# change, and the peak memory of each against the window alone).
# The measuring process is pinned to core 0 (taskset), the server is not.
# SKIP_CPU=1 measures only the memory.
# Usage: bench/widget_screen.sh [BUILD_DIR] [ROUNDS] [SECONDS]   (defaults: ./build, 5, 3)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
rounds=${2:-5}
seconds=${3:-3}
exe="$build/bench/widget_screen"
[ -x "$exe" ] || { echo "missing $exe: build with -DPW_BENCH=ON first" >&2; exit 1; }
source bench/process-lib.sh

# Large enough for the window of 25 x 20 widgets of 115 px, and for a 4000 px wheel.
start_xvfb screen 4096x4096x24 || exit 1
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=''

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
run() { taskset -c "${PW_BENCH_CORE:-0}" "$exe" "$@"; }

[ "${SKIP_CPU:-}" ] || run frames "$rounds" 200
[ "${SKIP_CPU:-}" ] || echo
[ "${SKIP_CPU:-}" ] || run grid "$rounds" "$seconds"
[ "${SKIP_CPU:-}" ] || echo
[ "${SKIP_CPU:-}" ] || run busy "$rounds" "$seconds"
[ "${SKIP_CPU:-}" ] || run sweep "$rounds" 6
[ "${SKIP_CPU:-}" ] || echo
[ "${SKIP_CPU:-}" ] || run huge "$rounds"
[ "${SKIP_CPU:-}" ] || echo

echo "peak RSS of a 300 x 300 window with a wheel in it, against the window alone:"
printf '  %-9s %7s %12s %12s\n' mode side "kB" "extra kB"
alone=$(run hugememory 0 0)
for mode in 0 1 2; do
  for side in 300 20000; do
    with=$(run hugememory "$mode" "$side")
    printf '  %-9s %7d %12d %12d\n' "$mode" "$side" "$with" $((with - alone))
  done
done
echo

base=1
extra=4
echo "peak RSS per extra widget ($base widget(s) against $((base + extra)), each its own window):"
printf '  %5s %12s %12s %12s %12s %10s %12s\n' size "one kB" "position kB" "angle kB" "ring kB" "angle/ring" "pos/one"
for side in 115 1000; do
  declare -A per=()
  for kind in one position wheel ring; do
    small=$(run memory "$kind" "$base" "$side")
    large=$(run memory "$kind" $((base + extra)) "$side")
    per[$kind]=$(( (large - small) / extra ))
  done
  awk -v s="$side" -v o="${per[one]}" -v p="${per[position]}" -v w="${per[wheel]}" -v r="${per[ring]}" \
    'BEGIN { printf "  %5d %12d %12d %12d %12d %10s %12s\n", s, o, p, w, r, (r > 0 ? sprintf("%.2f", w / r) : "-"),
             (o > 0 ? sprintf("%.2f", p / o) : "-") }'
  unset per
done

#!/usr/bin/env bash
# CPU time of a table of 30 wheel cells stepped at 10 Hz (bench/delegate_view),
# drawn by ProgressWheelDelegate against the QPainter ring a Qt developer would
# write as a delegate (the peer), with the floor: the same view whose delegate
# draws only the style's panel. Two more variants show the other ways the
# delegate could keep its painters: one painter shared by every cell (shared),
# and one for each cell (percell).
# Each variant runs on its own Xvfb, all five at once, in each of ROUNDS rounds;
# from the moment its window is mapped SECONDS of running are measured (the CPU
# time of the program, user + system). Prints each round with the ratios
# (variant - floor) / (peer - floor), then the medians.
# Usage: bench/delegate_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]   (defaults: ./build, 60, 3)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
seconds=${2:-60}
rounds=${3:-3}
exe="$build/bench/delegate_view"
[ -x "$exe" ] || { echo "missing $exe: build with -DPW_BENCH=ON first" >&2; exit 1; }
source bench/process-lib.sh
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

variants=(wheel shared percell peer floor)
printf 'CPU seconds in %d s of a 30-cell table stepped at 10 Hz, each variant on its own Xvfb\n' "$seconds"
printf '  CPU s: %6s %7s %7s %7s %7s   (variant - floor) / (peer - floor): %6s %7s %7s\n' \
  wheel shared percell peer floor wheel shared percell
for round in $(seq "$rounds"); do
  pids=()
  for v in "${variants[@]}"; do
    measure_window "$v" "Delegate bench $v" "$seconds" "$exe" "$v" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || { echo "a measurement failed" >&2; exit 1; }; done
  pids=()
  line="$round"
  for v in "${variants[@]}"; do
    read -r c _ _ <"$work/$v"
    line+=" $c"
  done
  echo "$line" >>"$work/rounds"
done
# Each round, then the medians of each column and of each ratio.
awk '
function ratio(x, p, f) { return p > f ? (x - f) / (p - f) : 0 }
function median(a, n,   i, j, t) {
  for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function show(label, w, s, c, p, f, rw, rs, rc) {
  printf "  %-6s %6.2f %7.2f %7.2f %7.2f %7.2f   %36s %6.2f %7.2f %7.2f\n", label, w, s, c, p, f, "", rw, rs, rc
}
{ n++; w[n] = $2; s[n] = $3; c[n] = $4; p[n] = $5; f[n] = $6
  rw[n] = ratio($2, $5, $6); rs[n] = ratio($3, $5, $6); rc[n] = ratio($4, $5, $6)
  show($1, $2, $3, $4, $5, $6, rw[n], rs[n], rc[n]) }
END { show("median", median(w, n), median(s, n), median(c, n), median(p, n), median(f, n),
           median(rw, n), median(rs, n), median(rc, n)) }' "$work/rounds"

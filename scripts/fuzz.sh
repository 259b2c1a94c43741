#!/usr/bin/env bash
# Fuzzes every libFuzzer harness for SECONDS each (default 60), all at once, in a
# clang build of its own (build-fuzz). New inputs go to build-fuzz/corpus/<harness>,
# seeded from the checked-in corpus; a failing input is kept as
# build-fuzz/crash-<harness>-*. Prints the executions each harness ran.
# Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

command -v clang++ >/dev/null || { echo "clang++ is not installed" >&2; exit 1; }
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPW_SANITIZE=ON -DPW_BENCH=OFF -DPW_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for d in tests/fuzz/corpus/*/; do harnesses+=("$(basename "$d")"); done
fi

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
pids=()
for h in "${harnesses[@]}"; do
  mkdir -p "build-fuzz/corpus/$h"
  ./build-fuzz/tests/fuzz/"$h" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crash-$h-" "build-fuzz/corpus/$h" "tests/fuzz/corpus/$h" \
    >"build-fuzz/$h.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "build-fuzz/$h.log")
  printf '%-22s %-6s %12s executions  (log: build-fuzz/%s.log)\n' "$h" "$result" "${runs:-?}" "$h"
done
exit $status

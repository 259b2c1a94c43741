#!/usr/bin/env bash
# Builds the program and every test and runs them all; runs the unit tests again
# under a comma-decimal locale; builds and runs the unit tests and a 60 s monkey
# session under AddressSanitizer and UndefinedBehaviorSanitizer with leak detection;
# then builds the libFuzzer harnesses with clang and replays their seed corpora.
# JOBS sets the number of build and test jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=${JOBS:-$(nproc)}

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs" --timeout 300

echo "== reference manual (Doxygen, warnings as errors)"
cmake --build build --target docs

echo "== unit tests under a comma-decimal locale (de_DE.UTF-8)"
# Made into the build folder, so no system locale needs to be installed.
mkdir -p build/locale
[ -d build/locale/de_DE.UTF-8 ] || localedef -i de_DE -f UTF-8 build/locale/de_DE.UTF-8
LOCPATH="$PWD/build/locale" LC_ALL=de_DE.UTF-8 \
  ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs" --timeout 300 -LE script

echo "== unit tests and the monkey session under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON -DPW_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs" --timeout 600 -LE script

echo "== fuzz harnesses over their seed corpora (clang, libFuzzer)"
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPW_SANITIZE=ON -DPW_BENCH=OFF -DPW_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzzers
  ctest --test-dir build-fuzz --no-tests=error --output-on-failure -j "$jobs" -L fuzz
else
  echo "clang++ is missing: fuzz harnesses not built" >&2
  exit 1
fi

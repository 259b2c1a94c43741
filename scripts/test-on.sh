#!/usr/bin/env bash
# scripts/test-on.sh TARGET: builds and tests the tree on another Debian platform, in
# a chroot made once from the mirror apt uses (scripts/chroot-lib.sh) and kept in
# PW_CHROOTS (default /var/tmp/pw-chroots):
#   debian13  Debian 13 (Qt 6.8, g++ 14, clang 19), x86-64: ./test.sh, then the
#             tests built with clang
#   i386      Debian 12, 32-bit x86: ./test.sh
#   arm64     Debian 12, arm64 under qemu-user-static: the release build and its
#             tests (what emulation cannot run or would take too long for is left
#             out, said in one line)
# On i386 and arm64 the frame hashes (tests/portability/frame_hash) must equal the
# ones this machine's build gives. Copies the git-tracked files in, prints the test
# summaries, exits 1 on any failure and 77 when the target cannot run here (no
# root, mmdebstrap, emulator or mirror; the reason in one line). JOBS sets the
# number of build and test jobs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/.." && pwd)
target=${1:-}
case $target in
  debian13 | i386 | arm64) ;;
  *) echo "usage: $0 debian13|i386|arm64" >&2; exit 2 ;;
esac
# shellcheck source=chroot-lib.sh
source "$here/chroot-lib.sh"
export JOBS=${JOBS:-$(nproc)}

pw_chroot_usable "$target" || exit 77
started=$SECONDS
root=$(pw_chroot_make "$target")
log="$pw_chroots/$target.log"

# One run at a time in a chroot: a second waits here for the first to end.
exec 8>"$pw_chroots/.$target.run.lock"
flock 8
cleanup() { pw_chroot_umount; }
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
pw_chroot_mount "$root"

# The tracked files, as they are in the working tree; build folders of an earlier
# run stay, so a rerun rebuilds only what changed (tar keeps the times).
src="$root/pw/src"
mkdir -p "$src"
find "$src" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf {} +
if git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$tree" ls-files -z | (cd "$tree" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _) |
    tar -C "$tree" --null -T - -cf - | tar -C "$src" -xf -
else
  tar -C "$tree" --exclude='./build*' -cf - . | tar -C "$src" -xf -
fi

echo "== $target: packages (scripts/install-deps.sh)"
pw_chroot_run "$root" bash -c 'cd /pw/src && ./scripts/install-deps.sh' >"$log.deps" 2>&1 || {
  # A package the tree now needs, and no mirror to get it from.
  pw_mirror_answers || { echo "$target: skipped, the mirror does not answer for $pw_suite"; exit 77; }
  tail -n 30 "$log.deps"
  echo "$target: FAILED installing the build's packages (log: $log.deps)"
  exit 1
}
echo "   ready after $((SECONDS - started)) s"

case $target in
  arm64)
    if [ "${PW_ARM64_CHECK:-full}" = core ]; then
      # The pixel identity check alone, for CI's time: the drawing layer's and the
      # core's unit tests and the frame hashes (below), which need no more of the
      # tree to be built than those programs link.
      core_tests='canvas_test color_test compact_pixels_test extended_test int128_test raster_test
        host_picture_test wheel_frame_test wheel_geometry_test wheel_incremental_test wheel_model_test
        wheel_painter_test wheel_ring_test shared_cache_test shared_cache_end_test'
      echo "$target: the core check (PW_ARM64_CHECK=core): the drawing and core unit tests and the frame hashes"
      run="cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_BENCH=OFF -DPW_PYTHON=OFF \
             -DPW_DESIGNER_PLUGIN=OFF >/dev/null &&
           cmake --build build -j \"\$JOBS\" --target frame_hash $(echo $core_tests) &&
           failed=0 && for t in $(echo $core_tests); do
             QT_QPA_PLATFORM=offscreen build/tests/\$t --gtest_brief=1 >build/\$t.log 2>&1 &&
               echo \"\$t: \$(grep -m1 -E '^\\[  PASSED  \\]' build/\$t.log)\" ||
               { cat build/\$t.log; echo \"\$t: FAILED\"; failed=1; }
           done && [ \$failed -eq 0 ] && echo '100% tests passed in the core check'"
    else
    # Under emulation a compile takes some 20 times as long: the release build and
    # its tests, without the sanitizer and fuzz passes, the Python module, the
    # Designer plugin and the package tests (each configures and builds a consumer
    # program). A test that fails once under the emulator's load runs once more.
    # Debian 12's qemu-user (7.2) refuses the clone() with CLONE_PIDFD that Qt's
    # QProcess starts a child with ("fork failure: Invalid argument"): the tests
    # that run the program or a test program at another scale factor through
    # QProcess cannot run under it. The script tests start theirs from bash.
    left_out='^Ratios/|NoDisplayRun\.|UnusableDisplayRun\.|HeadlessRun\.|SignalAsSoonAsHandled\.|IgnoredAtStart\.|^widget_package_'
    echo "$target: left out under qemu-user: the QProcess and package tests ('$left_out'), Python, Designer, sanitizers, fuzzers"
    run="cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_BENCH=OFF -DPW_PYTHON=OFF \
           -DPW_DESIGNER_PLUGIN=OFF >/dev/null &&
         cmake --build build -j \"\$JOBS\" &&
         ctest --test-dir build --no-tests=error --output-on-failure -j \"\$JOBS\" --timeout 900 \
           --repeat until-pass:2 -E '$left_out'"
    fi ;;
  debian13)
    # ./test.sh builds with g++; the tests again with clang, warnings as errors.
    run='./test.sh &&
         echo "== build and test with clang" &&
         cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
           -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DPW_BENCH=OFF -DPW_FUZZ=OFF >/dev/null &&
         cmake --build build-clang -j "$JOBS" &&
         ctest --test-dir build-clang --no-tests=error --output-on-failure -j "$JOBS" --timeout 300' ;;
  *) run='./test.sh' ;;
esac

echo "== $target: build and tests (log: $log)"
status=0
pw_chroot_run "$root" bash -c "cd /pw/src && $run" >"$log" 2>&1 || status=$?

# The runner's summaries, with the failed tests' names.
awk '/tests passed|tests failed|The following tests FAILED|: FAILED$|^[ \t]+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess|Not Run|Exception)/' "$log"
# Every build is free of warnings: the compilers' and CMake's.
warnings=$(grep -cE '^[^ ]+:[0-9]+:[0-9]+: warning:|^CMake Warning' "$log" || true)
if [ "$status" -eq 0 ] && [ "$warnings" -ne 0 ]; then
  grep -E -A3 '^[^ ]+:[0-9]+:[0-9]+: warning:|^CMake Warning' "$log" | head -n 40
  echo "$target: $warnings warnings"
  status=1
fi
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "$target: tests FAILED (exit $status); log: $log"
fi

# The same frames on every CPU: the frame hashes of this build against the host's
# (built here when missing or older than the tree; one build at a time).
hash_status=0
if [ "$target" != debian13 ]; then
  hash_bin=build/tests/portability/frame_hash
  if ! grep -qs 'frame_hash' "$src/tests/portability/CMakeLists.txt"; then
    echo "$target: no frame_hash target in the tree: pixel identity not checked"
  elif [ ! -x "$src/$hash_bin" ]; then
    echo "$target: FAILED: the build made no $hash_bin"
    hash_status=1
  else
    host_build=${PW_HOST_BUILD:-$tree/build}
    mkdir -p "$host_build"
    (
      flock 7
      [ -f "$host_build/build.ninja" ] || cmake -S "$tree" -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
      cmake --build "$host_build" -j "$JOBS" --target frame_hash >/dev/null
    ) 7>"$host_build/.frame_hash.lock"
    QT_QPA_PLATFORM=offscreen "$host_build/tests/portability/frame_hash" >"$log.hash-host"
    pw_chroot_run "$root" env QT_QPA_PLATFORM=offscreen "/pw/src/$hash_bin" >"$log.hash-$target" || true
    if [ ! -s "$log.hash-host" ]; then
      echo "$target: FAILED: frame_hash printed nothing"
      hash_status=1
    elif ! diff -u "$log.hash-host" "$log.hash-$target" >"$log.hash-diff"; then
      head -n 40 "$log.hash-diff"
      echo "$target: FAILED: frame hashes differ from x86-64 ($(grep -c '^+[^+]' "$log.hash-diff") lines; $log.hash-diff)"
      hash_status=1
    else
      echo "$target: frame hashes equal x86-64's ($(wc -l <"$log.hash-host") lines)"
    fi
  fi
fi
if [ "$status" -ne 0 ] || [ "$hash_status" -ne 0 ]; then
  echo "$target: FAILED after $((SECONDS - started)) s"
  exit 1
fi
echo "$target: passed in $((SECONDS - started)) s"

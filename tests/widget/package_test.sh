#!/usr/bin/env bash
# The package as a user gets it: install the built tree into a temporary prefix,
# check what lands there, then build and run examples/minimal against it. With a
# third argument "subdirectory" the example builds the source tree as a part of
# itself instead.
set -euo pipefail
build=$1
src=$2
mode=${3:-installed}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
export QT_QPA_PLATFORM=offscreen

if [[ $mode == subdirectory ]]; then
  cmake -S "$src/examples/minimal" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DPW_SOURCE_DIR="$src" -DPW_BENCH=OFF >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
  cmake --build "$work/example" --target minimal >"$work/build.log" || { cat "$work/build.log"; exit 1; }
  "$work/example/minimal"
  exit
fi

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
missing=0
for f in bin/progresswheel include/ProgressWheel/ProgressWheel.h share/applications/progresswheel.desktop \
  share/icons/hicolor/16x16/apps/progresswheel.png share/icons/hicolor/32x32/apps/progresswheel.png \
  share/icons/hicolor/48x48/apps/progresswheel.png; do
  [[ -e $prefix/$f ]] || { echo "not installed: $f"; missing=1; }
done
for f in ProgressWheelConfig.cmake ProgressWheelConfigVersion.cmake ProgressWheelTargets.cmake; do
  compgen -G "$prefix/lib*/cmake/ProgressWheel/$f" >/dev/null || { echo "not installed: $f"; missing=1; }
done
compgen -G "$prefix/lib*/progresswheel/progresswheel-program.so" >/dev/null ||
  { echo "not installed: progresswheel-program.so"; missing=1; }
# The installed program finds its code: without a display it says so, exit code 2.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/progresswheel" 2>"$work/program.err" || status=$?
if [[ $status != 2 ]] || ! grep -q "No display found" "$work/program.err"; then
  echo "the installed program did not run (exit code $status): $(cat "$work/program.err")"
  missing=1
fi
# Nothing of the build tree may leak into the installed package.
if grep -rq "$build" "$prefix"/lib*/cmake/ProgressWheel/; then echo "package refers to the build tree"; missing=1; fi
((missing == 0))

cmake -S "$src/examples/minimal" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/example" >"$work/build.log" || { cat "$work/build.log"; exit 1; }
"$work/example/minimal"

#!/usr/bin/env bash
# The package as a user gets it, in one of three modes (the third argument):
#   installed     install everything into a temporary prefix, check what lands
#                 there, then build and run examples/minimal against it with CMake:
#                 it runs from its build folder with no LD_LIBRARY_PATH, through
#                 the run path CMake gives it, and needs the newest version node
#                 it uses (PROGRESSWHEEL_2.1, the painter's and the delegate's);
#   subdirectory  examples/minimal builds the source tree as a part of itself;
#   components    install only the library's components (Library, Development,
#                 Qml, Python, Designer), as the README's line does: no program
#                 lands and the Unspecified component is empty; a program built
#                 with the README's g++ and pkg-config line runs with
#                 LD_LIBRARY_PATH at the prefix's library folder, as the README
#                 says, and one linked with a run path runs without; a .ui file
#                 with the wheel loads through QUiLoader with QT_PLUGIN_PATH at
#                 the prefix's Qt plugin folder (the one setting an install into
#                 /usr does not need).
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
# needs_versions PROGRAM VERSION...: the versions of libProgressWheel.so.2 the
# program needs (readelf -V) are exactly these. A program that uses a newer node
# than a library defines is then refused by the loader at start, with a version
# error, instead of dying at its first call of a function that library lacks.
needs_versions() {
  local program=$1 got want
  shift
  got=$(readelf -V -W "$program" | awk '/File: /{lib=$0} /Name: PROGRESSWHEEL_/{if (lib ~ /libProgressWheel\.so\./) print $3}' | sort | paste -sd' ')
  want=$(printf '%s\n' "$@" | sort | paste -sd' ')
  [[ $got == "$want" ]] || { echo "$program needs the versions '$got' of libProgressWheel, expected '$want'"; return 1; }
}

if [[ $mode == components ]]; then
  here=$(cd "$(dirname "$0")" && pwd)
  for component in Library Development Qml Python Designer; do
    cmake --install "$build" --prefix "$prefix" --component "$component" >>"$work/install.log" ||
      { cat "$work/install.log"; exit 1; }
  done
  # Every install rule names its component: none installs into Unspecified, so
  # none is left out of the library's line, and none brings the program along.
  cmake --install "$build" --prefix "$work/unspecified" --component Unspecified >/dev/null
  if [[ -e $work/unspecified ]]; then
    echo "installed without a component:"
    find "$work/unspecified" -type f -o -type l | sed "s|^$work/unspecified/|  |"
    exit 1
  fi
  # Qt's own plugin folder, relative to its prefix (Debian: lib/x86_64-linux-gnu/qt6/plugins).
  qtpaths=$(command -v qtpaths6 || command -v qtpaths || echo /usr/lib/qt6/bin/qtpaths)
  qt_prefix=$("$qtpaths" --query QT_INSTALL_PREFIX)
  plugins=$("$qtpaths" --query QT_INSTALL_PLUGINS)
  plugins=${plugins#"$qt_prefix"/}
  qml=$("$qtpaths" --query QT_INSTALL_QML)
  qml=${qml#"$qt_prefix"/}
  missing=0
  for f in include/ProgressWheel/ProgressWheel.h include/ProgressWheel/progresswheel_export.h \
    include/ProgressWheel/progresswheel_version.h "$plugins/designer/libProgressWheelDesigner.so" \
    "$qml/ProgressWheel/qmldir"; do
    [[ -e $prefix/$f ]] || { echo "not installed: $f"; missing=1; }
  done
  if [[ -e $build/python/module ]]; then
    compgen -G "$prefix/lib*/python3*/*-packages/progresswheel.abi3.so" >/dev/null ||
      { echo "not installed: the Python module progresswheel.abi3.so"; missing=1; }
  fi
  for f in libProgressWheel.so.2 libProgressWheel.so pkgconfig/ProgressWheel.pc cmake/ProgressWheel/ProgressWheelConfig.cmake; do
    compgen -G "$prefix/lib*/$f" >/dev/null || { echo "not installed: $f"; missing=1; }
  done
  for f in bin share/applications share/icons; do
    [[ ! -e $prefix/$f ]] || { echo "installed without the Program component: $f"; missing=1; }
  done
  ((missing == 0))

  pcdir=$(dirname "$(compgen -G "$prefix/lib*/pkgconfig/ProgressWheel.pc")")
  export PKG_CONFIG_PATH=$pcdir
  [[ $(pkg-config --variable=prefix ProgressWheel) == "$prefix" ]] ||
    { echo "ProgressWheel.pc names prefix $(pkg-config --variable=prefix ProgressWheel), installed into $prefix"; exit 1; }
  libdir=$(pkg-config --variable=libdir ProgressWheel)
  # The README's line, then its run-time setting; and the same with a run path.
  # shellcheck disable=SC2046 # pkg-config's output is a list of words
  g++ -std=c++17 "$here/consumer/main.cpp" $(pkg-config --cflags --libs ProgressWheel) -o "$work/consumer"
  version=$(LD_LIBRARY_PATH=$libdir "$work/consumer")
  [[ $version == "$(pkg-config --modversion ProgressWheel)" ]] ||
    { echo "the header says version $version, ProgressWheel.pc $(pkg-config --modversion ProgressWheel)"; exit 1; }
  # shellcheck disable=SC2046
  g++ -std=c++17 "$here/consumer/main.cpp" $(pkg-config --cflags --libs ProgressWheel) -Wl,-rpath,"$libdir" \
    -o "$work/consumer_rpath"
  env -u LD_LIBRARY_PATH "$work/consumer_rpath" >/dev/null
  # It uses the widget of the first release alone, so any 2.x library runs it.
  needs_versions "$work/consumer" PROGRESSWHEEL_2.0
  echo "consumer built through pkg-config ran: version $version"

  # The loader links Qt alone: the plugin brings the library, found by its run path.
  # shellcheck disable=SC2046
  g++ -std=c++17 -o "$work/ui_loader" "$here/consumer/ui_loader.cpp" $(pkg-config --cflags --libs Qt6UiTools Qt6Widgets)
  QT_PLUGIN_PATH=$prefix/$plugins "$work/ui_loader" "$here/consumer/wheel.ui" "$prefix"
  exit
fi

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
# The installed program runs: without a display it says so, exit code 2.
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
env -u LD_LIBRARY_PATH "$work/example/minimal"
needs_versions "$work/example/minimal" PROGRESSWHEEL_2.0 PROGRESSWHEEL_2.1

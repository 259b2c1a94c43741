#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when
# missing: Qt Designer's development files (qt6-tools-dev, and libqt6opengl6-dev,
# which Designer's CMake package depends on) for the Designer plugin; Doxygen and
# qhelpgenerator (qt6-documentation-tools) for the reference manual; clang's
# sanitizer and libFuzzer runtimes for the fuzz build (libclang-rt-dev, from the
# same llvm-defaults release as the clang package, so it follows its version: Debian
# 13's clang 19 only recommends them).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  qt6-tools-dev libqt6opengl6-dev
  doxygen qt6-documentation-tools abi-dumper abi-compliance-checker
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils libx11-dev imagemagick fonts-dejavu-core
  xclip locales clang libclang-rt-dev
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  python3-dev python3-pyqt6 pyqt6-dev sip-tools python3-sipbuild
  qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-layouts
  weston qt6-wayland
)

# A name counts as there when a package of that name is installed or an installed
# package provides it: Debian 13's qt6-base-dev provides libqt6opengl6-dev, which is
# only a virtual package there.
there=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null |
  awk '$1 == "ii" { print $2; for (i = 3; i <= NF; i++) if ($i !~ /^\(|\),?$/) { sub(/,$/, "", $i); print $i } }' |
  sed 's/:.*//' | sort -u)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$there" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Builds the program and starts it. Arguments are passed on ("/ih" shows the
# information box). Without a display it runs under Xvfb when that is installed.
# JOBS sets the number of build jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target progresswheel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting the program under xvfb-run (nothing will be visible)."
  exec xvfb-run -a -s "-screen 0 1024x768x24" ./build/app/progresswheel "$@"
fi
exec ./build/app/progresswheel "$@"

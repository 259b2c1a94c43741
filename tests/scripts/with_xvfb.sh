#!/usr/bin/env bash
# with_xvfb.sh COMMAND...: runs COMMAND with DISPLAY set to an Xvfb server of its own
# (1024 x 768, 24 bits, on a number nothing else holds, scripts/xvfb-display.sh) and
# ends the server after it; the exit code is COMMAND's.
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb-display.sh"
work=$(mktemp -d)
xvfb_spawn_pid=""
cleanup() {
  [ -n "$xvfb_spawn_pid" ] && { kill "$xvfb_spawn_pid" 2>/dev/null || true; wait "$xvfb_spawn_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_spawn "$work" -screen 0 1024x768x24 -noreset || { echo "Xvfb did not start: $(cat "$work/xvfb.err")" >&2; exit 1; }
status=0
DISPLAY=$xvfb_spawn_display "$@" || status=$?
exit "$status"

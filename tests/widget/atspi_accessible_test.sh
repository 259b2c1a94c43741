#!/usr/bin/env bash
# Assistive technology over a real accessibility bus: on its own Xvfb server, a
# private session bus (dbus-run-session) and the AT-SPI bus started on it, an AT-SPI
# client (atspi_accessible_client.py, pyatspi) reads the widget and the test
# program's wheels and window, and waits for their value-change events. A missing
# piece of the AT-SPI stack fails the test, naming the package.
# Usage: atspi_accessible_test.sh WHEEL_PROGRAM FORM_PROGRAM
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 WHEEL_PROGRAM FORM_PROGRAM" >&2; exit 2; }

# A bus of its own, so that nothing of the desktop (or of another test) answers.
if [ -z "${PW_ATSPI_PRIVATE_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null ||
    { echo "FAIL: dbus-run-session is missing (Debian dbus-daemon, scripts/install-deps.sh)" >&2; exit 1; }
  PW_ATSPI_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$(realpath "$1")" "$(realpath "$2")"
fi

source "$here/../../scripts/xvfb-lib.sh"
launcher_pid=""
atspi_cleanup() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  [ -n "$launcher_pid" ] && wait "$launcher_pid" 2>/dev/null || true
  xvfb_cleanup
}
trap atspi_cleanup EXIT

# Debian's python with Debian's pyatspi: a python of its own on PATH (pyenv, a
# virtual environment) has not got them.
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || fail "python3 is missing"
"$python" -c 'import pyatspi' 2>"$xvfb_work/pyatspi.err" ||
  fail "$python cannot import pyatspi (Debian python3-pyatspi, scripts/install-deps.sh): $(tail -n 1 "$xvfb_work/pyatspi.err")"
command -v dbus-send >/dev/null || fail "dbus-send is missing (Debian dbus-bin, scripts/install-deps.sh)"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher is missing (Debian at-spi2-core, scripts/install-deps.sh)"

# The accessibility bus puts its socket under the runtime folder: one of this run's own.
export XDG_RUNTIME_DIR="$xvfb_work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb_start

"$launcher" --launch-immediately >"$xvfb_work/launcher.out" 2>&1 &
launcher_pid=$!
# Asked whether the name is taken, not for the bus: a call to org.a11y.Bus before
# the launcher owns it would make the session bus start a second launcher.
owned=""
for _ in $(seq 100); do
  owned=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null) || true
  [[ "$owned" == *true* ]] && break
  kill -0 "$launcher_pid" 2>/dev/null || fail "at-spi-bus-launcher ended: $(cat "$xvfb_work/launcher.out")"
  sleep 0.1
done
[[ "$owned" == *true* ]] || fail "the AT-SPI bus launcher took no bus name within 10 s: $(cat "$xvfb_work/launcher.out")"
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress) ||
  fail "the AT-SPI bus launcher gives no bus address"
echo "AT-SPI bus at $(tr -d '[:space:]' <<<"$address")"

"$python" "$here/atspi_accessible_client.py" "$1" "$2"

#!/usr/bin/env bash
# Installs the packages that scripts/build-debs.sh made into a fresh Debian 12
# chroot with apt-get, from their folder, so that apt resolves their
# dependencies from the mirror as it would on a user's machine, and runs the
# package tests of debian/tests there with autopkgtest. Then, unless
# PW_DEBS_AUTOPKGTEST_ONLY=1, it also checks every installed binary for full
# RELRO and BIND_NOW, loads the Designer plugin through QUiLoader, lints a QML
# file that uses the module with qmllint and imports the module in a running
# QML engine, imports the Python module, and starts the program with /ih on
# the offscreen platform, which must exit 0.
#
#   scripts/test-debs.sh [DEB_DIR]       (default: build-debs/)
#
# Needs root (chroot and mounts) and the Debian mirror; without either it
# exits 77 with a line that says why. mmdebstrap is installed when missing.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
debs=$(realpath "${1:-$here/build-debs}")
# shellcheck source=scripts/debs-lib.sh
. "$here/scripts/debs-lib.sh"

debs_usable
debs_install_host_tools mmdebstrap
compgen -G "$debs/*.deb" >/dev/null || { echo "test-debs: no packages in $debs (run scripts/build-debs.sh first)" >&2; exit 2; }

base=$(debs_test_chroot)
work=$(mktemp -d /var/tmp/pw-test-debs.XXXXXX)
trap 'debs_cleanup "$work"' EXIT
root=$work/root
debs_layer "$base" "$root"
mkdir -p "$root/upper/debs"
# The debug symbols are not needed by any test.
find "$debs" -maxdepth 1 -name '*.deb' ! -name '*-dbgsym_*' -exec cp {} "$root/upper/debs/" \;
debs_copy_tree "$here" "$root/upper/src"

echo "== installing $(cd "$root/upper/debs" && echo *.deb)"
debs_chroot "$root" sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /debs/*.deb' \
  >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log"; echo "test-debs: installing the packages failed" >&2; exit 1; }
packages=$(cd "$root/upper/debs" && for d in *.deb; do dpkg-deb -f "$d" Package; done)
for p in $packages; do
  debs_chroot "$root" dpkg-query -W -f='${Status} ${Package} ${Version}\n' "$p" | grep '^install ok installed' \
    || { echo "test-debs: $p is not installed" >&2; exit 1; }
done

echo "== debian/tests (autopkgtest)"
# The packages are installed already; autopkgtest adds each test's other
# dependencies from the mirror and runs it as the testbed's root.
set +e
debs_chroot "$root" sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends autopkgtest >/dev/null &&
  autopkgtest --output-dir /tmp/autopkgtest-out /src -- null'
autopkgtest_status=$?
set -e
# 0: all passed; 2: some skipped, none failed (no test here is skippable, so
# that too is a failure).
if [ "$autopkgtest_status" -ne 0 ]; then
  # A failed test's own output, which the summary does not show.
  for t in $(debs_chroot "$root" awk '$2 != "PASS" {print $1}' /tmp/autopkgtest-out/summary); do
    for f in stdout stderr; do
      echo "---- $t, $f:"
      debs_chroot "$root" sh -c "tail -n 80 /tmp/autopkgtest-out/$t-$f 2>/dev/null || true"
    done
  done
  echo "test-debs: autopkgtest exited $autopkgtest_status" >&2
  exit 1
fi
debs_chroot "$root" cat /tmp/autopkgtest-out/summary

if [ "${PW_DEBS_AUTOPKGTEST_ONLY:-0}" = 1 ]; then
  echo "test-debs: packages installed, debian/tests passed (the other checks skipped: PW_DEBS_AUTOPKGTEST_ONLY=1)"
  exit 0
fi

echo "== the installed packages, used"
# What the checks need beyond the packages: readelf, a compiler and Qt's
# UiTools for the QUiLoader program, qmllint.
debs_chroot "$root" sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  binutils g++ pkgconf qt6-tools-dev qt6-declarative-dev-tools qt6-declarative-dev fonts-dejavu-core' \
  >"$work/check-deps.log" 2>&1 || { tail -n 40 "$work/check-deps.log"; exit 1; }
debs_chroot "$root" env PACKAGES="$packages" bash /src/scripts/test-debs-checks.sh
echo "test-debs: packages installed, debian/tests passed, installed binaries hardened, plugin, module and program used"

#!/usr/bin/env bash
# Builds the Debian packages of this tree (debian/) in a clean Debian 12 chroot
# made with mmdebstrap, twice, from two different build paths, checks that the
# two builds give byte-identical packages, and runs lintian on them: any error
# or warning fails.
#
#   scripts/build-debs.sh [OUT_DIR]      (default: build-debs/; JOBS build jobs, default all processors)
#
# OUT_DIR receives the packages of the first build, its .changes and
# .buildinfo, and lintian.txt. The chroot with the build dependencies is made
# once for each set of Build-Depends and kept in the chroot cache of
# scripts/test-on.sh, ${PW_CHROOTS:-/var/tmp/pw-chroots}; every build runs in
# a fresh overlay of it.
# The tree is taken as git sees it (tracked and untracked files, not ignored
# ones), so a build directory or an old debian/tmp never reaches the package.
# Needs root (chroot and mounts) and the Debian mirror; without either it
# exits 77 with a line that says why. mmdebstrap is installed when missing.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/build-debs}")
# shellcheck source=scripts/debs-lib.sh
. "$here/scripts/debs-lib.sh"

debs_usable
# The package's upstream version is the project's: a release that raises the
# version needs a new debian/changelog entry.
project_version=$(sed -n 's/^project(progresswheel VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
package_version=$(sed -n '1s/^progresswheel (\([^)]*\)).*/\1/p' "$here/debian/changelog")
[ "${package_version%-*}" = "$project_version" ] || {
  echo "build-debs: debian/changelog is at $package_version, the project at $project_version; add a changelog entry" >&2
  exit 1
}
debs_install_host_tools mmdebstrap

base=$(debs_build_chroot "$here/debian/control")
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d /var/tmp/pw-build-debs.XXXXXX)
trap 'debs_cleanup "$work"' EXIT

# The second build differs from the first where a build may leak its
# surroundings into what it makes: the build path (another length too), the
# time zone (a POSIX rule, 14 hours ahead, read without tzdata), the umask
# and the number of jobs.
build_in() { # NAME BUILD_PATH TZ UMASK JOBS
  local layer=$work/$1 path=$2 tz=$3 mask=$4 n=$5
  debs_layer "$base" "$layer"
  debs_copy_tree "$here" "$layer/upper$path/progresswheel"
  echo "== build $1 in $path"
  debs_chroot "$layer" env DEB_BUILD_OPTIONS="parallel=$n" TZ="$tz" \
    sh -c "umask $mask && cd '$path/progresswheel' && dpkg-buildpackage -us -uc -b" \
    >"$work/$1.log" 2>&1 || { tail -n 60 "$work/$1.log"; echo "build-debs: build $1 failed (log: $work/$1.log)" >&2; exit 1; }
  mkdir -p "$work/$1.out"
  cp "$layer/upper$path"/*.deb "$layer/upper$path"/*.changes "$layer/upper$path"/*.buildinfo "$work/$1.out/"
  cp "$work/$1.log" "$work/$1.out/build.log"
}
build_in a /build/a UTC 022 "$jobs"
build_in b /srv/build/second-build PWT-14 002 "$(( jobs > 1 ? jobs - 1 : 1 ))"

echo "== reproducibility"
differ=0
for deb in "$work"/a.out/*.deb; do
  name=$(basename "$deb")
  if [ ! -f "$work/b.out/$name" ]; then
    echo "only in the first build: $name"; differ=1
  elif ! cmp -s "$deb" "$work/b.out/$name"; then
    echo "differs between the builds: $name"; differ=1
  else
    echo "identical: $name ($(sha256sum "$deb" | cut -c1-16))"
  fi
done
for deb in "$work"/b.out/*.deb; do
  [ -f "$work/a.out/$(basename "$deb")" ] || { echo "only in the second build: $(basename "$deb")"; differ=1; }
done

rm -rf "$out"
mkdir -p "$out"
cp "$work"/a.out/* "$out/"

echo "== lintian"
# Lintian of the chroot (Debian 12's), on the packages and the .changes of the
# first build. --fail-on error,warning: an info or pedantic tag, or one overridden,
# is shown but passes; a warning needs a fix or an override in debian/*.lintian-overrides
# that says why.
layer=$work/a
mkdir -p "$layer/upper/lintian"
cp "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo "$layer/upper/lintian/"
chmod -R a+rX "$layer/upper/lintian"
set +e
# Lintian reads untrusted packages: not as root.
debs_chroot "$layer" setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp \
  sh -c 'cd /lintian && lintian --fail-on error,warning --info --display-info *.changes' \
  | tee "$out/lintian.txt"
lintian_status=${PIPESTATUS[0]}
set -e
tags=$(grep -cE '^[EW]: ' "$out/lintian.txt" || true)
echo "lintian: exit $lintian_status, $tags error or warning tags"

if [ "$differ" -ne 0 ]; then
  echo "build-debs: the two builds differ; both are in $work (diffoscope compares them)" >&2
  trap - EXIT
  exit 1
fi
[ "$lintian_status" -eq 0 ] && [ "$tags" -eq 0 ] || { echo "build-debs: lintian failed" >&2; exit 1; }
echo "build-debs: $(ls "$out"/*.deb | wc -l) packages in $out, identical in both builds, lintian clean"

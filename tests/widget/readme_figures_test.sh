#!/usr/bin/env bash
# The README's figures about the library against the build: the version and the
# soname wherever the README writes them, the version header's macros, and the
# install components of its table against those the build's install rules name.
# A version that rises, or a component that is added, without the README fails.
# Usage: readme_figures_test.sh README VERSION BUILD_DIR
set -euo pipefail
readme=$1
version=$2
build=$3
IFS=. read -r major minor patch <<<"$version"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Every file name of the library: the soname (MAJOR) or the real name (MAJOR.MINOR.PATCH).
names=$(grep -o 'libProgressWheel\.so\.[0-9][0-9.]*[0-9]' "$readme" | sort -u)
[ -n "$names" ] || fail "the README names no libProgressWheel.so.N"
for name in $names; do
  case $name in
    "libProgressWheel.so.$major" | "libProgressWheel.so.$version") ;;
    *) fail "the README names $name; the library is libProgressWheel.so.$major (version $version)" ;;
  esac
done
grep -qF "(version $version)" "$readme" || fail "the README does not give the version as \"(version $version)\""
grep -qF "(\"$version\")" "$readme" || fail "the README does not give PROGRESSWHEEL_VERSION_STRING as (\"$version\")"
hex=$(printf '0x%02x%02x%02x' "$major" "$minor" "$patch")
grep -qF "\`PROGRESSWHEEL_VERSION\` ($hex" "$readme" || fail "the README does not give PROGRESSWHEEL_VERSION as $hex"
while read -r v; do
  [ -z "$v" ] || [[ $v == *"$version"* ]] || fail "the README gives the version $v, the build's is $version"
done < <(grep -o '(\(version \)\?"\?[0-9]\+\.[0-9]\+\.[0-9]\+"\?)' "$readme" | sort -u)

# The components of the install table: its rows up to the first line that is not one.
# A component the build leaves out where its tools are missing (Designer, Python,
# Qml) may stay in the table; one the build installs must be in it.
table=$(awk '/^\| component \| what it installs \|/ { on = 1; next }
             on && /^\|---/ { next }
             on && /^\| `/ { split($0, f, "`"); print f[2]; next }
             on { exit }' "$readme" | sort -u)
[ -n "$table" ] || fail "the README has no table of install components"
# The build's install rules, this tree's own (not a release that a test builds).
built=$(find "$build" -path "$build/tests" -prune -o -name cmake_install.cmake -print0 |
  xargs -0 grep -ho 'CMAKE_INSTALL_COMPONENT STREQUAL "[^"]*"' | sed 's/.*"\(.*\)"/\1/' | grep -vx Unspecified | sort -u)
[ -n "$built" ] || fail "no install components found in $build"
for c in $built; do
  grep -qx "$c" <<<"$table" || fail "the build installs the component $c, which the README's table leaves out"
done

[ "$failures" = 0 ] || exit 1
echo "ok: version $version, libProgressWheel.so.$major, components $(echo $built)"

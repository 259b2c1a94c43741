#!/usr/bin/env bash
# The library's ABI against the last release's: the newest tag v<major>.<minor>.<patch>
# that the source tree's commit descends from is built again (its library target
# alone, -g -Og, from git archive into the build folder), both libraries are dumped
# with abi-dumper over their public headers, and abi-compliance-checker compares
# them. Fails on any binary or source incompatibility within one soname, and when
# the API grew (a symbol the release did not define) while the minor version
# stayed the release's. Skips (exit code 77) where the tools, git, the tag or the
# current library's debug information are missing, and where the soname's major
# version rose past the release's (a break is what that rise announces).
# Usage: abi_test.sh SOURCE_DIR WORK_DIR LIBRARY HEADER_DIR...
#   LIBRARY the current libProgressWheel.so.X.Y.Z; HEADER_DIRs hold its public
#   headers (the source headers and the generated export and version headers).
set -euo pipefail
src=$1
work=$2
lib=$3
shift 3
headers=("$@")
skip() { echo "skipped: $*"; exit 77; }

for tool in abi-dumper abi-compliance-checker git readelf nm; do
  command -v "$tool" >/dev/null || skip "$tool not found (Debian: scripts/install-deps.sh installs abi-dumper and abi-compliance-checker)"
done
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || skip "$src is not a git checkout: no release to compare with"
tag=$(git -C "$src" describe --tags --abbrev=0 --match 'v[0-9]*.[0-9]*.[0-9]*' HEAD 2>/dev/null) ||
  skip "no release tag v<major>.<minor>.<patch> in the history of $(git -C "$src" rev-parse --short HEAD)"
[[ $tag =~ ^v([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || skip "tag $tag is not v<major>.<minor>.<patch>"
old_major=${BASH_REMATCH[1]}
old_minor=${BASH_REMATCH[2]}
[[ $(basename "$(readlink -f "$lib")") =~ \.so\.([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || { echo "$lib: no version in the file name"; exit 1; }
new_major=${BASH_REMATCH[1]}
new_minor=${BASH_REMATCH[2]}
new_version=${BASH_REMATCH[1]}.${BASH_REMATCH[2]}.${BASH_REMATCH[3]}
((new_major >= old_major)) || { echo "version $new_version is older than the release $tag"; exit 1; }
((new_major == old_major)) || skip "soname major $new_major, the release $tag had $old_major: the ABI may break"
readelf -S -W "$lib" | grep -q '\.debug_info' || skip "$lib has no debug information (build with -g, e.g. RelWithDebInfo)"

# The release's library, built once per tagged commit; a second run finds it built.
commit=$(git -C "$src" rev-parse "$tag^{commit}")
release=$work/$tag-${commit:0:12}
if [[ ! -f $release/done ]]; then
  rm -rf "$release"
  mkdir -p "$release/src"
  git -C "$src" archive "$commit" | tar -x -C "$release/src"
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  # Only the library: no program, tests, benchmarks, Designer or Python module.
  cmake -S "$release/src" -B "$release/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -Og" \
    -DBUILD_TESTING=OFF -DPW_BENCH=OFF -DPROGRESSWHEEL_APP=OFF -DPW_DESIGNER_PLUGIN=OFF -DPW_PYTHON=OFF \
    "${launcher[@]}" >"$release/configure.log" 2>&1 || { cat "$release/configure.log"; exit 1; }
  cmake --build "$release/build" -j "${PW_ABI_JOBS:-4}" --target ProgressWheel >"$release/build.log" 2>&1 ||
    { tail -n 40 "$release/build.log"; exit 1; }
  touch "$release/done"
fi
old_lib=$(find "$release/build" -name 'libProgressWheel.so.*.*.*' -type f | head -n 1)
[[ -n $old_lib ]] || { echo "the release's build made no libProgressWheel.so.X.Y.Z"; exit 1; }

# Each side's public headers in one folder: the installed layout, which is all a
# user compiles against.
dump=$(mktemp -d "$work/dump.XXXXXX")
trap 'rm -rf "$dump"' EXIT
mkdir -p "$dump/old-headers" "$dump/new-headers"
old_include=$(find "$release/src" -path '*/include/ProgressWheel' -type d | head -n 1)
[[ -n $old_include ]] || { echo "the release has no include/ProgressWheel folder"; exit 1; }
cp "$old_include"/*.h "$dump/old-headers/"
cp "$(find "$release/build" -name progresswheel_export.h | head -n 1)" "$dump/old-headers/"
cp "$(find "$release/build" -name progresswheel_version.h | head -n 1)" "$dump/old-headers/"
for dir in "${headers[@]}"; do cp "$dir"/*.h "$dump/new-headers/"; done

abi-dumper "$old_lib" -o "$dump/old.dump" -lver "${tag#v}" -public-headers "$dump/old-headers" >"$dump/old.log" 2>&1 &
old_pid=$!
abi-dumper "$lib" -o "$dump/new.dump" -lver "$new_version" -public-headers "$dump/new-headers" >"$dump/new.log" 2>&1 ||
  { cat "$dump/new.log"; exit 1; }
wait "$old_pid" || { cat "$dump/old.log"; exit 1; }

status=0
abi-compliance-checker -l ProgressWheel -old "$dump/old.dump" -new "$dump/new.dump" \
  -report-path "$work/abi_report.html" >"$dump/compare.log" 2>&1 || status=$?
grep -E 'compatibility|problems' "$dump/compare.log" || cat "$dump/compare.log"
if ((status != 0)); then
  echo "ABI or API broken against $tag: see $work/abi_report.html"
  exit 1
fi

# Compatible; but a symbol the release did not define is API that the release's
# version does not name.
added=$(comm -13 <(nm -D --defined-only "$old_lib" | awk '$2 != "A" {sub(/@.*/, "", $NF); print $NF}' | sort -u) \
  <(nm -D --defined-only "$lib" | awk '$2 != "A" {sub(/@.*/, "", $NF); print $NF}' | sort -u))
if [[ -n $added ]] && ((new_minor <= old_minor)); then
  echo "the API grew since $tag, but the version is still $new_version: raise the minor version (and add its node to the map):"
  printf '%s\n' "$added" | c++filt | sed 's/^/  /'
  exit 1
fi
echo "compatible with $tag ($(printf '%s' "$added" | grep -c . || true) symbols added)"

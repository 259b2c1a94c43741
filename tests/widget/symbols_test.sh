#!/usr/bin/env bash
# The dynamic symbols of the library against its version script.
#  - Every symbol it defines is the public classes' (ProgressWheel,
#    ProgressWheelPainter, ProgressWheelDelegate): their members (staticMetaObject
#    among them), the thunks to them, their typeinfo and vtables. Anything else
#    (the wheel's internal code, the drawing layer, C++ library templates) would be
#    part of the library's ABI.
#  - Every symbol carries the version node the map lists it in, as the default
#    version, and every name the map lists is defined: a member that moved to
#    another node, or one that was lost, changes what programs linked against a
#    release need.
#  - The nodes follow the version policy: each is PROGRESSWHEEL_<major>.<minor>
#    with the soname's major version, each inherits the one before, and none is
#    newer than the library's own version (API added in a node the version does not
#    name means the minor version was not raised).
# Prints every symbol that does not belong.
# Usage: symbols_test.sh LIBRARY MAP  (LIBRARY the real file, libProgressWheel.so.X.Y.Z)
set -euo pipefail
lib=$1
map=$2
[[ -f $lib ]] || { echo "no such library: $lib"; exit 1; }
[[ -f $map ]] || { echo "no such version script: $map"; exit 1; }
failed=0
fail() { echo "$*"; failed=1; }

# nm prints "address type name@@VERSION" (@@: the default version, @: a hidden
# one). The nodes' own absolute symbols are definitions of the versions, not API.
mapfile -t rows < <(nm -D --defined-only --with-symbol-versions "$lib" | awk '$2 != "A" {print $NF}')
declare -a mangled versions
for row in "${rows[@]}"; do
  if [[ $row == *@@* ]]; then
    mangled+=("${row%%@@*}")
    versions+=("${row##*@@}")
  elif [[ $row == *@* ]]; then
    mangled+=("${row%%@*}")
    versions+=("hidden:${row##*@}")
  else
    mangled+=("$row")
    versions+=("")
  fi
done
mapfile -t demangled < <(printf '%s\n' "${mangled[@]}" | c++filt)
count=${#mangled[@]}
((count > 0)) || { echo "$lib defines no dynamic symbol"; exit 1; }

# The map: node headers "NAME {" and quoted demangled names, each in the node it
# follows. Comments are dropped first (a name in a comment is no entry).
declare -A node_of
nodes=()
node=
while IFS= read -r line; do
  if [[ $line =~ ^[[:space:]]*([A-Za-z0-9_.]+)[[:space:]]*\{ ]]; then
    node=${BASH_REMATCH[1]}
    nodes+=("$node")
  elif [[ $line =~ ^[[:space:]]*\"(.*)\"\;[[:space:]]*$ ]]; then
    name=${BASH_REMATCH[1]}
    [[ -n $node ]] || { fail "map: $name outside a version node"; continue; }
    [[ -z ${node_of[$name]:-} ]] || fail "map: $name listed in ${node_of[$name]} and in $node"
    node_of[$name]=$node
  fi
done < <(sed -e ':a' -e 's#/\*[^*]*\*\+\([^/*][^*]*\*\+\)*/##g' -e '/\/\*/{N;ba' -e '}' "$map")
((${#nodes[@]} > 0)) || { echo "map: no version node in $map"; exit 1; }

widget='^((non-)?virtual thunk to )?ProgressWheel(Painter|Delegate)?::'
typeinfo='^(typeinfo|typeinfo name|vtable|VTT|construction vtable for .*-in) (for )?ProgressWheel(Painter|Delegate)?$'
declare -A defined
for ((i = 0; i < count; i++)); do
  name=${demangled[i]}
  version=${versions[i]}
  defined[$name]=1
  if ! [[ $name =~ $widget || $name =~ $typeinfo ]]; then
    fail "not the public classes': $name"
  elif [[ -z $version ]]; then
    fail "unversioned: $name"
  elif [[ $version == hidden:* ]]; then
    fail "only a non-default version (${version#hidden:}): $name"
  elif [[ -z ${node_of[$name]:-} ]]; then
    fail "in $version but in no node of the map: $name"
  elif [[ $version != "${node_of[$name]}" ]]; then
    fail "in $version, the map lists it in ${node_of[$name]}: $name"
  fi
done
for name in "${!node_of[@]}"; do
  [[ -n ${defined[$name]:-} ]] || fail "listed in ${node_of[$name]} but not defined: $name"
done

# The version policy, read from the library itself: its file name carries the
# version, its soname the major version.
[[ $(basename "$(readlink -f "$lib")") =~ \.so\.([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] ||
  { echo "$lib: no version in the file name"; exit 1; }
major=${BASH_REMATCH[1]}
minor=${BASH_REMATCH[2]}
soname=$(readelf -d -W "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ $soname == *.so."$major" ]] || fail "soname $soname does not end in the major version $major"
# readelf -V: "Name: NODE" lines of the definitions, then "Parent 1: NODE" lines
# of the node just above.
verdefs=$(readelf -V -W "$lib" | sed -n '/Version definition section/,/Version needs section/p')
previous=
previous_minor=-1
for node in "${nodes[@]}"; do
  if ! [[ $node =~ ^PROGRESSWHEEL_([0-9]+)\.([0-9]+)$ ]]; then
    fail "node $node is not PROGRESSWHEEL_<major>.<minor>"
    continue
  fi
  ((BASH_REMATCH[1] == major)) || fail "node $node does not have the soname's major version $major"
  ((BASH_REMATCH[2] > previous_minor)) || fail "node $node does not follow ${previous:-nothing} in version order"
  ((BASH_REMATCH[2] <= minor)) || fail "node $node is newer than the library's version $major.$minor: raise the minor version"
  previous_minor=${BASH_REMATCH[2]}
  entry=$(printf '%s\n' "$verdefs" | grep -A1 -E "Name: $node\$" || true)
  [[ -n $entry ]] || fail "node $node is not a version the library defines"
  if [[ -n $previous ]] && ! grep -qE "Parent 1: $previous\$" <<<"$entry"; then
    fail "node $node does not inherit $previous"
  fi
  previous=$node
done

# A library that exports nothing would pass the checks above: the classes
# themselves must be reachable.
for needed in 'ProgressWheel::staticMetaObject' 'vtable for ProgressWheel' 'typeinfo for ProgressWheel' \
  'ProgressWheel::ProgressWheel(QWidget*)' 'ProgressWheel::setValue(int)' \
  'ProgressWheelPainter::paint(QPainter*, QRectF const&) const' 'ProgressWheelDelegate::staticMetaObject'; do
  [[ -n ${defined[$needed]:-} ]] || fail "not exported: $needed"
done

echo "$lib: $count dynamic symbols defined, in ${#nodes[@]} version nodes (${nodes[*]})"
((failed == 0))
echo "all of them the public classes', each in its node of the map"

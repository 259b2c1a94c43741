#!/usr/bin/env bash
# The QML type's page of the reference manual against the type as QML tools see it
# (the module's qmltypes, generated from the item's declaration): every property,
# signal, enumeration and enumeration value of the type has its entry on the page,
# written as QML writes it, so a property added without its documentation fails
# here. The page refers to nothing that is not installed.
# Usage: qml_docs_test.sh QMLTYPES PAGE
set -euo pipefail
qmltypes=$1
page=$2
[ -s "$qmltypes" ] || { echo "FAIL: no type information at $qmltypes"; exit 1; }

# "kind name" lines: Property, Signal and Enum blocks give their names, an Enum's
# values line gives "Value name" for each value.
entries=$(awk '
  /^ *(Property|Signal|Enum|Method) *\{/ { kind = $1 }
  /^ *(Property|Signal|Enum|Method) *\{ *name: *"/ { match($0, /name: *"[^"]*"/); n = substr($0, RSTART, RLENGTH); sub(/name: *"/, "", n); sub(/"$/, "", n); print kind, n; kind = ""; next }
  kind != "" && /^ *name: *"/ { n = $0; sub(/^ *name: *"/, "", n); sub(/".*/, "", n); print kind, n; if (kind != "Enum") kind = "" }
  kind == "Enum" && /^ *values: *\[/ { v = $0; sub(/^ *values: *\[/, "", v); sub(/\].*/, "", v); gsub(/[" ]/, "", v); m = split(v, vs, ","); for (i = 1; i <= m; i++) print "Value", vs[i]; kind = "" }
' "$qmltypes")

count=0
missing=()
while read -r kind name; do
  case $kind in
    Property) wanted="| \`$name\` |" ;;          # a row of the property table
    Signal) wanted="\`$name()\`" ;;
    Enum) wanted="\`ProgressWheel.$name\`" ;;
    Value) wanted="| \`ProgressWheel.$name\` |" ;;  # a row of the enumeration's table
    *) continue ;;                                 # slots the item keeps for itself
  esac
  count=$((count + 1))
  grep -qF -- "$wanted" "$page" || missing+=("$kind $name (looked for: $wanted)")
done <<<"$entries"

# The reading itself: one entry of each kind must be among those read.
for known in "Property value" "Signal valueChanged" "Enum GradientMode" "Value AngleGradient"; do
  grep -qx "$known" <<<"$entries" || { echo "FAIL: \"$known\" not read from $qmltypes:"; echo "$entries"; exit 1; }
done
if [ ${#missing[@]} -gt 0 ]; then
  printf 'FAIL: not on the page: %s\n' "${missing[@]}"
  exit 1
fi
if grep -n 'ProgressWheelItem' "$page"; then
  echo "FAIL: the page names the item's C++ class or header, which are not installed"
  exit 1
fi
echo "ok: the page documents all $count properties, signals, enumerations and values"

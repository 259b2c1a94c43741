#!/usr/bin/env bash
# The reference manual's Doxygen settings (the configured Doxyfile of the docs
# target) over a sample class written the library's way: documented in full, it
# builds the HTML reference (and the Qt help file where the Doxyfile asks for
# one); with one member's comment taken out, Doxygen fails and names that member.
# Usage: docs_test.sh DOXYFILE
set -euo pipefail
doxyfile=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v doxygen >/dev/null || { echo "doxygen is missing (Debian: doxygen)"; exit 1; }

# Later settings override earlier ones, so the sample replaces the inputs.
run() {
  { cat "$doxyfile"
    echo "INPUT = \"$1/sample_wheel.h\" \"$1/sample_wheel.cpp\""
    echo "STRIP_FROM_PATH = \"$1\""
    echo "OUTPUT_DIRECTORY = \"$work/out\""
  } | doxygen - >"$work/log" 2>&1
}

cp "$here/docs_fixture/sample_wheel.h" "$here/docs_fixture/sample_wheel.cpp" "$work/"
run "$work" || { cat "$work/log"; echo "the documented sample failed"; exit 1; }
[[ -f $work/out/html/classSampleWheel.html ]] || { echo "no class page"; exit 1; }
grep -q 'the value, 0 or more' "$work/out/html/classSampleWheel.html" || { echo "the \\property block is not on the class page"; exit 1; }
if grep -qx 'GENERATE_QHP *= *YES' "$doxyfile"; then
  [[ -s $work/out/ProgressWheel.qch ]] || { cat "$work/log"; echo "no Qt help file"; exit 1; }
fi

sed -i '/Sets the mode to/d' "$work/sample_wheel.h"
rm -rf "$work/out"
if run "$work"; then
  echo "Doxygen accepted an undocumented member"
  exit 1
fi
grep -q 'setMode(Mode mode).*is not documented' "$work/log" || { cat "$work/log"; echo "the failure does not name setMode"; exit 1; }
echo "documented sample built, undocumented member rejected"

#!/usr/bin/env bash
# A program built against the library, run with the library of the map's first
# node alone (as a release of that node exported): the loader refuses it before
# main, naming the node it needs, instead of letting it start and die at its
# first call of a function that library lacks. With the current library it runs.
# Usage: older_library_test.sh PROGRAM LIBRARY_DIR OLDER_LIBRARY_DIR
set -euo pipefail
program=$1
current=$2
older=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program needs a node the older library does not define: the newest one it
# uses (its painter and delegate calls), read from its version needs.
needed=$(readelf -V -W "$program" | awk '/File: /{lib=$0} /Name: PROGRESSWHEEL_/{if (lib ~ /libProgressWheel\.so\./) print $3}' | sort -V)
defined=$(readelf -V -W "$older/libProgressWheel.so.2" | sed -n '/Version definition/,/Version needs/p' |
  grep -o 'Name: PROGRESSWHEEL_[0-9.]*' | sed 's/Name: //')
missing=$(comm -23 <(printf '%s\n' "$needed" | sort) <(printf '%s\n' "$defined" | sort) | sort -V | tail -n 1)
[[ -n $missing ]] || { echo "the program needs '$needed', all defined by the older library ('$defined'): nothing to refuse"; exit 1; }

status=0
LD_LIBRARY_PATH=$older "$program" >"$work/out" 2>"$work/err" || status=$?
if [[ -s $work/out ]]; then
  echo "the program started with the older library (exit code $status), its output:"
  cat "$work/out" "$work/err"
  exit 1
fi
if ((status == 0)) || ! grep -qF "libProgressWheel.so.2: version \`$missing' not found (required by" "$work/err"; then
  echo "the loader did not refuse the program for $missing (exit code $status):"
  cat "$work/err"
  exit 1
fi
echo "refused at load: $(grep -F "$missing" "$work/err")"

LD_LIBRARY_PATH=$current "$program" >"$work/out" 2>"$work/err" ||
  { echo "the program failed with the current library:"; cat "$work/out" "$work/err"; exit 1; }
echo "runs with the current library"

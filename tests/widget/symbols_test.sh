#!/usr/bin/env bash
# The dynamic symbols a shared library defines must all be the public classes'
# (ProgressWheel, ProgressWheelPainter, ProgressWheelDelegate): their members (ProgressWheel::..., staticMetaObject among them) and the thunks to
# them, its typeinfo and vtable, and the few the linker always adds. Anything else
# (the wheel's internal code, the drawing layer, C++ library templates) would be
# part of the library's ABI. Prints every symbol that does not belong.
# Usage: symbols_test.sh LIBRARY
set -euo pipefail
lib=$1
[[ -f $lib ]] || { echo "no such library: $lib"; exit 1; }

# nm -D --defined-only prints "address type name"; weak undefined and absolute
# symbols have no address column in some binutils, so the name is everything after
# the type letter.
symbols=$(nm -D --defined-only "$lib" | c++filt | sed -E 's/^[0-9a-fA-F]* *[A-Za-z] //')
count=$(printf '%s\n' "$symbols" | grep -c . || true)

widget='^((non-)?virtual thunk to )?ProgressWheel(Painter|Delegate)?::'
typeinfo='^(typeinfo|typeinfo name|vtable|VTT|construction vtable for .*-in) (for )?ProgressWheel(Delegate)?$'
toolchain='^(_init|_fini|__bss_start|_edata|_end)$'
foreign=$(printf '%s\n' "$symbols" | grep -Ev -e "$widget" -e "$typeinfo" -e "$toolchain" || true)

# A library that exports nothing would pass the check above: the class itself
# must be reachable.
missing=0
for needed in 'ProgressWheel::staticMetaObject' 'vtable for ProgressWheel' 'typeinfo for ProgressWheel' \
  'ProgressWheel::ProgressWheel(QWidget*)' 'ProgressWheel::setValue(int)' \
  'ProgressWheelPainter::paint(QPainter*, QRectF const&) const' 'ProgressWheelDelegate::staticMetaObject'; do
  printf '%s\n' "$symbols" | grep -qxF "$needed" || { echo "not exported: $needed"; missing=1; }
done

echo "$lib: $count dynamic symbols defined"
if [[ -n $foreign ]]; then
  echo "not the public classes' ($(printf '%s\n' "$foreign" | wc -l)):"
  printf '%s\n' "$foreign" | sed 's/^/  /'
  exit 1
fi
((missing == 0))
echo "all of them the public classes'"

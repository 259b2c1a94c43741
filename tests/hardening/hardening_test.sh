#!/usr/bin/env bash
# The hardening of every installed binary: everything is installed into a
# temporary prefix, and each ELF file there (the program, the library, the QML
# plugin, the Python module, the Designer plugin, and whatever joins them) must
# have, as readelf reads it:
#   full RELRO        a GNU_RELRO segment, and BIND_NOW (FLAGS or FLAGS_1 NOW), so
#                     the whole GOT is read-only once loaded;
#   CET marks         .note.gnu.property with "x86 feature: IBT, SHSTK" (x86-64);
#   stack protector   a reference to __stack_chk_fail.
# _FORTIFY_SOURCE=2 shows in a binary only where a guarded libc call has a size
# the compiler can see: the program's fprintf to stderr becomes __fprintf_chk, so
# the program must reference a __*_chk function. The library and the plugins call
# only memcpy, memmove, memset, strlen and the like on buffers whose size is known
# at run time alone, which the level-2 wrappers pass through unchecked (Debian's
# own libQt6Widgets shows the same: __stack_chk_fail and no __*_chk). For those,
# and for the program too, every compile command of their targets must carry
# -D_FORTIFY_SOURCE=2 and an optimisation level (ninja -t commands), which is
# where the flag takes effect or is lost.
# Usage: hardening_test.sh BUILD_DIR FORTIFY(ON|OFF) TARGET...
#   FORTIFY OFF in sanitizer builds, which leave _FORTIFY_SOURCE out.
set -euo pipefail
build=$1
fortify=$2
shift 2
targets=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; this_failed=1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
mapfile -t binaries < <(find "$work/prefix" -type f -exec sh -c 'head -c 4 "$1" | grep -q "^.ELF"' _ {} \; -print | sort)
((${#binaries[@]} > 0)) || { echo "no ELF file installed"; exit 1; }

for bin in "${binaries[@]}"; do
  name=${bin#"$work/prefix/"}
  this_failed=0
  readelf -l -W "$bin" | grep -q GNU_RELRO || fail "$name: no GNU_RELRO segment"
  readelf -d -W "$bin" | grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "$name: no BIND_NOW"
  if readelf -h "$bin" | grep -q 'Machine:.*X86-64'; then
    readelf -n "$bin" | grep -q 'x86 feature: IBT, SHSTK' || fail "$name: no CET marks (IBT, SHSTK)"
  fi
  undefined=$(readelf --dyn-syms -W "$bin" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}')
  grep -qx '__stack_chk_fail' <<<"$undefined" || fail "$name: no stack protector (__stack_chk_fail)"
  chk=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$undefined" | grep -vx '__stack_chk_fail' | paste -sd' ' || true)
  if [[ $fortify == ON && $name == bin/* && -z $chk ]]; then
    fail "$name: no fortified libc call (__*_chk)"
  fi
  ((this_failed)) || echo "$name: RELRO, BIND_NOW, CET, __stack_chk_fail${chk:+, $chk}"
done

if [[ $fortify == ON ]]; then
  if [[ -f $build/build.ninja ]]; then
    for target in "${targets[@]}"; do
      this_failed=0
      compiles=$(ninja -C "$build" -t commands "$target" | grep -E '(^| )-c ' || true)
      count=$(grep -c . <<<"$compiles" || true)
      ((count > 0)) || { fail "$target: no compile command"; continue; }
      missing=$(grep -v -e '-D_FORTIFY_SOURCE=2' <<<"$compiles" || true)
      [[ -z $missing ]] || fail "$target: compiled without -D_FORTIFY_SOURCE=2: $(head -n 1 <<<"$missing" | grep -oE '[^ ]+\.(cpp|cc|cxx|c)( |$)' | head -n 1)"
      unoptimised=$(grep -vE ' -O([1-3]|s|fast|z)( |$)' <<<"$compiles" || true)
      [[ -z $unoptimised ]] || fail "$target: compiled without optimisation, where _FORTIFY_SOURCE does nothing"
      ((this_failed)) || echo "$target: $count compile commands, each with -D_FORTIFY_SOURCE=2 and optimisation"
    done
  else
    echo "not a Ninja build: the compile commands' -D_FORTIFY_SOURCE=2 is not read"
  fi
fi
((failed == 0))

#!/usr/bin/env bash
# Installs the build into a temporary prefix and imports progresswheel from
# there with PYTHONPATH: the module must come from the prefix and load the
# prefix's ProgressWheel library, not the build's.
set -euo pipefail
build=$1
python=$2
python_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
for f in progresswheel.abi3.so progresswheel.pyi; do
  [[ -e $prefix/$python_dir/$f ]] || { echo "not installed: $python_dir/$f"; exit 1; }
done
cd "$work"
QT_QPA_PLATFORM=offscreen PYTHONPATH="$prefix/$python_dir" "$python" - "$prefix" <<'PY'
import sys
from PyQt6.QtWidgets import QApplication
import progresswheel
from progresswheel import ProgressWheel

prefix = sys.argv[1]
assert progresswheel.__file__.startswith(prefix), progresswheel.__file__
libraries = {line.split()[-1] for line in open('/proc/self/maps') if 'libProgressWheel' in line}
assert libraries and all(path.startswith(prefix) for path in libraries), libraries
app = QApplication([])
wheel = ProgressWheel()
wheel.setValue(25)
assert wheel.text() == '25%', wheel.text()
PY

#!/usr/bin/env python3
"""setValue(v + 1) from Python on a ProgressWheel that is never shown, against a
hidden QProgressBar fed the same values, as a PyQt6 program drives either.

The two take turns: each round times one loop of STEPS calls on each, with
time.perf_counter, the order swapped every round, and ends each loop by
delivering the events it posted, so work put off to an event is counted too.
Prints the median time per call of each and the ratio wheel / QProgressBar (of
the medians, and the median of the rounds' ratios).

Usage: python3 bench/python_setvalue.py [MODULE_DIR] [ROUNDS] [STEPS]
MODULE_DIR is the folder of the built module (default build/python/module);
run it with Debian's python3, the one PyQt6 is installed for, pinned to one
core for steady figures: taskset -c 3 python3 bench/python_setvalue.py ...
"""

import os
import statistics
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
module_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build', 'python', 'module')
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 31
steps = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
if rounds < 1 or steps < 1:
    sys.exit('ROUNDS and STEPS must be positive')
sys.path.insert(0, os.path.abspath(module_dir))
os.environ.setdefault('QT_QPA_PLATFORM', 'offscreen')

from PyQt6.QtCore import QCoreApplication  # noqa: E402
from PyQt6.QtWidgets import QApplication, QProgressBar  # noqa: E402

try:
    from progresswheel import ProgressWheel  # noqa: E402
except ImportError as error:
    sys.exit(f'cannot import progresswheel from {module_dir}: {error} (build the target pw_python first)')

app = QApplication(sys.argv[:1])
# The values stepped 0..100 and wrapping to 0, as the C++ benchmark steps them;
# one list for both, so the loop itself costs each the same.
values = [(k + 1) % 101 for k in range(steps)]


def make(widget_class):
    widget = widget_class()
    widget.setRange(0, 100)
    widget.setValue(0)
    return widget


def turn(widget):
    set_value = widget.setValue
    send_posted = QCoreApplication.sendPostedEvents
    start = time.perf_counter()
    for v in values:
        set_value(v)
    send_posted()
    return time.perf_counter() - start


wheel, bar = make(ProgressWheel), make(QProgressBar)
assert not wheel.isVisible() and not bar.isVisible()
# One untimed round: the first calls load and resolve what the rest reuse.
turn(wheel)
turn(bar)
if wheel.value() != values[-1] or bar.value() != values[-1]:
    sys.exit('a widget did not take the values')

wheel_times, bar_times = [], []
for r in range(rounds):
    if r % 2 == 0:
        wheel_times.append(turn(wheel))
        bar_times.append(turn(bar))
    else:
        bar_times.append(turn(bar))
        wheel_times.append(turn(wheel))

w, b = statistics.median(wheel_times), statistics.median(bar_times)
per_round = statistics.median(x / y for x, y in zip(wheel_times, bar_times))
print(f'setValue(v + 1) from Python on a hidden widget, {rounds} rounds of {steps} calls each')
print(f'  ProgressWheel   {w / steps * 1e9:9.1f} ns per call (median)')
print(f'  QProgressBar    {b / steps * 1e9:9.1f} ns per call (median)')
print(f'  ratio           {w / b:9.3f} (of the medians), {per_round:.3f} (median of the rounds)')

"""What the Python tests share: one QApplication for the process and a wait
that runs the event loop until a condition holds."""

import time

from PyQt6.QtWidgets import QApplication

app = QApplication.instance() or QApplication(['python-tests'])


def wait_until(condition, timeout_s=10.0):
    """Runs the event loop until condition() is true; returns its last value."""
    deadline = time.monotonic() + timeout_s
    while not condition() and time.monotonic() < deadline:
        app.processEvents()
        time.sleep(0.001)
    return condition()

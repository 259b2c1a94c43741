"""A worker QThread written in Python feeds the wheel through queued signals: the
values arrive in order, on the wheel's thread, and a wheel deleted while the
worker still sends is simply no longer fed."""

import unittest

from PyQt6 import sip
from PyQt6.QtCore import QThread, Qt, pyqtSignal

from wheel_app import app, wait_until
from progresswheel import ProgressWheel


class Worker(QThread):
    ranged = pyqtSignal(int, int)
    progressed = pyqtSignal(int)

    def __init__(self, steps, pause_ms=0):
        super().__init__()
        self.steps = steps
        self.pause_ms = pause_ms

    def run(self):
        self.ranged.emit(0, self.steps)
        for step in range(1, self.steps + 1):
            self.progressed.emit(step)
            if self.pause_ms:
                self.msleep(self.pause_ms)


class QueuedFeed(unittest.TestCase):
    def test_values_arrive_in_order_on_the_wheel_thread(self):
        for connection in (Qt.ConnectionType.AutoConnection, Qt.ConnectionType.QueuedConnection):
            with self.subTest(connection=connection):
                wheel = ProgressWheel()
                worker = Worker(500)
                worker.ranged.connect(wheel.setRange, connection)
                worker.progressed.connect(wheel.setValue, connection)
                seen = []
                wheel.valueChanged.connect(
                    lambda v: seen.append((v, QThread.currentThread() is app.thread())))
                worker.start()
                self.assertTrue(worker.wait(10000))
                self.assertTrue(wait_until(lambda: len(seen) == 500))
                self.assertEqual(seen, [(v, True) for v in range(1, 501)])
                self.assertEqual((wheel.maximum(), wheel.value(), wheel.text()), (500, 500, '100%'))

    def test_wheel_deleted_while_the_worker_still_sends(self):
        wheel = ProgressWheel()
        worker = Worker(200, pause_ms=1)
        worker.ranged.connect(wheel.setRange)
        worker.progressed.connect(wheel.setValue)
        worker.start()
        self.assertTrue(wait_until(lambda: wheel.value() > 0))
        # The values already queued for it are dropped with it.
        sip.delete(wheel)
        self.assertTrue(worker.wait(10000))
        app.processEvents()
        self.assertTrue(sip.isdeleted(wheel))
        with self.assertRaises(RuntimeError):
            wheel.value()


if __name__ == '__main__':
    unittest.main()

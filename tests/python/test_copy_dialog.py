"""examples/python/copy_dialog.py driven as a user would: the wheel is busy
while the files are counted, then counts them, and the copy is complete."""

import filecmp
import os
import tempfile
import time
import unittest

from PyQt6.QtCore import Qt

from wheel_app import app, wait_until
from copy_dialog import CopyDialog


def make_tree(root, count):
    for i in range(count):
        folder = os.path.join(root, f'd{i % 3}')
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f'f{i}.bin'), 'wb') as f:
            f.write(bytes([i % 256]) * (i * 97))


class CopyDialogRun(unittest.TestCase):
    def test_copies_every_file_and_counts_them(self):
        with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as target:
            make_tree(source, 25)
            dialog = CopyDialog(source, target)
            busy, values = [], []
            dialog.wheel.busyChanged.connect(busy.append)
            dialog.wheel.valueChanged.connect(values.append)
            self.assertTrue(dialog.wheel.isBusy())
            dialog.show()
            dialog.start()
            self.assertTrue(wait_until(lambda: dialog.label.text() == 'Done'))
            self.assertEqual(busy, [False])
            self.assertEqual(values, list(range(1, 26)))
            self.assertEqual(dialog.wheel.text(), '25 of 25')
            compare = filecmp.dircmp(source, target)
            self.assertEqual(compare.left_only + compare.right_only, [])
            for sub in compare.subdirs.values():
                self.assertEqual(sub.left_only + sub.diff_files, [])

    def test_cancel_stops_the_worker(self):
        with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as target:
            make_tree(source, 300)
            dialog = CopyDialog(source, target)

            # The worker is held after its first file until the cancel has been
            # asked for, so the cancel comes mid-copy however fast the worker runs
            # or however slowly this thread comes round to it.
            def hold_until_cancelled(done, _name):
                deadline = time.monotonic() + 10
                while (done == 1 and not dialog.copier.isInterruptionRequested()
                       and time.monotonic() < deadline):
                    time.sleep(0.001)

            dialog.copier.copied.connect(hold_until_cancelled, Qt.ConnectionType.DirectConnection)
            dialog.show()
            dialog.start()
            self.assertTrue(wait_until(lambda: dialog.wheel.value() > 0))
            dialog.reject()
            self.assertTrue(dialog.copier.isFinished())
            copied = sum(len(names) for _, _, names in os.walk(target))
            self.assertEqual(copied, 1)


if __name__ == '__main__':
    unittest.main()

#!/usr/bin/env python3
"""Copies a folder's files into another folder on a worker thread, with a
progress wheel: busy while the files are counted, then one step per file.

    python3 copy_dialog.py SOURCE DESTINATION
"""

import os
import shutil
import sys

from PyQt6.QtCore import QThread, Qt, pyqtSignal
from PyQt6.QtWidgets import QApplication, QDialog, QDialogButtonBox, QLabel, QVBoxLayout

from progresswheel import ProgressWheel


class Copier(QThread):
    """Walks the source, then copies each file; reports through signals only,
    so the widgets are touched on their own thread alone."""

    counted = pyqtSignal(int, int)
    copied = pyqtSignal(int, str)
    failed = pyqtSignal(str)

    def __init__(self, source, destination):
        super().__init__()
        self.source = source
        self.destination = destination

    def run(self):
        files = [os.path.relpath(os.path.join(root, name), self.source)
                 for root, _, names in os.walk(self.source) for name in sorted(names)]
        self.counted.emit(0, len(files))
        for done, relative in enumerate(files, 1):
            if self.isInterruptionRequested():
                return
            target = os.path.join(self.destination, relative)
            try:
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copy2(os.path.join(self.source, relative), target)
            except OSError as error:
                self.failed.emit(str(error))
                return
            self.copied.emit(done, relative)


class CopyDialog(QDialog):
    def __init__(self, source, destination, parent=None):
        super().__init__(parent)
        self.setWindowTitle('Copying')
        self.wheel = ProgressWheel()
        self.wheel.setMinimumSize(160, 160)
        self.wheel.setGradientMode(ProgressWheel.GradientMode.AngleGradient)
        self.wheel.setFormat('%v of %m')
        self.label = QLabel(f'Counting the files of {source}')
        self.buttons = QDialogButtonBox(QDialogButtonBox.StandardButton.Cancel)
        self.buttons.rejected.connect(self.reject)
        layout = QVBoxLayout(self)
        layout.addWidget(self.wheel, 1, Qt.AlignmentFlag.AlignHCenter)
        layout.addWidget(self.label)
        layout.addWidget(self.buttons)

        self.copier = Copier(source, destination)
        # Busy (0..0) until the worker knows how many files there are.
        self.wheel.setRange(0, 0)
        self.copier.counted.connect(self.wheel.setRange)
        self.copier.copied.connect(lambda done, name: self.wheel.setValue(done))
        self.copier.copied.connect(lambda done, name: self.label.setText(name))
        self.copier.failed.connect(self.label.setText)
        self.copier.finished.connect(self.finish)

    def start(self):
        self.copier.start()

    def finish(self):
        if self.wheel.value() == self.wheel.maximum():
            self.label.setText('Done')
            self.buttons.setStandardButtons(QDialogButtonBox.StandardButton.Close)
            self.buttons.rejected.connect(self.accept)

    def reject(self):
        self.copier.requestInterruption()
        self.copier.wait()
        super().reject()


def main(argv):
    app = QApplication(argv)
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    dialog = CopyDialog(argv[1], argv[2])
    dialog.show()
    dialog.start()
    dialog.exec()
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

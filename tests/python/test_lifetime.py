"""Who owns the widget: a Qt parent keeps a wheel (and its Python subclass
object) alive after Python lets go, a deleted parent takes the wheel with it and
leaves Python a dead wrapper instead of a dangling pointer, an unowned wheel
goes when Python lets go, and the interpreter ends cleanly in each state."""

import gc
import os
import subprocess
import sys
import textwrap
import unittest

from PyQt6 import sip
from PyQt6.QtCore import QEvent
from PyQt6.QtWidgets import QVBoxLayout, QWidget

from wheel_app import app
from progresswheel import ProgressWheel


class Named(ProgressWheel):
    def text(self):
        return 'named'


class Ownership(unittest.TestCase):
    def test_parent_keeps_the_wheel_after_python_lets_go(self):
        parent = QWidget()
        wheel = Named(parent)
        wheel.setValue(33)
        del wheel
        gc.collect()
        found = parent.findChild(ProgressWheel)
        self.assertIsInstance(found, Named)
        self.assertEqual((found.value(), found.property('text')), (33, 'named'))

    def test_layout_takes_over_an_unparented_wheel(self):
        parent = QWidget()
        wheel = ProgressWheel()
        QVBoxLayout(parent).addWidget(wheel)
        destroyed = []
        wheel.destroyed.connect(lambda: destroyed.append(True))
        del wheel
        gc.collect()
        self.assertEqual(destroyed, [])
        self.assertIsNotNone(parent.findChild(ProgressWheel))

    def test_deleted_parent_takes_the_wheel_with_it(self):
        for how in ('sip.delete', 'deleteLater', 'python owner'):
            with self.subTest(how=how):
                parent = QWidget()
                wheel = ProgressWheel(parent)
                wheel.setRange(0, 0)
                parent.show()
                if how == 'sip.delete':
                    sip.delete(parent)
                elif how == 'deleteLater':
                    parent.deleteLater()
                    app.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)
                else:
                    del parent
                    gc.collect()
                self.assertTrue(sip.isdeleted(wheel))
                with self.assertRaises(RuntimeError):
                    wheel.setValue(1)

    def test_unowned_wheel_goes_with_its_python_object(self):
        wheel = ProgressWheel()
        wheel.setRange(0, 0)
        wheel.show()
        destroyed = []
        wheel.destroyed.connect(lambda: destroyed.append(True))
        del wheel
        gc.collect()
        self.assertEqual(destroyed, [True])


# Each script ends the interpreter with the wheel in another state of ownership
# and leaves the clean-up to the interpreter's exit.
EXIT_SCRIPTS = {
    'busy top-level wheel, shown': """
        wheel = ProgressWheel()
        wheel.setRange(0, 0)
        wheel.show()
        app.processEvents()
    """,
    'wheel owned by a window, no Python name for it': """
        window = QWidget()
        ProgressWheel(window).setValue(10)
        window.show()
        app.processEvents()
    """,
    'subclass whose slot refers to itself': """
        class Own(ProgressWheel):
            def text(self):
                return 'own'
        wheel = Own()
        wheel.valueChanged.connect(lambda v: wheel.setFormat(str(v)))
        wheel.setValue(5)
        wheel.show()
        app.processEvents()
    """,
    'application deleted before the wheel': """
        wheel = ProgressWheel()
        wheel.setRange(0, 0)
        wheel.show()
        app.processEvents()
        # PyQt deletes the top-level widgets with the application: the wrapper
        # is left dead, not dangling.
        del app
        import gc
        gc.collect()
        assert sip.isdeleted(wheel)
        try:
            wheel.setValue(3)
        except RuntimeError:
            pass
        else:
            raise AssertionError('a deleted wheel took a value')
    """,
    'wheel outliving its deleted parent': """
        window = QWidget()
        wheel = ProgressWheel(window)
        wheel.setParent(None)
        sip.delete(window)
        wheel.setValue(7)
        assert wheel.value() == 7
    """,
}

PRELUDE = """
import sys
from PyQt6 import sip
from PyQt6.QtWidgets import QApplication, QWidget
from progresswheel import ProgressWheel
app = QApplication(sys.argv)
"""


class InterpreterExit(unittest.TestCase):
    def test_exit_is_clean_in_every_ownership_state(self):
        for name, body in EXIT_SCRIPTS.items():
            with self.subTest(name):
                script = PRELUDE + textwrap.dedent(body) + "print('end of script')\n"
                run = subprocess.run([sys.executable, '-c', script], env=os.environ,
                                     capture_output=True, text=True, timeout=60)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout, 'end of script\n', run.stderr)
                self.assertNotIn('Traceback', run.stderr)


if __name__ == '__main__':
    unittest.main()

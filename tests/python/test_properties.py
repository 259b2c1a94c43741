"""The widget's API as Python sees it: properties through the accessors and
through Qt's property system, their notify signals, the range rules shared with
QProgressBar, and valueChanged reaching Python slots."""

import unittest

from PyQt6.QtCore import QObject, pyqtSlot
from PyQt6.QtGui import QColor, QPalette

from wheel_app import app
from progresswheel import ProgressWheel

Mode = ProgressWheel.GradientMode


class Recorder(QObject):
    """A Python slot, declared as one, for the wheel's int signals."""

    def __init__(self):
        super().__init__()
        self.values = []

    @pyqtSlot(int)
    def record(self, value):
        self.values.append(value)


def palette_colour(wheel, role):
    return wheel.palette().color(QPalette.ColorGroup.Active, role)


class FreshWheel(unittest.TestCase):
    def test_starts_as_a_fresh_progress_bar(self):
        wheel = ProgressWheel()
        self.assertEqual((wheel.minimum(), wheel.maximum(), wheel.value()), (0, 100, -1))
        self.assertEqual(wheel.text(), '')
        self.assertFalse(wheel.isBusy())
        self.assertEqual((wheel.startAngle(), wheel.innerSize()), (0, 50))
        self.assertTrue(wheel.isTextVisible())
        self.assertEqual(wheel.gradientMode(), Mode.NoGradient)
        self.assertEqual(wheel.format(), '%p%')

    def test_unset_colours_follow_the_palette(self):
        wheel = ProgressWheel()
        role = QPalette.ColorRole
        self.assertEqual(wheel.doneStartColor(), palette_colour(wheel, role.Highlight))
        self.assertEqual(wheel.doneEndColor(), palette_colour(wheel, role.Highlight))
        self.assertEqual(wheel.remainingColor(), palette_colour(wheel, role.Mid))
        self.assertEqual(wheel.innerColor(), palette_colour(wheel, role.Base))


# name, value written, value read back, notify signal
WRITABLE = [
    ('minimum', 10, 10, 'minimumChanged'),
    ('maximum', 40, 40, 'maximumChanged'),
    ('value', 60, 60, 'valueChanged'),
    ('startAngle', 90, 90, 'startAngleChanged'),
    ('startAngle', 400, 359, 'startAngleChanged'),
    ('startAngle', -20, 0, None),
    ('innerSize', 0, 0, 'innerSizeChanged'),
    ('innerSize', 150, 99, 'innerSizeChanged'),
    ('textVisible', False, False, 'textVisibleChanged'),
    ('gradientMode', Mode.AngleGradient, Mode.AngleGradient, 'gradientModeChanged'),
    ('doneStartColor', QColor(1, 2, 3), QColor(1, 2, 3), 'doneStartColorChanged'),
    ('doneEndColor', QColor(4, 5, 6), QColor(4, 5, 6), 'doneEndColorChanged'),
    ('remainingColor', QColor(7, 8, 9), QColor(7, 8, 9), 'remainingColorChanged'),
    ('innerColor', QColor(10, 11, 12), QColor(10, 11, 12), 'innerColorChanged'),
    ('format', '%v of %m', '%v of %m', 'formatChanged'),
]


class Properties(unittest.TestCase):
    def test_write_read_and_notify_once(self):
        for name, written, read, signal in WRITABLE:
            for through in ('setter', 'setProperty'):
                with self.subTest(name=name, value=written, through=through):
                    wheel = ProgressWheel()
                    seen = []
                    if signal:
                        getattr(wheel, signal).connect(seen.append)
                    for _ in range(2):
                        if through == 'setter':
                            getattr(wheel, 'set' + name[0].upper() + name[1:])(written)
                        else:
                            self.assertTrue(wheel.setProperty(name, written))
                    self.assertEqual(wheel.property(name), read)
                    self.assertEqual(seen, [read] if signal else [])

    def test_read_only_properties_refuse_writes(self):
        wheel = ProgressWheel()
        wheel.setValue(30)
        self.assertFalse(wheel.setProperty('text', 'x'))
        self.assertFalse(wheel.setProperty('busy', True))
        self.assertEqual((wheel.property('text'), wheel.property('busy')), ('30%', False))

    def test_colour_reset_goes_back_to_the_palette(self):
        wheel = ProgressWheel()
        seen = []
        wheel.remainingColorChanged.connect(seen.append)
        mid = palette_colour(wheel, QPalette.ColorRole.Mid)
        wheel.setRemainingColor(QColor('red'))
        wheel.resetRemainingColor()
        self.assertEqual(wheel.remainingColor(), mid)
        self.assertEqual(seen, [QColor('red'), mid])
        wheel.setFormat('%v')
        wheel.resetFormat()
        self.assertEqual(wheel.format(), '%p%')

    def test_gradient_mode_is_a_python_enum(self):
        wheel = ProgressWheel()
        modes = []
        wheel.gradientModeChanged.connect(modes.append)
        wheel.setGradientMode(Mode.PositionGradient)
        self.assertEqual([m.value for m in Mode], [0, 1, 2])
        self.assertIsInstance(modes[0], Mode)
        self.assertIs(wheel.property('gradientMode'), Mode.PositionGradient)
        with self.assertRaises(TypeError):
            wheel.setGradientMode(1)


class RangeRules(unittest.TestCase):
    def test_value_outside_the_range_is_ignored(self):
        wheel = ProgressWheel()
        wheel.setValue(40)
        for outside in (-1, 101, -2**31, 2**31 - 1):
            wheel.setValue(outside)
            self.assertEqual(wheel.value(), 40)

    def test_range_change_that_leaves_the_value_outside_resets_it(self):
        wheel = ProgressWheel()
        wheel.setValue(80)
        seen = []
        wheel.valueChanged.connect(seen.append)
        wheel.setMaximum(50)
        self.assertEqual((wheel.value(), wheel.text()), (-1, ''))
        self.assertEqual(seen, [])

    def test_inverted_range_collapses_to_the_minimum(self):
        wheel = ProgressWheel()
        wheel.setRange(30, 10)
        self.assertEqual((wheel.minimum(), wheel.maximum()), (30, 30))

    def test_range_zero_zero_is_busy(self):
        wheel = ProgressWheel()
        busy = []
        wheel.busyChanged.connect(busy.append)
        wheel.setRange(0, 0)
        self.assertTrue(wheel.isBusy())
        wheel.setValue(5)
        self.assertEqual(wheel.text(), '')
        wheel.setRange(0, 10)
        self.assertEqual(busy, [True, False])

    def test_out_of_int_range_is_a_python_error_not_a_wrap(self):
        wheel = ProgressWheel()
        with self.assertRaises(OverflowError):
            wheel.setValue(2**31)
        self.assertEqual(wheel.value(), -1)


class ValueSignal(unittest.TestCase):
    def test_value_changed_reaches_a_python_slot_once_per_change(self):
        wheel = ProgressWheel()
        recorder = Recorder()
        wheel.valueChanged.connect(recorder.record)
        for value in (30, 30, 200, 70, -5):
            wheel.setValue(value)
        wheel.reset()
        self.assertEqual(recorder.values, [30, 70])

    def test_text_changed_follows_value_and_format(self):
        wheel = ProgressWheel()
        texts = []
        wheel.textChanged.connect(texts.append)
        wheel.setRange(0, 8)
        wheel.setValue(2)
        wheel.setFormat('%v of %m')
        wheel.setTextVisible(False)
        self.assertEqual(texts, ['25%', '2 of 8'])

    def test_slots_take_signals_of_other_widgets(self):
        from PyQt6.QtWidgets import QSlider
        wheel = ProgressWheel()
        slider = QSlider()
        slider.setRange(0, 100)
        slider.valueChanged.connect(wheel.setValue)
        slider.setValue(45)
        self.assertEqual(wheel.value(), 45)


if __name__ == '__main__':
    unittest.main()

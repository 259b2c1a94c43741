"""The widget's API as Python sees it: every property from one table read
against the meta-object, through the accessors and through Qt's property
system, with its notify signal; the range rules shared with QProgressBar, and
valueChanged reaching Python slots."""

import enum
import unittest

from PyQt6.QtCore import QLocale, QObject, Qt, pyqtSlot
from PyQt6.QtGui import QColor, QPalette

from wheel_app import app
from progresswheel import ProgressWheel

Mode = ProgressWheel.GradientMode
Cap = Qt.PenCapStyle


class Recorder(QObject):
    """A Python slot, declared as one, for the wheel's int signals."""

    def __init__(self):
        super().__init__()
        self.values = []

    @pyqtSlot(int)
    def record(self, value):
        self.values.append(value)


def cap(name):
    return name[0].upper() + name[1:]


def fresh():
    wheel = ProgressWheel()
    wheel.setLocale(QLocale.c())
    return wheel


def writable_rows():
    """Every writable property: (initial on a fresh wheel, a valid change,
    [(case, written after the change, read back)], has a RESET). Numbers that
    are no enumerator reach an enum's setter through setProperty alone."""
    palette = ProgressWheel().palette()
    role = QPalette.ColorRole
    highlight, mid, base = (palette.color(r) for r in (role.Highlight, role.Mid, role.Base))
    translucent = QColor(10, 20, 30, 40)

    def colour(initial):
        return (initial, QColor(1, 2, 3),
                [('invalid follows the palette', QColor(), initial), ('alpha kept', translucent, translucent)], True)

    return {
        # A fresh wheel holds minimum - 1; a value outside the range is ignored.
        'value': (-1, 40, [('above', 101, 40), ('below', -1, 40), ('maximum', 100, 100)], False),
        'minimum': (0, 10, [('lowest', -2**31, -2**31)], False),
        'maximum': (100, 40, [('highest', 2**31 - 1, 2**31 - 1)], False),
        'startAngle': (0, 90, [('below', -20, 0), ('full turn', 400, 359), ('highest', 359, 359),
                               ('int max', 2**31 - 1, 359)], False),
        'innerSize': (50, 20, [('none', 0, 0), ('above', 150, 99), ('below', -1, 0)], False),
        'spanAngle': (360, 250, [('zero', 0, 1), ('above', 361, 360), ('int min', -2**31, 1)], False),
        'invertedAppearance': (False, True, [], False),
        'capStyle': (Cap.FlatCap, Cap.RoundCap,
                     [('square is flat', Cap.SquareCap, Cap.FlatCap), ('the style mask is flat', 0x30, Cap.FlatCap)], False),
        'textVisible': (True, False, [], False),
        'gradientMode': (Mode.NoGradient, Mode.AngleGradient,
                         [('above', 7, Mode.AngleGradient), ('below', -2, Mode.NoGradient)], False),
        'doneStartColor': colour(highlight),
        'doneEndColor': colour(highlight),
        'remainingColor': colour(mid),
        'innerColor': colour(base),
        'format': ('%p%', '%v of %m', [('empty', '', '')], True),
        'animationDuration': (0, 250, [('below', -5, 0), ('int min', -2**31, 0)], False),
    }


# Every read-only property: its initial value, then steps in turn on one wheel,
# each a change of what it follows (a step that leaves it as it was is notified
# never) and the value after it.
DERIVED = {
    'text': ('', [
        ('value', lambda w: w.setValue(30), '30%'),
        ('format', lambda w: w.setFormat('%v/%m'), '30/100'),
        ('maximum', lambda w: w.setMaximum(60), '30/60'),
        ('busy', lambda w: w.setRange(0, 0), ''),
        ('range while empty', lambda w: w.setRange(10, 20), ''),
        ('value again', lambda w: w.setValue(15), '15/10'),
        ('text hidden', lambda w: w.setTextVisible(False), '15/10'),
        ('reset', lambda w: w.reset(), ''),
    ]),
    'busy': (False, [
        ('range 0..0', lambda w: w.setRange(0, 0), True),
        ('range 0..10', lambda w: w.setRange(0, 10), False),
        ('maximum 0', lambda w: w.setMaximum(0), True),
        ('minimum below', lambda w: w.setMinimum(-1), False),
    ]),
}


def own_properties():
    mo = ProgressWheel.staticMetaObject
    return [mo.property(i) for i in range(mo.propertyOffset(), mo.propertyCount())]


def getter(wheel, name):
    """The accessor the binding gives a property: its name, or is + its name."""
    for candidate in (name, 'is' + cap(name)):
        if hasattr(wheel, candidate):
            return getattr(wheel, candidate)
    raise AssertionError('no getter for ' + name)


def writes(name, value, enum_type):
    """Ways to write value from Python, by name: the setter, and setProperty. A
    number that is no enumerator has no setter call."""
    ways = {'setProperty': lambda wheel: wheel.setProperty(name, value)}
    if enum_type is None or isinstance(value, enum_type):
        ways['setter'] = lambda wheel: getattr(wheel, 'set' + cap(name))(value)
    return ways


class PropertyTable(unittest.TestCase):
    def test_every_property_has_a_row_accessors_and_a_signal_with_its_value(self):
        rows = set(writable_rows()) | set(DERIVED)
        self.assertEqual(len(rows), len(writable_rows()) + len(DERIVED))
        wheel = ProgressWheel()
        for prop in own_properties():
            name = prop.name()
            with self.subTest(name):
                self.assertIn(name, rows, 'no row')
                rows.discard(name)
                self.assertEqual(prop.isWritable(), name in writable_rows(), 'a row of the other kind')
                self.assertTrue(prop.hasNotifySignal())
                notify = prop.notifySignal()
                self.assertEqual(notify.parameterCount(), 1)
                self.assertTrue(hasattr(wheel, notify.name().data().decode()), 'the binding has no signal')
                getter(wheel, name)
                if prop.isWritable():
                    self.assertTrue(hasattr(wheel, 'set' + cap(name)), 'the binding has no setter')
                self.assertEqual(prop.isResettable(), name in writable_rows() and writable_rows()[name][3])
                if prop.isResettable():
                    self.assertTrue(hasattr(wheel, 'reset' + cap(name)), 'the binding has no reset')
        self.assertEqual(rows, set(), 'rows for no property')

    def test_writable(self):
        mo = ProgressWheel.staticMetaObject
        for name, (initial, changed, clamps, resets) in writable_rows().items():
            prop = mo.property(mo.indexOfProperty(name))
            notify = prop.notifySignal().name().data().decode()
            enum_type = type(changed) if isinstance(changed, enum.Enum) else None
            change = writes(name, changed, enum_type)
            for through, write in change.items():
                with self.subTest(name, through=through):
                    wheel = fresh()
                    self.assertEqual(getter(wheel, name)(), initial, 'default')
                    self.assertEqual(wheel.property(name), initial, 'default')
                    seen = []
                    getattr(wheel, notify).connect(seen.append)
                    write(wheel)
                    write(wheel)
                    self.assertEqual(getter(wheel, name)(), changed)
                    self.assertEqual(wheel.property(name), changed)
                    self.assertEqual(seen, [changed], 'notified once, an equal value not')
                    if resets:
                        reset = {'setter': getattr(wheel, 'reset' + cap(name)),
                                 'setProperty': lambda: prop.reset(wheel)}[through]
                        reset()
                        reset()
                        self.assertEqual(getter(wheel, name)(), initial, 'reset')
                        self.assertEqual(seen, [changed, initial], 'reset notified once')
            for case, written, read in clamps:
                for through, write in writes(name, written, enum_type).items():
                    with self.subTest(name, clamp=case, through=through):
                        wheel = fresh()
                        change['setProperty'](wheel)
                        seen = []
                        getattr(wheel, notify).connect(seen.append)
                        write(wheel)
                        write(wheel)
                        self.assertEqual(getter(wheel, name)(), read)
                        self.assertEqual(seen, [] if read == changed else [read])

    def test_read_only(self):
        mo = ProgressWheel.staticMetaObject
        for name, (initial, steps) in DERIVED.items():
            with self.subTest(name):
                wheel = fresh()
                self.assertEqual(getter(wheel, name)(), initial, 'default')
                self.assertFalse(wheel.setProperty(name, steps[0][2]), 'written')
                seen = []
                getattr(wheel, mo.property(mo.indexOfProperty(name)).notifySignal().name().data().decode()).connect(
                    seen.append)
                for step, act, read in steps:
                    expected = seen + ([] if getter(wheel, name)() == read else [read])
                    act(wheel)
                    act(wheel)
                    self.assertEqual(getter(wheel, name)(), read, step)
                    self.assertEqual(wheel.property(name), read, step)
                    self.assertEqual(seen, expected, step)


class Properties(unittest.TestCase):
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

"""The picture a Python program gets from grab(): the done colour where the
value has reached, the remaining colour elsewhere, the inner colour in the
middle; and a text() overridden in Python is the text that is drawn."""

import unittest

from PyQt6.QtGui import QColor, QImage

from wheel_app import app
from progresswheel import ProgressWheel

DONE = QColor(200, 30, 40)
REMAINING = QColor(20, 60, 220)
INNER = QColor(250, 250, 240)
SIDE = 120


def plain_wheel(cls=ProgressWheel, **settings):
    wheel = cls()
    wheel.resize(SIDE, SIDE)
    wheel.setDoneEndColor(DONE)
    wheel.setRemainingColor(REMAINING)
    wheel.setInnerColor(INNER)
    wheel.setTextVisible(settings.get('text', False))
    wheel.setStartAngle(settings.get('start', 0))
    wheel.setValue(settings.get('value', 50))
    return wheel


def grab(wheel):
    image = wheel.grab().toImage().convertToFormat(QImage.Format.Format_RGB32)
    # The grab is in device pixels; offscreen they are logical pixels.
    assert (image.width(), image.height()) == (SIDE, SIDE)
    return image


class Pixels(unittest.TestCase):
    def test_done_and_remaining_sides(self):
        # Points in the middle of the ring, a quarter of the radius in from the edge.
        east, west, north, south = (SIDE * 7 // 8, SIDE // 2), (SIDE // 8, SIDE // 2), \
            (SIDE // 2, SIDE // 8), (SIDE // 2, SIDE * 7 // 8)
        rows = [
            ('half from 12 o\'clock', 0, 50, {east: DONE, west: REMAINING}),
            ('half from 6 o\'clock', 180, 50, {east: REMAINING, west: DONE}),
            ('half from 3 o\'clock', 90, 50, {south: DONE, north: REMAINING}),
            ('nothing done', 0, 0, {east: REMAINING, west: REMAINING}),
            ('all done', 0, 100, {east: DONE, west: DONE}),
        ]
        for name, start, value, expected in rows:
            with self.subTest(name):
                image = grab(plain_wheel(start=start, value=value))
                for (x, y), colour in expected.items():
                    self.assertEqual(QColor(image.pixel(x, y)), colour, (x, y))
                self.assertEqual(QColor(image.pixel(SIDE // 2, SIDE // 2)), INNER)

    def test_edges_are_smoothed(self):
        image = grab(plain_wheel())
        # From the corner in along the diagonal: the background, then pixels that
        # mix it with the remaining colour, then the ring itself.
        line = [QColor(image.pixel(i, i)) for i in range(SIDE // 4)]
        background = line[0]
        self.assertEqual(line[-1], REMAINING)
        between = [c for c in line if c not in (background, REMAINING)]
        self.assertTrue(between, 'a hard edge')
        for c in between:
            for channel in ('red', 'green', 'blue'):
                low, high = sorted((getattr(background, channel)(), getattr(REMAINING, channel)()))
                self.assertTrue(low <= getattr(c, channel)() <= high, c.name())

    def test_a_python_text_override_is_drawn(self):
        class Said(ProgressWheel):
            def __init__(self, said):
                super().__init__()
                self.said = said

            def text(self):
                return self.said

        hidden = grab(plain_wheel())
        shown = grab(plain_wheel(text=True))
        self.assertNotEqual(shown, hidden)
        self.assertEqual(grab(plain_wheel(lambda: Said(''), text=True)), hidden)
        self.assertNotEqual(grab(plain_wheel(lambda: Said('ABC'), text=True)), shown)
        self.assertEqual(plain_wheel(lambda: Said('ABC'), text=True).property('text'), 'ABC')


if __name__ == '__main__':
    unittest.main()

"""The text in the locale as Python sees it, against PyQt6's QProgressBar set
up the same way: the locale's digits and percent sign while the format is the
default, re-read at each change of locale, the format as set otherwise."""

import unittest

from PyQt6.QtCore import QLocale
from PyQt6.QtWidgets import QProgressBar

from wheel_app import app
from progresswheel import ProgressWheel

LOCALES = ('ar_EG', 'fa_IR', 'fr_FR', 'de_DE', 'tr_TR')


class LocaleText(unittest.TestCase):
    def pair(self, locale, fmt=None):
        wheel, bar = ProgressWheel(), QProgressBar()
        for w in (wheel, bar):
            w.setLocale(locale)
            w.setRange(0, 1000)
            w.setValue(427)
            if fmt is not None:
                w.setFormat(fmt)
        return wheel, bar

    def test_text_and_format_are_the_bars(self):
        for name in LOCALES:
            for fmt in (None, '%p', '%v of %m', 'done'):
                with self.subTest(locale=name, format=fmt):
                    wheel, bar = self.pair(QLocale(name), fmt)
                    self.assertEqual(wheel.format(), bar.format())
                    self.assertEqual(wheel.text(), bar.text())
        wheel, _ = self.pair(QLocale('ar_EG'))
        self.assertEqual(wheel.text(), '\u0664\u0662\u066a\u061c')

    def test_a_new_locale_is_read_again(self):
        wheel, bar = self.pair(QLocale.c())
        formats = []
        wheel.formatChanged.connect(formats.append)
        for name in ('ar_EG', 'fa_IR', 'tr_TR'):
            wheel.setLocale(QLocale(name))
            bar.setLocale(QLocale(name))
            self.assertEqual((wheel.format(), wheel.text()), (bar.format(), bar.text()), name)
        # ar_EG and fa_IR have their own signs; tr_TR's is '%' again.
        self.assertEqual(formats, ['%p\u066a\u061c', '%p\u066a', '%p%'])
        wheel.setFormat('%v')
        wheel.setLocale(QLocale('ar_EG'))
        self.assertEqual(wheel.format(), '%v')
        wheel.resetFormat()
        self.assertEqual(wheel.format(), '%p\u066a\u061c')


if __name__ == '__main__':
    unittest.main()

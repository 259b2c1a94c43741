/*
 * Builds a QFont from a font setting, scaling points to pixels by screen density.
 */
#include "Font.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

int ScreenLogicalDpiY() {
  // A first call without a screen keeps 96 for good.
  static const int dpi = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int value = screen ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    return value > 0 ? value : 96;
  }();
  return dpi;
}

// Adding 36 rounds to nearest: 8 points at 96 dpi give 11, not 10.
int FontPixelHeight(int points, int dpi) { return (points * dpi + 36) / 72; }

QFont MakeQFont(const TFontSetting& font) {
  QFont f(QString::fromStdString(font.name));
  const int px = FontPixelHeight(font.size, ScreenLogicalDpiY());
  // Size 0 gives 0 pixels, which Qt refuses.
  f.setPixelSize(px > 0 ? px : 1);
  f.setWeight((font.style & 1) ? QFont::Bold : QFont::Normal);
  f.setItalic((font.style & 2) != 0);
  f.setUnderline((font.style & 4) != 0);
  f.setStrikeOut((font.style & 8) != 0);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

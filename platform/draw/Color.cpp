/*
 * Keeps one program-wide table of system colours that starts as a fixed classic scheme and can be
 * overwritten entry by entry or from the application's palette. The palette path goes through
 * SetSysColor, so both share its range check and mask. Lookups read the table as it stands, so a
 * colour resolved before a change keeps its old value.
 */
#include "Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

// Red goes in the low byte: Rgb(10, 36, 106) is 0x006A240A. Parts must be 0 to 255, as a larger
// one would spill into its neighbour.
constexpr TColor Rgb(int r, int g, int b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

// The classic desktop scheme, for indices no palette role maps to.
constexpr std::array<TColor, SYS_COLOR_COUNT> kClassic = {
    Rgb(212, 208, 200), Rgb(58, 110, 165),  Rgb(10, 36, 106),   Rgb(128, 128, 128),
    Rgb(212, 208, 200), Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(212, 208, 200), Rgb(212, 208, 200),
    Rgb(128, 128, 128), Rgb(10, 36, 106),   Rgb(255, 255, 255), Rgb(212, 208, 200),
    Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 0),       Rgb(212, 208, 200),
    Rgb(255, 255, 255), Rgb(64, 64, 64),    Rgb(212, 208, 200), Rgb(0, 0, 0),
    Rgb(255, 255, 225), Rgb(181, 181, 181), Rgb(0, 0, 128),     Rgb(166, 202, 240),
    Rgb(192, 192, 192), Rgb(49, 106, 197),  Rgb(212, 208, 200),
};

std::array<TColor, SYS_COLOR_COUNT> g_table = kClassic;

TColor FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace

TColor GetSysColor(int index) {
  // An unknown index reads as black: the code 0x800000FF asks for index 255 and gets 0.
  if (index < 0 || index >= SYS_COLOR_COUNT) return 0;
  return g_table[static_cast<std::size_t>(index)];
}

void SetSysColor(int index, TColor rgb) {
  if (index < 0 || index >= SYS_COLOR_COUNT) return;
  // Without the mask an entry could carry the top bit and be taken for a system colour code
  // itself.
  g_table[static_cast<std::size_t>(index)] = rgb & 0x00FFFFFFu;
}

void ResetSysColors() { g_table = kClassic; }

// Entries that the map does not name keep their present values, including ones set earlier; the
// classic scheme is not restored first.
void LoadSysColorsFromPalette() {
  const QPalette p = QGuiApplication::palette();
  struct Map {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  static const Map kMap[] = {
      {COLOR_WINDOW, QPalette::Active, QPalette::Base},
      {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
      {COLOR_MENU, QPalette::Active, QPalette::Window},
      {COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText},
      {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
      {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
      {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
      {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
      {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark},
      {COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light},
      {COLOR_3DDKSHADOW, QPalette::Active, QPalette::Shadow},
      {COLOR_3DLIGHT, QPalette::Active, QPalette::Midlight},
      {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text},
      {COLOR_INFOBK, QPalette::Active, QPalette::ToolTipBase},
      {COLOR_INFOTEXT, QPalette::Active, QPalette::ToolTipText},
      {COLOR_HOTLIGHT, QPalette::Active, QPalette::Link},
  };
  for (const Map& m : kMap) SetSysColor(m.index, FromQColor(p.color(m.group, m.role)));
}

#pragma once
// Font setting of a windowed component.

#include <cstdint>
#include <string>

#include "Color.h"

class QFont;

struct TFontSetting {
  std::string name;  // face name
  uint8_t size = 0;  // points
  uint8_t style = 0; // bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out
  TColor color = 0;
  uint8_t charset = 0;
};

// The screen's vertical pixels per inch, read once and kept.
int ScreenLogicalDpiY();
// Pixel height of a font of this size: (size * dpi + 36) div 72.
int FontPixelHeight(int points, int dpi);
// The Qt font a control is given: the face (substituted when missing), the pixel
// height above, weight 700 for bold, antialiased.
QFont MakeQFont(const TFontSetting& font);

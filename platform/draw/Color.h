#pragma once
// Colour values: 0x00BBGGRR references, or system colour codes (top bit set,
// system colour index in the low byte), resolved at each use.

#include <cstdint>

using TColor = uint32_t;

constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clHighlight = 0xFF00000D;

enum SysColorIndex : int {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26,
  COLOR_GRADIENTACTIVECAPTION = 27,
  COLOR_GRADIENTINACTIVECAPTION = 28,
  COLOR_MENUHILIGHT = 29,
  COLOR_MENUBAR = 30,
  SYS_COLOR_COUNT = 31,
};

// The system colour table: classic defaults until the desktop's palette fills it.
TColor GetSysColor(int index);
void SetSysColor(int index, TColor rgb);
// Restores the classic defaults (tests use it to start from a known table).
void ResetSysColors();
// Fills the table from the application's palette where a role matches.
void LoadSysColorsFromPalette();

inline bool IsSysColor(TColor c) { return (c & 0x80000000u) != 0; }

// The RGB reference a brush, pen or font colour is made from (top byte cleared).
inline TColor ColorToRGB(TColor c) {
  return IsSysColor(c) ? GetSysColor(static_cast<int>(c & 0xFFu)) : (c & 0x00FFFFFFu);
}

// A 32-bit pixel of the drawing surface (0xFFRRGGBB) from an RGB reference.
inline uint32_t RGBToPixel(TColor rgb) {
  return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
inline TColor PixelToRGB(uint32_t px) {
  return ((px >> 16) & 0xFFu) | (px & 0xFF00u) | ((px & 0xFFu) << 16);
}
// Resolves a colour value (system codes included) to a pixel.
inline uint32_t ColorToPixel(TColor c) { return RGBToPixel(ColorToRGB(c)); }

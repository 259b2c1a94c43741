#pragma once
// A 32-bit bitmap as a plain value, with the rectangle and point types of the
// drawing operations (FillRect, FillEllipse, FillPie, StretchCopy, Reduce3).
// Pixels are 0xFFRRGGBB (see Color.h). Every operation clips to the bitmap: no
// coordinates, negative, huge or an empty rectangle, make it write outside. A
// pixel belongs to a shape when its centre (x + 0.5, y + 0.5) is inside.

#include <cstdint>

#include "PixelGrid.h"

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  int32_t x = 0, y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

class Bitmap : public PixelGrid<uint32_t> {
 public:
  Bitmap() = default;
  // Negative sizes give an empty bitmap.
  Bitmap(int32_t width, int32_t height, uint32_t fill = 0xFF000000u);

  // Becomes width x height filled with fill, keeping its storage where it is large
  // enough: a bitmap reused frame after frame allocates once.
  void Reset(int32_t width, int32_t height, uint32_t fill = 0xFF000000u);
};

#pragma once
// Ellipses of the rasteriser: the filled shape, and its rows as spans for code
// that composes shapes row by row without drawing each into a bitmap first.
// FillEllipse fills exactly the spans of EllipseRows.

#include <cstdint>

#include "Bitmap.h"
#include "TSpan.h"

class EllipseRows {
 public:
  // The ellipse inscribed in rect (corners in any order).
  explicit EllipseRows(const TRect& rect);
  // The pixels of row y whose centres lie inside or on the ellipse, within
  // columns 0 .. width - 1.
  TSpan Row(int32_t y, int32_t width) const;
  // The rows the ellipse's rectangle meets: top <= y < bottom.
  int32_t Top() const { return top_; }
  int32_t Bottom() const { return bottom_; }
  int32_t Left() const { return left_; }
  int32_t Right() const { return right_; }
  // Doubled centre coordinates.
  int64_t CentreX2() const { return cx_; }
  int64_t CentreY2() const { return cy_; }

 private:
  int64_t cx_, cy_;
  uint64_t a_, b_;
  int32_t top_, bottom_, left_, right_;
};

// The ellipse inscribed in r, clipped to the bitmap.
void FillEllipse(Bitmap& bmp, const TRect& r, uint32_t pixel);

#pragma once
// The rows of the rasteriser's ellipses and sectors as spans of pixels, for code
// that composes shapes row by row without drawing each into a bitmap first.
// FillEllipse and FillPie fill exactly these spans.

#include <cstdint>

#include "Bitmap.h"
#include "SectorDirection.h"

// Inclusive pixel range of one row; lo > hi when empty.
struct TSpan {
  int64_t lo = 1, hi = 0;
  bool Empty() const { return lo > hi; }
};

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

class PieRows {
 public:
  // The sector of the ellipse inscribed in rect from the ray through a clockwise to
  // the ray through b (see FillPie).
  PieRows(const TRect& rect, TPoint a, TPoint b);
  // The spans of row y within columns 0 .. width - 1; they may overlap. Returns
  // how many of out are used, at most kMaxSpans.
  static constexpr int kMaxSpans = 4;
  int Row(int32_t y, int32_t width, TSpan out[kMaxSpans]) const;
  // The same for a caller that has the ellipse's span of row y already
  // (Ellipse().Row(y, width)), so the row is not worked out twice.
  int RowWithin(int32_t y, TSpan ellipseRow, TSpan out[kMaxSpans]) const;
  const EllipseRows& Ellipse() const { return e_; }
  // The rows the sector can meet: top <= y < bottom, within the ellipse's rows.
  int32_t Top() const { return top_; }
  int32_t Bottom() const { return bottom_; }

 private:
  EllipseRows e_;
  sector::Dir a_, b_;
  bool whole_ = false, wide_ = false, centreIn_ = false, small_ = false;
  int64_t ex_ = 0, centreX_ = -1, centreY_ = -1;
  int32_t top_ = 0, bottom_ = 0;
};

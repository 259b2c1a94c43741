#pragma once
// Elliptic sectors of the rasteriser: the filled shape, and its rows as spans for
// code that composes shapes row by row. FillPie fills exactly the spans of PieRows.

#include <cstdint>

#include "Bitmap.h"
#include "FillEllipse.h"
#include "SectorDirection.h"
#include "TSpan.h"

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
  // (Ellipse().Row(y, width)), so the row is not worked out twice. Rows asked for
  // one after another cost no division: what the last row found is carried on,
  // so one object is for one thread at a time.
  int RowWithin(int32_t y, TSpan ellipseRow, TSpan out[kMaxSpans]) const {
    return RowWithin(y, ellipseRow.lo, ellipseRow.hi, out);
  }
  // The same with the span's ends apart. GCC passes a span in two registers and
  // keeps it on the stack, then reads it back as one 16-byte value, which waits on
  // the two 8-byte stores (a failed store forwarding) at every row.
  int RowWithin(int32_t y, int64_t lo, int64_t hi, TSpan out[kMaxSpans]) const;
  const EllipseRows& Ellipse() const { return e_; }
  // Narrows Top and Bottom to the rows where the sector can meet the ellipse
  // outside the concentric ellipse inscribed in hole, for a caller that hides
  // what lies within it; nothing changes for a sector of half a turn or more, or
  // a hole of another centre.
  void KeepRowsOutside(const TRect& hole);
  // The rows the sector can meet: top <= y < bottom, within the ellipse's rows.
  int32_t Top() const { return top_; }
  int32_t Bottom() const { return bottom_; }

 private:
  double RayY(sector::Dir d, double a, double b) const;
  void Narrow(double lo, double hi, double b);

  // A line's crossing of the rows, n = q K + r (0 <= r < K), and its step per row.
  struct Form {
    int64_t K = 0, q = 0, r = 0, dq = 0, dr = 0;
    void Start(int64_t n, int64_t step);
    void Next();
  };
  // Brings past_ and before_ to row y (64-bit rows only): one step from the row
  // before, or worked out afresh.
  void FollowRow(int32_t y) const;

  EllipseRows e_;
  sector::Dir a_, b_;
  mutable Form past_, before_;
  mutable bool rowsFollowed_ = false;
  mutable int32_t followedY_ = 0;
  bool whole_ = false, wide_ = false, centreIn_ = false, small_ = false;
  int64_t ex_ = 0, centreX_ = -1, centreY_ = -1;
  int32_t top_ = 0, bottom_ = 0;
};

// The part of the ellipse inscribed in r between the rays from its centre through a
// and through b, swept clockwise on screen from a's ray to b's, clipped to the
// bitmap. Pixels on a's ray belong to it, pixels on b's ray do not, so adjacent
// sectors tile. When a and b are the same point the sector is the whole ellipse.
void FillPie(Bitmap& bmp, const TRect& r, TPoint a, TPoint b, uint32_t pixel);

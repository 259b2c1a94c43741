#pragma once
// The changed pixels of a wedge, row by row, covered by a few rectangles for the
// screen. A thin wedge across the ring runs diagonally: its bounding rectangle
// holds many times its pixels (at 1000 px some 35,000 for 6,000), and every pixel
// sent costs a copy into the backing store; every rectangle sent costs the
// region work and a put of its own. Bands of rows cut the waste where it pays.

#include <cstdint>
#include <vector>

#include "Bitmap.h"

namespace wheel {

// One row's changed columns left .. right - 1.
struct RowExtent {
  int32_t row, left, right;
};

// Rectangles that hold every extent of rows (in increasing row order, gaps
// allowed), each grown from the one before while the pixels it holds beyond the
// extents stay within waste; at most maxBands of them (waste is then raised until
// they fit). Appended to out, top to bottom.
void CoverRows(const std::vector<RowExtent>& rows, int64_t waste, int maxBands, std::vector<TRect>& out);

}  // namespace wheel

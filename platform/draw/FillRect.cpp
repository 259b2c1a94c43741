/*
 * Clips a rectangle to the bitmap, then fills it row by row.
 */
#include "FillRect.h"

#include <algorithm>

#include "FillPixels.h"

void FillRect(Bitmap& bmp, const TRect& r, uint32_t pixel) {
  const int32_t x0 = std::max(r.Left, 0), x1 = std::min(r.Right, bmp.Width());
  // A negative difference would become a huge size_t count below.
  if (x0 >= x1) return;
  const int32_t y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, bmp.Height());
  for (int32_t y = y0; y < y1; ++y) FillPixels(bmp.Row(y) + x0, static_cast<std::size_t>(x1 - x0), pixel);
}

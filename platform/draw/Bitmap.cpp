/*
 * Sizes a pixel grid first, then writes one fill value over every pixel, old ones included.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cstddef>

Bitmap::Bitmap(int32_t width, int32_t height, uint32_t fill) { Reset(width, height, fill); }

void Bitmap::Reset(int32_t width, int32_t height, uint32_t fill) {
  Resize(width, height);
  if (!Empty()) std::fill(Data(), Data() + static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), fill);
}

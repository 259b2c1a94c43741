#pragma once
// The store loop every solid fill of the rasteriser ends in.

#include <cstddef>
#include <cstdint>

#include "TSpan.h"

// Eight pixels per step in straight-line stores, which the compiler merges into
// vector stores even where it does not vectorise loops (-O2): a plain fill loop
// writes one pixel per store and runs at half the speed or less. From four pixels
// on, the last four are written again over what went before instead of one by
// one: no loop whose length changes with every fill.
inline void FillPixels(uint32_t* p, std::size_t n, uint32_t pixel) {
  if (n < 4) {
    for (; n > 0; --n) *p++ = pixel;
    return;
  }
  uint32_t* const end = p + n;
  for (; end - p >= 8; p += 8) {
    p[0] = pixel;
    p[1] = pixel;
    p[2] = pixel;
    p[3] = pixel;
    p[4] = pixel;
    p[5] = pixel;
    p[6] = pixel;
    p[7] = pixel;
  }
  if (end - p >= 4) {
    p[0] = pixel;
    p[1] = pixel;
    p[2] = pixel;
    p[3] = pixel;
  }
  end[-4] = pixel;
  end[-3] = pixel;
  end[-2] = pixel;
  end[-1] = pixel;
}

// The pixels of span s of row (nothing when it is empty).
inline void FillPixels(uint32_t* row, TSpan s, uint32_t pixel) {
  if (!s.Empty()) FillPixels(row + s.lo, static_cast<std::size_t>(s.hi - s.lo + 1), pixel);
}

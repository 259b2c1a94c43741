#pragma once
// A run of pixels in one row, as the rasteriser's shapes give their rows.

#include <algorithm>
#include <cstdint>

// Inclusive pixel range of one row; lo > hi when empty.
struct TSpan {
  int64_t lo = 1, hi = 0;
  bool Empty() const { return lo > hi; }
};

inline TSpan Intersect(TSpan s, TSpan t) { return {std::max(s.lo, t.lo), std::min(s.hi, t.hi)}; }

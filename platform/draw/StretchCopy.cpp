#include "StretchCopy.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "ByteBitmap.h"
#include "Int128.h"

namespace {
using i64 = int64_t;
using u64 = uint64_t;
using pw::u128;

// The scaled copy of any source whose pixels come through `pixel` (row pointer,
// index): 32-bit pixels as they are, bytes through a palette.
template <class Src, class Pixel>
void StretchRows(Bitmap& bmp, const TRect& dst, const Src& src, Pixel pixel) {
  const i64 dw = static_cast<i64>(dst.Right) - dst.Left, dh = static_cast<i64>(dst.Bottom) - dst.Top;
  if (dw <= 0 || dh <= 0 || src.Empty()) return;
  const int32_t x0 = std::max(dst.Left, 0), x1 = std::min(dst.Right, bmp.Width());
  const int32_t y0 = std::max(dst.Top, 0), y1 = std::min(dst.Bottom, bmp.Height());
  if (x0 >= x1 || y0 >= y1) return;
  const u64 sw = static_cast<u64>(src.Width()), sh = static_cast<u64>(src.Height());
  // Each destination pixel takes the source pixel under its centre:
  // s = floor((2 i + 1) * source size / (2 * destination size)), i the offset in dst.
  // Along a row that index advances by a fixed quotient and remainder per pixel.
  const u64 den = 2 * static_cast<u64>(dw);
  const u64 stepQ = 2 * sw / den, stepR = 2 * sw % den;
  const u128 n0 = static_cast<u128>(2 * static_cast<u64>(x0 - static_cast<i64>(dst.Left)) + 1) * sw;
  const u64 startQ = static_cast<u64>(n0 / den), startR = static_cast<u64>(n0 % den);
  const std::size_t count = static_cast<std::size_t>(x1 - x0);
  const bool sameWidth = static_cast<u64>(dw) == sw;
  i64 lastSy = -1;
  for (int32_t y = y0; y < y1; ++y) {
    const u128 ny = static_cast<u128>(2 * static_cast<u64>(y - static_cast<i64>(dst.Top)) + 1) * sh;
    const i64 sy = static_cast<i64>(ny / (2 * static_cast<u64>(dh)));
    uint32_t* d = bmp.Row(y) + x0;
    if (sy == lastSy) {  // scaling up repeats a row: copy the one just made
      std::memcpy(d, bmp.Row(y - 1) + x0, count * sizeof(uint32_t));
      continue;
    }
    lastSy = sy;
    const auto* s = src.Row(static_cast<int32_t>(sy));
    if (sameWidth) {
      if constexpr (std::is_same_v<Src, Bitmap>) {
        std::memcpy(d, s + startQ, count * sizeof(uint32_t));
      } else {
        for (std::size_t i = 0; i < count; ++i) d[i] = pixel(s, startQ + i);
      }
      continue;
    }
    u64 q = startQ, rem = startR;
    for (std::size_t i = 0; i < count; ++i) {
      d[i] = pixel(s, q);
      q += stepQ;
      rem += stepR;
      if (rem >= den) {
        rem -= den;
        ++q;
      }
    }
  }
}

}  // namespace

void StretchCopy(Bitmap& bmp, const TRect& dst, const Bitmap& src) {
  StretchRows(bmp, dst, src, [](const uint32_t* s, u64 i) { return s[i]; });
}

void StretchCopy(Bitmap& bmp, const TRect& dst, const ByteBitmap& src, const uint32_t* palette) {
  StretchRows(bmp, dst, src, [palette](const uint8_t* s, u64 i) { return palette[s[i]]; });
}

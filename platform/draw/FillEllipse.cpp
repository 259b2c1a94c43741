// Exact integer scan lines of ellipses. Shape tests work in doubled coordinates so
// pixel centres (x + 0.5) and rectangle centres ((Left + Right) / 2) are integers.

#include "FillEllipse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FillPixels.h"
#include "Int128.h"

namespace {

using i64 = int64_t;
using u64 = uint64_t;
using pw::u128;

using Span = TSpan;
constexpr Span kNoSpan{1, 0};

i64 FloorDiv2(i64 v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

// floor(sqrt(n)) exactly. The floating-point root is within one of the answer;
// the two loops settle it with exact integer products.
u64 ISqrt(u128 n) {
  u64 r;
  if (n <= UINT64_MAX) {
    r = static_cast<u64>(std::sqrt(static_cast<double>(static_cast<u64>(n))));
  } else {
    const long double e = std::sqrt(static_cast<long double>(n));
    r = e >= 18446744073709551615.0L ? UINT64_MAX : static_cast<u64>(e);
    // A long double of 53 bits (MSVC) guesses within 2^12 of a root near 2^64: one
    // Newton step brings that back within one.
    if constexpr (std::numeric_limits<long double>::digits < 64) {
      if (r != 0 && r != UINT64_MAX) {
        const u128 next = (static_cast<u128>(r) + n / r) / 2;
        r = next > UINT64_MAX ? UINT64_MAX : static_cast<u64>(next);
      }
    }
  }
  while (static_cast<u128>(r) * r > n) --r;
  while (r != UINT64_MAX && static_cast<u128>(r + 1) * (r + 1) <= n) ++r;
  return r;
}

// The ellipse inscribed in a normalised rectangle, in doubled coordinates: centre
// (cx, cy) and full extents a = Right - Left, b = Bottom - Top (the doubled half
// axes). A pixel with doubled offset (dx, dy) from the centre is inside when
// dx^2 b^2 + dy^2 a^2 <= a^2 b^2. a and b are below 2^32, so a^2 (b^2 - dy^2) fits
// in 128 unsigned bits and every row is exact, whatever the rectangle.
struct Ellipse {
  i64 cx, cy;
  u64 a, b;

  Ellipse(i64 cx_, i64 cy_, u64 a_, u64 b_) : cx(cx_), cy(cy_), a(a_), b(b_) {}
  explicit Ellipse(const TRect& r)
      : cx(static_cast<i64>(r.Left) + r.Right),
        cy(static_cast<i64>(r.Top) + r.Bottom),
        a(static_cast<u64>(static_cast<i64>(r.Right) - r.Left)),
        b(static_cast<u64>(static_cast<i64>(r.Bottom) - r.Top)) {}

  // Pixels of row y whose centres lie inside or on the ellipse.
  Span Row(int32_t y) const {
    if (a == 0 || b == 0) return kNoSpan;
    const i64 dy = 2 * static_cast<i64>(y) + 1 - cy;
    const u64 ady = static_cast<u64>(dy < 0 ? -dy : dy);
    if (ady > b) return kNoSpan;
    // |dx| <= sqrt(a^2 (b^2 - dy^2)) / b, and floor(sqrt(n) / b) = floor(isqrt(n) / b).
    const u128 rest = static_cast<u128>(b) * b - static_cast<u128>(ady) * ady;
    const i64 m = static_cast<i64>(ISqrt(static_cast<u128>(a) * a * rest) / b);
    // |2x + 1 - cx| <= m
    return {-FloorDiv2(-(cx - m - 1)), FloorDiv2(cx + m - 1)};
  }
};

TRect Normalised(const TRect& r) {
  return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
               std::max(r.Top, r.Bottom)};
}

}  // namespace

EllipseRows::EllipseRows(const TRect& rect) {
  const TRect r = Normalised(rect);
  const Ellipse e(r);
  cx_ = e.cx;
  cy_ = e.cy;
  a_ = e.a;
  b_ = e.b;
  top_ = r.Top;
  bottom_ = r.Bottom;
  left_ = r.Left;
  right_ = r.Right;
}

TSpan EllipseRows::Row(int32_t y, int32_t width) const {
  if (y < top_ || y >= bottom_) return kNoSpan;
  return Intersect(Ellipse(cx_, cy_, a_, b_).Row(y), Span{0, static_cast<i64>(width) - 1});
}

void FillEllipse(Bitmap& bmp, const TRect& rect, uint32_t pixel) {
  const EllipseRows e(rect);
  const int32_t y0 = std::max(e.Top(), 0), y1 = std::min(e.Bottom(), bmp.Height());
  for (int32_t y = y0; y < y1; ++y) FillPixels(bmp.Row(y), e.Row(y, bmp.Width()), pixel);
}

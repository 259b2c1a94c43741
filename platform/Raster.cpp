// Exact integer scan-line rasteriser. Shape tests work in doubled coordinates so
// pixel centres (x + 0.5) and rectangle centres ((Left + Right) / 2) are integers.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "Bitmap.h"

namespace {

using i64 = int64_t;
using i128 = __int128;

i64 FloorDiv2(i64 v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

struct Span {
  i64 x0, x1;  // inclusive pixel range before clipping; x0 > x1 when empty
};

// The ellipse inscribed in a normalised rectangle, in doubled coordinates: centre
// (cx, cy), full extents a = Right - Left and b = Bottom - Top (the doubled half axes).
struct Ellipse {
  i64 cx, cy, a, b;
  bool exact;  // products fit in 128 bits, so the inside test is exact

  explicit Ellipse(const TRect& r)
      : cx(static_cast<i64>(r.Left) + r.Right),
        cy(static_cast<i64>(r.Top) + r.Bottom),
        a(static_cast<i64>(r.Right) - r.Left),
        b(static_cast<i64>(r.Bottom) - r.Top),
        exact(a < (i64{1} << 30) && b < (i64{1} << 30)) {}

  bool Inside(i64 dx, i64 dy) const {
    if (exact) {
      const i128 a2 = static_cast<i128>(a) * a, b2 = static_cast<i128>(b) * b;
      return static_cast<i128>(dx) * dx * b2 + static_cast<i128>(dy) * dy * a2 <= a2 * b2;
    }
    const long double u = static_cast<long double>(dx) / a, v = static_cast<long double>(dy) / b;
    return u * u + v * v <= 1.0L;
  }

  // Pixels of row y whose centres lie inside.
  Span Row(int32_t y) const {
    const i64 dy = 2 * static_cast<i64>(y) + 1 - cy;
    if (a <= 0 || b <= 0 || dy > b || dy < -b) return {1, 0};
    // Largest m with Inside(m, dy): start from the real root and correct it exactly.
    const long double t = 1.0L - (static_cast<long double>(dy) / b) * (static_cast<long double>(dy) / b);
    i64 m = static_cast<i64>(std::floor(a * std::sqrt(std::max(0.0L, t))));
    while (m > 0 && !Inside(m, dy)) --m;
    while (Inside(m + 1, dy)) ++m;
    if (!Inside(m, dy)) return {1, 0};
    // |2x + 1 - cx| <= m
    return {-FloorDiv2(-(cx - m - 1)), FloorDiv2(cx + m - 1)};
  }
};

TRect Normalised(const TRect& r) {
  return TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
               std::max(r.Top, r.Bottom)};
}

void FillSpan(uint32_t* row, i64 x0, i64 x1, int32_t width, uint32_t pixel) {
  x0 = std::max<i64>(x0, 0);
  x1 = std::min<i64>(x1, width - 1);
  if (x0 <= x1) std::fill(row + x0, row + x1 + 1, pixel);
}

// A direction from the ellipse centre in doubled coordinates; the zero vector is
// given the direction of the positive x axis so that it falls into exactly one
// sector of a set that tiles the ellipse.
struct Dir {
  i64 x, y;
};
Dir MakeDir(i64 x, i64 y) { return (x == 0 && y == 0) ? Dir{1, 0} : Dir{x, y}; }

i128 Cross(Dir p, Dir q) { return static_cast<i128>(p.x) * q.y - static_cast<i128>(p.y) * q.x; }
i128 Dot(Dir p, Dir q) { return static_cast<i128>(p.x) * q.x + static_cast<i128>(p.y) * q.y; }

// Screen y grows downward, so a positive cross product means "clockwise of".
// 0: within [0, 180) degrees clockwise of the start ray, 1: within [180, 360).
int Half(Dir start, Dir v) {
  const i128 c = Cross(start, v);
  return (c > 0 || (c == 0 && Dot(start, v) > 0)) ? 0 : 1;
}

// Whether v's clockwise angle from start is smaller than w's.
bool Before(Dir start, Dir v, Dir w) {
  const int hv = Half(start, v), hw = Half(start, w);
  if (hv != hw) return hv < hw;
  return Cross(v, w) > 0;
}

}  // namespace

Bitmap::Bitmap(int32_t width, int32_t height, uint32_t fill) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void FillRect(Bitmap& bmp, const TRect& r, uint32_t pixel) {
  const int32_t x0 = std::max(r.Left, 0), x1 = std::min(r.Right, bmp.Width());
  const int32_t y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, bmp.Height());
  for (int32_t y = y0; y < y1; ++y) FillSpan(bmp.Row(y), x0, static_cast<i64>(x1) - 1, bmp.Width(), pixel);
}

void FillEllipse(Bitmap& bmp, const TRect& rect, uint32_t pixel) {
  const TRect r = Normalised(rect);
  const Ellipse e(r);
  const int32_t y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, bmp.Height());
  for (int32_t y = y0; y < y1; ++y) {
    const Span s = e.Row(y);
    FillSpan(bmp.Row(y), s.x0, s.x1, bmp.Width(), pixel);
  }
}

void FillPie(Bitmap& bmp, const TRect& rect, TPoint pa, TPoint pb, uint32_t pixel) {
  const TRect r = Normalised(rect);
  const Ellipse e(r);
  const Dir a = MakeDir(2 * static_cast<i64>(pa.x) - e.cx, 2 * static_cast<i64>(pa.y) - e.cy);
  const Dir b = MakeDir(2 * static_cast<i64>(pb.x) - e.cx, 2 * static_cast<i64>(pb.y) - e.cy);
  // Rays in the same direction (the same point among them) give the whole ellipse.
  const bool whole = Cross(a, b) == 0 && Dot(a, b) > 0;
  const int32_t y0 = std::max(r.Top, 0), y1 = std::min(r.Bottom, bmp.Height());
  for (int32_t y = y0; y < y1; ++y) {
    const Span s = e.Row(y);
    if (whole) {
      FillSpan(bmp.Row(y), s.x0, s.x1, bmp.Width(), pixel);
      continue;
    }
    const i64 x0 = std::max<i64>(s.x0, 0), x1 = std::min<i64>(s.x1, bmp.Width() - 1);
    const i64 dy = 2 * static_cast<i64>(y) + 1 - e.cy;
    uint32_t* row = bmp.Row(y);
    for (i64 x = x0; x <= x1; ++x) {
      const Dir p = MakeDir(2 * x + 1 - e.cx, dy);
      if (Before(a, p, b)) row[x] = pixel;
    }
  }
}

void StretchCopy(Bitmap& bmp, const TRect& dst, const Bitmap& src) {
  const i64 dw = static_cast<i64>(dst.Right) - dst.Left, dh = static_cast<i64>(dst.Bottom) - dst.Top;
  if (dw <= 0 || dh <= 0 || src.Empty()) return;
  const int32_t x0 = std::max(dst.Left, 0), x1 = std::min(dst.Right, bmp.Width());
  const int32_t y0 = std::max(dst.Top, 0), y1 = std::min(dst.Bottom, bmp.Height());
  if (x0 >= x1) return;
  const bool same = dw == src.Width() && dh == src.Height();
  for (int32_t y = y0; y < y1; ++y) {
    const i64 sy = static_cast<i64>(static_cast<i128>(y - static_cast<i64>(dst.Top)) * src.Height() / dh);
    const uint32_t* s = src.Row(static_cast<int32_t>(sy));
    uint32_t* d = bmp.Row(y);
    if (same) {
      std::memcpy(d + x0, s + (x0 - static_cast<i64>(dst.Left)), static_cast<std::size_t>(x1 - x0) * 4);
      continue;
    }
    for (int32_t x = x0; x < x1; ++x) {
      const i64 sx = static_cast<i64>(static_cast<i128>(x - static_cast<i64>(dst.Left)) * src.Width() / dw);
      d[x] = s[sx];
    }
  }
}

void Reduce3(const Bitmap& src, uint32_t* out, int32_t outWidth, int32_t outHeight, int32_t stride) {
  assert(stride >= outWidth);
  const int32_t w = std::min(outWidth, src.Width() / 3), h = std::min(outHeight, src.Height() / 3);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* r0 = src.Row(3 * y);
    const uint32_t* r1 = src.Row(3 * y + 1);
    const uint32_t* r2 = src.Row(3 * y + 2);
    uint32_t* o = out + static_cast<std::size_t>(y) * stride;
    for (int32_t x = 0; x < w; ++x) {
      uint32_t rb = 0, g = 0;  // red and blue packed: 9 x 255 fits in 16 bits each
      for (int32_t k = 3 * x; k < 3 * x + 3; ++k) {
        rb += (r0[k] & 0xFF00FFu) + (r1[k] & 0xFF00FFu) + (r2[k] & 0xFF00FFu);
        g += (r0[k] & 0xFF00u) + (r1[k] & 0xFF00u) + (r2[k] & 0xFF00u);
      }
      const uint32_t r = (((rb >> 16) & 0xFFFFu) + 4) / 9, b = ((rb & 0xFFFFu) + 4) / 9;
      const uint32_t gg = ((g >> 8) + 4) / 9;
      o[x] = 0xFF000000u | (r << 16) | (gg << 8) | b;
    }
  }
}

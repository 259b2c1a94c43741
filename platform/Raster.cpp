// Exact integer scan-line rasteriser. Shape tests work in doubled coordinates so
// pixel centres (x + 0.5) and rectangle centres ((Left + Right) / 2) are integers.
// Every shape is computed row by row as spans and only the spans are written.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

#include "Bitmap.h"
#include "SectorDirection.h"
#include "ShapeRows.h"

namespace {

using i64 = int64_t;
using u64 = uint64_t;
using i128 = __int128;
using u128 = unsigned __int128;

using Span = TSpan;
constexpr Span kNoSpan{1, 0};

Span Intersect(Span s, Span t) { return {std::max(s.lo, t.lo), std::min(s.hi, t.hi)}; }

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

// Rows of the bitmap that the rectangle's rows meet.
void ClipRows(const Bitmap& bmp, const TRect& r, int32_t& y0, int32_t& y1) {
  y0 = std::max(r.Top, 0);
  y1 = std::min(r.Bottom, bmp.Height());
}

// Eight pixels per step in straight-line stores, which the compiler merges into
// vector stores even where it does not vectorise loops (-O2): a plain fill loop
// writes one pixel per store and runs at half the speed or less.
void FillPixels(uint32_t* p, std::size_t n, uint32_t pixel) {
  for (; n >= 8; n -= 8, p += 8) {
    p[0] = pixel;
    p[1] = pixel;
    p[2] = pixel;
    p[3] = pixel;
    p[4] = pixel;
    p[5] = pixel;
    p[6] = pixel;
    p[7] = pixel;
  }
  for (; n > 0; --n) *p++ = pixel;
}

void FillSpan(uint32_t* row, Span s, uint32_t pixel) {
  if (!s.Empty()) FillPixels(row + s.lo, static_cast<std::size_t>(s.hi - s.lo + 1), pixel);
}

using sector::Before;
using sector::Cross;
using sector::Dir;
using sector::Dot;
using sector::Half;
using sector::MakeDir;

template <class T>
T FloorDiv(T n, T d) {  // d > 0
  const T q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
template <class T>
T CeilDiv(T n, T d) {  // d > 0
  const T q = n / d;
  return (n % d != 0 && n > 0) ? q + 1 : q;
}

// The pixels x of d with k x + c > 0.
template <class T>
Span Positive(T k, T c, Span d) {
  if (k == 0) return c > 0 ? d : kNoSpan;
  if (k > 0) {
    const T first = FloorDiv<T>(-c, k) + 1;
    if (first > d.lo) d.lo = first > d.hi ? d.hi + 1 : static_cast<i64>(first);
  } else {
    const T last = CeilDiv<T>(c, -k) - 1;
    if (last < d.hi) d.hi = last < d.lo ? d.lo - 1 : static_cast<i64>(last);
  }
  return d;
}

// The pixels x of d with k x + c == 0.
template <class T>
Span Zero(T k, T c, Span d) {
  if (k == 0) return c == 0 ? d : kNoSpan;
  if (c % k != 0) return kNoSpan;
  const T x = -c / k;
  return (x >= d.lo && x <= d.hi) ? Span{static_cast<i64>(x), static_cast<i64>(x)} : kNoSpan;
}

// One row of the sector between the rays a and b (neither the zero vector), as at
// most three spans that may overlap. Row offsets are X = 2x + e with e = 1 - cx and
// Y = 2y + 1 - cy, so each sign test of the sector rule is linear in x:
//   Cross(a, p) = -2 a.y x + (a.x Y - a.y e)    p clockwise of a's line
//   Dot(a, p)   =  2 a.x x + (a.x e + a.y Y)    p on a's side of the centre
//   Cross(p, b) =  2 b.y x + (b.y e - b.x Y)    b clockwise of p's line
// Half(a, p) == 0 is "Cross(a, p) > 0, or it is 0 and Dot(a, p) > 0"; with b in the
// first half turn the sector is that and Cross(p, b) > 0, otherwise either of them.
// The centre (X = Y = 0) fails all three tests, so it is never in these spans.
template <class T>
int SectorRow(Dir a, Dir b, bool wide, T e, T yy, Span d, Span out[3]) {
  const T ax = static_cast<T>(a.x), ay = static_cast<T>(a.y);
  const T bx = static_cast<T>(b.x), by = static_cast<T>(b.y);
  const T fk = -2 * ay, fc = ax * yy - ay * e;
  const Span past = Positive<T>(fk, fc, d);
  Span on = Zero<T>(fk, fc, d);
  if (!on.Empty()) on = Intersect(on, Positive<T>(2 * ax, ax * e + ay * yy, d));
  const Span before = Positive<T>(2 * by, by * e - bx * yy, d);
  if (wide) {
    out[0] = past;
    out[1] = on;
    out[2] = before;
    return 3;
  }
  out[0] = Intersect(past, before);
  out[1] = Intersect(on, before);
  return 2;
}

i64 Magnitude(i64 v) { return v < 0 ? -v : v; }

// Largest offset magnitude for which the row tests fit in 64-bit arithmetic:
// products stay below 2^61 and their sums below 2^62.
constexpr i64 kSmall = i64{1} << 30;

}  // namespace

Bitmap::Bitmap(int32_t width, int32_t height, uint32_t fill) { Reset(width, height, fill); }

void Bitmap::Reset(int32_t width, int32_t height, uint32_t fill) {
  if (width <= 0 || height <= 0) {
    width_ = height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void FillRect(Bitmap& bmp, const TRect& r, uint32_t pixel) {
  const int32_t x0 = std::max(r.Left, 0), x1 = std::min(r.Right, bmp.Width());
  if (x0 >= x1) return;
  int32_t y0, y1;
  ClipRows(bmp, r, y0, y1);
  for (int32_t y = y0; y < y1; ++y) FillPixels(bmp.Row(y) + x0, static_cast<std::size_t>(x1 - x0), pixel);
}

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

PieRows::PieRows(const TRect& rect, TPoint pa, TPoint pb) : e_(rect) {
  a_ = MakeDir(2 * static_cast<i64>(pa.x) - e_.CentreX2(), 2 * static_cast<i64>(pa.y) - e_.CentreY2());
  b_ = MakeDir(2 * static_cast<i64>(pb.x) - e_.CentreX2(), 2 * static_cast<i64>(pb.y) - e_.CentreY2());
  // Rays in the same direction (the same point among them) give the whole ellipse.
  whole_ = Cross(a_, b_) == 0 && Dot(a_, b_) > 0;
  // b at 180 degrees or more clockwise of a: the sector is not convex.
  wide_ = Half(a_, b_) == 1;
  ex_ = 1 - e_.CentreX2();
  // The centre pixel exists when both doubled centre coordinates are odd.
  centreIn_ = Before(a_, Dir{1, 0}, b_);
  const i64 cx = e_.CentreX2(), cy = e_.CentreY2();
  centreX_ = (cx & 1) ? (cx - 1) / 2 : -1;
  centreY_ = (cy & 1) ? (cy - 1) / 2 : -1;
  const i64 b2 = static_cast<i64>(e_.Bottom()) - e_.Top();
  small_ = Magnitude(a_.x) < kSmall && Magnitude(a_.y) < kSmall && Magnitude(b_.x) < kSmall &&
           Magnitude(b_.y) < kSmall && Magnitude(ex_) < kSmall && b2 < kSmall;
  top_ = e_.Top();
  bottom_ = e_.Bottom();
  if (whole_ || wide_ || e_.Top() >= e_.Bottom()) return;
  // A sector of less than half a turn lies between the centre and its arc: its
  // rows run from the highest to the lowest of the centre, the arc's two ends and
  // the ellipse's top or bottom where the sector holds the up or down direction.
  // The ends are found in floating point, so two rows more on each side keep the
  // range a true superset; the exact tests decide within it.
  const long double A = static_cast<long double>(e_.Right()) - e_.Left();  // doubled half axes
  const long double B = static_cast<long double>(e_.Bottom()) - e_.Top();
  const auto endY = [A, B, cy](Dir d) {
    const long double dx = static_cast<long double>(d.x), dy = static_cast<long double>(d.y);
    const long double n = std::sqrt(dx * dx * B * B + dy * dy * A * A);
    return n > 0 ? static_cast<long double>(cy) + A * B * dy / n : static_cast<long double>(cy);
  };
  long double lo = std::min({static_cast<long double>(cy), endY(a_), endY(b_)});
  long double hi = std::max({static_cast<long double>(cy), endY(a_), endY(b_)});
  if (Before(a_, Dir{0, -1}, b_)) lo = static_cast<long double>(cy) - B;
  if (Before(a_, Dir{0, 1}, b_)) hi = static_cast<long double>(cy) + B;
  // Row y has its doubled centre at 2y + 1.
  const long double first = std::floor((lo - 1) / 2) - 2, last = std::ceil((hi - 1) / 2) + 3;
  if (first > top_) top_ = static_cast<int32_t>(std::min<long double>(first, bottom_));
  if (last < bottom_) bottom_ = static_cast<int32_t>(std::max<long double>(last, top_));
}

int PieRows::Row(int32_t y, int32_t width, TSpan out[kMaxSpans]) const {
  if (y < top_ || y >= bottom_) return 0;
  return RowWithin(y, e_.Row(y, width), out);
}

int PieRows::RowWithin(int32_t y, TSpan d, TSpan out[kMaxSpans]) const {
  if (y < top_ || y >= bottom_ || d.Empty()) return 0;
  if (whole_) {
    out[0] = d;
    return 1;
  }
  const i64 yy = 2 * static_cast<i64>(y) + 1 - e_.CentreY2();
  int n = small_ ? SectorRow<i64>(a_, b_, wide_, ex_, yy, d, out) : SectorRow<i128>(a_, b_, wide_, ex_, yy, d, out);
  if (y == centreY_ && centreIn_ && centreX_ >= d.lo && centreX_ <= d.hi) out[n++] = Span{centreX_, centreX_};
  return n;
}

void FillEllipse(Bitmap& bmp, const TRect& rect, uint32_t pixel) {
  const EllipseRows e(rect);
  const int32_t y0 = std::max(e.Top(), 0), y1 = std::min(e.Bottom(), bmp.Height());
  for (int32_t y = y0; y < y1; ++y) FillSpan(bmp.Row(y), e.Row(y, bmp.Width()), pixel);
}

void FillPie(Bitmap& bmp, const TRect& rect, TPoint pa, TPoint pb, uint32_t pixel) {
  const PieRows pie(rect, pa, pb);
  const int32_t y0 = std::max(pie.Top(), 0), y1 = std::min(pie.Bottom(), bmp.Height());
  TSpan spans[PieRows::kMaxSpans];
  for (int32_t y = y0; y < y1; ++y) {
    const int n = pie.Row(y, bmp.Width(), spans);
    uint32_t* row = bmp.Row(y);
    for (int i = 0; i < n; ++i) FillSpan(row, spans[i], pixel);
  }
}

void StretchCopy(Bitmap& bmp, const TRect& dst, const Bitmap& src) {
  const i64 dw = static_cast<i64>(dst.Right) - dst.Left, dh = static_cast<i64>(dst.Bottom) - dst.Top;
  if (dw <= 0 || dh <= 0 || src.Empty()) return;
  const int32_t x0 = std::max(dst.Left, 0), x1 = std::min(dst.Right, bmp.Width());
  int32_t y0, y1;
  ClipRows(bmp, dst, y0, y1);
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
    const uint32_t* s = src.Row(static_cast<int32_t>(sy));
    if (sameWidth) {
      std::memcpy(d, s + startQ, count * sizeof(uint32_t));
      continue;
    }
    u64 q = startQ, rem = startR;
    for (std::size_t i = 0; i < count; ++i) {
      d[i] = s[q];
      q += stepQ;
      rem += stepR;
      if (rem >= den) {
        rem -= den;
        ++q;
      }
    }
  }
}

void Reduce3(const Bitmap& src, uint32_t* out, int32_t outWidth, int32_t outHeight, int32_t stride) {
  assert(stride >= outWidth);
  const int32_t w = std::min(outWidth, src.Width() / 3), h = std::min(outHeight, src.Height() / 3);
  if (w <= 0 || h <= 0) return;
  // Red and blue share one 32-bit sum in two 16-bit lanes and green has its own:
  // nine channel bytes add up to at most 2295, so no lane carries into the next.
  // The rounded ninth, (s + 4) / 9, equals (s + 4) * 7282 >> 16 for every s up
  // to 2295, so each channel divides with one multiply and one shift.
  // Each block row is first summed down its three rows, a loop over contiguous
  // pixels that the compiler vectorises, then across in threes; a chunk of blocks
  // at a time, so the sums stay on the stack.
  constexpr int32_t kChunk = 128;
  uint32_t rbSum[3 * kChunk], gSum[3 * kChunk];
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* o = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    for (int32_t x0 = 0; x0 < w; x0 += kChunk) {
      const int32_t blocks = std::min(kChunk, w - x0);
      const uint32_t* r0 = src.Row(3 * y) + 3 * x0;
      const uint32_t* r1 = src.Row(3 * y + 1) + 3 * x0;
      const uint32_t* r2 = src.Row(3 * y + 2) + 3 * x0;
      const int32_t n = 3 * blocks;
      for (int32_t i = 0; i < n; ++i) {
        rbSum[i] = (r0[i] & 0xFF00FFu) + (r1[i] & 0xFF00FFu) + (r2[i] & 0xFF00FFu);
        gSum[i] = (r0[i] & 0xFF00u) + (r1[i] & 0xFF00u) + (r2[i] & 0xFF00u);
      }
      const uint32_t* rb = rbSum;
      const uint32_t* g = gSum;
      for (int32_t x = 0; x < blocks; ++x, rb += 3, g += 3) {
        const uint32_t srb = rb[0] + rb[1] + rb[2];
        const uint32_t sg = (g[0] + g[1] + g[2]) >> 8;
        const uint32_t r = (((srb >> 16) + 4) * 7282u) >> 16;
        const uint32_t b = (((srb & 0xFFFFu) + 4) * 7282u) >> 16;
        const uint32_t gg = ((sg + 4) * 7282u) >> 16;
        o[x0 + x] = 0xFF000000u | (r << 16) | (gg << 8) | b;
      }
    }
  }
}

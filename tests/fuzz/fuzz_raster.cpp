// The rasteriser at any 32-bit geometry on small bitmaps against a per-pixel
// membership test: exact integer arithmetic for the ellipse (192 bits where 128 do
// not suffice) and an exact pseudo-angle for the sector, a method of its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>

#include "Bitmap.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "FillRect.h"
#include "StretchCopy.h"
#include "fuzz_check.h"

namespace {

using u64 = uint64_t;
using u128 = unsigned __int128;
using i64 = int64_t;
using i128 = __int128;

// An unsigned number of three 64-bit limbs, enough for (2^68) x (2^64) sums.
struct U192 {
  u64 l[3] = {0, 0, 0};
};
U192 Mul(u128 a, u64 b) {
  const u128 lo = static_cast<u128>(static_cast<u64>(a)) * b;
  const u128 hi = static_cast<u128>(static_cast<u64>(a >> 64)) * b;
  U192 r;
  r.l[0] = static_cast<u64>(lo);
  const u128 mid = (lo >> 64) + static_cast<u64>(hi);
  r.l[1] = static_cast<u64>(mid);
  r.l[2] = static_cast<u64>(mid >> 64) + static_cast<u64>(hi >> 64);
  return r;
}
U192 Add(const U192& a, const U192& b) {
  U192 r;
  u128 carry = 0;
  for (int i = 0; i < 3; ++i) {
    const u128 s = static_cast<u128>(a.l[i]) + b.l[i] + carry;
    r.l[i] = static_cast<u64>(s);
    carry = s >> 64;
  }
  return r;
}
bool LessEqual(const U192& a, const U192& b) {
  for (int i = 2; i >= 0; --i)
    if (a.l[i] != b.l[i]) return a.l[i] < b.l[i];
  return true;
}

struct Shape {
  i64 cx2, cy2;  // doubled centre
  u64 a, b;      // doubled half axes: the rectangle's width and height
};
Shape ShapeOf(const TRect& r) {
  const i64 l = std::min(r.Left, r.Right), t = std::min(r.Top, r.Bottom);
  const i64 rr = std::max(r.Left, r.Right), bb = std::max(r.Top, r.Bottom);
  return {l + rr, t + bb, static_cast<u64>(rr - l), static_cast<u64>(bb - t)};
}

// The centre of pixel (x, y) inside or on the ellipse: (dx/a)^2 + (dy/b)^2 <= 1.
bool InEllipse(const Shape& s, i64 x, i64 y) {
  if (s.a == 0 || s.b == 0) return false;
  const i64 dx = 2 * x + 1 - s.cx2, dy = 2 * y + 1 - s.cy2;
  const u128 dx2 = static_cast<u128>(static_cast<i128>(dx) * dx), dy2 = static_cast<u128>(static_cast<i128>(dy) * dy);
  const U192 lhs = Add(Mul(dx2, s.b * s.b), Mul(dy2, s.a * s.a));
  return LessEqual(lhs, Mul(static_cast<u128>(s.a * s.a), s.b * s.b));
}

// A direction's "diamond" pseudo-angle, quadrant plus num/den, growing with the
// clockwise screen angle from the positive x axis (screen y points down).
struct Angle {
  int q;
  i128 num, den;
};
Angle AngleOf(i64 x, i64 y) {
  if (x == 0 && y == 0) x = 1;  // the centre counts as the direction of +x
  if (y >= 0 && x > 0) return {0, y, i128{x} + y};
  if (x <= 0 && y > 0) return {1, -i128{x}, -i128{x} + y};
  if (y <= 0 && x < 0) return {2, -i128{y}, -i128{x} - y};
  return {3, i128{x}, i128{x} - y};
}
int Cmp(const Angle& p, const Angle& q) {
  if (p.q != q.q) return p.q < q.q ? -1 : 1;
  const i128 l = p.num * q.den, r = q.num * p.den;
  return l < r ? -1 : l > r ? 1 : 0;
}

bool InSector(const Shape& s, TPoint pa, TPoint pb, i64 x, i64 y) {
  if (!InEllipse(s, x, y)) return false;
  const Angle a = AngleOf(2 * i64{pa.x} - s.cx2, 2 * i64{pa.y} - s.cy2);
  const Angle b = AngleOf(2 * i64{pb.x} - s.cx2, 2 * i64{pb.y} - s.cy2);
  if (Cmp(a, b) == 0) return true;  // one ray: the whole ellipse
  const Angle v = AngleOf(2 * x + 1 - s.cx2, 2 * y + 1 - s.cy2);
  // v's clockwise angle from a below b's, by cases on which of them wrap past a.
  const bool vAfter = Cmp(v, a) >= 0, bAfter = Cmp(b, a) >= 0;
  if (vAfter == bAfter) return Cmp(v, b) < 0;
  return vAfter;
}

uint32_t Original(int32_t x, int32_t y) { return 0xFF000000u | static_cast<uint32_t>(y * 64 + x); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int32_t w = in.ConsumeIntegralInRange<int32_t>(0, 12), h = in.ConsumeIntegralInRange<int32_t>(0, 12);
  // Coordinates near the bitmap, or anywhere in 32 bits.
  auto coordinate = [&in]() {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
      case 0: return in.ConsumeIntegralInRange<int32_t>(-20, 30);
      case 1: return in.ConsumeBool() ? INT32_MIN + in.ConsumeIntegralInRange<int32_t>(0, 3)
                                      : INT32_MAX - in.ConsumeIntegralInRange<int32_t>(0, 3);
      default: return in.ConsumeIntegral<int32_t>();
    }
  };
  const int op = in.ConsumeIntegralInRange<int>(0, 3);
  TRect r;
  r.Left = coordinate();
  r.Top = coordinate();
  r.Right = coordinate();
  r.Bottom = coordinate();
  const TPoint a{coordinate(), coordinate()}, b{coordinate(), coordinate()};
  const uint32_t colour = 0xFFABCDEFu;

  Bitmap bmp(w, h);
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x) bmp.Row(y)[x] = Original(x, y);

  Bitmap src;
  const Shape s = ShapeOf(r);
  switch (op) {
    case 0: FillRect(bmp, r, colour); break;
    case 1: FillEllipse(bmp, r, colour); break;
    case 2: FillPie(bmp, r, a, b, colour); break;
    default: {
      src = Bitmap(in.ConsumeIntegralInRange<int32_t>(0, 9), in.ConsumeIntegralInRange<int32_t>(0, 9));
      for (int32_t y = 0; y < src.Height(); ++y)
        for (int32_t x = 0; x < src.Width(); ++x) src.Row(y)[x] = 0xFF100000u | static_cast<uint32_t>(y * 16 + x);
      StretchCopy(bmp, r, src);
    }
  }

  for (int32_t y = 0; y < bmp.Height(); ++y) {
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      uint32_t want = Original(x, y);
      switch (op) {
        case 0:
          if (r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom) want = colour;
          break;
        case 1:
          if (InEllipse(s, x, y)) want = colour;
          break;
        case 2:
          if (InSector(s, a, b, x, y)) want = colour;
          break;
        default: {
          // The source pixel under the centre of the destination pixel.
          const i64 dw = i64{r.Right} - r.Left, dh = i64{r.Bottom} - r.Top;
          if (dw > 0 && dh > 0 && !src.Empty() && r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom) {
            const i128 sx = (2 * (i128{x} - r.Left) + 1) * src.Width() / (2 * i128{dw});
            const i128 sy = (2 * (i128{y} - r.Top) + 1) * src.Height() / (2 * i128{dh});
            want = src.Pixel(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
          }
        }
      }
      FUZZ_CHECK(bmp.Pixel(x, y) == want);
    }
  }
  return 0;
}

// The drawing operations checked pixel by pixel: small shapes against exact
// pictures, and the row-span rasteriser against a plain per-pixel reference on
// many random and extreme inputs. Every comparison covers the whole bitmap, so a
// pixel written where it does not belong shows up as well as a missing one; the
// sanitizer build catches a write past the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "FillRect.h"
#include "Int128.h"
#include "FillPixels.h"
#include "Reduce3.h"
#include "StretchCopy.h"

namespace {

using i64 = int64_t;
using u64 = uint64_t;
using pw::i128;
using pw::u128;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr uint32_t kBack = 0xFF000000u;
constexpr uint32_t kInk = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------
// Reference: every pixel decided on its own, in exact integer arithmetic, with
// the rules written down as plainly as possible.

namespace ref {

TRect Normalised(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}

// Pixel (x, y) of the ellipse inscribed in r: its centre (x + 1/2, y + 1/2) lies
// inside or on the ellipse. In doubled coordinates the offsets from the centre
// are dx = 2x + 1 - (Left + Right), dy likewise, the half axes are a = Right - Left
// and b = Bottom - Top, and the test is dx^2 b^2 <= a^2 (b^2 - dy^2).
bool InEllipse(const TRect& rect, i64 x, i64 y) {
  const TRect r = Normalised(rect);
  const u64 a = static_cast<u64>(static_cast<i64>(r.Right) - r.Left);
  const u64 b = static_cast<u64>(static_cast<i64>(r.Bottom) - r.Top);
  if (a == 0 || b == 0) return false;
  const i64 dx = 2 * x + 1 - (static_cast<i64>(r.Left) + r.Right);
  const i64 dy = 2 * y + 1 - (static_cast<i64>(r.Top) + r.Bottom);
  const u64 adx = static_cast<u64>(dx < 0 ? -dx : dx), ady = static_cast<u64>(dy < 0 ? -dy : dy);
  if (adx > a || ady > b) return false;
  const u128 lhs = static_cast<u128>(adx) * adx * (static_cast<u128>(b) * b);
  const u128 rhs = static_cast<u128>(a) * a * (static_cast<u128>(b) * b - static_cast<u128>(ady) * ady);
  return lhs <= rhs;
}

struct Vec {
  i64 x, y;
};

// The clockwise screen angle of v from the positive x axis, as an exact ordering:
// first the half turn (below the axis, y > 0, comes first since screen y grows
// downward), then the cross product within the half turn.
int HalfTurn(Vec v) { return (v.y > 0 || (v.y == 0 && v.x > 0)) ? 0 : 1; }
bool AngleLess(Vec v, Vec w) {
  const int hv = HalfTurn(v), hw = HalfTurn(w);
  if (hv != hw) return hv < hw;
  return static_cast<i128>(v.x) * w.y - static_cast<i128>(v.y) * w.x > 0;
}
bool SameAngle(Vec v, Vec w) { return !AngleLess(v, w) && !AngleLess(w, v); }

// A direction from the centre of r in doubled coordinates; the centre itself
// counts as the direction of the positive x axis.
Vec DirFromCentre(const TRect& rect, i64 x2, i64 y2) {
  const TRect r = Normalised(rect);
  Vec v{x2 - (static_cast<i64>(r.Left) + r.Right), y2 - (static_cast<i64>(r.Top) + r.Bottom)};
  if (v.x == 0 && v.y == 0) v = {1, 0};
  return v;
}

// The clockwise turn from a to v, compared with the one from a to w: angles at or
// past a's are taken in this turn, those before it in the next one.
bool TurnLess(Vec a, Vec v, Vec w) {
  const bool vNext = AngleLess(v, a), wNext = AngleLess(w, a);
  if (vNext != wNext) return !vNext;
  return AngleLess(v, w);
}

void FillRect(Bitmap& bmp, const TRect& r, uint32_t px) {
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x)
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) bmp.Row(y)[x] = px;
}

void FillEllipse(Bitmap& bmp, const TRect& r, uint32_t px) {
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x)
      if (InEllipse(r, x, y)) bmp.Row(y)[x] = px;
}

void FillPie(Bitmap& bmp, const TRect& r, TPoint pa, TPoint pb, uint32_t px) {
  const Vec a = DirFromCentre(r, 2 * static_cast<i64>(pa.x), 2 * static_cast<i64>(pa.y));
  const Vec b = DirFromCentre(r, 2 * static_cast<i64>(pb.x), 2 * static_cast<i64>(pb.y));
  const bool whole = SameAngle(a, b);
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      if (!InEllipse(r, x, y)) continue;
      const Vec p = DirFromCentre(r, 2 * static_cast<i64>(x) + 1, 2 * static_cast<i64>(y) + 1);
      if (whole || TurnLess(a, p, b)) bmp.Row(y)[x] = px;
    }
}

// Each pixel of dst takes the source pixel under its centre.
void StretchCopy(Bitmap& bmp, const TRect& dst, const Bitmap& src) {
  const i64 dw = static_cast<i64>(dst.Right) - dst.Left, dh = static_cast<i64>(dst.Bottom) - dst.Top;
  if (dw <= 0 || dh <= 0 || src.Empty()) return;
  for (int32_t y = 0; y < bmp.Height(); ++y)
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      if (x < dst.Left || x >= dst.Right || y < dst.Top || y >= dst.Bottom) continue;
      const i64 sx = (2 * (x - static_cast<i64>(dst.Left)) + 1) * src.Width() / (2 * dw);
      const i64 sy = (2 * (y - static_cast<i64>(dst.Top)) + 1) * src.Height() / (2 * dh);
      bmp.Row(y)[x] = src.Pixel(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
    }
}

}  // namespace ref

// ---------------------------------------------------------------------------

std::string Picture(const Bitmap& bmp) {
  std::string s;
  for (int32_t y = 0; y < bmp.Height(); ++y) {
    for (int32_t x = 0; x < bmp.Width(); ++x) s += bmp.Pixel(x, y) == kBack ? '.' : '#';
    s += '\n';
  }
  return s;
}

// The first differing pixel, for a readable failure.
std::string FirstDifference(const Bitmap& got, const Bitmap& want) {
  for (int32_t y = 0; y < want.Height(); ++y)
    for (int32_t x = 0; x < want.Width(); ++x)
      if (got.Pixel(x, y) != want.Pixel(x, y)) {
        std::ostringstream os;
        os << "pixel (" << x << ", " << y << "): got " << std::hex << got.Pixel(x, y) << ", want "
           << want.Pixel(x, y);
        return os.str();
      }
  return {};
}

std::string Describe(const TRect& r, TPoint a, TPoint b) {
  std::ostringstream os;
  os << "rect (" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ") a (" << a.x << ", "
     << a.y << ") b (" << b.x << ", " << b.y << ")";
  return os.str();
}

// A point on the ellipse inscribed in r at a clockwise screen angle, the way the
// wheel computes its sector ends.
TPoint PointAt(const TRect& r, long double degrees) {
  const long double phi = degrees * 3.14159265358979323846264338327950288L / 180.0L;
  const long double cx = (static_cast<long double>(r.Left) + r.Right) / 2;
  const long double cy = (static_cast<long double>(r.Top) + r.Bottom) / 2;
  const long double x = std::nearbyint(cx + std::cos(phi) * (static_cast<long double>(r.Right) - r.Left) / 2);
  const long double y = std::nearbyint(cy + std::sin(phi) * (static_cast<long double>(r.Bottom) - r.Top) / 2);
  const auto clamp = [](long double v) {
    return static_cast<int32_t>(std::clamp(v, static_cast<long double>(kMin), static_cast<long double>(kMax)));
  };
  return {clamp(x), clamp(y)};
}

// ---------------------------------------------------------------------------
// Exact pictures of small shapes: the pixel-centre rule.

struct PictureCase {
  const char* name;
  int32_t w, h;
  TRect rect;
  bool pie;
  TPoint a, b;
  const char* picture;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, MatchExactly) {
  const PictureCase& c = GetParam();
  Bitmap bmp(c.w, c.h, kBack);
  if (c.pie)
    FillPie(bmp, c.rect, c.a, c.b, kInk);
  else
    FillEllipse(bmp, c.rect, kInk);
  EXPECT_EQ(Picture(bmp), c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Raster, Pictures,
    ::testing::Values(
        // Corner centres (0.5, 0.5) lie outside the circle of radius 2 round (2, 2).
        PictureCase{"circle4", 4, 4, {0, 0, 4, 4}, false, {}, {}, ".##.\n####\n####\n.##.\n"},
        // Radius 1.5: the corner centres are at distance 1.41, inside.
        PictureCase{"circle3", 3, 3, {0, 0, 3, 3}, false, {}, {}, "###\n###\n###\n"},
        PictureCase{"wide", 7, 3, {0, 0, 7, 3}, false, {}, {}, ".#####.\n#######\n.#####.\n"},
        PictureCase{"reversedRect", 4, 4, {4, 4, 0, 0}, false, {}, {}, ".##.\n####\n####\n.##.\n"},
        PictureCase{"zeroWidth", 4, 4, {2, 0, 2, 4}, false, {}, {}, "....\n....\n....\n....\n"},
        PictureCase{"clippedLeftTop", 4, 4, {-2, -2, 2, 2}, false, {}, {}, "##..\n#...\n....\n....\n"},
        // From 12 o'clock clockwise to 3 o'clock: the upper right quarter.
        PictureCase{"quarter", 6, 6, {0, 0, 6, 6}, true, {3, 0}, {6, 3}, "...##.\n...###\n...###\n......\n......\n......\n"},
        // From 3 o'clock to 12 o'clock: everything but that quarter.
        PictureCase{"threeQuarters", 6, 6, {0, 0, 6, 6}, true, {6, 3}, {3, 0}, ".##...\n###...\n###...\n######\n######\n.####.\n"},
        // Opposite points, 3 o'clock to 9 o'clock through 6 o'clock: the lower half.
        PictureCase{"lowerHalf", 6, 6, {0, 0, 6, 6}, true, {6, 3}, {0, 3}, "......\n......\n......\n######\n######\n.####.\n"},
        // Odd size: the centre pixel (2, 2) counts as pointing to 3 o'clock, so it
        // belongs to the half that holds that direction. Pixels on the first ray
        // (the diagonal through (3, 3)) belong to the sector, those on the second not.
        PictureCase{"oddDiagonalHalf", 5, 5, {0, 0, 5, 5}, true, {5, 5}, {0, 0}, ".....\n#....\n##...\n####.\n.###.\n"},
        PictureCase{"oddOtherDiagonalHalf", 5, 5, {0, 0, 5, 5}, true, {0, 0}, {5, 5}, ".###.\n.####\n..###\n....#\n.....\n"},
        // The same point twice: the whole ellipse.
        PictureCase{"equalPoints", 4, 4, {0, 0, 4, 4}, true, {2, 0}, {2, 0}, ".##.\n####\n####\n.##.\n"},
        // Different points on the same ray from the centre: the whole ellipse too.
        PictureCase{"sameRay", 4, 4, {0, 0, 4, 4}, true, {2, 0}, {2, -50}, ".##.\n####\n####\n.##.\n"},
        // A point far outside the ellipse picks the ray only: 12 o'clock to 3 o'clock.
        PictureCase{"farPoints", 6, 6, {0, 0, 6, 6}, true, {3, kMin}, {kMax, 3}, "...##.\n...###\n...###\n......\n......\n......\n"}));

// ---------------------------------------------------------------------------
// The row-span rasteriser equals the per-pixel reference.

struct Shape {
  TRect rect;
  TPoint a, b;
};

void ExpectPieLikeReference(int32_t w, int32_t h, const Shape& s) {
  Bitmap got(w, h, kBack), want(w, h, kBack);
  FillPie(got, s.rect, s.a, s.b, kInk);
  ref::FillPie(want, s.rect, s.a, s.b, kInk);
  ASSERT_EQ(FirstDifference(got, want), "") << Describe(s.rect, s.a, s.b);
}

void ExpectEllipseLikeReference(int32_t w, int32_t h, const TRect& r) {
  Bitmap got(w, h, kBack), want(w, h, kBack);
  FillEllipse(got, r, kInk);
  ref::FillEllipse(want, r, kInk);
  ASSERT_EQ(FirstDifference(got, want), "") << Describe(r, {}, {});
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
  int32_t Any() { return Int(kMin, kMax); }
  long double Angle() { return std::uniform_real_distribution<double>(0.0, 360.0)(rng_); }

  // A point of one of the kinds sector ends come in: on the ellipse, inside it,
  // outside it, at the centre, on an axis, or anywhere at all.
  TPoint Point(const TRect& r) {
    switch (Int(0, 7)) {
      case 0:
      case 1: return PointAt(r, Angle());
      case 2: return PointAt(r, 90.0L * Int(0, 3));
      case 3: {
        const int32_t cx = static_cast<int32_t>((static_cast<i64>(r.Left) + r.Right) / 2);
        const int32_t cy = static_cast<int32_t>((static_cast<i64>(r.Top) + r.Bottom) / 2);
        const auto near = [this](int32_t v) {
          return static_cast<int32_t>(std::clamp<i64>(static_cast<i64>(v) + Int(-1, 1), kMin, kMax));
        };
        return {near(cx), near(cy)};
      }
      case 4: return {Any(), Any()};
      case 5: return {Int(0, 1) ? kMin : kMax, Int(0, 1) ? kMin : kMax};
      default: return {Int(-60, 100), Int(-60, 100)};
    }
  }

  // Small ellipses of odd and even sizes round the bitmap, partly off it.
  TRect SmallRect() {
    const int32_t l = Int(-20, 40), t = Int(-20, 40);
    return {l, t, l + Int(0, 45), t + Int(0, 45)};
  }

  // Ellipses far bigger than the bitmap whose edge runs through it, so the
  // rows of the bitmap cut the edge at offsets of up to 2^31 from the centre.
  TRect HugeRectThroughBitmap(int32_t w, int32_t h) {
    for (;;) {
      const long double rx = std::ldexp(1.0L, Int(8, 31)) * (0.5L + Int(0, 1000) / 2000.0L);
      const long double ry = Int(0, 3) == 0 ? rx : std::ldexp(1.0L, Int(8, 31)) * (0.5L + Int(0, 1000) / 2000.0L);
      const long double phi = Angle() * 3.14159265358979323846264338327950288L / 180.0L;
      const long double cx = Int(0, w) - rx * std::cos(phi), cy = Int(0, h) - ry * std::sin(phi);
      const long double l = std::floor(cx - rx), r = std::floor(cx + rx), t = std::floor(cy - ry), b = std::floor(cy + ry);
      if (l < kMin || r > kMax || t < kMin || b > kMax) continue;
      return {static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r), static_cast<int32_t>(b)};
    }
  }

  TRect AnyRect() { return {Any(), Any(), Any(), Any()}; }

 private:
  std::mt19937 rng_;
};

TEST(RasterReference, SmallEllipsesAndSectors) {
  Generator g(12345);
  for (int i = 0; i < 4000; ++i) {
    const TRect r = g.SmallRect();
    ExpectEllipseLikeReference(40, 40, r);
    ExpectPieLikeReference(40, 40, {r, g.Point(r), g.Point(r)});
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(RasterReference, RaysInEveryQuadrantAndOnTheAxes) {
  // Both ends at every multiple of 15 degrees, on circles of odd and even size
  // (odd sizes put the centre on a pixel centre, even ones between four).
  for (const TRect r : {TRect{0, 0, 30, 30}, TRect{0, 0, 31, 31}, TRect{1, 2, 28, 21}, TRect{-3, 4, 33, 9}}) {
    for (int i = 0; i < 24; ++i)
      for (int j = 0; j < 24; ++j) {
        ExpectPieLikeReference(32, 32, {r, PointAt(r, 15.0L * i), PointAt(r, 15.0L * j)});
        if (::testing::Test::HasFatalFailure()) return;
      }
  }
}

TEST(RasterReference, HugeEllipsesWhoseEdgeCrossesTheBitmap) {
  Generator g(777);
  for (int i = 0; i < 1500; ++i) {
    const TRect r = g.HugeRectThroughBitmap(24, 24);
    ExpectEllipseLikeReference(24, 24, r);
    ExpectPieLikeReference(24, 24, {r, g.Point(r), g.Point(r)});
    // Rays through the bitmap itself, so their edges cross it as well.
    ExpectPieLikeReference(24, 24, {r, {g.Int(0, 24), g.Int(0, 24)}, {g.Int(0, 24), g.Int(0, 24)}});
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(RasterReference, AnyCoordinatesAtAll) {
  Generator g(4242);
  for (int i = 0; i < 1500; ++i) {
    const TRect r = g.AnyRect();
    ExpectEllipseLikeReference(16, 16, r);
    ExpectPieLikeReference(16, 16, {r, g.Point(r), g.Point(r)});
    if (::testing::Test::HasFatalFailure()) return;
  }
  const TRect extremes[] = {
      {kMin, kMin, kMax, kMax}, {kMax, kMax, kMin, kMin}, {kMin, 0, kMax, 16},     {0, kMin, 16, kMax},
      {kMin, kMin, 8, 8},       {8, 8, kMax, kMax},       {kMax - 1, 0, kMax, 16}, {kMin, 0, kMin + 1, 16},
  };
  const TPoint ends[] = {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}, {0, 0}, {8, 8}, {-1, -1}, {kMin, 0}};
  for (const TRect& r : extremes)
    for (const TPoint a : ends)
      for (const TPoint b : ends) {
        ExpectPieLikeReference(16, 16, {r, a, b});
        if (::testing::Test::HasFatalFailure()) return;
      }
}

// ---------------------------------------------------------------------------
// Adjacent sectors tile: a disk cut into the colour ring's 100 slices by points
// on its edge gets every pixel inside the ellipse painted exactly once.

struct TilingCase {
  const char* name;
  TRect rect;
};
void PrintTo(const TilingCase& c, std::ostream* os) { *os << c.name; }

class Tiling : public ::testing::TestWithParam<TilingCase> {};

TEST_P(Tiling, HundredSlicesCoverTheEllipseExactlyOnce) {
  const TRect r = GetParam().rect;
  const int32_t w = r.Right + 2, h = r.Bottom + 2;
  std::vector<TPoint> pts;
  for (int i = 0; i < 100; ++i) pts.push_back(PointAt(r, i * 3.6L - 90.0L));
  // The last slice ends where the first begins, so the ring is closed.
  pts.push_back(pts[0]);
  for (int i = 0; i < 100; ++i)
    ASSERT_NE(pts[i], pts[i + 1]) << "slice " << i << " would be the whole ellipse";

  std::vector<int> count(static_cast<std::size_t>(w) * h, 0);
  for (int i = 0; i < 100; ++i) {
    Bitmap bmp(w, h, kBack);
    FillPie(bmp, r, pts[i], pts[i + 1], kInk);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (bmp.Pixel(x, y) == kInk) ++count[static_cast<std::size_t>(y) * w + x];
  }
  int wrong = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int want = ref::InEllipse(r, x, y) ? 1 : 0;
      const int got = count[static_cast<std::size_t>(y) * w + x];
      if (got != want && ++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") painted " << got << " times";
    }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Raster, Tiling,
                         ::testing::Values(TilingCase{"odd345", {0, 0, 345, 345}}, TilingCase{"even300", {0, 0, 300, 300}},
                                           TilingCase{"odd101", {0, 0, 101, 101}},
                                           TilingCase{"wideEllipse", {5, 3, 205, 120}},
                                           TilingCase{"tallEllipse", {2, 1, 151, 230}}));

// A sector's rows carry what the row before found: rows asked for in any order,
// again, backwards or skipping, give the spans of a fresh sector asked once.
TEST(PieRowsOrder, RowsInAnyOrderGiveTheSpansOfAFreshSector) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    const int32_t w = 3 + static_cast<int32_t>(rng() % 300), h = 3 + static_cast<int32_t>(rng() % 300);
    const TRect r{-static_cast<int32_t>(rng() % 20), -static_cast<int32_t>(rng() % 20), w, h};
    const auto any = [&] { return TPoint{static_cast<int32_t>(rng() % (3 * w)) - w,
                                         static_cast<int32_t>(rng() % (3 * h)) - h}; };
    const TPoint a = any(), b = any();
    const PieRows walked(r, a, b);
    int32_t y = walked.Top() - 1;
    for (int step = 0; step < 400; ++step) {
      // Mostly the next row, now and then the same one, a jump or a step back.
      switch (rng() % 8) {
        case 0: y = walked.Top() + static_cast<int32_t>(rng() % static_cast<uint32_t>(h + 4)) - 2; break;
        case 1: --y; break;
        case 2: break;
        default: ++y; break;
      }
      TSpan got[PieRows::kMaxSpans], want[PieRows::kMaxSpans];
      const int n = walked.Row(y, w + 2, got);
      const int m = PieRows(r, a, b).Row(y, w + 2, want);
      ASSERT_EQ(n, m) << "row " << y;
      for (int i = 0; i < n; ++i) {
        if (got[i].Empty() && want[i].Empty()) continue;
        ASSERT_EQ(got[i].lo, want[i].lo) << "round " << round << " row " << y << " span " << i;
        ASSERT_EQ(got[i].hi, want[i].hi) << "round " << round << " row " << y << " span " << i;
      }
    }
  }
}

// Rows kept outside a hole: every pixel of the sector outside the concentric
// hole's ellipse lies in the rows the narrowed sector still reports.
TEST(PieRowsOutside, EveryPixelOutsideTheHoleIsWithinTheRowsKept) {
  std::mt19937 rng(7);
  int narrowed = 0;
  for (int round = 0; round < 400; ++round) {
    const int32_t side = 9 + static_cast<int32_t>(rng() % 200);
    const int32_t inset = 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(side / 2));
    const TRect outer{0, 0, side, side}, hole{inset, inset, side - inset, side - inset};
    // Ends anywhere on or off the ellipse, thin wedges and wide ones alike.
    const auto any = [&] { return TPoint{static_cast<int32_t>(rng() % (3 * side)) - side,
                                         static_cast<int32_t>(rng() % (3 * side)) - side}; };
    const TPoint a = any();
    const TPoint b = rng() % 2 ? any() : TPoint{a.x + static_cast<int32_t>(rng() % 5), a.y + static_cast<int32_t>(rng() % 5)};
    const PieRows all(outer, a, b);
    PieRows kept(outer, a, b);
    kept.KeepRowsOutside(hole);
    ASSERT_GE(kept.Top(), all.Top());
    ASSERT_LE(kept.Bottom(), all.Bottom());
    if (kept.Bottom() - kept.Top() < all.Bottom() - all.Top()) ++narrowed;
    const EllipseRows inside(hole);
    TSpan spans[PieRows::kMaxSpans];
    for (int32_t y = all.Top(); y < all.Bottom(); ++y) {
      if (y >= kept.Top() && y < kept.Bottom()) continue;
      const TSpan h = inside.Row(y, side);
      const int n = all.Row(y, side, spans);
      for (int i = 0; i < n; ++i) {
        if (spans[i].Empty()) continue;
        ASSERT_FALSE(h.Empty()) << "row " << y << " of side " << side << " dropped with no hole in it";
        ASSERT_TRUE(spans[i].lo >= h.lo && spans[i].hi <= h.hi)
            << "row " << y << " of side " << side << " dropped a span outside the hole";
      }
    }
  }
  // The narrowing is no check that cannot fail: most thin wedges lose rows.
  EXPECT_GT(narrowed, 50);
}

// ---------------------------------------------------------------------------
// Clipping: rectangles partly or wholly off the bitmap, empty, reversed, or
// spanning the whole 32-bit range.

const TRect kClipRects[] = {
    {kMin, kMin, kMax, kMax}, {-5, -5, 3, 3},   {5, 6, 5, 9},       {8, 2, 3, 6},    {kMax - 1, 2, kMax, 5},
    {kMin, 2, kMin + 1, 5},   {3, kMin, 6, 4},  {6, 9, 12, kMax},   {-30, -30, -1, -1}, {12, 12, 40, 40},
    {0, 0, 12, 12},           {kMax, kMax, kMax, kMax}, {kMin, kMin, kMin, kMin},
};

TEST(RasterClipping, FillRectPaintsOnlyItsPixelsInTheBitmap) {
  for (const TRect& r : kClipRects) {
    Bitmap got(12, 12, kBack), want(12, 12, kBack);
    FillRect(got, r, kInk);
    ref::FillRect(want, r, kInk);
    EXPECT_EQ(FirstDifference(got, want), "") << Describe(r, {}, {});
  }
}

TEST(RasterClipping, EllipsesAndSectors) {
  for (const TRect& r : kClipRects) {
    ExpectEllipseLikeReference(12, 12, r);
    ExpectPieLikeReference(12, 12, {r, {6, 0}, {12, 6}});
    ExpectPieLikeReference(12, 12, {r, {12, 6}, {6, 0}});
  }
}

TEST(RasterClipping, EmptyBitmapIsLeftAlone) {
  Bitmap empty(0, 5);
  EXPECT_TRUE(empty.Empty());
  FillRect(empty, {kMin, kMin, kMax, kMax}, kInk);
  FillEllipse(empty, {kMin, kMin, kMax, kMax}, kInk);
  FillPie(empty, {kMin, kMin, kMax, kMax}, {0, 0}, {1, 1}, kInk);
  StretchCopy(empty, {kMin, kMin, kMax, kMax}, Bitmap(3, 3, kInk));
  EXPECT_EQ(Bitmap(-4, 3).Width(), 0);
}

// ---------------------------------------------------------------------------
// Scaled copy.

Bitmap Numbered(int32_t w, int32_t h) {
  Bitmap b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(y * 256 + x);
  return b;
}

TEST(StretchCopy, SameSizeIsAnExactCopyAndDoublingRepeatsEachPixel) {
  const Bitmap src = Numbered(3, 2);
  Bitmap same(3, 2, kBack);
  StretchCopy(same, {0, 0, 3, 2}, src);
  EXPECT_EQ(FirstDifference(same, src), "");

  Bitmap twice(6, 4, kBack);
  StretchCopy(twice, {0, 0, 6, 4}, src);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(twice.Pixel(x, y), src.Pixel(x / 2, y / 2)) << x << ", " << y;
}

TEST(StretchCopy, ScaledAndClippedLikeTheReference) {
  const Bitmap sources[] = {Numbered(1, 1), Numbered(5, 3), Numbered(17, 17), Numbered(40, 7)};
  const TRect extra[] = {{0, 0, 12, 12}, {-7, 3, 20, 9}, {2, 2, 11, 3}, {-100, -100, 5, 5}, {4, 4, 2, 9}};
  for (const Bitmap& src : sources) {
    for (const TRect& r : kClipRects) {
      Bitmap got(12, 12, kBack), want(12, 12, kBack);
      StretchCopy(got, r, src);
      ref::StretchCopy(want, r, src);
      EXPECT_EQ(FirstDifference(got, want), "") << src.Width() << "x" << src.Height() << " " << Describe(r, {}, {});
    }
    for (const TRect& r : extra) {
      Bitmap got(12, 12, kBack), want(12, 12, kBack);
      StretchCopy(got, r, src);
      ref::StretchCopy(want, r, src);
      EXPECT_EQ(FirstDifference(got, want), "") << src.Width() << "x" << src.Height() << " " << Describe(r, {}, {});
    }
  }
}

TEST(StretchCopy, EmptySourceCopiesNothing) {
  Bitmap bmp(4, 4, kBack);
  StretchCopy(bmp, {0, 0, 4, 4}, Bitmap());
  EXPECT_EQ(Picture(bmp), "....\n....\n....\n....\n");
}

// ---------------------------------------------------------------------------
// The 3 x 3 reduction.

uint32_t Channel(uint32_t px, int shift) { return (px >> shift) & 0xFFu; }

// Opaque pixels, and premultiplied pixels of any alpha (each channel at most its
// alpha, the all-transparent and all-opaque extremes among them): every channel,
// alpha too, is the rounded average, and the result is premultiplied again.
TEST(Reduce3, EachPixelIsTheRoundedAverageOfItsBlock) {
  std::mt19937 rng(99);
  for (const bool alpha : {false, true}) {
    Bitmap src(3 * 7, 3 * 5);
    for (int32_t y = 0; y < src.Height(); ++y)
      for (int32_t x = 0; x < src.Width(); ++x) {
        const uint32_t a = !alpha ? 255 : rng() % 5 == 0 ? (rng() % 2) * 255 : rng() & 0xFFu;
        const auto c = [&] { return a == 0 ? 0 : static_cast<uint32_t>(rng() % (a + 1)); };
        src.Row(y)[x] = (a << 24) | (c() << 16) | (c() << 8) | c();
      }
    std::vector<uint32_t> out(7 * 5);
    Reduce3(src, out.data(), 7, 5, 7);
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 7; ++x) {
        const uint32_t px = out[y * 7 + x];
        for (int shift : {0, 8, 16}) EXPECT_LE(Channel(px, shift), Channel(px, 24)) << x << ", " << y;
        for (int shift : {0, 8, 16, 24}) {
          uint32_t sum = 0;
          for (int32_t j = 0; j < 3; ++j)
            for (int32_t i = 0; i < 3; ++i) sum += Channel(src.Pixel(3 * x + i, 3 * y + j), shift);
          const uint32_t want = (2 * sum + 9) / 18;  // nearest; a ninth never ends in a half
          EXPECT_EQ(Channel(px, shift), want) << x << ", " << y << " shift " << shift << " alpha " << alpha;
        }
      }
  }
}

// Every length at every offset writes its pixels and no other: the last four are
// written over the ones before, never past the end.
TEST(FillPixels, WritesExactlyTheRunAskedFor) {
  constexpr uint32_t kOld = 0x01020304u, kNew = 0xFFEEDDCCu;
  for (std::size_t offset = 0; offset < 8; ++offset)
    for (std::size_t n = 0; n <= 40; ++n) {
      std::vector<uint32_t> row(64, kOld);
      FillPixels(row.data() + offset, n, kNew);
      for (std::size_t x = 0; x < row.size(); ++x)
        ASSERT_EQ(row[x], x >= offset && x < offset + n ? kNew : kOld) << "offset " << offset << " n " << n << " x " << x;
    }
}

// Every sum nine bytes can make, in each lane, beside sums in the other lanes
// from none to the largest: no lane's result leaks into another's.
TEST(Reduce3, Average9IsTheRoundedNinthOfEveryChannelSum) {
  constexpr uint32_t kLargest = 9 * 255;
  for (const uint32_t other : {0u, 1u, 1147u, kLargest})
    for (uint32_t s = 0; s <= kLargest; ++s) {
      const uint32_t want = (2 * s + 9) / 18, rest = (2 * other + 9) / 18;
      const uint32_t low = Average9((other << 16) | s, (other << 16) | s);
      const uint32_t high = Average9((s << 16) | other, (s << 16) | other);
      ASSERT_EQ(low, (rest << 24) | (rest << 16) | (want << 8) | want) << s << " beside " << other;
      ASSERT_EQ(high, (want << 24) | (want << 16) | (rest << 8) | rest) << s << " beside " << other;
    }
}

TEST(Reduce3, KnownBlocks) {
  // Four of nine white: 113.33 rounds down; five of nine: 141.67 rounds up;
  // all white stays white with no carry into the next channel.
  Bitmap src(9, 3, 0xFF000000u);
  const uint32_t white = 0xFFFFFFFFu;
  for (int32_t k = 0; k < 4; ++k) src.Row(k / 3)[k % 3] = white;
  for (int32_t k = 0; k < 5; ++k) src.Row(k / 3)[3 + k % 3] = white;
  for (int32_t k = 0; k < 9; ++k) src.Row(k / 3)[6 + k % 3] = white;
  uint32_t out[3] = {};
  Reduce3(src, out, 3, 1, 3);
  EXPECT_EQ(out[0], 0xFF717171u);
  EXPECT_EQ(out[1], 0xFF8E8E8Eu);
  EXPECT_EQ(out[2], 0xFFFFFFFFu);
}

TEST(Reduce3, WritesOnlyTheOutputRectangleOfAWiderBuffer) {
  // A source wider than three chunks of the inner loop, with a ragged edge that
  // the reduction ignores; the rest of each output row is left as it was.
  constexpr int32_t kW = 260 * 3 + 2, kH = 3 * 3 + 1, kOutW = 260, kOutH = 3, kStride = 270;
  Bitmap src(kW, kH, 0xFF0A141Eu);
  std::vector<uint32_t> out(static_cast<std::size_t>(kStride) * (kOutH + 1), 0x12345678u);
  Reduce3(src, out.data(), kOutW, kOutH, kStride);
  for (int32_t y = 0; y <= kOutH; ++y)
    for (int32_t x = 0; x < kStride; ++x) {
      const uint32_t want = (y < kOutH && x < kOutW) ? 0xFF0A141Eu : 0x12345678u;
      ASSERT_EQ(out[static_cast<std::size_t>(y) * kStride + x], want) << x << ", " << y;
    }
  // An output larger than the source allows gets only the blocks that exist.
  std::vector<uint32_t> big(10 * 10, 0u);
  Reduce3(Bitmap(6, 6, kInk), big.data(), 10, 10, 10);
  EXPECT_EQ(big[0], kInk);
  EXPECT_EQ(big[1 * 10 + 1], kInk);
  EXPECT_EQ(big[2], 0u);
  EXPECT_EQ(big[2 * 10], 0u);
}

}  // namespace

// The drawing operations of wheel frames, each beside a peer run in the same
// process so the numbers read as ratios:
//  - PerPixel: the straightforward rasteriser the row-span one replaced, which
//    finds each row of the ellipse and then tests every pixel of it against the
//    two rays (and, for the reduction, sums every block pixel by pixel);
//  - QPainter: Qt's raster engine filling the same shape into a QImage of the same
//    size, antialiasing off, no pen (for the reduction, Qt's smooth scaling).
// Sides 345 and 900 are the frames of a 115 x 115 wheel (the demo wheel) and of a
// 300 x 300 one.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Bitmap.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"
#include "StretchCopy.h"
#include "SectorDirection.h"

namespace {

using i64 = int64_t;
using pw::i128;

constexpr uint32_t kInk = 0xFF102030u;
constexpr long double kPi = 3.14159265358979323846264338327950288L;

// ---------------------------------------------------------------------------
// The per-pixel peer.

namespace perpixel {

// The same clockwise order of directions as the rasteriser: the peer differs only
// in testing every pixel of an ellipse row against it.
using sector::Before;
using sector::Cross;
using sector::Dir;
using sector::MakeDir;

// Row y of the ellipse inscribed in r (normalised, small): the root as a start,
// corrected with the exact inside test.
bool RowOf(const TRect& r, int32_t y, i64& x0, i64& x1) {
  const i64 cx = static_cast<i64>(r.Left) + r.Right, cy = static_cast<i64>(r.Top) + r.Bottom;
  const i64 a = static_cast<i64>(r.Right) - r.Left, b = static_cast<i64>(r.Bottom) - r.Top;
  const i64 dy = 2 * static_cast<i64>(y) + 1 - cy;
  if (a <= 0 || b <= 0 || dy > b || dy < -b) return false;
  const auto inside = [&](i64 dx) {
    return static_cast<i128>(dx) * dx * b * b + static_cast<i128>(dy) * dy * a * a <= static_cast<i128>(a) * a * b * b;
  };
  const double t = 1.0 - (static_cast<double>(dy) / b) * (static_cast<double>(dy) / b);
  i64 m = static_cast<i64>(std::floor(a * std::sqrt(std::max(0.0, t))));
  while (m > 0 && !inside(m)) --m;
  while (inside(m + 1)) ++m;
  if (!inside(m)) return false;
  const auto floorDiv2 = [](i64 v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
  x0 = -floorDiv2(-(cx - m - 1));
  x1 = floorDiv2(cx + m - 1);
  return true;
}

void FillEllipse(Bitmap& bmp, const TRect& r, uint32_t pixel) {
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp.Height()); ++y) {
    i64 x0, x1;
    if (!RowOf(r, y, x0, x1)) continue;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, bmp.Width() - 1);
    for (i64 x = x0; x <= x1; ++x) bmp.Row(y)[x] = pixel;
  }
}

void FillPie(Bitmap& bmp, const TRect& r, TPoint pa, TPoint pb, uint32_t pixel) {
  const i64 cx = static_cast<i64>(r.Left) + r.Right, cy = static_cast<i64>(r.Top) + r.Bottom;
  const Dir a = MakeDir(2 * static_cast<i64>(pa.x) - cx, 2 * static_cast<i64>(pa.y) - cy);
  const Dir b = MakeDir(2 * static_cast<i64>(pb.x) - cx, 2 * static_cast<i64>(pb.y) - cy);
  const bool whole = Cross(a, b) == 0 && Dot(a, b) > 0;
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp.Height()); ++y) {
    i64 x0, x1;
    if (!RowOf(r, y, x0, x1)) continue;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, bmp.Width() - 1);
    const i64 dy = 2 * static_cast<i64>(y) + 1 - cy;
    uint32_t* row = bmp.Row(y);
    for (i64 x = x0; x <= x1; ++x)
      if (whole || Before(a, MakeDir(2 * x + 1 - cx, dy), b)) row[x] = pixel;
  }
}

void Reduce3(const Bitmap& src, uint32_t* out, int32_t w, int32_t h, int32_t stride) {
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < 3; ++i) {
          const uint32_t p = src.Pixel(3 * x + i, 3 * y + j);
          for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 0xFFu;
        }
      uint32_t px = 0xFF000000u;
      for (int c = 0; c < 3; ++c) px |= ((sum[c] + 4) / 9) << (8 * c);
      out[static_cast<std::size_t>(y) * stride + x] = px;
    }
}

}  // namespace perpixel

// ---------------------------------------------------------------------------
// Cases: a sector from 12 o'clock to a given end, as the wheel draws its done part.

struct PieCase {
  TRect square;
  TPoint a, b;
  long double startDeg, spanDeg;  // clockwise from 3 o'clock, for QPainter
};

TPoint OnCircle(int32_t side, long double deg) {
  const long double phi = deg * kPi / 180.0L, h = side / 2.0L;
  return {static_cast<int32_t>(std::nearbyint(h + std::cos(phi) * h)),
          static_cast<int32_t>(std::nearbyint(h + std::sin(phi) * h))};
}

// end: 0 a quarter, 1 a half, 2 three quarters, 3 one ring slice of 3.6 degrees.
PieCase MakeCase(const benchmark::State& state) {
  static const long double kSpans[] = {90.0L, 180.0L, 270.0L, 3.6L};
  const int32_t side = static_cast<int32_t>(state.range(0));
  const long double span = kSpans[state.range(1)];
  return {{0, 0, side, side}, OnCircle(side, -90.0L), OnCircle(side, -90.0L + span), -90.0L, span};
}

void PieArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"side", "end"});
  for (int side : {345, 900})
    for (int end = 0; end < 4; ++end) b->Args({side, end});
}

void BM_FillPie(benchmark::State& state) {
  const PieCase c = MakeCase(state);
  Bitmap bmp(c.square.Right, c.square.Bottom);
  for (auto _ : state) {
    FillPie(bmp, c.square, c.a, c.b, kInk);
    benchmark::DoNotOptimize(bmp.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPie)->Apply(PieArgs);

void BM_FillPie_PerPixel(benchmark::State& state) {
  const PieCase c = MakeCase(state);
  Bitmap bmp(c.square.Right, c.square.Bottom);
  for (auto _ : state) {
    perpixel::FillPie(bmp, c.square, c.a, c.b, kInk);
    benchmark::DoNotOptimize(bmp.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPie_PerPixel)->Apply(PieArgs);

void BM_FillPie_QPainter(benchmark::State& state) {
  const PieCase c = MakeCase(state);
  QImage img(c.square.Right, c.square.Bottom, QImage::Format_RGB32);
  img.fill(0xFF000000u);
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(kInk));
  // Qt counts sixteenths of a degree counter-clockwise on screen.
  const int start = static_cast<int>(std::lround(-c.startDeg * 16)), span = static_cast<int>(std::lround(-c.spanDeg * 16));
  const QRect rect(0, 0, c.square.Right, c.square.Bottom);
  for (auto _ : state) {
    p.drawPie(rect, start, span);
    benchmark::DoNotOptimize(img.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPie_QPainter)->Apply(PieArgs);

// The hundred slices of the colour ring, as a gradient cache rebuild draws them.
void RingPoints(int32_t side, TPoint pts[101]) {
  for (int i = 0; i <= 100; ++i) pts[i] = OnCircle(side, i * 3.6L - 90.0L);
}

void BM_FillPieRing100(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  Bitmap bmp(side, side);
  TPoint pts[101];
  RingPoints(side, pts);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) FillPie(bmp, {0, 0, side, side}, pts[i], pts[i + 1], 0xFF000000u + i);
    benchmark::DoNotOptimize(bmp.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPieRing100)->ArgName("side")->Arg(345)->Arg(900);

void BM_FillPieRing100_PerPixel(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  Bitmap bmp(side, side);
  TPoint pts[101];
  RingPoints(side, pts);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) perpixel::FillPie(bmp, {0, 0, side, side}, pts[i], pts[i + 1], 0xFF000000u + i);
    benchmark::DoNotOptimize(bmp.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPieRing100_PerPixel)->ArgName("side")->Arg(345)->Arg(900);

void BM_FillPieRing100_QPainter(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  QImage img(side, side, QImage::Format_RGB32);
  img.fill(0xFF000000u);
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  const QRect rect(0, 0, side, side);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      p.setBrush(QColor::fromRgb(0xFF000000u + i));
      p.drawPie(rect, static_cast<int>(std::lround((90.0 - i * 3.6) * 16)), -58);  // 3.6 degrees = 57.6 / 16
    }
    benchmark::DoNotOptimize(img.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPieRing100_QPainter)->ArgName("side")->Arg(345)->Arg(900);

void BM_FillEllipse(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  Bitmap bmp(side, side);
  for (auto _ : state) {
    FillEllipse(bmp, {0, 0, side, side}, kInk);
    benchmark::DoNotOptimize(bmp.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillEllipse)->ArgName("side")->Arg(345)->Arg(900);

void BM_FillEllipse_PerPixel(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  Bitmap bmp(side, side);
  for (auto _ : state) {
    perpixel::FillEllipse(bmp, {0, 0, side, side}, kInk);
    benchmark::DoNotOptimize(bmp.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillEllipse_PerPixel)->ArgName("side")->Arg(345)->Arg(900);

void BM_FillEllipse_QPainter(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  QImage img(side, side, QImage::Format_RGB32);
  img.fill(0xFF000000u);
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(kInk));
  for (auto _ : state) {
    p.drawEllipse(QRect(0, 0, side, side));
    benchmark::DoNotOptimize(img.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillEllipse_QPainter)->ArgName("side")->Arg(345)->Arg(900);

// The equal-points case: the whole disk through the sector path.
void BM_FillPieWhole(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  Bitmap bmp(side, side);
  const TPoint top{side / 2, 0};
  for (auto _ : state) {
    FillPie(bmp, {0, 0, side, side}, top, top, kInk);
    benchmark::DoNotOptimize(bmp.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillPieWhole)->ArgName("side")->Arg(345)->Arg(900);

Bitmap Noise(int32_t side) {
  Bitmap src(side, side);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x)
      src.Row(y)[x] = 0xFF000000u | (static_cast<uint32_t>(x * 7919 + y * 104729) & 0xFFFFFFu);
  return src;
}

void BM_Reduce3(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const Bitmap src = Noise(side);
  Bitmap out(side / 3, side / 3);
  for (auto _ : state) {
    Reduce3(src, out.Data(), out.Width(), out.Height(), out.Width());
    benchmark::DoNotOptimize(out.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Reduce3)->ArgName("side")->Arg(345)->Arg(900);

void BM_Reduce3_PerPixel(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const Bitmap src = Noise(side);
  Bitmap out(side / 3, side / 3);
  for (auto _ : state) {
    perpixel::Reduce3(src, out.Data(), out.Width(), out.Height(), out.Width());
    benchmark::DoNotOptimize(out.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Reduce3_PerPixel)->ArgName("side")->Arg(345)->Arg(900);

void BM_Reduce3_QtSmoothScale(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  const Bitmap src = Noise(side);
  const QImage img(reinterpret_cast<const uchar*>(src.Data()), side, side, side * 4, QImage::Format_RGB32);
  for (auto _ : state) {
    QImage out = img.scaled(side / 3, side / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(out.constBits());
  }
}
BENCHMARK(BM_Reduce3_QtSmoothScale)->ArgName("side")->Arg(345)->Arg(900);

void BM_StretchCopySame(benchmark::State& state) {
  const Bitmap src(345, 345, 0xFF405060u);
  Bitmap dst(345, 345);
  for (auto _ : state) {
    StretchCopy(dst, {0, 0, 345, 345}, src);
    benchmark::DoNotOptimize(dst.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchCopySame);

// A gradient cache of a bordered control scaled up onto the frame's square.
void BM_StretchCopyScaleUp(benchmark::State& state) {
  const Bitmap src(339, 339, 0xFF405060u);
  Bitmap dst(345, 345);
  for (auto _ : state) {
    StretchCopy(dst, {0, 0, 345, 345}, src);
    benchmark::DoNotOptimize(dst.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchCopyScaleUp);

}  // namespace

BENCHMARK_MAIN();

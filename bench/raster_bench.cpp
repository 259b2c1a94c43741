// The drawing operations of one wheel frame at the demo wheel's size: a 115 x 115
// control composes a 345 x 345 frame and reduces it to 115 x 115.
#include <benchmark/benchmark.h>

#include "Bitmap.h"

namespace {

constexpr int32_t kSide = 345;
constexpr TRect kSquare{0, 0, kSide, kSide};

void BM_FillEllipse(benchmark::State& state) {
  Bitmap bmp(kSide, kSide);
  for (auto _ : state) {
    FillEllipse(bmp, kSquare, 0xFF102030u);
    benchmark::DoNotOptimize(bmp.Data());
  }
}
BENCHMARK(BM_FillEllipse);

// Sectors of a quarter, a half and three quarters of the disk, and one thin ring slice.
void BM_FillPie(benchmark::State& state) {
  static const TPoint kEnds[] = {{345, 172}, {172, 345}, {0, 172}, {183, 0}};
  const TPoint a{172, 0};
  const TPoint b = kEnds[state.range(0)];
  Bitmap bmp(kSide, kSide);
  for (auto _ : state) {
    FillPie(bmp, kSquare, a, b, 0xFF102030u);
    benchmark::DoNotOptimize(bmp.Data());
  }
}
BENCHMARK(BM_FillPie)->ArgName("end")->DenseRange(0, 3);

// The equal-points case: the whole disk through the sector path.
void BM_FillPieWhole(benchmark::State& state) {
  Bitmap bmp(kSide, kSide);
  for (auto _ : state) {
    FillPie(bmp, kSquare, {172, 0}, {172, 0}, 0xFF102030u);
    benchmark::DoNotOptimize(bmp.Data());
  }
}
BENCHMARK(BM_FillPieWhole);

// The hundred slices of the colour ring, as a gradient cache rebuild draws them.
void BM_FillPieRing100(benchmark::State& state) {
  Bitmap bmp(kSide, kSide);
  TPoint pts[101];
  for (int i = 0; i <= 100; ++i) {
    const double phi = (i * 3.6 - 90.0) * 3.14159265358979323846 / 180.0;
    pts[i] = {static_cast<int32_t>(__builtin_lround(172.5 + __builtin_cos(phi) * 172.5)),
              static_cast<int32_t>(__builtin_lround(172.5 + __builtin_sin(phi) * 172.5))};
  }
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) FillPie(bmp, kSquare, pts[i], pts[i + 1], 0xFF000000u + i);
    benchmark::DoNotOptimize(bmp.Data());
  }
}
BENCHMARK(BM_FillPieRing100);

void BM_StretchCopySame(benchmark::State& state) {
  const Bitmap src(kSide, kSide, 0xFF405060u);
  Bitmap dst(kSide, kSide);
  for (auto _ : state) {
    StretchCopy(dst, kSquare, src);
    benchmark::DoNotOptimize(dst.Data());
  }
}
BENCHMARK(BM_StretchCopySame);

// A gradient cache of a bordered control scaled up onto the frame's square.
void BM_StretchCopyScaleUp(benchmark::State& state) {
  const Bitmap src(339, 339, 0xFF405060u);
  Bitmap dst(kSide, kSide);
  for (auto _ : state) {
    StretchCopy(dst, kSquare, src);
    benchmark::DoNotOptimize(dst.Data());
  }
}
BENCHMARK(BM_StretchCopyScaleUp);

void BM_Reduce3(benchmark::State& state) {
  Bitmap src(kSide, kSide);
  for (int32_t y = 0; y < kSide; ++y)
    for (int32_t x = 0; x < kSide; ++x) src.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 7919 + y * 104729);
  Bitmap out(kSide / 3, kSide / 3);
  for (auto _ : state) {
    Reduce3(src, out.Data(), out.Width(), out.Height(), out.Width());
    benchmark::DoNotOptimize(out.Data());
  }
}
BENCHMARK(BM_Reduce3);

}  // namespace

BENCHMARK_MAIN();

// Pure geometry, colour and text arithmetic of the wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "PointMemo.h"
#include "WheelGeometry.h"

namespace {

using namespace wheel;

struct PointCase {
  const char* name;
  TRect rect;
  int32_t value, lo, hi, start;
  TPoint expected;
};

TEST(WheelPoint, WorkedExamples) {
  const PointCase cases[] = {
      {"zero_at_12", {0, 0, 300, 300}, 0, 0, 100, 0, {150, 0}},
      {"quarter_at_3", {0, 0, 300, 300}, 25, 0, 100, 0, {300, 150}},
      {"half_at_6", {0, 0, 300, 300}, 50, 0, 100, 0, {150, 300}},
      {"three_quarters_at_9", {0, 0, 300, 300}, 75, 0, 100, 0, {0, 150}},
      {"full_turn_back_at_12", {0, 0, 300, 300}, 100, 0, 100, 0, {150, 0}},
      {"start_90_at_3", {0, 0, 300, 300}, 0, 0, 100, 90, {300, 150}},
      {"start_180_at_6", {0, 0, 300, 300}, 0, 0, 100, 180, {150, 300}},
      {"start_270_at_9", {0, 0, 300, 300}, 0, 0, 100, 270, {0, 150}},
      // The centre 172.5 lies on a half pixel: cos(-pi/2) and cos(3pi/2) as doubles
      // are tiny and of opposite sign, so the two ends round apart.
      {"half_pixel_centre_zero", {0, 0, 345, 345}, 0, 0, 100, 0, {173, 0}},
      {"half_pixel_centre_full", {0, 0, 345, 345}, 100, 0, 100, 0, {172, 0}},
      {"range_100000_one_step", {0, 0, 300, 300}, 1, 0, 100000, 0, {150, 0}},
      {"range_1000_one_step", {0, 0, 300, 300}, 1, 0, 1000, 0, {151, 0}},
      {"offset_rect", {30, 0, 330, 300}, 25, 0, 100, 0, {330, 150}},
      {"negative_range", {0, 0, 300, 300}, -50, -100, 0, 0, {150, 300}},
      {"ellipse_not_circle", {0, 0, 200, 100}, 25, 0, 100, 0, {200, 50}},
      // No defined angle for an empty range: the zero point.
      {"empty_range", {0, 0, 300, 300}, 7, 5, 5, 0, {150, 0}},
      // Ranges wider than 31 bits: the fraction is taken in 64 bits.
      {"full_range_middle_at_6", {0, 0, 300, 300}, 0, INT32_MIN, INT32_MAX, 0, {150, 300}},
      {"full_range_quarter_at_3", {0, 0, 300, 300}, -1073741824, INT32_MIN, INT32_MAX, 0, {300, 150}},
      {"full_range_one_above_min", {0, 0, 300, 300}, INT32_MIN + 1, INT32_MIN, INT32_MAX, 0, {150, 0}},
      {"span_of_2_to_the_31_quarter", {0, 0, 300, 300}, -536870912, -1073741824, 1073741824, 0, {300, 150}},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(WheelPoint(c.rect, c.value, c.lo, c.hi, c.start), c.expected) << c.name;
  }
}

TEST(WheelPoint, WrappingRangesStayDefined) {
  // Max - Min beyond 32 bits wraps; the point only has to be a defined point
  // near the ellipse, whatever angle the wrapped quotient gives.
  const TRect r{0, 0, 300, 300};
  const int32_t values[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
  for (int32_t lo : values)
    for (int32_t hi : values)
      for (int32_t v : values) {
        const TPoint p = WheelPoint(r, v, lo, hi, 359);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 300);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 300);
      }
  // Sums of huge coordinates wrap in 32 bits before halving.
  const TPoint p = WheelPoint(TRect{INT32_MAX - 1, 0, INT32_MAX, 2}, 0, 0, 100, 0);
  EXPECT_EQ(p.y, 0);
}

// A memo of points answers by every input: asked again in any order, with inputs
// that differ in one field only, each answer is the one WheelPoint computes for
// exactly its inputs.
// The rule's extended-precision steps written with the x87 type itself, where
// long double is that type: the reference the integer evaluation must equal.
TPoint X87Point(const TRect& rect, int32_t value, int32_t lo, int32_t hi, int32_t start) {
  constexpr long double kPi = 3.14159265358979323846264338327950288L;
  const int64_t span = int64_t{hi} - lo;
  const long double r = span == 0 ? 0.0L : static_cast<long double>(int64_t{value} - lo) / static_cast<long double>(span);
  const double theta = static_cast<double>(r * 360 + static_cast<long double>(int64_t{start} - 90));
  const double phi = static_cast<double>(static_cast<long double>(theta) * kPi / 180);
  const long double x = static_cast<long double>(WrapAdd(rect.Left, rect.Right)) / 2 +
                        std::cos(static_cast<long double>(phi)) * static_cast<long double>(WrapSub(rect.Right, rect.Left)) / 2;
  const long double y = static_cast<long double>(WrapAdd(rect.Top, rect.Bottom)) / 2 +
                        std::sin(static_cast<long double>(phi)) * static_cast<long double>(WrapSub(rect.Bottom, rect.Top)) / 2;
  const auto low32 = [](long double v) { return static_cast<int32_t>(static_cast<uint32_t>(std::llrint(v))); };
  return TPoint{low32(x), low32(y)};
}

TColor X87Blend(TColor from, TColor to, int32_t lo, int32_t hi, int32_t value) {
  const int64_t span = int64_t{hi} - lo;
  const double r = span == 0 ? 0.0 : static_cast<double>(static_cast<long double>(int64_t{value} - lo) / span);
  TColor result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t a = static_cast<int32_t>((from >> shift) & 0xFFu), b = static_cast<int32_t>((to >> shift) & 0xFFu);
    result |= (static_cast<uint32_t>(std::llrint(a + static_cast<long double>(b - a) * r)) & 0xFFu) << shift;
  }
  return result;
}

// Every point the test program's two wheels can take in their own ranges, at every
// start angle, and random ones of any 32-bit input: the same as the x87 type gives.
TEST(WheelPoint, EqualsTheX87EvaluationOfTheRule) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not the x87 extended type";
  int checked = 0;
  const struct {
    TRect rect;
    int32_t lo, hi;
  } wheels[] = {{{0, 0, 345, 345}, 0, 200}, {{0, 0, 300, 300}, 0, 100}, {{0, 0, 301, 299}, -7, 1000}};
  for (const auto& w : wheels)
    for (int32_t start = 0; start < 360; ++start)
      for (int32_t v = w.lo; v <= w.hi; ++v, ++checked) {
        const TPoint p = WheelPoint(w.rect, v, w.lo, w.hi, start), q = X87Point(w.rect, v, w.lo, w.hi, start);
        ASSERT_TRUE(p == q) << "value " << v << " in " << w.lo << ".." << w.hi << " start " << start << ": (" << p.x
                            << ", " << p.y << ") against (" << q.x << ", " << q.y << ")";
      }
  std::mt19937 rng(87);
  const auto any = [&rng]() -> int32_t {
    switch (rng() % 4) {
      case 0: return static_cast<int32_t>(rng());
      case 1: return static_cast<int32_t>(rng() % 2001) - 1000;
      case 2: return rng() % 2 ? INT32_MAX - static_cast<int32_t>(rng() % 4) : INT32_MIN + static_cast<int32_t>(rng() % 4);
      default: return static_cast<int32_t>(rng() % 400);
    }
  };
  for (int i = 0; i < 200000; ++i, ++checked) {
    const TRect r{any(), any(), any(), any()};
    const int32_t v = any(), lo = any(), hi = any(), start = any();
    const TPoint p = WheelPoint(r, v, lo, hi, start), q = X87Point(r, v, lo, hi, start);
    ASSERT_TRUE(p == q) << "rect " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << " value " << v
                        << " in " << lo << ".." << hi << " start " << start << ": (" << p.x << ", " << p.y
                        << ") against (" << q.x << ", " << q.y << ")";
    const TColor a = rng() & 0xFFFFFFu, b = rng() & 0xFFFFFFu;
    ASSERT_EQ(BlendColor(a, b, lo, hi, v), X87Blend(a, b, lo, hi, v)) << v << " in " << lo << ".." << hi;
    ASSERT_EQ(BlendColor(a, b, 0, 200, v % 201), X87Blend(a, b, 0, 200, v % 201)) << v % 201;
  }
  EXPECT_GT(checked, 300000);
}

TEST(PointMemo, RememberedPointsAnswerOnlyTheirOwnInputs) {
  // Each base point, then each input that differs from it in one field alone, then
  // the base again: over thousands of such pairs many share a slot, and each must
  // still get its own point. A wheel's own memo, and the larger one wheels share.
  for (const bool shared : {false, true}) {
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int32_t> small(-3, 3);
    PointMemo memo(shared ? PointMemo::kSharedSets : PointMemo::kSets, shared);
    const auto check = [&memo](const std::array<int32_t, 8>& in) {
      const TRect r{in[0], in[1], in[2], in[3]};
      const Fraction f{static_cast<uint64_t>(in[4]), static_cast<uint64_t>(in[5])};
      const TPoint want = WheelPoint(r, f, in[6] + in[7]);
      const TPoint got = memo.At(r, f, in[6] + in[7]);
      return got.x == want.x && got.y == want.y;
    };
    int wrong = 0;
    for (int i = 0; i < 4000; ++i) {
      const int32_t side = 100 + small(rng);
      const std::array<int32_t, 8> base{small(rng),      small(rng),       side + small(rng), side + small(rng),
                                        small(rng) + 30, 100 + small(rng), 300 + small(rng),  small(rng)};
      for (std::size_t field = 0; field < base.size(); ++field) {
        std::array<int32_t, 8> near = base;
        near[field] += 3;
        wrong += !check(base) + !check(near) + !check(base);
      }
    }
    EXPECT_EQ(wrong, 0) << (shared ? "shared" : "own");
  }
}

TEST(PointMemo, ASharedMemoAnswersThreadsAskingAtOnce) {
  // Four threads ask for the points of the same wheels in different orders, so
  // each finds points the others put in and puts in points the others ask for.
  PointMemo memo(PointMemo::kSharedSets, true);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&memo, &wrong, t] {
      for (int i = 0; i < 3000; ++i) {
        const int32_t k = (i * (2 * t + 1)) % 3000;
        const TRect r{0, 0, 300 + k % 7, 300 + k % 7};
        const Fraction f{static_cast<uint64_t>(k % 101), 100};
        const int32_t start = k % 5 * 45;
        const TPoint want = WheelPoint(r, f, start), got = memo.At(r, f, start);
        if (got.x != want.x || got.y != want.y) ++wrong;
      }
    });
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(Rounded, HalvesToEvenLow32Bits) {
  EXPECT_EQ(Rounded(2.5L), 2);
  EXPECT_EQ(Rounded(3.5L), 4);
  EXPECT_EQ(Rounded(-2.5L), -2);
  EXPECT_EQ(Rounded(127.5L), 128);
  EXPECT_EQ(Rounded(4294967296.0L + 7), 7);
  EXPECT_EQ(Rounded(2147483648.0L), INT32_MIN);
}

struct BlendCase {
  const char* name;
  TColor from, to;
  int32_t lo, hi, value;
  TColor expected;
};

TEST(BlendColor, Table) {
  const BlendCase cases[] = {
      {"green_to_red_half", 0x0000FF00, 0x000000FF, 0, 100, 50, 0x00008080},
      {"r0_gives_from", 0x00123456, 0x00FFFFFF, 0, 100, 0, 0x00123456},
      {"r1_gives_to", 0x00123456, 0x00ABCDEF, 0, 100, 100, 0x00ABCDEF},
      {"hi_equals_lo_gives_from", 0x00123456, 0x00ABCDEF, 7, 7, 100, 0x00123456},
      {"slice_99", 0x00000000, 0x000000FF, 0, 100, 99, 0x000000FC},  // 252.45
      {"quarter_per_channel", 0x00000000, 0x00FFFFFF, 0, 100, 25, 0x00404040},  // 63.75
      {"highlight_as_red_13", 0xFF00000D, 0x000000FF, 0, 100, 0, 0x0000000D},
      {"top_bytes_ignored_both", 0x80FFFFFF, 0xFF000000, 0, 2, 1, 0x00808080},  // 127.5 -> 128
      {"negative_range", 0x00000000, 0x00C80000, -200, 0, -100, 0x00640000},
      // 255 x 2^31 / (2^32 - 1) = 127.50000003: the fraction of a 32-bit range in 64 bits.
      {"full_range_middle", 0x00000000, 0x000000FF, INT32_MIN, INT32_MAX, 0, 0x00000080},
      {"full_range_at_max", 0x00000000, 0x00FFFFFF, INT32_MIN, INT32_MAX, INT32_MAX, 0x00FFFFFF},
      {"full_range_one_above_min", 0x00000000, 0x00FFFFFF, INT32_MIN, INT32_MAX, INT32_MIN + 1, 0x00000000},
  };
  for (const BlendCase& c : cases) EXPECT_EQ(BlendColor(c.from, c.to, c.lo, c.hi, c.value), c.expected) << c.name;
}

TEST(BlendColor, WrappedRangeKeepsAPlainColour) {
  // A wrapped quotient may push channels far outside a byte: each keeps its low
  // byte, so the result is never mistaken for a system colour code.
  const int32_t values[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
  for (int32_t lo : values)
    for (int32_t hi : values)
      for (int32_t v : values) EXPECT_EQ(BlendColor(0x00FFFFFF, 0, lo, hi, v) >> 24, 0u);
}

struct PercentCase {
  const char* name;
  int32_t position, min, max;
  int64_t expected;
};

TEST(Percent, Table) {
  const PercentCase cases[] = {
      {"at_min", 0, 0, 200, 0},
      {"one_below_max_of_200", 199, 0, 200, 99},
      {"at_max", 200, 0, 200, 100},
      {"quarter", 25, 0, 100, 25},
      {"negative_range", -150, -200, 0, 25},
      {"truncates", 2, 0, 3, 66},
      {"empty_range", 5, 5, 5, 0},
      {"empty_range_at_int_min", INT32_MIN, INT32_MIN, INT32_MIN, 0},
      // Products and spans past 31 bits are taken in 64 bits.
      {"product_past_31_bits", 30000000, 0, 40000000, 75},
      {"product_past_31_bits_at_max", 40000000, 0, 40000000, 100},
      {"full_range_at_max", INT32_MAX, INT32_MIN, INT32_MAX, 100},
      {"full_range_middle", 0, INT32_MIN, INT32_MAX, 50},
      {"full_range_one_above_min", INT32_MIN + 1, INT32_MIN, INT32_MAX, 0},
      {"full_range_one_below_max", INT32_MAX - 1, INT32_MIN, INT32_MAX, 99},
      // Outside the range (the wheel never asks): defined, and past 32 bits.
      {"far_above_a_one_step_range", INT32_MAX, INT32_MIN, INT32_MIN + 1, 429496729500},
      {"far_below", INT32_MIN, INT32_MAX - 1, INT32_MAX, -429496729400},
  };
  for (const PercentCase& c : cases) EXPECT_EQ(Percent(c.position, c.min, c.max), c.expected) << c.name;
  // A public host's rule differs in a one-value range alone: it is all done.
  for (const PercentCase& c : cases)
    EXPECT_EQ(Percent(c.position, c.min, c.max, OneValueRange::kAllDone), c.min == c.max ? 100 : c.expected) << c.name;
  EXPECT_EQ(PercentText(0, 0, 100), "0%");
  EXPECT_EQ(PercentText(199, 0, 200), "99%");
  EXPECT_EQ(PercentText(100, 0, 100), "100%");
  EXPECT_EQ(PercentText(30000000, 0, 40000000), "75%");
  EXPECT_EQ(PercentText(40000000, 0, 40000000), "100%");
}

TEST(WrapDiv, TruncatesTowardZeroAndNeverTraps) {
  EXPECT_EQ(WrapDiv(-7, 2), -3);
  EXPECT_EQ(WrapDiv(7, -2), -3);
  EXPECT_EQ(WrapDiv(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(WrapDiv(5, 0), 0);
}

struct SquareCase {
  const char* name;
  int32_t w, h;
  uint8_t align;
  TRect expected;
};

TEST(DrawingSquare, Table) {
  const SquareCase cases[] = {
      {"wide_centred", 120, 100, 0, {10, 0, 110, 100}},
      {"wide_far", 120, 100, 2, {20, 0, 120, 100}},
      {"wide_near", 120, 100, 1, {0, 0, 100, 100}},
      {"wide_other_byte_is_near", 120, 100, 255, {0, 0, 100, 100}},
      {"tall_far_is_bottom", 100, 160, 2, {0, 60, 100, 160}},
      {"tall_centred", 100, 161, 0, {0, 30, 100, 130}},
      {"square", 115, 115, 0, {0, 0, 115, 115}},
      {"empty", 0, 50, 0, {0, 25, 0, 25}},
      // Negative sizes: the arithmetic is taken wide and wraps back, never overflows.
      {"negative_width", -10, 50, 0, {0, 30, -10, 20}},
      {"max_by_min_centred", INT32_MAX, INT32_MIN, 0, {INT32_MAX, 0, -1, INT32_MIN}},
      {"max_by_min_far", INT32_MAX, INT32_MIN, 2, {-1, 0, INT32_MAX, INT32_MIN}},
      {"min_by_max_far", INT32_MIN, INT32_MAX, 2, {0, -1, INT32_MIN, INT32_MAX}},
      {"min_by_min_centred", INT32_MIN, INT32_MIN, 0, {0, 0, INT32_MIN, INT32_MIN}},
  };
  for (const SquareCase& c : cases) EXPECT_EQ(DrawingSquare(c.w, c.h, c.align), c.expected) << c.name;
  EXPECT_EQ(Scale3(TRect{10, 0, 110, 100}), (TRect{30, 0, 330, 300}));
}

TEST(InnerDisk, Table) {
  EXPECT_EQ(InnerDisk(TRect{0, 0, 345, 345}, 50), (TRect{86, 86, 259, 259}));
  EXPECT_EQ(InnerDisk(TRect{0, 0, 300, 300}, 50), (TRect{75, 75, 225, 225}));
  EXPECT_EQ(InnerDisk(TRect{0, 0, 300, 300}, 99), (TRect{1, 1, 299, 299}));
  EXPECT_EQ(InnerDisk(TRect{30, 0, 330, 300}, 0), (TRect{180, 150, 180, 150}));
}

TEST(TextRect, CentredAndLifted) {
  EXPECT_EQ(TextLift(50, 100), 0);
  EXPECT_EQ(TextLift(99, 100), 1);
  EXPECT_EQ(TextLift(60, 200), 2);
  EXPECT_EQ(TextRect(100, 100, 30, 15, 0), (TRect{35, 42, 65, 58}));
  EXPECT_EQ(TextRect(100, 100, 30, 15, 99), (TRect{35, 41, 65, 57}));
  // Wider than the control: the half of a negative margin truncates toward zero.
  EXPECT_EQ(TextRect(20, 20, 35, 15, 0), (TRect{-7, 2, 27, 18}));
}

}  // namespace

// The wheel's pure arithmetic against exact references: the ring point within the
// rounding of the ideal point on the ellipse, blended channels against the exact
// rational value, and the percent against the exact quotient, for every 32-bit
// range and position: the fraction of a range is taken in 64 bits.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "WheelGeometry.h"
#include "fuzz_check.h"

namespace {

int64_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

void CheckPoint(const TRect& rect, int32_t value, int32_t lo, int32_t hi, int32_t start) {
  const TPoint p = wheel::WheelPoint(rect, value, lo, hi, start);
  const int64_t span = int64_t{hi} - lo;
  const long double r = span == 0 ? 0.0L : static_cast<long double>(int64_t{value} - lo) / span;
  // The angle in degrees, the start angle brought into one turn first so that the
  // reference loses nothing to large angles.
  const long double degrees = r * 360 + static_cast<long double>((int64_t{start} - 90) % 360);
  const long double phi = degrees * 3.14159265358979323846264338327950288L / 180;
  const long double hw = static_cast<long double>(Wrap32(int64_t{rect.Right} - rect.Left)) / 2;
  const long double hh = static_cast<long double>(Wrap32(int64_t{rect.Bottom} - rect.Top)) / 2;
  const long double x = static_cast<long double>(Wrap32(int64_t{rect.Left} + rect.Right)) / 2 + std::cos(phi) * hw;
  const long double y = static_cast<long double>(Wrap32(int64_t{rect.Top} + rect.Bottom)) / 2 + std::sin(phi) * hh;
  // The rule holds the angle as a double twice; what that costs along the arc. The
  // rule's sum is rounded at its own size, and the terms before it at theirs: the
  // reference (with the start brought into one turn) keeps r 360 at its size
  // however small the difference of the terms, so the error is bounded by the
  // largest of the sum and its two terms.
  const long double turn = r * 360, offset = static_cast<long double>(int64_t{start} - 90);
  const long double theta = std::max({std::fabs(turn + offset), std::fabs(turn), std::fabs(offset)});
  const long double angleError = (theta * 3.1416L / 180 + 8) * 0x1p-52L;
  const long double tx = 0.5L + 1e-6L + std::fabs(hw) * angleError;
  const long double ty = 0.5L + 1e-6L + std::fabs(hh) * angleError;
  // Rounded keeps the low 32 bits: compare modulo 2^32 around the ideal value.
  auto near = [](int32_t got, long double ideal, long double tol) {
    const long double d = std::remainder(static_cast<long double>(got) - ideal, 4294967296.0L);
    return std::fabs(d) <= tol;
  };
  FUZZ_CHECK(near(p.x, x, tx));
  FUZZ_CHECK(near(p.y, y, ty));
}

void CheckBlend(TColor from, TColor to, int32_t lo, int32_t hi, int32_t value) {
  const TColor got = wheel::BlendColor(from, to, lo, hi, value);
  FUZZ_CHECK((got >> 24) == 0);
  const int64_t ds = int64_t{hi} - lo, dv = int64_t{value} - lo;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int64_t a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    const uint32_t channel = (got >> shift) & 0xFF;
    if (ds == 0) {
      FUZZ_CHECK(channel == static_cast<uint32_t>(a));
      continue;
    }
    // Exact value num / ds; its floor and the distance of the fraction from a half.
    const __int128 num = static_cast<__int128>(a) * ds + static_cast<__int128>(b - a) * dv;
    __int128 fl = num / ds;
    if ((num % ds != 0) && ((num < 0) != (ds < 0))) --fl;
    const long double frac = static_cast<long double>(num - fl * ds) / static_cast<long double>(ds);
    const long double r = std::fabs(static_cast<long double>(dv) / static_cast<long double>(ds));
    const long double slack = 256 * (r + 1) * 0x1p-52L;
    const auto low = [](__int128 v) { return static_cast<uint32_t>(static_cast<uint64_t>(v)) & 0xFFu; };
    if (std::fabs(frac - 0.5L) <= slack) {
      FUZZ_CHECK(channel == low(fl) || channel == low(fl + 1));
    } else {
      FUZZ_CHECK(channel == low(frac < 0.5L ? fl : fl + 1));
    }
  }
}

void CheckPercent(int32_t position, int32_t min, int32_t max) {
  const __int128 dv = __int128{position} - min, ds = __int128{max} - min;
  const int64_t got = wheel::Percent(position, min, max);
  FUZZ_CHECK(wheel::PercentText(position, min, max) == std::to_string(got) + "%");
  // The exact quotient truncated toward zero, from 128-bit arithmetic; an empty
  // range reads 0.
  if (ds == 0) {
    FUZZ_CHECK(got == 0);
    return;
  }
  __int128 q = dv * 100 / ds;
  FUZZ_CHECK(got == static_cast<int64_t>(q));
  // Inside the range the percent is 0..100.
  if (min < max && min <= position && position <= max) FUZZ_CHECK(got >= 0 && got <= 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Coordinates either small or anywhere in 32 bits.
  auto coordinate = [&in]() {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-2000, 2000) : in.ConsumeIntegral<int32_t>();
  };
  TRect rect;
  rect.Left = coordinate();
  rect.Top = coordinate();
  rect.Right = coordinate();
  rect.Bottom = coordinate();
  const int32_t lo = coordinate(), hi = coordinate(), value = coordinate(), start = coordinate();
  CheckPoint(rect, value, lo, hi, start);
  CheckBlend(in.ConsumeIntegral<uint32_t>(), in.ConsumeIntegral<uint32_t>(), lo, hi, value);
  CheckPercent(value, lo, hi);
  return 0;
}

#include "QuickRange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Extended.h"

namespace quick {
namespace {

// The fixed scale of a position that is not a whole-number range: fine enough
// that no device pixel of any wheel rounds differently, and 100 times it fits 64
// bits in HostText.
constexpr int32_t kScale = 1 << 30;

bool WholeInt32(double v) {
  return std::isfinite(v) && v == std::trunc(v) && v >= std::numeric_limits<int32_t>::min() &&
         v <= std::numeric_limits<int32_t>::max();
}

bool Direct(double from, double to, double value) {
  return from < to && WholeInt32(from) && WholeInt32(to) && WholeInt32(value) && value >= from && value <= to;
}

QString Number(double v, const QLocale& locale) {
  // Whole numbers that a double holds exactly print as integers, never as "1e+06".
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
    return locale.toString(static_cast<qlonglong>(v));
  return locale.toString(v, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

double Position(double from, double to, double value) {
  if (!std::isfinite(from) || !std::isfinite(to) || std::isnan(value)) return 0;
  // In 64-bit mantissas, whatever long double is here.
  using pw::Extended;
  const Extended span = Extended::FromDouble(to) - Extended::FromDouble(from);
  // An empty range has no position: 0, as ProgressBar (and no division by zero).
  if (span.IsZero()) return 0;
  if (std::isinf(value)) return (value > 0) == !span.Negative() ? 1 : 0;
  const Extended p = (Extended::FromDouble(value) - Extended::FromDouble(from)) / span;
  if (p.Negative()) return 0;
  return (p - Extended::FromInt(1)).Negative() ? p.ToDouble() : 1;
}

int64_t RangePercent(double from, double to, double value) {
  if (!std::isfinite(from) || !std::isfinite(to) || std::isnan(value)) return 0;
  double span = to - from, offset = value - from;
  // Ends far apart overflow their difference; halved, both differences fit, and
  // their quotient is the same.
  if (!std::isfinite(span)) {
    span = to / 2 - from / 2;
    offset = value / 2 - from / 2;
  }
  // An empty range has no position: 0, as position (and no division by zero).
  if (span == 0) return 0;
  const double p = offset / span;
  if (!(p > 0)) return 0;
  if (p >= 1) return 100;
  // Twelve significant digits, d.ddddddddddde-x, written without the locale:
  // p is the twelve digits D times 10^(e - 11), so the percent is D / 10^(9 - e).
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, p, std::chars_format::scientific, 11);
  int64_t d = 0;
  const char* c = digits;
  for (; c != written.ptr && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9') d = d * 10 + (*c - '0');
  int exponent = 0;
  if (c != written.ptr) std::from_chars(c + 1 + (c[1] == '+'), written.ptr, exponent);
  // p below 1 has an exponent of 0 at most; past 10^-3 of a percent the floor is 0.
  const int shift = 9 - exponent;
  if (shift > 12) return 0;
  int64_t divisor = 1;
  for (int i = 0; i < shift; ++i) divisor *= 10;
  return d / divisor;
}

wheel::HostState RangeState(wheel::HostState state, double from, double to, double value) {
  if (Direct(from, to, value)) {
    state.minimum = static_cast<int32_t>(from);
    state.maximum = static_cast<int32_t>(to);
    state.value = static_cast<int32_t>(value);
    return state;
  }
  state.minimum = 0;
  state.maximum = kScale;
  state.value = static_cast<int32_t>(std::llround(Position(from, to, value) * kScale));
  return state;
}

QString RangeText(const wheel::HostState& state, double from, double to, double value, const QLocale& locale) {
  if (Direct(from, to, value)) return wheel::HostText(state, locale);
  if (state.Busy() || state.Unset()) return {};
  // The percent of the real numbers, not of the scaled state, whose rounding can
  // take a whole percent off; the value and the steps as the real numbers.
  const QLocale loc = wheel::TextLocale(locale);
  return wheel::FillFormat(state.format, loc.toString(static_cast<qlonglong>(RangePercent(from, to, value))),
                           Number(value, loc), Number((pw::Extended::FromDouble(to) - pw::Extended::FromDouble(from)).ToDouble(), loc));
}

}  // namespace quick

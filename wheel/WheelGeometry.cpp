#include "WheelGeometry.h"

#include <algorithm>
#include <cmath>

namespace wheel {

namespace {
using pw::Extended;

// pi rounded to the 64-bit mantissa of the extended type.
const Extended kPi = Extended::FromParts(false, -62, 0xC90FDAA22168C235u);

int32_t Trunc32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

int32_t RoundedExtended(const Extended& v) {
  // Coordinates and channels stay far inside 64 bits, so the rounding is exact here.
  return Trunc32(v.RoundEven());
}
}  // namespace

int32_t WrapDiv(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
  return a / b;
}

int32_t Rounded(double v) { return RoundedExtended(Extended::FromDouble(v)); }

double TurnAngle(const Extended& r, int32_t startAngle) {
  const double theta = (r * Extended::FromInt(360) + Extended::FromInt(int64_t{startAngle} - 90)).ToDouble();
  return (Extended::FromDouble(theta) * kPi / Extended::FromInt(180)).ToDouble();
}

namespace {
// (value - lo) / (hi - lo) with both differences in 64 bits, where no 32-bit
// range wraps; an empty range has no fraction to show and gives 0.
Extended FractionOf(int32_t value, int32_t lo, int32_t hi) {
  const int64_t span = int64_t{hi} - lo;
  if (span == 0) return Extended{};
  return Extended::FromInt(int64_t{value} - lo) / Extended::FromInt(span);
}

TPoint PointAt(const TRect& rect, const Extended& r, int32_t startAngle) {
  Extended s, c;
  pw::SinCos(TurnAngle(r, startAngle), s, c);
  const Extended two = Extended::FromInt(2);
  const Extended x = Extended::FromInt(WrapAdd(rect.Left, rect.Right)) / two +
                     c * Extended::FromInt(WrapSub(rect.Right, rect.Left)) / two;
  const Extended y = Extended::FromInt(WrapAdd(rect.Top, rect.Bottom)) / two +
                     s * Extended::FromInt(WrapSub(rect.Bottom, rect.Top)) / two;
  return TPoint{RoundedExtended(x), RoundedExtended(y)};
}
}  // namespace

TPoint WheelPoint(const TRect& rect, int32_t value, int32_t lo, int32_t hi, int32_t startAngle) {
  // An empty range has no angle to show: the zero point keeps the result defined.
  return PointAt(rect, FractionOf(value, lo, hi), startAngle);
}

TPoint WheelPoint(const TRect& rect, const Fraction& f, int32_t startAngle) {
  return PointAt(rect, f.Value(), startAngle);
}

TColor BlendColor(TColor from, TColor to, int32_t lo, int32_t hi, int32_t value) {
  const Extended r = Extended::FromDouble(FractionOf(value, lo, hi).ToDouble());
  TColor result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t a = static_cast<int32_t>((from >> shift) & 0xFFu);
    const int32_t b = static_cast<int32_t>((to >> shift) & 0xFFu);
    // Only a value outside lo..hi can push a channel outside 0..255; like an RGB macro,
    // the channel keeps its low byte so the colour stays a plain RGB reference.
    const uint32_t channel =
        static_cast<uint32_t>(RoundedExtended(Extended::FromInt(a) + Extended::FromInt(b - a) * r)) & 0xFFu;
    result |= channel << shift;
  }
  return result;
}

int64_t Percent(int32_t position, int32_t min, int32_t max, OneValueRange oneValue) {
  // A one-value range has no steps to divide by: the rule says what it shows.
  // The product is below 2^39 in magnitude, so 64 bits hold it for every 32-bit input.
  const int64_t span = int64_t{max} - min;
  if (span == 0) return oneValue == OneValueRange::kAllDone ? 100 : 0;
  return (int64_t{position} - min) * 100 / span;
}

std::string PercentText(int32_t position, int32_t min, int32_t max) {
  return std::to_string(Percent(position, min, max)) + "%";
}

TRect DrawingSquare(int32_t width, int32_t height, uint8_t align) {
  // Sizes of opposite sign differ by up to 2^32: the offsets are taken in 64 bits
  // and, like every coordinate here, wrap back to 32.
  const int64_t s = std::min(width, height);
  int64_t dx = 0, dy = 0;
  if (align == 0) {
    dx = (width - s) / 2;
    dy = (height - s) / 2;
  } else if (align == 2) {
    dx = width - s;
    dy = height - s;
  }
  return TRect{Trunc32(dx), Trunc32(dy), Trunc32(dx + s), Trunc32(dy + s)};
}

TRect Scale3(const TRect& r) {
  return TRect{WrapMul(r.Left, 3), WrapMul(r.Top, 3), WrapMul(r.Right, 3), WrapMul(r.Bottom, 3)};
}

TRect InnerDisk(const TRect& s, int32_t innerSize) {
  const int64_t keep = 100 - int64_t{innerSize};
  const int32_t dx = Trunc32(int64_t{WrapSub(s.Right, s.Left)} * keep / 200);
  const int32_t dy = Trunc32(int64_t{WrapSub(s.Bottom, s.Top)} * keep / 200);
  return TRect{WrapAdd(s.Left, dx), WrapAdd(s.Top, dy), WrapSub(s.Right, dx), WrapSub(s.Bottom, dy)};
}

int32_t TextLift(int32_t innerSize, int32_t height) { return Trunc32(int64_t{innerSize} * height / 6000); }

TRect TextRect(int32_t width, int32_t height, int32_t tw, int32_t th, int32_t innerSize) {
  const int32_t mx = WrapSub(width, tw) / 2, my = WrapSub(height, th) / 2;
  const int32_t lift = TextLift(innerSize, height);
  return TRect{mx, WrapSub(my, lift), WrapSub(width, mx), WrapSub(WrapSub(height, my), lift)};
}

}  // namespace wheel

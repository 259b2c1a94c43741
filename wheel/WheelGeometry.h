#pragma once
// The wheel's pure geometry and colour arithmetic: no widget, no drawing surface.
// Everything here works on plain integers and rectangles so it can be table-tested.

#include <cstdint>
#include <string>

#include "Bitmap.h"
#include "Color.h"
#include "Extended.h"
#include "Picture.h"

namespace wheel {

// 32-bit arithmetic that wraps like the machine's, without signed-overflow UB.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Division truncating toward zero; INT32_MIN / -1 wraps to INT32_MIN, and a zero
// divisor gives 0 (callers keep it non-zero, this only keeps the function total).
int32_t WrapDiv(int32_t a, int32_t b);

// Nearest integer with halves to even (the default rounding mode), low 32 bits kept.
int32_t Rounded(double v);

// The rule's angle of the fraction r of a turn from startAngle, in radians: theta =
// r * 360 + (startAngle - 90) degrees and phi = theta * pi / 180, each computed
// with a 64-bit mantissa and held as a double. The ring's points and its round
// ends both take it.
double TurnAngle(const pw::Extended& r, int32_t startAngle);

// The point where the ray from the centre of the ellipse inscribed in rect, at the
// angle of value within lo..hi (the fraction taken in 64 bits), meets the ellipse. The zero point is startAngle
// degrees clockwise from 12 o'clock; growing values turn clockwise on screen.
TPoint WheelPoint(const TRect& rect, int32_t value, int32_t lo, int32_t hi, int32_t startAngle);
// The same for the fraction f of a turn clockwise from the zero point.
TPoint WheelPoint(const TRect& rect, const Fraction& f, int32_t startAngle);

// Channel-wise blend of from towards to by (value - lo) / (hi - lo), taken in 64
// bits. The top bytes
// of both colours are ignored, so a system colour code blends as its low bytes.
TColor BlendColor(TColor from, TColor to, int32_t lo, int32_t hi, int32_t value);

// What a one-value range (min == max) is done, where hosts differ: the form never
// paints one and counts nothing done; a public host's one value is all there is
// to do.
enum class OneValueRange : uint8_t { kNothingDone, kAllDone };
// (position - min) * 100 div (max - min) in 64 bits, so every 32-bit range gives
// 0..100 for a position inside it; outside it the result may pass 32 bits. A
// one-value range gives 0 or 100 as oneValue says.
int64_t Percent(int32_t position, int32_t min, int32_t max, OneValueRange oneValue);
// The form's percent: a one-value range has nothing done.
inline int64_t Percent(int32_t position, int32_t min, int32_t max) {
  return Percent(position, min, max, OneValueRange::kNothingDone);
}
// The percent text: Percent in decimal followed by "%".
std::string PercentText(int32_t position, int32_t min, int32_t max);

// The square the wheel occupies in a W x H control: align 0 centred, 2 at the far
// edge (right or bottom), any other value at the near edge.
TRect DrawingSquare(int32_t width, int32_t height, uint8_t align);
// Every coordinate times 3: the square in frame coordinates.
TRect Scale3(const TRect& r);
// The inner disk's rectangle inside the wheel rectangle s for InnerSize percent.
TRect InnerDisk(const TRect& s, int32_t innerSize);
// Upward lift of the percent text for InnerSize in a control of height H.
int32_t TextLift(int32_t innerSize, int32_t height);
// The rectangle the percent text of size tw x th is drawn into, centred in the
// W x H control and lifted by TextLift. A text wider than the control starts left of it.
TRect TextRect(int32_t width, int32_t height, int32_t tw, int32_t th, int32_t innerSize);

}  // namespace wheel

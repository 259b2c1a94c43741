/*
 * Keeps a HostState's value inside its range or at the reset value just below it, though a busy
 * state takes any value; the boolean results tell the caller whether anything was stored.
 */
#include "LookRules.h"

#include <algorithm>
#include <climits>

namespace wheel {

int32_t ResetValue(int32_t minimum) { return minimum == INT32_MIN ? INT32_MIN : minimum - 1; }

bool SetRange(HostState& s, int32_t minimum, int32_t maximum) {
  maximum = std::max(minimum, maximum);
  if (minimum == s.minimum && maximum == s.maximum) return false;
  const bool wasBusy = s.Busy();
  s.minimum = minimum;
  s.maximum = maximum;
  // Widened to 64 bits because minimum - 1 would overflow at INT32_MIN. Going from 0..100 to
  // 60..100, a value of 50 is below 59 and becomes 59, while 59 itself would stay.
  if (int64_t{s.value} < int64_t{s.minimum} - 1 || s.value > s.maximum) s.value = ResetValue(s.minimum);
  // A wheel that becomes busy, or stops being busy, starts its arc afresh.
  if (s.Busy() != wasBusy) s.busyPhase = 0;
  return true;
}

bool SetValue(HostState& s, int32_t value) {
  if (value == s.value || ((value > s.maximum || value < s.minimum) && !s.Busy())) return false;
  s.value = value;
  return true;
}

bool Reset(HostState& s) { return Assign(s.value, ResetValue(s.minimum)); }

int32_t ClampStartAngle(int32_t degrees) { return std::clamp(degrees, 0, 359); }
int32_t ClampSpanAngle(int32_t degrees) { return std::clamp(degrees, 1, 360); }
int32_t ClampInnerSize(int32_t percent) { return std::clamp(percent, 0, 99); }
ColourMode ClampMode(int mode) { return static_cast<ColourMode>(std::clamp(mode, 0, 2)); }

}  // namespace wheel

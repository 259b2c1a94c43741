#pragma once
// The rules every setter of a wheel follows, whatever host it has: the range and
// value as QProgressBar keeps them, and the clamps of the other settings. Each
// function brings its input into range, stores it and says whether the state
// changed; the host then tells whoever listens.

#include <QRgb>
#include <cstdint>

#include "HostPicture.h"

namespace wheel {

// The value of a fresh or reset wheel: minimum - 1, nothing done and no text. At
// the very bottom of the int range there is no minimum - 1, and the minimum
// itself stands for it (HostState::Unset tells the two apart).
int32_t ResetValue(int32_t minimum);

// A maximum below the minimum makes the minimum the only value; a value the new
// range cannot show resets the wheel (minimum - 1, the reset value, stays).
bool SetRange(HostState& s, int32_t minimum, int32_t maximum);
// Outside the range a value is ignored, but any value goes while busy.
bool SetValue(HostState& s, int32_t value);
bool Reset(HostState& s);

// Clamped, not wrapped: 0..359, 1..360 and 0..99.
int32_t ClampStartAngle(int32_t degrees);
int32_t ClampSpanAngle(int32_t degrees);
int32_t ClampInnerSize(int32_t percent);
// Any number to the nearest of the three colouring modes.
ColourMode ClampMode(int mode);

// A field of the state set to a new value: whether it changed.
template <typename T, typename U>
bool Assign(T& field, const U& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace wheel

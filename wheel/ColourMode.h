#pragma once
// How a wheel colours its done part: the one list of modes that every host's
// state holds. The public enums (the widget's and the QML type's GradientMode)
// have the same values and are brought into it by ClampMode.

#include <cstdint>

namespace wheel {

enum class ColourMode : uint8_t {
  kOneColour = 0,  // one colour: the end colour
  kPosition = 1,   // one colour that moves from the start colour to the end colour with the value
  kAngle = 2,      // a gradient along the ring, from the colour ring
};

}  // namespace wheel

// The form's names for the modes. Its setting is a byte, and any other value draws
// no done sector.
constexpr uint8_t gmNone = static_cast<uint8_t>(wheel::ColourMode::kOneColour);
constexpr uint8_t gmPosition = static_cast<uint8_t>(wheel::ColourMode::kPosition);
constexpr uint8_t gmAngle = static_cast<uint8_t>(wheel::ColourMode::kAngle);

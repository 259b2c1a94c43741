#pragma once
// The text form of the wheel's four colours: one decimal number per line.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Color.h"

namespace wheel {

// Lines of a text: a line ends at CR, and an LF right after a CR belongs to that
// break; a lone LF is an ordinary character. The text ends at its first NUL. A
// break at the very end adds no empty last line.
std::vector<std::string> SplitCrLines(std::string_view text);

// ColorDoneMin, ColorDoneMax, ColorRemain, ColorInner read from lines 1 to 4;
// a missing line reads as the empty text, so its colour is 0.
std::array<TColor, 4> ParseColorLines(std::string_view text);

}  // namespace wheel

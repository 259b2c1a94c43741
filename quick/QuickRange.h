#pragma once
// ProgressBar's real-valued range in terms of the wheel's host state, which counts
// in 32-bit integers.

#include <QLocale>
#include <QString>
#include <cstdint>

#include "HostPicture.h"

namespace quick {

// (value - from) / (to - from) brought into 0..1; 0 for an empty range, as
// ProgressBar, and for input that is not finite. Long double, so a difference of
// two huge doubles does not overflow to infinity.
double Position(double from, double to, double value);

// The percent that value shows in from..to: the floor of 100 times the position,
// taken from the position rounded to 12 significant digits. A double stores most
// decimals a little off (0.3 lies just below three tenths), and the position of
// two such numbers is off by some units in the last place; the rounding brings it
// back to the decimal that the numbers were written as, so 0.3 of 0..1 is 30 %
// and 0.299 is 29 %. 0 for an empty range, as position. For whole-number ranges
// within 32 bits this equals the widget's integer rule.
int64_t RangePercent(double from, double to, double value);

// state with the range and value that draw the position of value in from..to: the
// numbers themselves when they are whole and fit 32 bits with from below to (then
// the text is exactly the widget's), otherwise the position on a fine fixed scale.
wheel::HostState RangeState(wheel::HostState state, double from, double to, double value);

// The text of state (made by RangeState from the same numbers): "%v" and "%m"
// are value and to - from as real numbers, "%p" RangePercent's (the widget's
// where the numbers are whole and fit 32 bits).
QString RangeText(const wheel::HostState& state, double from, double to, double value, const QLocale& locale);

}  // namespace quick

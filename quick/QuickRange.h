#pragma once
// ProgressBar's real-valued range in terms of the wheel's host state, which counts
// in 32-bit integers.

#include <QLocale>
#include <QString>

#include "HostPicture.h"

namespace quick {

// (value - from) / (to - from) brought into 0..1; 0 for an empty range, as
// ProgressBar, and for input that is not finite. Long double, so a difference of
// two huge doubles does not overflow to infinity.
double Position(double from, double to, double value);

// state with the range and value that draw the position of value in from..to: the
// numbers themselves when they are whole and fit 32 bits with from below to (then
// the text is exactly the widget's), otherwise the position on a fine fixed scale.
wheel::HostState RangeState(wheel::HostState state, double from, double to, double value);

// The text of state (made by RangeState from the same numbers): "%v" and "%m"
// are value and to - from as real numbers, "%p" the percent drawn.
QString RangeText(const wheel::HostState& state, double from, double to, double value, const QLocale& locale);

}  // namespace quick

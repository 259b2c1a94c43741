#pragma once
// The state that a public host of the wheel keeps (the widget, a Qt Quick item),
// and the one place where it becomes a Picture. Hosts differ in how their setters
// treat the range; what a state shows is decided here for all of them.

#include <QElapsedTimer>
#include <QFont>
#include <QLocale>
#include <QRgb>
#include <QString>
#include <cstdint>

#include "ColourMode.h"
#include "Picture.h"

namespace wheel {

class TextFit;

// The busy arc: a quarter turn that goes round in kBusyTurnMs, moved a step at
// each frame of the screen. Its phase counts kBusySteps a turn, three a
// millisecond, so a tick that waited a whole number of milliseconds moves it by a
// whole number of them. On a gauge (a span below 360 degrees) it is a quarter of
// the span that enters at the span's start and leaves at its end in the same time.
constexpr int kBusySteps = 4800;
constexpr int kBusyArc = kBusySteps / 4;
constexpr int kBusyTurnMs = 1600;
// The phase a tick that waited intervalMs moves the arc by.
constexpr int BusyAdvance(int intervalMs) { return intervalMs * (kBusySteps / kBusyTurnMs); }
// Milliseconds a frame of the screen lasts at refreshRate Hz for the busy arc:
// 60 Hz where the rate is unknown or below 1000 / 17 Hz, so that no tick waits
// more than 17 ms and no step passes 4 degrees (a 17 ms tick moves it 3.825).
double BusyFrameMs(qreal refreshRate);
// Tick `tick` (from 1) of an arc that started at 0 is due at that frame of the
// screen, rounded to the millisecond: this many milliseconds after the tick
// before it. At 60 Hz the ticks wait 17, 16 and 17 ms, 60 a second, and the arc
// comes back to the same 96 phases at each turn.
int BusyTickInterval(double frameMs, int64_t tick);

struct HostState {
  int32_t minimum = 0, maximum = 100;
  // Below the minimum (a fresh or reset host) nothing is done and there is no text.
  int32_t value = -1;
  int32_t startAngle = 0;  // 0..359
  int32_t innerSize = 50;  // 0..99
  bool textVisible = true;
  ColourMode mode = ColourMode::kOneColour;
  QString format = QStringLiteral("%p%");
  int32_t busyPhase = 0;  // 0 .. kBusySteps - 1
  // The done part (and the busy arc) grows counter-clockwise from the start angle.
  bool inverted = false;
  // A right-to-left layout: the wheel is drawn as the left-right mirror of the
  // one the rest describes, so its start angle is 360 - startAngle and its
  // direction the other (Picture::mirrored).
  bool mirrored = false;
  // While a change of value sweeps to the new value: the part of the turn shown in
  // place of the value's (the text and everything else show the value itself).
  bool sweeping = false;
  Fraction sweep;
  // The ring covers this many degrees from the start angle, 1..360 (a gauge below 360).
  int32_t spanAngle = 360;
  // The done arc (and the busy arc) ends in half disks.
  bool roundCaps = false;
  // The range 0..0 shows activity instead of a value.
  bool Busy() const { return minimum == 0 && maximum == 0; }
  // Nothing done and no text: the value below the minimum, or a reset at the very
  // bottom of the int range, where minimum - 1 does not exist.
  bool Unset() const { return value < minimum || (value == INT32_MIN && minimum == INT32_MIN); }
};

// The colours of one frame, resolved by the host (from its palette where unset).
struct HostColours {
  QRgb back = 0, doneStart = 0, doneEnd = 0, remaining = 0, inner = 0, text = 0;
  // The host composes onto an image with alpha (ARGB32_Premultiplied): the
  // colours keep theirs. Otherwise every colour is drawn opaque.
  bool alpha = false;
};

// A change of value swept over a duration, eased out: where the ring stands at each
// frame on its way from the fraction of the turn it showed to the value's. Every
// host that animates its value keeps one and lets it set the state's sweep.
class ValueSweep {
 public:
  // From the fraction shown to the value's over durationMs; no sweep (false) where
  // there is nothing to see.
  bool Start(double shown, double target, int durationMs);
  void Stop(HostState& s) {
    running_ = false;
    s.sweeping = false;
  }
  bool Running() const { return running_; }
  // The part of the turn shown now into s; false, and the value itself shown, once
  // the duration is over.
  bool Step(HostState& s);
  // The fraction shown now: the sweep's, or else the value's of s.
  double Shown(const HostState& s) const;
  // The part of the turn s's value shows, 0..1.
  static double ValueFraction(const HostState& s);
  // Milliseconds between frames on a screen of refreshRate Hz.
  static int FrameInterval(qreal refreshRate);

 private:
  QElapsedTimer clock_;
  double from_ = 0, to_ = 0, now_ = 0;
  int duration_ = 0;
  bool running_ = false;
};

// The text of the state in locale: "%p" the percent, "%v" the value, "%m" the
// number of steps (maximum - minimum), replaced in one pass; empty while busy and
// below the minimum.
QString HostText(const HostState& s, const QLocale& locale);
// The same in a locale TextLocale made, for a host that keeps it: making it
// costs more than the text.
QLocale TextLocale(const QLocale& locale);
QString HostTextIn(const HostState& s, const QLocale& textLocale);
// The percent done of s's value, truncated: (value - minimum) * 100 div the steps,
// 100 for a one-value range.
int64_t HostPercent(const HostState& s);
// format with "%p", "%v" and "%m" replaced by the three texts, in one pass: a host
// whose numbers are not the state's (a real-valued range) fills in its own.
QString FillFormat(const QString& format, const QString& percent, const QString& value, const QString& steps);

// A text is never drawn smaller than this (in pixels, or the host's own font
// size where that is smaller): below it the text is elided instead.
constexpr int kMinTextPixels = 6;

// The frame of the state in a width x height host (logical pixels): text is what
// the host shows (its own text(), which a subclass may change), drawn in font
// when the state shows text. The text stays inside the inner disk: it is drawn
// in font where it fits there, else in the largest smaller pixel size that fits
// down to kMinTextPixels, else elided at that size, else (no inner disk, or one
// too small for a line of text) not at all.
// Each call fits its text anew.
Picture DescribeHost(const HostState& s, const HostColours& c, const QString& text, const QFont& font, int32_t width,
                     int32_t height);
// The same with the fitting remembered in fit, which the host keeps: a host that
// describes a frame at every paint measures each of its texts once.
Picture DescribeHost(const HostState& s, const HostColours& c, const QString& text, const QFont& font, int32_t width,
                     int32_t height, TextFit& fit);

}  // namespace wheel

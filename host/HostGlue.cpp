#include "HostGlue.h"

#include <QTimerEvent>

#include "LookRules.h"

namespace wheel {

HostGlue::HostGlue(Host& host, QObject& owner) : host_(host), owner_(owner), notifiedFormat_(State().format) {}

void HostGlue::Changed() {
  painter_.Changed();
  host_.FrameDue();
}

void HostGlue::TextInputsChanged() {
  painter_.TextInputsChanged();
  host_.FrameDue();
}

void HostGlue::Invalidate() {
  painter_.Invalidate();
  host_.FrameDue();
}

// Colours -------------------------------------------------------------------------

QColor HostGlue::ColourOf(Colour c) const {
  if (set_[c].isValid()) return set_[c];
  switch (c) {
    case kDoneStart:
    case kDoneEnd:
      return palette_.highlight;
    case kRemaining:
      return palette_.mid;
    default:
      return palette_.base;
  }
}

void HostGlue::SetColour(Colour c, const QColor& color) {
  if (color == set_[c]) return;
  set_[c] = color;
  NotifyColours();
  Changed();
}

void HostGlue::SetPalette(const HostPalette& palette) {
  palette_ = palette;
  NotifyColours();
  Changed();
}

bool HostGlue::Translucent() const {
  for (int c = 0; c < kColours; ++c)
    if (ColourOf(static_cast<Colour>(c)).alpha() < 255) return true;
  return palette_.window.alpha() < 255;
}

void HostGlue::NotifyColours() {
  for (int c = 0; c < kColours; ++c) {
    const QColor now = ColourOf(static_cast<Colour>(c));
    if (now == notified_[c]) continue;
    notified_[c] = now;
    host_.ColourChanged(c, now);
  }
}

// Text ----------------------------------------------------------------------------

bool HostGlue::SetFormat(const QString& format) {
  if (!painter_.SetFormat(format)) return false;
  host_.FrameDue();
  return true;
}

bool HostGlue::ResetFormat() {
  if (!painter_.ResetFormat()) return false;
  host_.FrameDue();
  return true;
}

bool HostGlue::TakeFormatChange() { return Assign(notifiedFormat_, State().format); }

void HostGlue::NotifyText() {
  if (!host_.TextWatched()) return;
  const QString t = host_.Text();
  if (t == notifiedText_) return;
  notifiedText_ = t;
  host_.TextChanged(t);
}

// Sweep and busy arc ----------------------------------------------------------------

void HostGlue::Sweep(double shownBefore) {
  const HostState& s = State();
  if (!host_.Seen() || s.Busy() || s.minimum == s.maximum ||
      !sweep_.Start(shownBefore, ValueSweep::ValueFraction(s), animationDuration_)) {
    StopSweep();
    return;
  }
  sweep_.Step(State());
  if (!sweepTimer_.isActive()) sweepTimer_.start(ValueSweep::FrameInterval(host_.RefreshRate()), Qt::PreciseTimer, &owner_);
}

void HostGlue::StopSweep() {
  sweepTimer_.stop();
  sweep_.Stop(State());
}

bool HostGlue::SetAnimationDuration(int milliseconds) {
  milliseconds = std::max(milliseconds, 0);
  if (milliseconds == animationDuration_) return false;
  animationDuration_ = milliseconds;
  if (milliseconds == 0 && sweep_.Running()) {
    StopSweep();
    Changed();
  }
  return true;
}

void HostGlue::UpdateAnimation() {
  const bool seen = host_.Seen();
  // Only a busy wheel that can be seen ticks: a hidden or determinate one costs nothing.
  if (State().Busy() && seen) {
    if (!busyTimer_.isActive()) {
      // A step at each frame of the screen, read when the arc starts.
      busyFrameMs_ = BusyFrameMs(host_.RefreshRate());
      busyTicks_ = 0;
      busyIntervalMs_ = BusyTickInterval(busyFrameMs_, 1);
      busyTimer_.start(busyIntervalMs_, Qt::PreciseTimer, &owner_);
    }
  } else {
    busyTimer_.stop();
  }
  // A wheel that cannot be seen has no sweep to show: seen again, it shows its value.
  if (!seen && sweep_.Running()) {
    StopSweep();
    Changed();
  }
}

bool HostGlue::TimerEvent(QTimerEvent* event) {
  if (event->timerId() == sweepTimer_.timerId()) {
    if (!sweep_.Step(State())) sweepTimer_.stop();
  } else if (event->timerId() == busyTimer_.timerId()) {
    // The arc moves by the time this tick waited; the timer waits anew only when
    // the next tick is due after another interval.
    State().busyPhase = (State().busyPhase + BusyAdvance(busyIntervalMs_)) % kBusySteps;
    const int next = BusyTickInterval(busyFrameMs_, ++busyTicks_ + 1);
    if (next != busyIntervalMs_) {
      busyIntervalMs_ = next;
      busyTimer_.start(next, Qt::PreciseTimer, &owner_);
    }
  } else {
    return false;
  }
  Changed();
  return true;
}

// Frames ----------------------------------------------------------------------------

bool HostGlue::Compose(int width, int height, int deviceWidth, int deviceHeight, qreal ratio, bool alpha, QRgb back,
                       const QFont& font, const std::optional<QRect>& shown) {
  // The colours and font of the moment; an equal one leaves the look as it was.
  WheelLook& look = painter_.Look();
  const QRgb colours[] = {ColourOf(kDoneStart).rgba(), ColourOf(kDoneEnd).rgba(), ColourOf(kRemaining).rgba(),
                          ColourOf(kInner).rgba(), palette_.text.rgba()};
  bool changed = Assign(look.doneStart, colours[0]);
  changed |= Assign(look.doneEnd, colours[1]);
  changed |= Assign(look.remaining, colours[2]);
  changed |= Assign(look.inner, colours[3]);
  changed |= Assign(look.text, colours[4]);
  if (!(font == look.font)) {
    look.font = font;
    changed = true;
  }
  if (changed) painter_.Changed();
  // The text only where it is drawn: formatting it is a frame's dearest step.
  const HostState& s = State();
  const QString text = s.textVisible && !s.Busy() ? host_.Text() : QString();
  return painter_.Compose(text, width, height, deviceWidth, deviceHeight, ratio, alpha, back, shown);
}

}  // namespace wheel

#include "HostGlue.h"

#include <QTimerEvent>

namespace wheel {

HostGlue::HostGlue(Host& host, QObject& owner) : host_(host), owner_(owner), textLocale_(TextLocale(look_.locale)) {}

void HostGlue::Changed() {
  dirty_ = true;
  host_.FrameDue();
}

void HostGlue::TextInputsChanged() {
  textValid_ = false;
  Changed();
}

void HostGlue::Invalidate() {
  store_.Drop();
  Changed();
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

QString HostGlue::FormattedText() const {
  if (!textValid_) {
    text_ = HostTextIn(look_.state, textLocale_);
    textValid_ = true;
  }
  return text_;
}

void HostGlue::SetLocale(const QLocale& locale) {
  if (locale == look_.locale) return;
  look_.locale = locale;
  textLocale_ = TextLocale(locale);
  TextInputsChanged();
}

void HostGlue::NotifyText() {
  const QString t = host_.Text();
  if (t == notifiedText_) return;
  notifiedText_ = t;
  host_.TextChanged(t);
}

// Sweep and busy arc ----------------------------------------------------------------

void HostGlue::Sweep(long double shownBefore) {
  const HostState& s = look_.state;
  if (!host_.Seen() || s.Busy() || s.minimum == s.maximum ||
      !sweep_.Start(shownBefore, ValueSweep::ValueFraction(s), animationDuration_)) {
    StopSweep();
    return;
  }
  sweep_.Step(look_.state);
  if (!sweepTimer_.isActive()) sweepTimer_.start(ValueSweep::FrameInterval(host_.RefreshRate()), Qt::PreciseTimer, &owner_);
}

void HostGlue::StopSweep() {
  sweepTimer_.stop();
  sweep_.Stop(look_.state);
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
  if (look_.state.Busy() && seen) {
    if (!busyTimer_.isActive()) busyTimer_.start(kBusyIntervalMs, &owner_);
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
    if (!sweep_.Step(look_.state)) sweepTimer_.stop();
  } else if (event->timerId() == busyTimer_.timerId()) {
    look_.state.busyPhase = (look_.state.busyPhase + kBusyAdvance) % kBusySteps;
  } else {
    return false;
  }
  Changed();
  return true;
}

// Frames ----------------------------------------------------------------------------

bool HostGlue::Compose(int width, int height, int deviceWidth, int deviceHeight, qreal ratio, bool alpha, QRgb back,
                       const QFont& font) {
  if (!dirty_ && width == width_ && height == height_ && deviceWidth == deviceWidth_ &&
      deviceHeight == deviceHeight_ && ratio == ratio_ && alpha == alpha_ && back == back_ && font == font_)
    return false;
  look_.doneStart = ColourOf(kDoneStart).rgba();
  look_.doneEnd = ColourOf(kDoneEnd).rgba();
  look_.remaining = ColourOf(kRemaining).rgba();
  look_.inner = ColourOf(kInner).rgba();
  look_.text = palette_.text.rgba();
  look_.font = font;
  const Picture picture = FrameStore::Describe(look_, host_.Text(), width, height, alpha, back);
  const bool compose = !store_.Holds(picture, width, height, ratio, alpha) || deviceWidth != deviceWidth_ ||
                       deviceHeight != deviceHeight_;
  if (compose) changed_ |= store_.Compose(picture, width, height, deviceWidth, deviceHeight, ratio, alpha);
  dirty_ = false;
  width_ = width;
  height_ = height;
  deviceWidth_ = deviceWidth;
  deviceHeight_ = deviceHeight;
  ratio_ = ratio;
  alpha_ = alpha;
  back_ = back;
  font_ = font;
  return compose;
}

QRect HostGlue::TakeChanged() {
  const QRect r = changed_;
  changed_ = QRect();
  return r;
}

}  // namespace wheel

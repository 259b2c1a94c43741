#include "ProgressWheel/ProgressWheel.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "Bitmap.h"
#include "DrawTextOn.h"
#include "FillEllipse.h"
#include "ProgressWheelAccessible.h"
#include "Reduce3.h"
#include "StretchCopy.h"
#include "WheelGeometry.h"
#include "WheelModel.h"
#include "WheelPainter.h"

namespace {

// The busy arc: a quarter turn that moves 3 of 120 steps a tick, 25 ticks a second,
// so it goes round in 1.6 seconds.
constexpr int kBusySteps = 120;
constexpr int kBusyArc = kBusySteps / 4;
constexpr int kBusyAdvance = 3;
constexpr int kBusyIntervalMs = 40;

// The wheel's colour arithmetic works on 0x00BBGGRR references.
TColor ToRef(const QColor& c) {
  return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) | (static_cast<TColor>(c.blue()) << 16);
}

// Settings of the painter's model for one frame. The model keeps Min below Max, so
// the range is given in an order that is valid at each step from its fresh 0..0.
struct PaintSettings {
  int32_t lo = 0, hi = 1, position = 0, startAngle = 0, innerSize = 0;
  uint8_t mode = gmNone;
  TColor doneMin = 0, doneMax = 0, remain = 0, inner = 0;
};
wheel::WheelModel ToModel(const PaintSettings& s) {
  wheel::WheelModel m;
  if (s.hi > 0) {
    m.SetMax(s.hi);
    m.SetMin(s.lo);
  } else {
    m.SetMin(s.lo);
    m.SetMax(s.hi);
  }
  m.SetPosition(s.position);
  m.SetStartAngle(s.startAngle);
  m.SetInnerSize(s.innerSize);
  m.SetGradientMode(s.mode);
  m.SetColorDoneMin(s.doneMin);
  m.SetColorDoneMax(s.doneMax);
  m.SetColorRemain(s.remain);
  m.SetColorInner(s.inner);
  return m;
}

}  // namespace

struct ProgressWheel::Frame {
  QImage image;                      // device pixels, the widget's device pixel ratio
  std::unique_ptr<wheel::Ring> ring;  // the Angle mode's colour ring, 3 x the wheel's device side
  Bitmap scratch;                    // the whole 3 x frame, for the full Angle ring only
};

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), frame_(std::make_unique<Frame>()) {
  ProgressWheelAccessible::installFactory();
  // Every paint covers the whole widget with a frame in the background colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

ProgressWheel::~ProgressWheel() = default;

// Range and value ---------------------------------------------------------------

void ProgressWheel::setRange(int minimum, int maximum) {
  // As QProgressBar: a maximum below the minimum makes the minimum the only value.
  maximum = std::max(minimum, maximum);
  if (minimum == minimum_ && maximum == maximum_) return;
  minimum_ = minimum;
  maximum_ = maximum;
  const int old = value_;
  value_ = std::clamp(value_, minimum_, maximum_);
  updateAnimation();
  update();
  if (value_ != old) {
    QAccessibleValueChangeEvent event(this, value_);
    QAccessible::updateAccessibility(&event);
    emit valueChanged(value_);
  }
}

void ProgressWheel::setMinimum(int minimum) { setRange(minimum, std::max(minimum, maximum_)); }
void ProgressWheel::setMaximum(int maximum) { setRange(std::min(minimum_, maximum), maximum); }

void ProgressWheel::setValue(int value) {
  value = std::clamp(value, minimum_, maximum_);
  if (value == value_) return;
  value_ = value;
  update();
  QAccessibleValueChangeEvent event(this, value_);
  QAccessible::updateAccessibility(&event);
  emit valueChanged(value_);
}

void ProgressWheel::reset() { setValue(minimum_); }

// Appearance ----------------------------------------------------------------------

void ProgressWheel::setStartAngle(int degrees) {
  degrees = std::clamp(degrees, 0, 359);  // clamped, not wrapped, as the form's wheel
  if (degrees == startAngle_) return;
  startAngle_ = degrees;
  ringChanged();
}

void ProgressWheel::setInnerSize(int percent) {
  percent = std::clamp(percent, 0, 99);
  if (percent == innerSize_) return;
  innerSize_ = percent;
  updateGeometry();
  update();
}

void ProgressWheel::setTextVisible(bool visible) {
  if (visible == textVisible_) return;
  textVisible_ = visible;
  updateGeometry();
  update();
}

void ProgressWheel::setGradientMode(GradientMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  update();
}

QColor ProgressWheel::doneStartColor() const { return doneStart_.isValid() ? doneStart_ : palette().color(QPalette::Highlight); }
QColor ProgressWheel::doneEndColor() const { return doneEnd_.isValid() ? doneEnd_ : palette().color(QPalette::Highlight); }
QColor ProgressWheel::remainingColor() const { return remaining_.isValid() ? remaining_ : palette().color(QPalette::Mid); }
QColor ProgressWheel::innerColor() const { return inner_.isValid() ? inner_ : palette().color(QPalette::Base); }

void ProgressWheel::setDoneStartColor(const QColor& color) {
  if (color == doneStart_) return;
  doneStart_ = color;
  ringChanged();
}

void ProgressWheel::setDoneEndColor(const QColor& color) {
  if (color == doneEnd_) return;
  doneEnd_ = color;
  ringChanged();
}

void ProgressWheel::setRemainingColor(const QColor& color) {
  if (color == remaining_) return;
  remaining_ = color;
  update();
}

void ProgressWheel::setInnerColor(const QColor& color) {
  if (color == inner_) return;
  inner_ = color;
  update();
}

void ProgressWheel::ringChanged() {
  ringValid_ = false;
  update();
}

// Text ----------------------------------------------------------------------------

void ProgressWheel::setFormat(const QString& format) {
  if (format == format_) return;
  format_ = format;
  updateGeometry();
  update();
}

QString ProgressWheel::text() const {
  if (isBusy()) return {};
  // 64 bits: INT_MIN..INT_MAX has 4294967295 steps, and 100 times that still fits.
  const int64_t steps = int64_t{maximum_} - minimum_;
  // One legal value (minimum == maximum) is all there is to do: 100 %, no division.
  const int64_t percent = steps == 0 ? 100 : (int64_t{value_} - minimum_) * 100 / steps;
  QLocale loc = locale();
  loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
  QString out;
  out.reserve(format_.size() + 8);
  // One pass, so a replacement is never read again as a placeholder.
  for (qsizetype i = 0; i < format_.size(); ++i) {
    const QChar c = format_[i];
    if (c == QLatin1Char('%') && i + 1 < format_.size()) {
      const QChar k = format_[i + 1];
      if (k == QLatin1Char('p') || k == QLatin1Char('v') || k == QLatin1Char('m')) {
        out += k == QLatin1Char('p') ? loc.toString(static_cast<qlonglong>(percent))
               : k == QLatin1Char('v') ? loc.toString(value_)
                                       : loc.toString(static_cast<qlonglong>(steps));
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// Size ----------------------------------------------------------------------------

QSize ProgressWheel::sizeHint() const {
  const QFontMetrics fm(font());
  const int side = std::max({80, 5 * fm.height(), minimumSizeHint().width()});
  return {side, side};
}

QSize ProgressWheel::minimumSizeHint() const {
  const QFontMetrics fm(font());
  int side = 2 * fm.height();
  if (textVisible_) {
    // The widest text the format gives, with room to sit inside the inner disk
    // (or, for a thin disk, at least on the wheel).
    const QString widest = QString(format_).replace(QLatin1String("%p"), QLatin1String("100"))
                               .replace(QLatin1String("%v"), QString::number(std::min(minimum_, -std::abs(maximum_))))
                               .replace(QLatin1String("%m"), QString::number(int64_t{maximum_} - minimum_));
    const int tw = fm.horizontalAdvance(widest) + fm.averageCharWidth();
    side = std::max(side, tw * 100 / std::max(innerSize_, 60));
  }
  side = std::clamp(side, 16, 4096);
  return {side, side};
}

// Busy animation ------------------------------------------------------------------

void ProgressWheel::updateAnimation() {
  // Only a busy wheel that can be seen ticks: a hidden or determinate one costs nothing.
  if (isBusy() && isVisible()) {
    if (!busyTimer_.isActive()) busyTimer_.start(kBusyIntervalMs, this);
  } else {
    busyTimer_.stop();
  }
}

void ProgressWheel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateAnimation();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  updateAnimation();
}

void ProgressWheel::timerEvent(QTimerEvent* event) {
  if (event->timerId() != busyTimer_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  busyPhase_ = (busyPhase_ + kBusyAdvance) % kBusySteps;
  update();
}

void ProgressWheel::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
      // Unset colours and the background come from the palette's current group.
      ringValid_ = false;
      update();
      break;
    case QEvent::FontChange:
    case QEvent::LocaleChange:
      updateGeometry();
      update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void ProgressWheel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

// Painting ------------------------------------------------------------------------

void ProgressWheel::composeFrame() {
  const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
  // Rounded up: at a fractional ratio the widget's last device column and row are
  // only partly inside it, and they are painted too.
  const int dw = static_cast<int>(std::ceil(width() * ratio - 1e-9));
  const int dh = static_cast<int>(std::ceil(height() * ratio - 1e-9));
  QImage& image = frame_->image;
  if (image.width() != dw || image.height() != dh || image.devicePixelRatio() != ratio) {
    image = QImage(std::max(dw, 0), std::max(dh, 0), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
  }
  if (dw <= 0 || dh <= 0) return;

  const TColor back = ToRef(palette().color(backgroundRole()));
  PaintSettings s;
  s.lo = minimum_;
  s.hi = maximum_;
  s.position = value_;
  s.startAngle = startAngle_;
  s.innerSize = innerSize_;
  s.doneMin = ToRef(doneStartColor());
  s.doneMax = ToRef(doneEndColor());
  s.remain = ToRef(remainingColor());
  s.inner = ToRef(innerColor());
  s.mode = mode_ == GradientMode::Angle ? gmAngle : mode_ == GradientMode::Position ? gmPosition : gmNone;

  const bool angle = mode_ == GradientMode::Angle;
  const int32_t side = wheel::RingSide(dw, dh);
  // The ring follows the widget's own start angle, also under the busy arc: the arc
  // moves over a gradient that stays put.
  if (angle && (!ringValid_ || !frame_->ring || frame_->ring->index.Width() != side)) {
    frame_->ring = std::make_unique<wheel::Ring>(wheel::BuildRing(ToModel(s), ColorToPixel(back), side));
    ringValid_ = true;
  }

  bool fullRing = false, wholeDisk = false;
  if (isBusy()) {
    // The arc as a quarter of the range turned by the phase: the model's sector
    // always begins at its start angle.
    s.lo = 0;
    s.hi = kBusySteps;
    s.position = kBusyArc;
    s.startAngle = (startAngle_ + busyPhase_ * 360 / kBusySteps) % 360;
    if (s.mode == gmPosition) s.mode = gmNone;
  } else if (minimum_ == maximum_) {
    // A one-value range is complete. The painter's sector at the top of a range
    // can leave a sliver where its two end points round apart, so the whole disk
    // is painted as an empty sector over a disk in the end colour.
    if (maximum_ == INT_MAX) s.lo = maximum_ - 1;
    else s.hi = maximum_ + 1;
    s.position = s.lo;
    fullRing = angle;
    wholeDisk = !angle;
  } else {
    // At the maximum the ring has no remaining part to draw.
    fullRing = angle && value_ == maximum_;
  }

  const wheel::WheelModel model = ToModel(s);
  wheel::FrameColors colors = wheel::ResolveFrameColors(model, back);
  if (wholeDisk) colors.remain = colors.doneMax;
  if (fullRing) {
    // The painter cuts the remaining sector out of the ring, the whole disk where
    // its points meet; the full ring is the ring itself under the inner disk.
    const TRect square = wheel::Scale3(wheel::DrawingSquare(dw, dh, 0));
    Bitmap& frame = frame_->scratch;
    frame.Reset(3 * dw, 3 * dh, colors.back);
    wheel::StretchCopy(frame, square, *frame_->ring);
    if (innerSize_ > 0) FillEllipse(frame, wheel::InnerDisk(square, innerSize_), colors.inner);
    Reduce3(frame, reinterpret_cast<uint32_t*>(image.bits()), dw, dh, static_cast<int32_t>(image.bytesPerLine() / 4));
  } else {
    wheel::PaintFrame(model, colors, angle ? frame_->ring.get() : nullptr, image);
  }

  if (textVisible_ && !isBusy()) {
    const QString label = text();
    const QFontMetrics fm(font());
    const TRect r = wheel::TextRect(width(), height(), fm.horizontalAdvance(label), fm.height(), innerSize_);
    DrawTextOn(image, r, label, font(), palette().color(QPalette::Text));
  }
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  composeFrame();
  QPainter p(this);
  p.drawImage(QPointF(0, 0), frame_->image);
}

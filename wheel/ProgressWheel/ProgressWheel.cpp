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
#include <vector>

#include "Bitmap.h"
#include "ProgressWheelAccessible.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"
#include "StretchCopy.h"
#include "WheelFrame.h"
#include "WheelGeometry.h"

namespace {

// The busy arc: a quarter turn that moves 3 of 120 steps a tick, 25 ticks a second,
// so it goes round in 1.6 seconds.
constexpr int kBusySteps = 120;
constexpr int kBusyArc = kBusySteps / 4;
constexpr int kBusyAdvance = 3;
constexpr int kBusyIntervalMs = 40;

uint32_t ToPixel(const QColor& c) { return 0xFF000000u | (c.rgb() & 0x00FFFFFFu); }
// The wheel's colour arithmetic works on 0x00BBGGRR references.
TColor ToRef(const QColor& c) {
  return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) | (static_cast<TColor>(c.blue()) << 16);
}
QColor FromRef(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The value within the range as 32-bit numbers the wheel's geometry takes: its
// differences are 32-bit, which holds for spans up to INT_MAX. A wider span (up to
// 2^32 - 1) is halved once; the angle it gives differs by far less than a pixel.
struct GeometryRange {
  int32_t value, lo, hi;
};
GeometryRange ForGeometry(int value, int minimum, int maximum) {
  const int64_t span = int64_t{maximum} - minimum;
  if (span <= INT32_MAX) return {value, minimum, maximum};
  return {static_cast<int32_t>((int64_t{value} - minimum) >> 1), 0, static_cast<int32_t>(span >> 1)};
}

}  // namespace

struct ProgressWheel::Frame {
  QImage image;         // device pixels, the widget's device pixel ratio
  Bitmap ring;          // the Angle mode's colour ring, 3 x the wheel's device side
  Bitmap reducedRing;   // ring reduced 3 x 3
  Bitmap scratch;       // the whole 3 x frame, for the full Angle ring only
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

void ProgressWheel::rebuildRing(int side) {
  // The colour ring in 100 slices of 3.6 degrees, each in its blend of the two done
  // colours, over the background: the same loop as the form's wheel runs.
  const uint32_t back = ToPixel(palette().color(backgroundRole()));
  const TColor from = ToRef(doneStartColor()), to = ToRef(doneEndColor());
  Bitmap& ring = frame_->ring;
  ring.Reset(side, side, back);
  const TRect square{0, 0, side, side};
  const EllipseRows disk(square);
  std::vector<TSpan> diskRows(static_cast<std::size_t>(side));
  for (int32_t y = 0; y < side; ++y) diskRows[static_cast<std::size_t>(y)] = disk.Row(y, side);
  TSpan spans[PieRows::kMaxSpans];
  for (int32_t i = 0; i < 100; ++i) {
    const PieRows slice(square, wheel::WheelPoint(square, i, 0, 100, startAngle_),
                        wheel::WheelPoint(square, i + 1, 0, 100, startAngle_));
    const uint32_t pixel = RGBToPixel(wheel::BlendColor(from, to, 0, 100, i));
    for (int32_t y = std::max(slice.Top(), 0); y < std::min(slice.Bottom(), side); ++y) {
      uint32_t* row = ring.Row(y);
      const int n = slice.RowWithin(y, diskRows[static_cast<std::size_t>(y)], spans);
      for (int k = 0; k < n; ++k)
        if (!spans[k].Empty()) std::fill(row + spans[k].lo, row + spans[k].hi + 1, pixel);
    }
  }
  frame_->reducedRing.Reset(side / 3, side / 3);
  Reduce3(ring, frame_->reducedRing.Data(), side / 3, side / 3, side / 3);
  ringValid_ = true;
}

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

  wheel::FrameRecipe f;
  f.back = ToPixel(palette().color(backgroundRole()));
  f.remain = ToPixel(remainingColor());
  f.inner = ToPixel(innerColor());
  f.square = wheel::Scale3(wheel::DrawingSquare(dw, dh, 0));
  f.hasInner = innerSize_ > 0;
  f.disk = wheel::InnerDisk(f.square, innerSize_);
  const bool angle = mode_ == GradientMode::Angle;
  const int32_t side = f.square.Right - f.square.Left;
  if (angle && (!ringValid_ || frame_->ring.Width() != side)) rebuildRing(side);
  const auto fromRing = [&] {
    f.doneKind = wheel::FrameRecipe::Done::kFromCache;
    f.cache = &frame_->ring;
    f.reducedCache = &frame_->reducedRing;
  };
  const auto solid = [&](const QColor& c) {
    f.doneKind = wheel::FrameRecipe::Done::kSolid;
    f.done = ToPixel(c);
  };

  bool fullRing = false;
  if (isBusy()) {
    f.p0 = wheel::WheelPoint(f.square, busyPhase_, 0, kBusySteps, startAngle_);
    f.p1 = wheel::WheelPoint(f.square, busyPhase_ + kBusyArc, 0, kBusySteps, startAngle_);
    if (angle) fromRing();
    else if (mode_ == GradientMode::None || mode_ == GradientMode::Position) solid(doneEndColor());
  } else if (value_ > minimum_ || minimum_ == maximum_) {
    const GeometryRange g = ForGeometry(value_, minimum_, maximum_);
    f.p0 = wheel::WheelPoint(f.square, g.lo, g.lo, g.hi, startAngle_);
    // A one-value range is complete: equal points make the sector the whole disk.
    f.p1 = minimum_ == maximum_ ? f.p0 : wheel::WheelPoint(f.square, g.value, g.lo, g.hi, startAngle_);
    switch (mode_) {
      case GradientMode::None:
        solid(doneEndColor());
        break;
      case GradientMode::Position:
        solid(minimum_ == maximum_ ? doneEndColor()
                                   : FromRef(wheel::BlendColor(ToRef(doneStartColor()), ToRef(doneEndColor()), g.lo,
                                                               g.hi, g.value)));
        break;
      case GradientMode::Angle:
        // At the maximum the ring has no remaining part to draw.
        if (value_ == maximum_) fullRing = true;
        else fromRing();
        break;
    }
  }

  const auto stride = static_cast<int32_t>(image.bytesPerLine() / 4);
  if (fullRing) {
    Bitmap& frame = frame_->scratch;
    frame.Reset(3 * dw, 3 * dh, f.back);
    StretchCopy(frame, f.square, frame_->ring);
    if (f.hasInner) FillEllipse(frame, f.disk, f.inner);
    Reduce3(frame, reinterpret_cast<uint32_t*>(image.bits()), dw, dh, stride);
  } else {
    const wheel::FrameComposer composer(f, 3 * dw);
    for (int32_t row = 0; row < dh; ++row) composer.ReducedRow(row, reinterpret_cast<uint32_t*>(image.scanLine(row)));
  }

  if (textVisible_ && !isBusy()) {
    const QString label = text();
    const QFontMetrics fm(font());
    const TRect r = wheel::TextRect(width(), height(), fm.horizontalAdvance(label), fm.height(), innerSize_);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    // Set as one line, "&" as written, centred at the top of its rectangle.
    p.drawText(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, label);
  }
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  composeFrame();
  QPainter p(this);
  p.drawImage(QPointF(0, 0), frame_->image);
}

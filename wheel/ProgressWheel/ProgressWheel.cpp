#include "ProgressWheel/ProgressWheel.h"

#include <QAccessible>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QScreen>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimerEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "HostPicture.h"
#include "IncrementalFrame.h"
#include "ProgressWheelAccessible.h"
#include "WheelPainter.h"

namespace {

// The preferred side fits the text at the widget's font in the inner disk (or, for
// a thin disk, in one of kTextRoomPercent), and is kHintSideFontHeights font
// heights at least. Smaller wheels shrink, elide or leave out their text, so the
// smallest side depends on the font alone, within kMinSide..kMaxMinSide.
constexpr int kHintMinSide = 80;
constexpr int kHintSideFontHeights = 5;
constexpr int kMinSideFontHeights = 2;
constexpr int kMinSide = 16;
constexpr int kMaxMinSide = 64;
constexpr int kMaxHintSide = 4096;
constexpr int kTextRoomPercent = 60;
// Of a long format only as many characters are measured as 16 x kMaxHintSide
// pixels hold at a font height each (at most kHintMeasureChars): they are wider
// than any hint already, and the measure stays far from the width where Qt's
// fixed-point advances wrap.
constexpr qsizetype kHintMeasureChars = 2 * kMaxHintSide;
constexpr int64_t kHintMeasureHeights = 16 * int64_t{kMaxHintSide};

}  // namespace

class ProgressWheelPrivate {
 public:
  explicit ProgressWheelPrivate(ProgressWheel* q) : q(q) {}

  ProgressWheel* const q;
  wheel::HostState state;  // state.inverted: the direction drawn, after the layout's
  bool invertedAppearance = false;
  QColor doneStart, doneEnd, remaining, inner;  // invalid: from the palette
  QBasicTimer busyTimer;
  // A change of value sweeps from the fraction shown to the new one, eased out,
  // over animationDuration milliseconds, a frame at each refresh of the screen.
  int animationDuration = 0;
  QBasicTimer sweepTimer;
  wheel::ValueSweep sweep;
  // What the last notification said, so each signal fires once per real change.
  QString notifiedText;
  QColor notified[4];

  // The frame on screen, kept between paints so each one composes only what changed.
  QImage image;
  std::shared_ptr<const wheel::Ring> ring;  // shared with every wheel of the same ring inputs
  wheel::IncrementalFrame frames;
  bool stale = true;  // the image lags the state: composed at the next paint
  wheel::Picture composed;  // what the image shows
  QFont composedFont;       // the font it was described in

  // A colour with alpha (or a translucent background) is composed with its alpha
  // over a transparent background, and the wheel is painted over its parent.
  bool Translucent() const {
    for (const QColor& c : {q->doneStartColor(), q->doneEndColor(), q->remainingColor(), q->innerColor(),
                            q->palette().color(q->backgroundRole())})
      if (c.alpha() < 255) return true;
    return false;
  }

  // An opaque wheel covers its whole area; a translucent one needs its parent
  // painted under it first, which Qt decides before the paint event: set at every
  // change of colour or palette, before the repaint is asked for.
  bool UpdateOpacity() {
    const bool translucent = Translucent();
    if (q->testAttribute(Qt::WA_OpaquePaintEvent) == translucent) q->setAttribute(Qt::WA_OpaquePaintEvent, !translucent);
    return translucent;
  }

  wheel::HostColours Colours() const {
    wheel::HostColours c;
    c.alpha = Translucent();
    c.back = c.alpha ? 0 : q->palette().color(q->backgroundRole()).rgba();
    c.doneStart = q->doneStartColor().rgba();
    c.doneEnd = q->doneEndColor().rgba();
    c.remaining = q->remainingColor().rgba();
    c.inner = q->innerColor().rgba();
    c.text = q->palette().color(QPalette::Text).rgba();
    return c;
  }

  qreal Ratio() const {
    const qreal ratio = q->devicePixelRatioF();
    return ratio > 0 ? ratio : 1.0;
  }

  // The text of the state in locale, written out again only when what it is made
  // of changed: a frame asks for it twice, for its signal and for its picture.
  QString TextOf(const QLocale& locale) const {
    const wheel::HostState& s = state;
    TextMemo& m = textMemo;
    const bool sameLocale = m.valid && m.locale == locale;
    if (!sameLocale || m.minimum != s.minimum || m.maximum != s.maximum || m.value != s.value || m.format != s.format) {
      if (!sameLocale) {
        m.locale = locale;
        m.textLocale = wheel::TextLocale(locale);
      }
      m.valid = true;
      m.minimum = s.minimum;
      m.maximum = s.maximum;
      m.value = s.value;
      m.format = s.format;
      m.text = wheel::HostTextIn(s, m.textLocale);
    }
    return m.text;
  }
  struct TextMemo {
    bool valid = false;
    int32_t minimum = 0, maximum = 0, value = 0;
    QString format;
    QLocale locale, textLocale;
    QString text;
  };
  mutable TextMemo textMemo;

  // The font as text is drawn in it: what the widget's font leaves unset comes from
  // the application font of the moment, also before the widget hears of a change.
  QFont Font() const { return q->font().resolve(QGuiApplication::font()); }
  wheel::Picture Current() const { return Current(Font()); }
  wheel::Picture Current(const QFont& font) const {
    return wheel::DescribeHost(state, Colours(), q->text(), font, q->width(), q->height());
  }

  // As QProgressBar: a right-to-left layout mirrors the direction of growth.
  void UpdateDirection() {
    const bool inverted = invertedAppearance != (q->layoutDirection() == Qt::RightToLeft);
    if (inverted == state.inverted) return;
    state.inverted = inverted;
    Refresh();
  }

  // The frame of the current state into image at the device pixel ratio ratio
  // (Ratio(), which is worth asking once: off screen it searches the screens);
  // returns the device pixels changed.
  QRect Compose(qreal ratio) {
    const QFont font = Font();
    return Compose(Current(font), font, ratio);
  }
  // font: what Font() gave for the picture.
  QRect Compose(const wheel::Picture& picture, const QFont& font, qreal ratio) {
    stale = false;
    composed = picture;
    composedFont = font;
    // Rounded up: at a fractional ratio the widget's last device column and row are
    // only partly inside it, and they are painted too.
    const int dw = std::max(static_cast<int>(std::ceil(q->width() * ratio - 1e-9)), 0);
    const int dh = std::max(static_cast<int>(std::ceil(q->height() * ratio - 1e-9)), 0);
    const bool translucent = UpdateOpacity();
    const QImage::Format format = translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.width() != dw || image.height() != dh || image.devicePixelRatio() != ratio || image.format() != format) {
      image = QImage(dw, dh, format);
      image.setDevicePixelRatio(ratio);
    }
    if (dw <= 0 || dh <= 0) return {};
    if (picture.fill == wheel::Picture::Fill::kRing)
      wheel::EnsureSharedRing(ring, wheel::RingInputsOf(picture, wheel::RingSide(dw, dh)));
    else
      ring.reset();
    frames.Draw(picture, ring.get(), image, q->width(), q->height());
    const TRect& c = frames.Changed();
    return c.Right > c.Left && c.Bottom > c.Top ? QRect(c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top) : QRect();
  }

  // The state changed what is drawn: a shown wheel composes now and asks Qt to put
  // up only the pixels that changed; a hidden one composes when it is painted.
  void Refresh() {
    if (!q->isVisible()) {
      stale = true;
      return;
    }
    const qreal ratio = Ratio();
    const QRect r = Compose(ratio);
    if (r.isEmpty()) return;
    // Device pixels to logical ones, rounded outwards. One rectangle, not the few
    // parts it holds: Qt unites the rectangles of every widget of a window on each
    // paint, and many wheels of a few parts each make that the frame's main cost.
    const int left = static_cast<int>(std::floor(r.left() / ratio));
    const int top = static_cast<int>(std::floor(r.top() / ratio));
    const int right = static_cast<int>(std::ceil((r.left() + r.width()) / ratio));
    const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) / ratio));
    q->update(QRect(left, top, right - left, bottom - top));
  }

  long double ShownFraction() const { return sweep.Shown(state); }
  void StopSweep() {
    sweepTimer.stop();
    sweep.Stop(state);
  }
  // After a change of value or range: a sweep from what was shown to the new
  // value, where there is one to see.
  void Sweep(long double shownBefore) {
    if (!q->isVisible() || state.Busy() || state.minimum == state.maximum ||
        !sweep.Start(shownBefore, wheel::ValueSweep::ValueFraction(state), animationDuration)) {
      StopSweep();
      return;
    }
    sweep.Step(state);
    if (!sweepTimer.isActive())
      sweepTimer.start(wheel::ValueSweep::FrameInterval(q->screen() != nullptr ? q->screen()->refreshRate() : 60),
                       Qt::PreciseTimer, q);
  }
  void SweepTick() {
    if (!sweep.Step(state)) sweepTimer.stop();
    Refresh();
  }

  void UpdateAnimation() {
    // Only a busy wheel that can be seen ticks: a hidden or determinate one costs nothing.
    if (state.Busy() && q->isVisible()) {
      if (!busyTimer.isActive()) busyTimer.start(wheel::kBusyIntervalMs, q);
    } else {
      busyTimer.stop();
    }
  }

  void NotifyText() {
    const QString t = q->text();
    if (t == notifiedText) return;
    notifiedText = t;
    emit q->textChanged(t);
  }

  // The colours drawn may change without a setter (a palette change): each colour
  // signal fires when the colour its getter gives is new.
  void NotifyColours() {
    const QColor now[4] = {q->doneStartColor(), q->doneEndColor(), q->remainingColor(), q->innerColor()};
    for (int i = 0; i < 4; ++i) {
      if (now[i] == notified[i]) continue;
      notified[i] = now[i];
      switch (i) {
        case 0:
          emit q->doneStartColorChanged(now[i]);
          break;
        case 1:
          emit q->doneEndColorChanged(now[i]);
          break;
        case 2:
          emit q->remainingColorChanged(now[i]);
          break;
        default:
          emit q->innerColorChanged(now[i]);
          break;
      }
    }
  }

  // A new value for assistive technology, and for the signal where a QProgressBar
  // sends it: setValue() does, reset() (also the one a range change makes) does not.
  void ValueChanged(int old, bool signal) {
    if (state.value == old) return;
    // Without assistive technology listening Qt would still look the widget's
    // interface up for every event, a few percent of each frame of a wheel.
    if (QAccessible::isActive()) {
      QAccessibleValueChangeEvent event(q, state.value);
      QAccessible::updateAccessibility(&event);
    }
    if (signal) emit q->valueChanged(state.value);
  }

  void SetColour(QColor& field, const QColor& color) {
    if (color == field) return;
    field = color;
    UpdateOpacity();
    NotifyColours();
    Refresh();
  }
};

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), d(std::make_unique<ProgressWheelPrivate>(this)) {
  ProgressWheelAccessible::installFactory();
  // Every paint covers its whole area with the frame in the background colour,
  // unless a colour has alpha (UpdateOpacity).
  setAttribute(Qt::WA_OpaquePaintEvent);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  d->notifiedText = text();
  d->notified[0] = doneStartColor();
  d->notified[1] = doneEndColor();
  d->notified[2] = remainingColor();
  d->notified[3] = innerColor();
  d->UpdateOpacity();
  // A wheel made in a right-to-left application grows counter-clockwise from the start.
  d->UpdateDirection();
}

ProgressWheel::~ProgressWheel() = default;

// Range and value ---------------------------------------------------------------

int ProgressWheel::minimum() const { return d->state.minimum; }
int ProgressWheel::maximum() const { return d->state.maximum; }
int ProgressWheel::value() const { return d->state.value; }
bool ProgressWheel::isBusy() const { return d->state.Busy(); }

void ProgressWheel::setRange(int minimum, int maximum) {
  // As QProgressBar: a maximum below the minimum makes the minimum the only value.
  maximum = std::max(minimum, maximum);
  wheel::HostState& s = d->state;
  if (minimum == s.minimum && maximum == s.maximum) return;
  const int oldMin = s.minimum, oldMax = s.maximum, oldValue = s.value;
  const bool wasBusy = s.Busy();
  const long double shown = d->ShownFraction();
  s.minimum = minimum;
  s.maximum = maximum;
  // A value that the new range cannot show resets the wheel, as QProgressBar does;
  // minimum - 1, the reset value itself, stays.
  if (int64_t{s.value} < int64_t{s.minimum} - 1 || s.value > s.maximum) s.value = s.minimum == INT_MIN ? INT_MIN : s.minimum - 1;
  if (s.minimum != oldMin) emit minimumChanged(s.minimum);
  if (s.maximum != oldMax) emit maximumChanged(s.maximum);
  d->ValueChanged(oldValue, false);
  if (s.Busy() != wasBusy) {
    d->state.busyPhase = 0;
    QAccessible::State busy;
    busy.busy = true;
    QAccessibleStateChangeEvent event(this, busy);
    QAccessible::updateAccessibility(&event);
    emit busyChanged(s.Busy());
  }
  d->NotifyText();
  d->UpdateAnimation();
  d->Sweep(shown);
  updateGeometry();
  d->Refresh();
}

void ProgressWheel::setMinimum(int minimum) { setRange(minimum, std::max(minimum, d->state.maximum)); }
void ProgressWheel::setMaximum(int maximum) { setRange(std::min(d->state.minimum, maximum), maximum); }

void ProgressWheel::setValue(int value) {
  wheel::HostState& s = d->state;
  // Outside the range a value is ignored, but any value goes while busy: as QProgressBar.
  if (value == s.value || ((value > s.maximum || value < s.minimum) && !s.Busy())) return;
  const int old = s.value;
  const long double shown = d->ShownFraction();
  s.value = value;
  d->ValueChanged(old, true);
  d->NotifyText();
  d->Sweep(shown);
  d->Refresh();
}

void ProgressWheel::reset() {
  wheel::HostState& s = d->state;
  const int old = s.value;
  const long double shown = d->ShownFraction();
  s.value = s.minimum == INT_MIN ? INT_MIN : s.minimum - 1;
  d->ValueChanged(old, false);
  d->NotifyText();
  d->Sweep(shown);
  d->Refresh();
}

// Appearance ----------------------------------------------------------------------

int ProgressWheel::startAngle() const { return d->state.startAngle; }
int ProgressWheel::innerSize() const { return d->state.innerSize; }
bool ProgressWheel::isTextVisible() const { return d->state.textVisible; }
bool ProgressWheel::invertedAppearance() const { return d->invertedAppearance; }

void ProgressWheel::setInvertedAppearance(bool inverted) {
  if (inverted == d->invertedAppearance) return;
  d->invertedAppearance = inverted;
  emit invertedAppearanceChanged(inverted);
  d->UpdateDirection();
}
ProgressWheel::GradientMode ProgressWheel::gradientMode() const {
  return static_cast<GradientMode>(d->state.mode);
}

void ProgressWheel::setStartAngle(int degrees) {
  degrees = std::clamp(degrees, 0, 359);  // clamped, not wrapped, as the form's wheel
  if (degrees == d->state.startAngle) return;
  d->state.startAngle = degrees;
  emit startAngleChanged(degrees);
  d->Refresh();
}

int ProgressWheel::spanAngle() const { return d->state.spanAngle; }

void ProgressWheel::setSpanAngle(int degrees) {
  degrees = std::clamp(degrees, 1, 360);
  if (degrees == d->state.spanAngle) return;
  d->state.spanAngle = degrees;
  emit spanAngleChanged(degrees);
  d->Refresh();
}

Qt::PenCapStyle ProgressWheel::capStyle() const { return d->state.roundCaps ? Qt::RoundCap : Qt::FlatCap; }

void ProgressWheel::setCapStyle(Qt::PenCapStyle style) {
  // A square end would pass the ring's edges: only round ends are drawn.
  const bool round = style == Qt::RoundCap;
  if (round == d->state.roundCaps) return;
  d->state.roundCaps = round;
  emit capStyleChanged(capStyle());
  d->Refresh();
}

void ProgressWheel::setInnerSize(int percent) {
  percent = std::clamp(percent, 0, 99);
  if (percent == d->state.innerSize) return;
  d->state.innerSize = percent;
  emit innerSizeChanged(percent);
  updateGeometry();
  d->Refresh();
}

void ProgressWheel::setTextVisible(bool visible) {
  if (visible == d->state.textVisible) return;
  d->state.textVisible = visible;
  emit textVisibleChanged(visible);
  updateGeometry();
  d->Refresh();
}

void ProgressWheel::setGradientMode(GradientMode mode) {
  const auto m = static_cast<wheel::HostState::Mode>(std::clamp(static_cast<int>(mode), 0, 2));
  if (m == d->state.mode) return;
  d->state.mode = m;
  emit gradientModeChanged(static_cast<GradientMode>(m));
  d->Refresh();
}

QColor ProgressWheel::doneStartColor() const {
  return d->doneStart.isValid() ? d->doneStart : palette().color(QPalette::Highlight);
}
QColor ProgressWheel::doneEndColor() const {
  return d->doneEnd.isValid() ? d->doneEnd : palette().color(QPalette::Highlight);
}
QColor ProgressWheel::remainingColor() const {
  return d->remaining.isValid() ? d->remaining : palette().color(QPalette::Mid);
}
QColor ProgressWheel::innerColor() const { return d->inner.isValid() ? d->inner : palette().color(QPalette::Base); }

void ProgressWheel::setDoneStartColor(const QColor& color) { d->SetColour(d->doneStart, color); }
void ProgressWheel::setDoneEndColor(const QColor& color) { d->SetColour(d->doneEnd, color); }
void ProgressWheel::setRemainingColor(const QColor& color) { d->SetColour(d->remaining, color); }
void ProgressWheel::setInnerColor(const QColor& color) { d->SetColour(d->inner, color); }
void ProgressWheel::resetDoneStartColor() { setDoneStartColor(QColor()); }
void ProgressWheel::resetDoneEndColor() { setDoneEndColor(QColor()); }
void ProgressWheel::resetRemainingColor() { setRemainingColor(QColor()); }
void ProgressWheel::resetInnerColor() { setInnerColor(QColor()); }

// Text ----------------------------------------------------------------------------

QString ProgressWheel::format() const { return d->state.format; }

void ProgressWheel::setFormat(const QString& format) {
  if (format == d->state.format) return;
  d->state.format = format;
  emit formatChanged(format);
  d->NotifyText();
  updateGeometry();
  d->Refresh();
}

void ProgressWheel::resetFormat() { setFormat(QStringLiteral("%p%")); }

QString ProgressWheel::text() const { return d->TextOf(locale()); }

// Size ----------------------------------------------------------------------------

QSize ProgressWheel::sizeHint() const {
  const QFontMetrics fm(d->Font());
  int64_t side = std::max(int64_t{kHintMinSide}, int64_t{kHintSideFontHeights} * fm.height());
  const wheel::HostState& s = d->state;
  if (s.textVisible && s.innerSize > 0) {
    // The widest text the format gives: the widest value is the longest number of
    // the range. 64 bits, so no end of the int range overflows.
    const int64_t widestValue = std::min(int64_t{s.minimum}, -std::max(int64_t{s.maximum}, -int64_t{s.maximum}));
    const auto chars = static_cast<qsizetype>(
        std::clamp<int64_t>(kHintMeasureHeights / std::max(fm.height(), 1), 16, kHintMeasureChars));
    const QString widest = QString(s.format.left(chars))
                               .replace(QLatin1String("%p"), QLatin1String("100"))
                               .replace(QLatin1String("%v"), QString::number(widestValue))
                               .replace(QLatin1String("%m"), QString::number(int64_t{s.maximum} - s.minimum));
    // Its box's diagonal across the disk: the side whose disk holds it.
    const long double tw = static_cast<long double>(fm.horizontalAdvance(widest.left(chars))) + fm.averageCharWidth();
    const long double th = fm.height();
    const long double diagonal = std::sqrt(tw * tw + th * th);
    const long double fit = std::ceil(diagonal * 100 / std::max(s.innerSize, kTextRoomPercent));
    side = std::max<int64_t>(side, static_cast<int64_t>(std::min<long double>(fit, kMaxHintSide)));
  }
  const int n = static_cast<int>(std::clamp<int64_t>(side, kMinSide, kMaxHintSide));
  return {n, n};
}

QSize ProgressWheel::minimumSizeHint() const {
  const QFontMetrics fm(d->Font());
  const int n = static_cast<int>(std::clamp<int64_t>(int64_t{kMinSideFontHeights} * fm.height(), kMinSide, kMaxMinSide));
  return {n, n};
}

bool ProgressWheel::hasHeightForWidth() const { return true; }

int ProgressWheel::heightForWidth(int width) const { return std::max(width, 0); }

// Events ----------------------------------------------------------------------------

bool ProgressWheel::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::LayoutDirectionChange) d->UpdateDirection();
  return handled;
}

void ProgressWheel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  d->UpdateAnimation();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  d->UpdateAnimation();
  // A hidden wheel has no sweep to show: shown again, it shows its value.
  if (d->state.sweeping) {
    d->StopSweep();
    d->stale = true;
  }
}

int ProgressWheel::animationDuration() const { return d->animationDuration; }

void ProgressWheel::setAnimationDuration(int milliseconds) {
  milliseconds = std::max(milliseconds, 0);
  if (milliseconds == d->animationDuration) return;
  d->animationDuration = milliseconds;
  emit animationDurationChanged(milliseconds);
  if (milliseconds == 0 && d->state.sweeping) {
    d->StopSweep();
    d->Refresh();
  }
}

void ProgressWheel::timerEvent(QTimerEvent* event) {
  if (event->timerId() == d->sweepTimer.timerId()) {
    d->SweepTick();
    return;
  }
  if (event->timerId() != d->busyTimer.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  d->state.busyPhase = (d->state.busyPhase + wheel::kBusyAdvance) % wheel::kBusySteps;
  d->Refresh();
}

void ProgressWheel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
      // Unset colours and the background come from the palette's current group.
      d->NotifyColours();
      d->UpdateOpacity();
      break;
    case QEvent::FontChange:
    case QEvent::LocaleChange:
      d->NotifyText();
      updateGeometry();
      break;
    default:
      return;
  }
  // Rare changes that may reach every pixel: the frame is composed when it is painted.
  d->stale = true;
  update();
}

void ProgressWheel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  d->stale = true;
  update();
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  const qreal ratio = d->Ratio();
  // A size or screen the image was not composed for, or a state composed while
  // hidden: the frame is brought up to date first.
  if (d->stale || d->image.devicePixelRatio() != ratio) {
    d->Compose(ratio);
  } else if (const QFont font = d->Font(); !(font == d->composedFont)) {
    // A new application font draws an unset font differently before the widget
    // hears of it: what the frame describes in it is composed again.
    const wheel::Picture now = d->Current(font);
    if (!(now == d->composed)) d->Compose(now, font, ratio);
  }
  // Qt clips the painter to the region asked for, so only that much is copied.
  QPainter p(this);
  p.drawImage(QPointF(0, 0), d->image);
}

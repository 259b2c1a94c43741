#include "ProgressWheel/ProgressWheel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QScreen>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimerEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "HostGlue.h"
#include "Int128.h"
#include "LookRules.h"
#include "ProgressWheelAccessible.h"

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
// What one more rectangle of an update costs, in pixels copied: Qt unites it
// into the region, clips the paint to it and puts it on screen on its own, some
// 0.7 us on Xvfb, where a pixel costs 0.3 to 0.5 ns to copy and send.
constexpr int64_t kRectanglePixels = 2048;
// A wheel of fewer device pixels puts one rectangle on screen whatever it
// changed: such wheels are the ones that share a window by the dozen, where Qt
// unites the rectangles of every widget at each paint, and a region per widget
// costs more there than the pixels it saves.
constexpr int64_t kMinSplitPixels = int64_t{400} * 400;
// A wheel up to this tall (logical pixels) puts up the whole columns its change
// spans (ProgressWheelPrivate::Columns), when at least kColumnCrowd frames were
// asked for since a wheel last painted: at 100 wheels of 115 px stepping together
// the columns cost as much as the changes' own rectangles, at 200 0.83 of them,
// at 500 0.6 (bench/widget_screen grid), and a lone wheel copies 3 % more.
constexpr int kMaxColumnHeight = 256;
constexpr int kColumnCrowd = 100;

// The frames the wheels of this thread asked for since one of them last painted:
// how many wheels step together, and so how many rectangles Qt is about to unite
// in their windows' regions. Widgets live on one thread; the count is its own.
thread_local int framesAskedSincePaint = 0;

}  // namespace

class ProgressWheelPrivate final : public wheel::HostGlue::Host {
 public:
  explicit ProgressWheelPrivate(ProgressWheel* q) : q(q), glue(*this, *q) {}

  ProgressWheel* const q;
  wheel::HostGlue glue;  // state.inverted: invertedAppearance; state.mirrored: right to left
  bool invertedAppearance = false;
  bool framePosted = false;  // a FrameEvent is on its way
  bool ticking = false;      // in a tick of the glue's timers, which presents its own frame

  // The event in which a shown wheel composes what its setters recorded, once
  // for all of them, and asks Qt to put up the pixels that changed.
  static QEvent::Type FrameEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  // The glue's host -------------------------------------------------------------
  bool Seen() const override { return q->isVisible(); }
  qreal RefreshRate() const override { return q->screen() != nullptr ? q->screen()->refreshRate() : 60; }
  void FrameDue() override {
    // A hidden wheel composes when it is painted.
    if (framePosted || ticking || !q->isVisible()) return;
    framePosted = true;
    // Counted up to the crowd alone: the wheels of a minimised window ask on
    // for days and paint nothing.
    if (framesAskedSincePaint < kColumnCrowd) ++framesAskedSincePaint;
    QCoreApplication::postEvent(q, new QEvent(FrameEvent()));
  }
  QString Text() const override { return q->text(); }
  void TextChanged(const QString& text) override { emit q->textChanged(text); }
  bool TextWatched() const override {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&ProgressWheel::textChanged);
    return q->isSignalConnected(signal);
  }
  void ColourChanged(int colour, const QColor& now) override {
    switch (colour) {
      case wheel::HostGlue::kDoneStart:
        emit q->doneStartColorChanged(now);
        break;
      case wheel::HostGlue::kDoneEnd:
        emit q->doneEndColorChanged(now);
        break;
      case wheel::HostGlue::kRemaining:
        emit q->remainingColorChanged(now);
        break;
      default:
        emit q->innerColorChanged(now);
        break;
    }
  }

  wheel::HostState& State() { return glue.State(); }

  // The palette's colours of the moment (its current group: enabled, active).
  void SyncPalette() {
    const QPalette p = q->palette();
    const wheel::HostPalette now{p.color(QPalette::Highlight), p.color(QPalette::Mid), p.color(QPalette::Base),
                                 p.color(QPalette::Text), p.color(q->backgroundRole())};
    const wheel::HostPalette& was = glue.Palette();
    if (now.highlight == was.highlight && now.mid == was.mid && now.base == was.base && now.text == was.text &&
        now.window == was.window)
      return;
    glue.SetPalette(now);
    UpdateOpacity();
  }

  // An opaque wheel covers its whole area; a translucent one needs its parent
  // painted under it first, which Qt decides before the paint event: set at every
  // change of colour or palette, before the repaint is asked for.
  void UpdateOpacity() {
    const bool translucent = glue.Translucent();
    if (q->testAttribute(Qt::WA_OpaquePaintEvent) == translucent) q->setAttribute(Qt::WA_OpaquePaintEvent, !translucent);
  }

  qreal Ratio() const {
    const qreal ratio = q->devicePixelRatioF();
    return ratio > 0 ? ratio : 1.0;
  }

  // The font as text is drawn in it: what the widget's font leaves unset comes from
  // the application font of the moment, also before the widget hears of a change.
  QFont Font() const { return q->font().resolve(QGuiApplication::font()); }

  // The device pixels of the logical rectangle r at ratio, rounded outwards.
  static QRect DeviceRect(const QRect& r, qreal ratio) {
    if (r.isEmpty()) return {};
    const int left = static_cast<int>(std::floor(r.left() * ratio));
    const int top = static_cast<int>(std::floor(r.top() * ratio));
    return QRect(left, top, wheel::DeviceLength(r.left() + r.width(), ratio) - left,
                 wheel::DeviceLength(r.top() + r.height(), ratio) - top);
  }

  // The frame of the current state at the device pixel ratio ratio (Ratio(), which
  // is worth asking once: off screen it searches the screens). A large wheel
  // composes only the logical rectangle shown: what its window shows of it
  // unless it is given.
  void Compose(qreal ratio, const std::optional<QRect>& shown = std::nullopt) {
    const bool alpha = glue.Translucent();
    const int dw = wheel::DeviceLength(q->width(), ratio), dh = wheel::DeviceLength(q->height(), ratio);
    // What is seen is asked of Qt only for a wheel that keeps a part of its frame.
    std::optional<QRect> part;
    if (Large(ratio)) part = DeviceRect(shown ? *shown : q->visibleRegion().boundingRect(), ratio);
    glue.Compose(q->width(), q->height(), dw, dh, ratio, alpha, alpha ? 0 : glue.Palette().window.rgba(), Font(),
                 part);
  }

  // Whether the frame at ratio is large enough to be kept only where it is seen.
  bool Large(qreal ratio) const {
    return int64_t{wheel::DeviceLength(q->width(), ratio)} * wheel::DeviceLength(q->height(), ratio) >
           wheel::kMaxWholeFramePixels;
  }

  // The change r (logical pixels) as it is put up. Where many wheels step
  // together, a small wheel's change goes up as the columns it spans, from the
  // wheel's top to its bottom: then the changes of wheels side by side in a
  // window share their top and height, and Qt appends each one to the window's
  // regions to paint and to flush instead of merging it into them, work that
  // grows with the number of rectangles already there.
  QRect Columns(const QRect& r) const {
    if (q->height() > kMaxColumnHeight || framesAskedSincePaint < kColumnCrowd) return r;
    return QRect(r.left(), 0, r.width(), q->height());
  }

  // What the setters recorded, composed and put up: only the pixels that changed.
  void Present() {
    framePosted = false;
    if (!q->isVisible()) return;
    const qreal ratio = Ratio();
    Compose(ratio);
    std::vector<QRect> parts = glue.TakeChangedParts();
    // The text's old and new place are most often one rectangle.
    std::size_t kept = 0;
    for (const QRect& r : parts)
      if (!r.isEmpty() && std::find(parts.begin(), parts.begin() + kept, r) == parts.begin() + kept) parts[kept++] = r;
    parts.resize(kept);
    QRect box;
    int64_t area = 0;
    for (const QRect& r : parts) {
      box |= r;
      area += int64_t{r.width()} * r.height();
    }
    if (box.isEmpty()) return;
    // Device pixels to logical ones, rounded outwards.
    const auto logical = [ratio](const QRect& r) {
      const int left = static_cast<int>(std::floor(r.left() / ratio));
      const int top = static_cast<int>(std::floor(r.top() / ratio));
      const int right = static_cast<int>(std::ceil((r.left() + r.width()) / ratio));
      const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) / ratio));
      return QRect(left, top, right - left, bottom - top);
    };
    // The parts where they cost less than their bounding rectangle: a large
    // wheel's wedge runs across the ring far from its text, as bands of its rows.
    const int64_t boxArea = int64_t{box.width()} * box.height();
    const int64_t wheelArea = int64_t{wheel::DeviceLength(q->width(), ratio)} * wheel::DeviceLength(q->height(), ratio);
    if (parts.size() == 1 || wheelArea < kMinSplitPixels ||
        static_cast<int64_t>(parts.size()) * kRectanglePixels + area >= kRectanglePixels + boxArea) {
      q->update(Columns(logical(box)));
      return;
    }
    QRegion region;
    for (const QRect& r : parts) region += logical(r);
    q->update(region);
  }

  // An opaque frame written into the window's own image instead of drawn: where
  // the painter's device is the raster image Qt puts on screen, at a whole ratio
  // and a whole-pixel offset, the frame's pixels of each rectangle Qt paints are
  // what drawImage would copy there, and the done pixels of a position-colour
  // frame are filled rather than read (bench/widget_screen frames: a step of a
  // 1000 px position-colour wheel costs some 10 % less). False where it is not
  // such a device, or the frame is small: the caller draws.
  bool WriteInto(QPainter& p) {
    QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    const auto* surface = static_cast<const QImage*>(device);
    const QImage& frame = glue.Image();
    // A small frame is a few short rows: Qt's blit of them costs no more.
    if (frame.isNull() || int64_t{frame.width()} * frame.height() < kMinSplitPixels ||
        frame.format() != QImage::Format_RGB32 ||
        (surface->format() != QImage::Format_RGB32 && surface->format() != QImage::Format_ARGB32_Premultiplied))
      return false;
    // Widget pixels to the surface's: a scale by the frame's own ratio, whole,
    // and a move by whole device pixels.
    const QTransform t = p.deviceTransform();
    const qreal ratio = frame.devicePixelRatio();
    if (t.type() > QTransform::TxScale || ratio != std::floor(ratio) || t.m11() != ratio || t.m22() != ratio ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
      return false;
    // What Qt paints now, in the surface's pixels; none set is no paint of a
    // window's surface.
    const QRegion clip = engine->systemClip();
    if (clip.isEmpty()) return false;
    const QPoint origin = glue.Origin();
    const QRect at(static_cast<int>(t.dx()) + origin.x(), static_cast<int>(t.dy()) + origin.y(), frame.width(),
                   frame.height());
    // The painter writes through the same pixels; asking for them writable
    // would give the surface a new copy if it were shared.
    uchar* const bits = const_cast<uchar*>(surface->constBits());
    const qsizetype bpl = surface->bytesPerLine();
    for (const QRect& c : clip) {
      const QRect r = c & at & surface->rect();
      if (r.isEmpty()) continue;
      glue.CopyTo(r.translated(-at.topLeft()), bits + r.top() * bpl + static_cast<qsizetype>(r.left()) * 4, bpl);
    }
    return true;
  }

  // A right-to-left layout mirrors the wheel, its start angle and its direction
  // of growth with it, as QProgressBar mirrors itself.
  void UpdateDirection() {
    bool changed = wheel::Assign(State().inverted, invertedAppearance);
    changed |= wheel::Assign(State().mirrored, q->layoutDirection() == Qt::RightToLeft);
    if (changed) glue.Changed();
  }

  // A new value for assistive technology, and for the signal where a QProgressBar
  // sends it: setValue() does, reset() (also the one a range change makes) does not.
  void ValueChanged(int old, bool signal) {
    const int value = State().value;
    if (value == old) return;
    // Without assistive technology listening Qt would still look the widget's
    // interface up for every event, a few percent of each frame of a wheel.
    if (QAccessible::isActive()) {
      QAccessibleValueChangeEvent event(q, value);
      QAccessible::updateAccessibility(&event);
    }
    if (signal) emit q->valueChanged(value);
  }

  // After a change of value or range: the text, the sweep, the frame.
  void ValueShown(double shownBefore) {
    glue.TextInputsChanged();
    glue.NotifyText();
    glue.Sweep(shownBefore);
  }

  // After the format changed (set, reset, or the default one in a new locale).
  void FormatChanged() {
    if (glue.TakeFormatChange()) emit q->formatChanged(State().format);
    glue.NotifyText();
    q->updateGeometry();
  }

  void SetColour(wheel::HostGlue::Colour c, const QColor& color) {
    glue.SetColour(c, color);
    UpdateOpacity();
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
  d->SyncPalette();
  d->UpdateOpacity();
  // The numbers and the default format's percent sign of the locale the widget
  // starts in (its parent's, or the default one).
  d->glue.SetLocale(locale());
  d->glue.TakeFormatChange();
  // A wheel made in a right-to-left application grows counter-clockwise from the start.
  d->UpdateDirection();
}

ProgressWheel::~ProgressWheel() = default;

// Range and value ---------------------------------------------------------------

int ProgressWheel::minimum() const { return d->glue.State().minimum; }
int ProgressWheel::maximum() const { return d->glue.State().maximum; }
int ProgressWheel::value() const { return d->glue.State().value; }
bool ProgressWheel::isBusy() const { return d->glue.State().Busy(); }

void ProgressWheel::setRange(int minimum, int maximum) {
  wheel::HostState& s = d->State();
  const int oldMin = s.minimum, oldMax = s.maximum, oldValue = s.value;
  const bool wasBusy = s.Busy();
  const double shown = d->glue.Shown();
  if (!wheel::SetRange(s, minimum, maximum)) return;
  if (s.minimum != oldMin) emit minimumChanged(s.minimum);
  if (s.maximum != oldMax) emit maximumChanged(s.maximum);
  d->ValueChanged(oldValue, false);
  if (s.Busy() != wasBusy) {
    QAccessible::State busy;
    busy.busy = true;
    QAccessibleStateChangeEvent event(this, busy);
    QAccessible::updateAccessibility(&event);
    emit busyChanged(s.Busy());
  }
  d->ValueShown(shown);
  d->glue.UpdateAnimation();
  updateGeometry();
}

void ProgressWheel::setMinimum(int minimum) { setRange(minimum, std::max(minimum, d->State().maximum)); }
void ProgressWheel::setMaximum(int maximum) { setRange(std::min(d->State().minimum, maximum), maximum); }

void ProgressWheel::setValue(int value) {
  wheel::HostState& s = d->State();
  const int old = s.value;
  const double shown = d->glue.Shown();
  if (!wheel::SetValue(s, value)) return;
  d->ValueChanged(old, true);
  d->ValueShown(shown);
}

void ProgressWheel::reset() {
  wheel::HostState& s = d->State();
  const int old = s.value;
  const double shown = d->glue.Shown();
  if (!wheel::Reset(s)) return;
  d->ValueChanged(old, false);
  d->ValueShown(shown);
}

// Appearance ----------------------------------------------------------------------

int ProgressWheel::startAngle() const { return d->glue.State().startAngle; }
int ProgressWheel::innerSize() const { return d->glue.State().innerSize; }
bool ProgressWheel::isTextVisible() const { return d->glue.State().textVisible; }
bool ProgressWheel::invertedAppearance() const { return d->invertedAppearance; }

void ProgressWheel::setInvertedAppearance(bool inverted) {
  if (!wheel::Assign(d->invertedAppearance, inverted)) return;
  emit invertedAppearanceChanged(inverted);
  d->UpdateDirection();
}
ProgressWheel::GradientMode ProgressWheel::gradientMode() const {
  return static_cast<GradientMode>(d->glue.State().mode);
}

void ProgressWheel::setStartAngle(int degrees) {
  // Clamped, not wrapped, as the form's wheel.
  if (!wheel::Assign(d->State().startAngle, wheel::ClampStartAngle(degrees))) return;
  emit startAngleChanged(d->State().startAngle);
  d->glue.Changed();
}

int ProgressWheel::spanAngle() const { return d->glue.State().spanAngle; }

void ProgressWheel::setSpanAngle(int degrees) {
  if (!wheel::Assign(d->State().spanAngle, wheel::ClampSpanAngle(degrees))) return;
  emit spanAngleChanged(d->State().spanAngle);
  d->glue.Changed();
}

Qt::PenCapStyle ProgressWheel::capStyle() const { return d->glue.State().roundCaps ? Qt::RoundCap : Qt::FlatCap; }

void ProgressWheel::setCapStyle(Qt::PenCapStyle style) {
  // A square end would pass the ring's edges: only round ends are drawn.
  if (!wheel::Assign(d->State().roundCaps, style == Qt::RoundCap)) return;
  emit capStyleChanged(capStyle());
  d->glue.Changed();
}

void ProgressWheel::setInnerSize(int percent) {
  if (!wheel::Assign(d->State().innerSize, wheel::ClampInnerSize(percent))) return;
  emit innerSizeChanged(d->State().innerSize);
  updateGeometry();
  d->glue.Changed();
}

void ProgressWheel::setTextVisible(bool visible) {
  if (!wheel::Assign(d->State().textVisible, visible)) return;
  emit textVisibleChanged(visible);
  updateGeometry();
  d->glue.Changed();
}

void ProgressWheel::setGradientMode(GradientMode mode) {
  if (!wheel::Assign(d->State().mode, wheel::ClampMode(mode))) return;
  emit gradientModeChanged(static_cast<GradientMode>(d->State().mode));
  d->glue.Changed();
}

QColor ProgressWheel::doneStartColor() const { return d->glue.ColourOf(wheel::HostGlue::kDoneStart); }
QColor ProgressWheel::doneEndColor() const { return d->glue.ColourOf(wheel::HostGlue::kDoneEnd); }
QColor ProgressWheel::remainingColor() const { return d->glue.ColourOf(wheel::HostGlue::kRemaining); }
QColor ProgressWheel::innerColor() const { return d->glue.ColourOf(wheel::HostGlue::kInner); }

void ProgressWheel::setDoneStartColor(const QColor& color) { d->SetColour(wheel::HostGlue::kDoneStart, color); }
void ProgressWheel::setDoneEndColor(const QColor& color) { d->SetColour(wheel::HostGlue::kDoneEnd, color); }
void ProgressWheel::setRemainingColor(const QColor& color) { d->SetColour(wheel::HostGlue::kRemaining, color); }
void ProgressWheel::setInnerColor(const QColor& color) { d->SetColour(wheel::HostGlue::kInner, color); }
void ProgressWheel::resetDoneStartColor() { setDoneStartColor(QColor()); }
void ProgressWheel::resetDoneEndColor() { setDoneEndColor(QColor()); }
void ProgressWheel::resetRemainingColor() { setRemainingColor(QColor()); }
void ProgressWheel::resetInnerColor() { setInnerColor(QColor()); }

// Text ----------------------------------------------------------------------------

QString ProgressWheel::format() const {
  // The default format is the locale's, which may change before the widget hears of it.
  d->glue.SetLocale(locale());
  return d->glue.State().format;
}

void ProgressWheel::setFormat(const QString& format) {
  d->glue.SetLocale(locale());
  if (d->glue.SetFormat(format)) d->FormatChanged();
}

void ProgressWheel::resetFormat() {
  d->glue.SetLocale(locale());
  if (d->glue.ResetFormat()) d->FormatChanged();
}

QString ProgressWheel::text() const {
  // The widget's locale follows its parent's and the default one, which may
  // change before the widget hears of it.
  d->glue.SetLocale(locale());
  return d->glue.FormattedText();
}

// Size ----------------------------------------------------------------------------

QSize ProgressWheel::sizeHint() const {
  const QFontMetrics fm(d->Font());
  int64_t side = std::max(int64_t{kHintMinSide}, int64_t{kHintSideFontHeights} * fm.height());
  const wheel::HostState& s = d->glue.State();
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
    // Its box's diagonal across the disk: the side whose disk holds it, the least
    // fit with (fit p)^2 >= 100^2 (tw^2 + th^2), in integers.
    const int64_t tw = std::max<int64_t>(int64_t{fm.horizontalAdvance(widest.left(chars))} + fm.averageCharWidth(), 0);
    const int64_t th = std::max(fm.height(), 0);
    const int64_t p = std::max(s.innerSize, kTextRoomPercent);
    const pw::u128 square = static_cast<pw::u128>(tw) * tw + static_cast<pw::u128>(th) * th;
    const auto holds = [&](int64_t f) { return static_cast<pw::u128>(f * p) * static_cast<pw::u128>(f * p) >= square * 10000; };
    auto fit = static_cast<int64_t>(std::ceil(100 * std::sqrt(static_cast<double>(square)) / static_cast<double>(p)));
    while (fit > 0 && holds(fit - 1)) --fit;
    while (!holds(fit)) ++fit;
    side = std::max<int64_t>(side, std::min<int64_t>(fit, kMaxHintSide));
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
  if (event->type() == ProgressWheelPrivate::FrameEvent()) {
    d->Present();
    return true;
  }
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::LayoutDirectionChange) d->UpdateDirection();
  return handled;
}

void ProgressWheel::connectNotify(const QMetaMethod& signal) {
  QWidget::connectNotify(signal);
  if (signal == QMetaMethod::fromSignal(&ProgressWheel::textChanged)) d->glue.WatchText();
}

void ProgressWheel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  d->glue.UpdateAnimation();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden wheel has no sweep to show: shown again, it shows its value.
  d->glue.UpdateAnimation();
}

int ProgressWheel::animationDuration() const { return d->glue.AnimationDuration(); }

void ProgressWheel::setAnimationDuration(int milliseconds) {
  if (d->glue.SetAnimationDuration(milliseconds)) emit animationDurationChanged(d->glue.AnimationDuration());
}

void ProgressWheel::timerEvent(QTimerEvent* event) {
  // A frame of the busy arc or of a sweep is an event already: it is composed
  // here, not posted as another (each posted event wakes the event loop).
  d->ticking = true;
  const bool glue = d->glue.TimerEvent(event);
  d->ticking = false;
  if (glue)
    d->Present();
  else
    QWidget::timerEvent(event);
}

void ProgressWheel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
    case QEvent::ActivationChange:
      // Unset colours and the background come from the palette's current group.
      d->SyncPalette();
      return;
    case QEvent::FontChange:
    case QEvent::LocaleChange:
      d->glue.SetLocale(locale());
      d->FormatChanged();
      // Rare changes that may reach every pixel: composed when painted.
      d->glue.Invalidate();
      update();
      return;
    default:
      return;
  }
}

void ProgressWheel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  d->glue.Changed();
  update();
}

void ProgressWheel::paintEvent(QPaintEvent* event) {
  framesAskedSincePaint = 0;
  // Whatever the setters recorded, a new size or screen, a new application font:
  // composed now if it changes the frame.
  d->SyncPalette();
  const qreal ratio = d->Ratio();
  QPainter p(this);
  const auto draw = [&] {
    // Qt clips the painter to the region asked for, so only that much is copied.
    const QPoint origin = d->glue.Origin();
    const QPointF at(origin.x() / ratio, origin.y() / ratio);
    const QRegion& region = event->region();
    if (region.rectCount() <= 1) {
      p.drawImage(at, d->glue.Image());
      return;
    }
    // Qt blits an image only under a clip of one rectangle; under a region it
    // blends pixel by pixel, several times slower than the copy. Each rectangle
    // is drawn under its own clip, which Qt meets with the region: at a
    // fractional ratio grown by a pixel, so its rounding leaves no device pixel
    // of the region out.
    const int grow = ratio == std::floor(ratio) ? 0 : 1;
    for (const QRect& r : region) {
      p.setClipRect(r.adjusted(-grow, -grow, grow, grow));
      p.drawImage(at, d->glue.Image());
    }
  };
  // A large wheel keeps what its window shows and what is painted now; a paint
  // of more than a window's worth of it (a render() of all of it) is composed in
  // bands, each kept only while it is drawn.
  if (!d->Large(ratio)) {
    d->Compose(ratio);
    if (!d->WriteInto(p)) draw();
    return;
  }
  const QRect wanted = visibleRegion().boundingRect() | event->rect();
  const QRect device = ProgressWheelPrivate::DeviceRect(wanted, ratio);
  if (int64_t{device.width()} * device.height() <= wheel::kMaxViewPixels) {
    d->Compose(ratio, wanted);
    draw();
    return;
  }
  const QRect r = event->rect();
  const int64_t deviceWidth = std::max<int64_t>(ProgressWheelPrivate::DeviceRect(r, ratio).width(), 1);
  const int band = static_cast<int>(std::max<int64_t>(static_cast<int64_t>(wheel::kMaxViewPixels / deviceWidth / std::ceil(ratio)), 1));
  for (int top = r.top(); top <= r.bottom(); top += band) {
    d->Compose(ratio, QRect(r.left(), top, r.width(), std::min(band, r.bottom() + 1 - top)));
    draw();
  }
}

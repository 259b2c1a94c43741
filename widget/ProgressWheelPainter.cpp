/*
 * Composes the picture of a progress wheel as a QImage and draws it through a caller's QPainter,
 * with no widget involved. The setters write into the look that the LookPainter holds and tell it
 * what kind of change was made; nothing is composed until paint() or toImage() needs a frame. Both
 * first bring size and ratio within bounds, then go through Frame(), which resolves the font,
 * picks the text and has the painter compose. The frame stays in the private object, so an
 * unchanged wheel can be drawn from it again.
 */
#include "ProgressWheel/ProgressWheelPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "LookPainter.h"
#include "LookRules.h"

// Keeps some settings twice: as the caller gave them, for the getters, and as the look needs them
// for drawing. The pairs must change together: colours[i] with Rgba(i), and invertedAppearance and
// direction with the state's inverted and mirrored. The font is the exception, brought up to date
// by Frame().
class ProgressWheelPainterPrivate {
 public:
  ProgressWheelPainterPrivate() {
    // An unset colour of the widget is its palette's; the painter takes the
    // application's once, and keeps it as a plain colour.
    const QPalette palette;
    colours[kDoneStart] = colours[kDoneEnd] = palette.color(QPalette::Highlight);
    colours[kRemaining] = palette.color(QPalette::Mid);
    colours[kInner] = palette.color(QPalette::Base);
    colours[kText] = palette.color(QPalette::Text);
    for (int i = 0; i < kColours; ++i) Rgba(i) = colours[i].rgba();
  }
  // The settings alone: the copy composes its own frames.
  ProgressWheelPainterPrivate(const ProgressWheelPainterPrivate& o)
      : invertedAppearance(o.invertedAppearance),
        direction(o.direction),
        font(o.font) {
    // The locale first: the look it copies would make the painter see no new one.
    painter.SetLocale(o.look().locale);
    // The state is part of the look, so range, value, angles and the already combined direction
    // come over here, and UpdateDirection() need not run.
    look() = o.look();
    std::copy(std::begin(o.colours), std::end(o.colours), std::begin(colours));
  }

  // Writing through this reference tells the painter nothing: whoever changes a field must call
  // Changed() or TextChanged() after it, or an old frame may be drawn.
  wheel::WheelLook& look() { return painter.Look(); }
  const wheel::WheelLook& look() const { return painter.Look(); }
  wheel::HostState& state() { return painter.Look().state; }
  const wheel::HostState& state() const { return painter.Look().state; }

  enum Colour { kDoneStart, kDoneEnd, kRemaining, kInner, kText, kColours };
  // Maps a Colour index to the look's field for it; an index that is not one of the first four
  // gives the text colour.
  QRgb& Rgba(int i) {
    wheel::WheelLook& l = look();
    switch (i) {
      case kDoneStart:
        return l.doneStart;
      case kDoneEnd:
        return l.doneEnd;
      case kRemaining:
        return l.remaining;
      case kInner:
        return l.inner;
      default:
        return l.text;
    }
  }
  void SetColour(int i, const QColor& color) {
    // No palette stands behind an invalid colour here: it draws nothing.
    const QColor c = color.isValid() ? color : QColor(Qt::transparent);
    // Compared after the invalid colour has been replaced, so setting an invalid colour twice
    // counts as one change.
    if (c == colours[i]) return;
    colours[i] = c;
    Rgba(i) = c.rgba();
    Changed();
  }

  void Changed() { painter.Changed(); }
  // For changes that can alter the formatted text (range, value, own text); Changed() is for those
  // that alter only the picture.
  void TextChanged() { painter.TextInputsChanged(); }
  void UpdateDirection() {
    bool changed = wheel::Assign(state().inverted, invertedAppearance);
    // Joined with |= and not ||, because both fields must be assigned even when the first has
    // already changed.
    changed |= wheel::Assign(state().mirrored, direction == Qt::RightToLeft);
    if (changed) Changed();
  }

  const QString& Text() const { return painter.FormattedText(); }

  // The frame of the settings for a width x height wheel at ratio, composed only
  // when something it shows changed since the last one.
  const QImage& Frame(int width, int height, qreal ratio) const {
    // What the font leaves unset is the application's of the moment, as in the widget.
    wheel::WheelLook& l = painter.Look();
    // Checked at each frame, since the application's font can change without a call to this
    // object. The look gets the resolved font, while the font as set stays untouched, so its unset
    // parts can follow the next change as well.
    if (const QFont resolved = font.resolve(QGuiApplication::font()); !(resolved == l.font)) {
      l.font = resolved;
      painter.Changed();
    }
    // Hidden text and a busy wheel are both composed with an empty string; text() does not look at
    // visibility and still returns the formatted text.
    const bool shows = l.state.textVisible && !l.state.Busy();
    painter.Compose(shows ? Text() : QString(), width, height, wheel::DeviceLength(width, ratio),
                    wheel::DeviceLength(height, ratio), ratio, true, 0);
    painter.TakeChanged();
    // A reference to the painter's own image, not a copy: it is good only until the next frame is
    // composed.
    return painter.Image();
  }

  bool invertedAppearance = false;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  QColor colours[kColours];
  QFont font;  // as set; the look holds it resolved
  // Mutable because the const paint() and toImage() compose into it and update the look's font.
  // Const calls on one object therefore change shared state and must not run at the same time.
  mutable wheel::LookPainter painter;
};

namespace {

// A logical length of a rectangle, rounded up as the device pixels are; NaN and
// anything not positive are 0, and a length past the int range its top.
int LogicalLength(qreal length) {
  // Written as a negation so that NaN, which fails every comparison, ends here too.
  if (!(length > 0)) return 0;
  // The small subtraction absorbs rounding noise: 100.0000000001 gives 100, not 101, while 24.2
  // gives 25. A length of 1e-9 or less comes out as 0, which paint() skips. The bound is applied
  // before the cast, as a double past the int range must not be converted.
  return static_cast<int>(std::min(std::ceil(length - 1e-9), static_cast<qreal>(INT32_MAX)));
}

// NaN fails the first test and infinity the second; either one, like zero or a negative ratio,
// counts as 1.
qreal UsableRatio(qreal ratio) { return ratio > 0 && std::isfinite(ratio) ? ratio : 1.0; }

// The size and ratio a frame of width x height at ratio is composed at: as asked,
// or, past kMaxFrameSide device pixels a side, a smaller frame at ratio 1 that
// the target scales up.
struct Composition {
  int width = 0, height = 0;
  qreal ratio = 1;
  bool scaled = false;
};
// Both sides shrink by one factor, so the proportions hold but for rounding. If the limit were
// 1000, a 2000 x 500 wheel at ratio 2 would have a longer side of 4000 device pixels and s = 0.25,
// giving a frame of 1000 x 250.
Composition CompositionOf(int width, int height, qreal ratio) {
  const double side = std::max(width, height) * ratio;
  if (side <= wheel::kMaxFrameSide) return {width, height, ratio, false};
  const double s = wheel::kMaxFrameSide / side;
  // The ratio is multiplied in here, so the result is in device pixels and goes with ratio 1. At
  // least 1, or the short side of a very long, thin rectangle would round down to nothing.
  const auto shrink = [&](int n) { return std::max(1, static_cast<int>(std::floor(n * ratio * s))); };
  return {shrink(width), shrink(height), 1.0, true};
}

}  // namespace

ProgressWheelPainter::ProgressWheelPainter() : d(std::make_unique<ProgressWheelPainterPrivate>()) {}
ProgressWheelPainter::~ProgressWheelPainter() = default;
ProgressWheelPainter::ProgressWheelPainter(const ProgressWheelPainter& other)
    : d(std::make_unique<ProgressWheelPainterPrivate>(*other.d)) {}
ProgressWheelPainter& ProgressWheelPainter::operator=(const ProgressWheelPainter& other) {
  // Replaces the whole private object, and the kept frame with it; the test spares a
  // self-assignment that loss.
  if (this != &other) d = std::make_unique<ProgressWheelPainterPrivate>(*other.d);
  return *this;
}
// A move takes the private object away, so the painter moved from may only be destroyed or
// assigned to: the other methods use d unchecked.
ProgressWheelPainter::ProgressWheelPainter(ProgressWheelPainter&& other) noexcept = default;
ProgressWheelPainter& ProgressWheelPainter::operator=(ProgressWheelPainter&& other) noexcept = default;

// Range and value ---------------------------------------------------------------

int ProgressWheelPainter::minimum() const { return d->state().minimum; }
int ProgressWheelPainter::maximum() const { return d->state().maximum; }
int ProgressWheelPainter::value() const { return d->state().value; }
bool ProgressWheelPainter::isBusy() const { return d->state().Busy(); }

void ProgressWheelPainter::setRange(int minimum, int maximum) {
  if (wheel::SetRange(d->state(), minimum, maximum)) d->TextChanged();
}
// Moves the other end along where needed: on 0..100, setMinimum(150) asks for 150..150, and
// setMaximum(-5) for -5..-5.
void ProgressWheelPainter::setMinimum(int minimum) { setRange(minimum, std::max(minimum, maximum())); }
void ProgressWheelPainter::setMaximum(int maximum) { setRange(std::min(minimum(), maximum), maximum); }
void ProgressWheelPainter::setValue(int value) {
  if (wheel::SetValue(d->state(), value)) d->TextChanged();
}
void ProgressWheelPainter::reset() {
  if (wheel::Reset(d->state())) d->TextChanged();
}

// Appearance ----------------------------------------------------------------------

int ProgressWheelPainter::startAngle() const { return d->state().startAngle; }
void ProgressWheelPainter::setStartAngle(int degrees) {
  // Clamped before it is compared, so a number beyond the limit changes nothing when the angle is
  // already at that limit. The span, the inner size and the gradient mode work the same way.
  if (wheel::Assign(d->state().startAngle, wheel::ClampStartAngle(degrees))) d->Changed();
}
int ProgressWheelPainter::spanAngle() const { return d->state().spanAngle; }
void ProgressWheelPainter::setSpanAngle(int degrees) {
  if (wheel::Assign(d->state().spanAngle, wheel::ClampSpanAngle(degrees))) d->Changed();
}
int ProgressWheelPainter::innerSize() const { return d->state().innerSize; }
void ProgressWheelPainter::setInnerSize(int percent) {
  if (wheel::Assign(d->state().innerSize, wheel::ClampInnerSize(percent))) d->Changed();
}
bool ProgressWheelPainter::invertedAppearance() const { return d->invertedAppearance; }
void ProgressWheelPainter::setInvertedAppearance(bool inverted) {
  d->invertedAppearance = inverted;
  d->UpdateDirection();
}
Qt::LayoutDirection ProgressWheelPainter::layoutDirection() const { return d->direction; }
void ProgressWheelPainter::setLayoutDirection(Qt::LayoutDirection direction) {
  // Qt::LayoutDirectionAuto is stored as left to right, so the getter gives one of two directions.
  d->direction = direction == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
  d->UpdateDirection();
}
Qt::PenCapStyle ProgressWheelPainter::capStyle() const {
  return d->state().roundCaps ? Qt::RoundCap : Qt::FlatCap;
}
void ProgressWheelPainter::setCapStyle(Qt::PenCapStyle style) {
  if (wheel::Assign(d->state().roundCaps, style == Qt::RoundCap)) d->Changed();
}
ProgressWheel::GradientMode ProgressWheelPainter::gradientMode() const {
  // The cast relies on the state's mode using the same numbers as GradientMode.
  return static_cast<ProgressWheel::GradientMode>(d->state().mode);
}
void ProgressWheelPainter::setGradientMode(ProgressWheel::GradientMode mode) {
  if (wheel::Assign(d->state().mode, wheel::ClampMode(mode))) d->Changed();
}

// Colours -------------------------------------------------------------------------

QColor ProgressWheelPainter::doneStartColor() const { return d->colours[ProgressWheelPainterPrivate::kDoneStart]; }
QColor ProgressWheelPainter::doneEndColor() const { return d->colours[ProgressWheelPainterPrivate::kDoneEnd]; }
QColor ProgressWheelPainter::remainingColor() const { return d->colours[ProgressWheelPainterPrivate::kRemaining]; }
QColor ProgressWheelPainter::innerColor() const { return d->colours[ProgressWheelPainterPrivate::kInner]; }
QColor ProgressWheelPainter::textColor() const { return d->colours[ProgressWheelPainterPrivate::kText]; }
// An invalid colour is stored as transparent, so the getter returns Qt::transparent for it, not an
// invalid QColor.
void ProgressWheelPainter::setDoneStartColor(const QColor& c) { d->SetColour(ProgressWheelPainterPrivate::kDoneStart, c); }
void ProgressWheelPainter::setDoneEndColor(const QColor& c) { d->SetColour(ProgressWheelPainterPrivate::kDoneEnd, c); }
void ProgressWheelPainter::setRemainingColor(const QColor& c) { d->SetColour(ProgressWheelPainterPrivate::kRemaining, c); }
void ProgressWheelPainter::setInnerColor(const QColor& c) { d->SetColour(ProgressWheelPainterPrivate::kInner, c); }
void ProgressWheelPainter::setTextColor(const QColor& c) { d->SetColour(ProgressWheelPainterPrivate::kText, c); }

// Text ----------------------------------------------------------------------------

QString ProgressWheelPainter::format() const { return d->state().format; }
void ProgressWheelPainter::setFormat(const QString& format) { d->painter.SetFormat(format); }
void ProgressWheelPainter::resetFormat() { d->painter.ResetFormat(); }
QString ProgressWheelPainter::text() const { return d->Text(); }
void ProgressWheelPainter::setText(const QString& text) {
  wheel::WheelLook& look = d->look();
  // Null and empty differ: setText(QString()) goes back to the format, while setText("") is a text
  // of its own that shows nothing.
  const bool own = !text.isNull();
  // Without an own text before and after, there is nothing to compare; with one, only a different
  // string counts as a change.
  if (own == look.ownText && (!own || text == look.ownTextValue)) return;
  look.ownText = own;
  look.ownTextValue = own ? text : QString();
  d->TextChanged();
}
bool ProgressWheelPainter::isTextVisible() const { return d->state().textVisible; }
void ProgressWheelPainter::setTextVisible(bool visible) {
  if (wheel::Assign(d->state().textVisible, visible)) d->Changed();
}
QFont ProgressWheelPainter::font() const { return d->font; }
void ProgressWheelPainter::setFont(const QFont& font) {
  // QFont's == does not look at which attributes were set explicitly. Two equal fonts can differ
  // in that, and would then resolve differently once the application's font changes, so the masks
  // are compared as well.
  if (font == d->font && font.resolveMask() == d->font.resolveMask()) return;
  d->font = font;
  d->Changed();
}
QLocale ProgressWheelPainter::locale() const { return d->look().locale; }
void ProgressWheelPainter::setLocale(const QLocale& locale) {
  // Goes through the painter and not the look, because the painter must notice the new locale
  // itself.
  d->painter.SetLocale(locale);
}

// The painter's phases are coarser than the arc's steps, each a whole number of them.
static_assert(wheel::kBusySteps % ProgressWheelPainter::BusyPhases == 0);
constexpr int kStepsAPhase = wheel::kBusySteps / ProgressWheelPainter::BusyPhases;

int ProgressWheelPainter::busyPhase() const { return d->state().busyPhase / kStepsAPhase; }
// Wraps round in both directions: -1 leaves a remainder of -1, and adding BusyPhases makes it the
// last phase, BusyPhases - 1.
void ProgressWheelPainter::setBusyPhase(int phase) {
  // Modulo in 64 bits, so INT_MIN has its phase too.
  const auto p = static_cast<int>(((int64_t{phase} % BusyPhases) + BusyPhases) % BusyPhases);
  // The assignment must stand first: the phase is then stored even while the wheel is not busy,
  // ready for when it is, and only a busy wheel needs a new frame for it.
  if (wheel::Assign(d->state().busyPhase, p * kStepsAPhase) && isBusy()) d->Changed();
}

// Painting ------------------------------------------------------------------------

void ProgressWheelPainter::paint(QPainter* painter, const QRectF& rect) const {
  if (painter == nullptr) {
    qWarning("ProgressWheelPainter::paint: no painter given");
    return;
  }
  if (!painter->isActive()) {
    qWarning("ProgressWheelPainter::paint: the painter is not active");
    return;
  }
  const int width = LogicalLength(rect.width()), height = LogicalLength(rect.height());
  if (width <= 0 || height <= 0 || !std::isfinite(rect.x()) || !std::isfinite(rect.y())) return;
  const qreal ratio = UsableRatio(painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0);
  const Composition c = CompositionOf(width, height, ratio);
  const QImage& frame = d->Frame(c.width, c.height, c.ratio);
  if (frame.isNull()) return;
  // A reduced frame is stretched over the target; otherwise only the top-left corner is given.
  // Both use the size rounded up, so a 24.2 x 24.2 rectangle gets a 25 x 25 wheel that reaches
  // slightly past it.
  if (c.scaled)
    painter->drawImage(QRectF(rect.topLeft(), QSizeF(width, height)), frame);
  else
    painter->drawImage(rect.topLeft(), frame);
}

QImage ProgressWheelPainter::toImage(const QSize& size, qreal devicePixelRatio) const {
  const qreal ratio = UsableRatio(devicePixelRatio);
  if (size.width() <= 0 || size.height() <= 0) return {};
  // Too large to compose as asked, it is the bounded frame that paint() would scale.
  const Composition c = CompositionOf(size.width(), size.height(), ratio);
  // For a size past the limit the image has fewer pixels than asked for and was composed at ratio
  // 1, so callers should take size and ratio from the image, not from their arguments.
  return d->Frame(c.width, c.height, c.ratio);
}

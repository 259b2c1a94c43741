#include "ProgressWheelItem.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QMetaType>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QPainter>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "ApplicationWatch.h"
#include "LookRules.h"
#include "QuickRange.h"
#include "WheelAccessible.h"

ProgressWheelItem::ProgressWheelItem(QQuickItem* parent) : QQuickItem(parent), glue_(*this, *this) {
  setFlag(ItemHasContents);
  WheelAccessible::installFactory();
  setImplicitSize(100, 100);
  SyncRange();
  // A palette given to the item, an ancestor or the window reaches the colours drawn.
  ReadPalette();
  paletteWatch_ = connect(this, &QQuickItem::paletteChanged, this, [this] { ReadPalette(); });
  // The text's numbers and the default format's percent sign follow the default locale.
  glue_.SetLocale(QLocale());
  glue_.TakeFormatChange();
  // A new default locale is read again; an unset font is the application's, and
  // a new application font is drawn at once.
  if (ApplicationWatch* watch = ApplicationWatch::Instance()) {
    connect(watch, &ApplicationWatch::localeChanged, this, &ProgressWheelItem::LocaleChanged);
    connect(watch, &ApplicationWatch::fontChanged, this, &ProgressWheelItem::ApplicationFontChanged);
  }
}

ProgressWheelItem::~ProgressWheelItem() {
  // ~QQuickItem takes the item out of its parent, which can change the palette
  // and the mirroring it inherits: their signals must not reach this part of the
  // object once it is gone.
  disconnect(paletteWatch_);
  disconnect(windowVisible_);
  WatchShown(false);
  if (mirroring_) disconnect(mirroring_, nullptr, this, nullptr);
}

// The glue's host ------------------------------------------------------------------

bool ProgressWheelItem::Seen() const {
  return isComponentComplete() && isVisible() && window() != nullptr && window()->isVisible();
}

qreal ProgressWheelItem::RefreshRate() const {
  return window() != nullptr && window()->screen() != nullptr ? window()->screen()->refreshRate() : 60;
}

void ProgressWheelItem::FrameDue() {
  // The item asks for its next frame here, not from updatePolish(): an update()
  // inside the frame's polish makes Qt Quick's render loops run one more, empty
  // frame after it, and the wheel would render twice per change.
  polish();
  update();
}

void ProgressWheelItem::TextChanged(const QString&) { emit textChanged(); }

bool ProgressWheelItem::TextWatched() const {
  static const QMetaMethod signal = QMetaMethod::fromSignal(&ProgressWheelItem::textChanged);
  return isSignalConnected(signal);
}

void ProgressWheelItem::ColourChanged(int colour, const QColor&) {
  switch (colour) {
    case wheel::HostGlue::kDoneStart:
      emit doneStartColorChanged();
      break;
    case wheel::HostGlue::kDoneEnd:
      emit doneEndColorChanged();
      break;
    case wheel::HostGlue::kRemaining:
      emit remainingColorChanged();
      break;
    default:
      emit innerColorChanged();
      break;
  }
}

// Range and value: ProgressBar's rules ------------------------------------------

qreal ProgressWheelItem::from() const { return from_; }
qreal ProgressWheelItem::to() const { return to_; }
qreal ProgressWheelItem::value() const { return value_; }
qreal ProgressWheelItem::position() const { return quick::Position(from_, to_, value_); }
qreal ProgressWheelItem::visualPosition() const { return mirrored_ ? 1 - position() : position(); }

void ProgressWheelItem::SyncRange() {
  wheel::HostState& s = glue_.State();
  if (indeterminate_) {
    // The host state's busy range: the arc of busyPhase, no text.
    s.minimum = s.maximum = 0;
    s.value = 0;
  } else {
    const wheel::HostState r = quick::RangeState(s, from_, to_, value_);
    s.minimum = r.minimum;
    s.maximum = r.maximum;
    s.value = r.value;
  }
  glue_.TextInputsChanged();
}

void ProgressWheelItem::setFrom(qreal from) {
  // A range end that is not a number would make every position undefined.
  if (!std::isfinite(from) || from == from_) return;
  const qreal old = position();
  const double shown = glue_.Shown();
  from_ = from;
  emit fromChanged();
  RangeChanged(old, shown);
}

void ProgressWheelItem::setTo(qreal to) {
  if (!std::isfinite(to) || to == to_) return;
  const qreal old = position();
  const double shown = glue_.Shown();
  to_ = to;
  emit toChanged();
  RangeChanged(old, shown);
}

void ProgressWheelItem::setValue(qreal value) {
  if (std::isnan(value)) return;
  // Clamped once complete, as ProgressBar: a declaration may set the value before
  // the range it lies in.
  if (isComponentComplete()) value = from_ > to_ ? std::clamp(value, to_, from_) : std::clamp(value, from_, to_);
  if (value == value_) return;
  const qreal old = position();
  const double shown = glue_.Shown();
  value_ = value;
  emit valueChanged();
  if (position() != old) {
    emit positionChanged();
    emit visualPositionChanged();
  }
  NotifyAccessible();
  SyncRange();
  glue_.NotifyText();
  glue_.Sweep(shown);
}

void ProgressWheelItem::RangeChanged(qreal oldPosition, double shownBefore) {
  // A value the new range does not hold is brought into it, as ProgressBar does.
  if (isComponentComplete()) {
    const qreal clamped = from_ > to_ ? std::clamp(value_, to_, from_) : std::clamp(value_, from_, to_);
    if (clamped != value_) {
      value_ = clamped;
      emit valueChanged();
      NotifyAccessible();
    }
  }
  if (position() != oldPosition) {
    emit positionChanged();
    emit visualPositionChanged();
  }
  SyncRange();
  glue_.NotifyText();
  glue_.Sweep(shownBefore);
}

int ProgressWheelItem::animationDuration() const { return glue_.AnimationDuration(); }

void ProgressWheelItem::setAnimationDuration(int milliseconds) {
  if (glue_.SetAnimationDuration(milliseconds)) emit animationDurationChanged();
}

bool ProgressWheelItem::isIndeterminate() const { return indeterminate_; }

void ProgressWheelItem::setIndeterminate(bool indeterminate) {
  if (!wheel::Assign(indeterminate_, indeterminate)) return;
  glue_.State().busyPhase = 0;
  glue_.StopSweep();
  emit indeterminateChanged();
  SyncRange();
  glue_.NotifyText();
  glue_.UpdateAnimation();
}

// Appearance ----------------------------------------------------------------------

int ProgressWheelItem::startAngle() const { return glue_.State().startAngle; }
int ProgressWheelItem::innerSize() const { return glue_.State().innerSize; }
bool ProgressWheelItem::isTextVisible() const { return glue_.State().textVisible; }
QString ProgressWheelItem::format() const {
  // The default format is the default locale's, which may change before the item
  // hears of it.
  return glue_.FormatIn(QLocale());
}
ProgressWheelItem::GradientMode ProgressWheelItem::gradientMode() const {
  return static_cast<GradientMode>(glue_.State().mode);
}

void ProgressWheelItem::setStartAngle(int degrees) {
  // Clamped, not wrapped, as the widget.
  if (!wheel::Assign(glue_.State().startAngle, wheel::ClampStartAngle(degrees))) return;
  emit startAngleChanged();
  glue_.Changed();
}

bool ProgressWheelItem::invertedAppearance() const { return invertedAppearance_; }

void ProgressWheelItem::setInvertedAppearance(bool inverted) {
  if (!wheel::Assign(invertedAppearance_, inverted)) return;
  emit invertedAppearanceChanged();
  UpdateDirection();
}

void ProgressWheelItem::UpdateDirection() {
  // As the widget in a right-to-left layout: mirroring draws the wheel's mirror,
  // its start angle and direction mirrored with it.
  const bool mirrored = mirroring_ && mirroring_->property("enabled").toBool();
  // At the middle the mirrored position is the same one.
  if (wheel::Assign(mirrored_, mirrored) && position() != 0.5) emit visualPositionChanged();
  bool changed = wheel::Assign(glue_.State().inverted, invertedAppearance_);
  changed |= wheel::Assign(glue_.State().mirrored, mirrored);
  if (changed) glue_.Changed();
}

int ProgressWheelItem::spanAngle() const { return glue_.State().spanAngle; }

void ProgressWheelItem::setSpanAngle(int degrees) {
  if (!wheel::Assign(glue_.State().spanAngle, wheel::ClampSpanAngle(degrees))) return;
  emit spanAngleChanged();
  glue_.Changed();
}

ProgressWheelItem::CapStyle ProgressWheelItem::capStyle() const {
  return glue_.State().roundCaps ? RoundCap : FlatCap;
}

void ProgressWheelItem::setCapStyle(CapStyle style) {
  if (!wheel::Assign(glue_.State().roundCaps, style == RoundCap)) return;
  emit capStyleChanged();
  glue_.Changed();
}

void ProgressWheelItem::setInnerSize(int percent) {
  if (!wheel::Assign(glue_.State().innerSize, wheel::ClampInnerSize(percent))) return;
  emit innerSizeChanged();
  glue_.Changed();
}

void ProgressWheelItem::setGradientMode(GradientMode mode) {
  if (!wheel::Assign(glue_.State().mode, wheel::ClampMode(mode))) return;
  emit gradientModeChanged();
  glue_.Changed();
}

void ProgressWheelItem::setTextVisible(bool visible) {
  if (!wheel::Assign(glue_.State().textVisible, visible)) return;
  emit textVisibleChanged();
  glue_.Changed();
}

void ProgressWheelItem::setFormat(const QString& format) {
  glue_.SetLocale(QLocale());
  if (glue_.SetFormat(format)) FormatChanged();
}

void ProgressWheelItem::resetFormat() {
  glue_.SetLocale(QLocale());
  if (glue_.ResetFormat()) FormatChanged();
}

void ProgressWheelItem::FormatChanged() {
  if (glue_.TakeFormatChange()) emit formatChanged();
  glue_.NotifyText();
}

void ProgressWheelItem::LocaleChanged() {
  glue_.SetLocale(QLocale());
  FormatChanged();
}

namespace {

// Past these the text is only ever drawn smaller (it must fit the inner disk);
// they keep Qt's pixel sizes and its 26.6 fixed-point text widths far from
// overflowing however large the number written.
constexpr int kMaxFontPixels = 16384;
constexpr qreal kMaxFontPoints = 12288;

// font with a size the text can be drawn and fitted in. QFont refuses a size of
// 0 or below but keeps a NaN or infinite point size, and from QML a font may
// carry either; such a font takes the application font's size, as one with no
// size of its own would.
QFont Drawable(QFont font) {
  if (font.pixelSize() > 0) {
    if (font.pixelSize() > kMaxFontPixels) font.setPixelSize(kMaxFontPixels);
    return font;
  }
  const qreal points = font.pointSizeF();
  if (points > 0 && std::isfinite(points)) {
    if (points > kMaxFontPoints) font.setPointSizeF(kMaxFontPoints);
    return font;
  }
  const QFont app = QGuiApplication::font();
  if (app.pixelSize() > 0)
    font.setPixelSize(app.pixelSize());
  else
    font.setPointSizeF(app.pointSizeF());
  return font;
}

}  // namespace

QFont ProgressWheelItem::font() const { return fontSet_ ? font_ : QGuiApplication::font(); }

void ProgressWheelItem::setFont(const QFont& font) {
  const QFont before = this->font();
  font_ = Drawable(font);
  fontSet_ = true;
  if (font_ == before) return;
  emit fontChanged();
  glue_.Changed();
}

void ProgressWheelItem::ApplicationFontChanged() {
  if (fontSet_) return;
  emit fontChanged();
  glue_.Changed();
}

void ProgressWheelItem::resetFont() {
  if (!fontSet_) return;
  const QFont before = font_;
  fontSet_ = false;
  font_ = QFont();
  if (font() == before) return;
  emit fontChanged();
  glue_.Changed();
}

QString ProgressWheelItem::text() const {
  wheel::HostState s = glue_.State();
  s.format = format();
  return quick::RangeText(s, from_, to_, value_, QLocale());
}
QString ProgressWheelItem::Text() const { return text(); }

// Colours -------------------------------------------------------------------------

void ProgressWheelItem::ReadPalette() {
  // The item's palette (Qt Quick's, inherited from its ancestors and the window)
  // is read through its properties, as its class has no public header; once per
  // palette change, not per frame.
  const QPalette app = QGuiApplication::palette();
  auto* palette = property("palette").value<QObject*>();
  const auto read = [palette](const char* role, const QColor& fallback) {
    const QVariant c = palette ? palette->property(role) : QVariant();
    return c.canConvert<QColor>() ? c.value<QColor>() : fallback;
  };
  glue_.SetPalette(wheel::HostPalette{read("highlight", app.highlight().color()), read("mid", app.mid().color()),
                                      read("base", app.base().color()), read("text", app.text().color()),
                                      read("window", app.window().color())});
}

QColor ProgressWheelItem::doneStartColor() const { return glue_.ColourOf(wheel::HostGlue::kDoneStart); }
QColor ProgressWheelItem::doneEndColor() const { return glue_.ColourOf(wheel::HostGlue::kDoneEnd); }
QColor ProgressWheelItem::remainingColor() const { return glue_.ColourOf(wheel::HostGlue::kRemaining); }
QColor ProgressWheelItem::innerColor() const { return glue_.ColourOf(wheel::HostGlue::kInner); }

void ProgressWheelItem::setDoneStartColor(const QColor& color) { glue_.SetColour(wheel::HostGlue::kDoneStart, color); }
void ProgressWheelItem::setDoneEndColor(const QColor& color) { glue_.SetColour(wheel::HostGlue::kDoneEnd, color); }
void ProgressWheelItem::setRemainingColor(const QColor& color) { glue_.SetColour(wheel::HostGlue::kRemaining, color); }
void ProgressWheelItem::setInnerColor(const QColor& color) { glue_.SetColour(wheel::HostGlue::kInner, color); }
void ProgressWheelItem::resetDoneStartColor() { setDoneStartColor(QColor()); }
void ProgressWheelItem::resetDoneEndColor() { setDoneEndColor(QColor()); }
void ProgressWheelItem::resetRemainingColor() { setRemainingColor(QColor()); }
void ProgressWheelItem::resetInnerColor() { setInnerColor(QColor()); }

// Frames ----------------------------------------------------------------------------

ProgressWheelItem::Device ProgressWheelItem::DeviceSize() const {
  Device d;
  const qreal r = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
  d.ratio = r > 0 && std::isfinite(r) ? r : 1.0;
  // Checked in double before any int: NaN, infinite, huge and negative sizes
  // are brought into 0 .. kMaxHostSide. Rounded up: at a fractional ratio the
  // last device column and row are only partly inside the item, and they are
  // painted too.
  d.width = wheel::LogicalLength(width());
  d.height = wheel::LogicalLength(height());
  d.deviceWidth = wheel::DeviceLength(width(), d.ratio);
  d.deviceHeight = wheel::DeviceLength(height(), d.ratio);
  if (int64_t{d.deviceWidth} * d.deviceHeight > wheel::kMaxWholeFramePixels) d.shown = Shown(d);
  return d;
}

QRect ProgressWheelItem::Shown(const Device& d) const {
  // The item as composed, cut to the window and to every ancestor that clips.
  QRectF r(0, 0, d.deviceWidth / d.ratio, d.deviceHeight / d.ratio);
  if (window() != nullptr) r &= mapRectFromScene(QRectF(QPointF(0, 0), QSizeF(window()->size())));
  for (const QQuickItem* p = parentItem(); p != nullptr; p = p->parentItem())
    if (p->clip()) r &= mapRectFromItem(p, p->clipRect());
  if (!(r.width() > 0 && r.height() > 0)) return {};
  // Outwards to whole device pixels within the frame; NaN is taken as 0.
  const auto device = [&d](qreal v, int most, bool up) {
    const double x = up ? std::ceil(v * d.ratio) : std::floor(v * d.ratio);
    return !(x > 0) ? 0 : x < most ? static_cast<int>(x) : most;
  };
  const int left = device(r.left(), d.deviceWidth, false), top = device(r.top(), d.deviceHeight, false);
  const int right = device(r.right(), d.deviceWidth, true), bottom = device(r.bottom(), d.deviceHeight, true);
  return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

void ProgressWheelItem::WatchShown(bool watch) {
  // Nothing tells an item that an ancestor moved: a wheel that keeps a part of its
  // frame hears of each move or resize of its ancestors and its window, and is
  // polished in the same frame; and it looks after each frame of its window
  // whether another part shows for any other reason (a new ancestor).
  if (!watch || window() == nullptr) {
    for (const QMetaObject::Connection& c : shownWatch_) disconnect(c);
    shownWatch_.clear();
    return;
  }
  if (!shownWatch_.empty()) return;
  const auto recheck = [this] {
    if (DeviceSize().shown != shown_) {
      polish();
      update();
    }
  };
  shownWatch_.push_back(connect(window(), &QQuickWindow::afterAnimating, this, recheck));
  shownWatch_.push_back(connect(window(), &QWindow::widthChanged, this, recheck));
  shownWatch_.push_back(connect(window(), &QWindow::heightChanged, this, recheck));
  for (QQuickItem* p = parentItem(); p != nullptr; p = p->parentItem()) {
    for (const auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                              &QQuickItem::heightChanged, &QQuickItem::scaleChanged})
      shownWatch_.push_back(connect(p, signal, this, recheck));
    shownWatch_.push_back(connect(p, &QQuickItem::clipChanged, this, recheck));
  }
}

void ProgressWheelItem::updatePolish() {
  // The GUI thread composes every frame here, so the ring is only ever built on
  // this thread, whatever the render loop; the render thread only uploads.
  const Device d = DeviceSize();
  shown_ = d.shown;
  // Always over transparency, as Qt Quick's own shapes are drawn: outside the ring
  // and the inner disk nothing is painted, and the smoothed edges are premultiplied
  // coverage that the scene graph blends over whatever lies below the item.
  const bool composed = glue_.Compose(d.width, d.height, d.deviceWidth, d.deviceHeight, d.ratio, true, 0, font(),
                                      d.shown ? std::optional<QRect>(*d.shown) : std::nullopt);
  glue_.TakeChanged();
  const QImage& image = glue_.Image();
  const QPoint origin = glue_.Origin();
  WatchShown(image.size() != QSize(d.deviceWidth, d.deviceHeight));
  if (image.size() != tiledSize_ || image.devicePixelRatio() != tiledRatio_ || image.format() != tiledFormat_ ||
      origin != tiledOrigin_) {
    tiledSize_ = image.size();
    tiledRatio_ = image.devicePixelRatio();
    tiledFormat_ = image.format();
    tiledOrigin_ = origin;
    LayOutTiles();
    update();
  }
  if (image.isNull() || !composed) return;
  // The parts, not their bounding box: a busy arc's two ends, or a wedge at the
  // edge and the text in the middle, touch a few tiles each, their box most of them.
  const std::uint64_t before = tiles_.stale;
  for (const TRect& r : glue_.ChangedParts())
    MarkStale(TRect{r.Left - origin.x(), r.Top - origin.y(), r.Right - origin.x(), r.Bottom - origin.y()});
  if (tiles_.stale != before) update();
}

namespace {

// No tile narrower than this many device pixels. Each tile costs a node that the
// software renderer walks every frame, and each new texture an object, a clip
// and a draw call: for a tile of a few hundred pixels that is more than drawing
// and flushing its pixels costs (bench/quick_bench.sh: 90 px items cost more
// with 3 x 3 tiles than with one, 150 px items more with tiles of 50 than with
// one, 300 px items least with tiles of 60 to 100).
constexpr int kMinTile = 60;

// An odd number of tiles across a side of `side` device pixels, at most `most`,
// each at least kMinTile wide where the side allows: the middle tile holds the
// text and the ring's centre, so a step of the value touches it and the tiles
// of one wedge, not four around a corner in the middle.
int TileCount(int side, int most) {
  int n = std::clamp(side / kMinTile, 1, most);
  if (n % 2 == 0) --n;
  return n;
}

// n edges between 0 and side, as even as whole device pixels allow.
void TileEdges(int* edges, int n, int side) {
  for (int i = 0; i <= n; ++i) edges[i] = static_cast<int>((static_cast<int64_t>(i) * side + n / 2) / n);
}

}  // namespace

void ProgressWheelItem::LayOutTiles() {
  tiles_ = Tiles();
  if (glue_.Image().isNull()) return;
  tiles_.columns = TileCount(glue_.Image().width(), kMaxTilesPerSide);
  tiles_.rows = TileCount(glue_.Image().height(), kMaxTilesPerSide);
  TileEdges(tiles_.x, tiles_.columns, glue_.Image().width());
  TileEdges(tiles_.y, tiles_.rows, glue_.Image().height());
  copies_.assign(static_cast<std::size_t>(tiles_.columns * tiles_.rows), TileCopies());
}

void ProgressWheelItem::MarkStale(const TRect& r) {
  // A part reaching past the image (none should) marks only the tiles inside.
  std::uint64_t columns = 0, rows = 0;
  for (int c = 0; c < tiles_.columns; ++c)
    if (r.Left < tiles_.x[c + 1] && tiles_.x[c] < r.Right) columns |= std::uint64_t{1} << c;
  for (int row = 0; row < tiles_.rows; ++row)
    if (r.Top < tiles_.y[row + 1] && tiles_.y[row] < r.Bottom) rows |= std::uint64_t{1} << row;
  const QRect changed(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
  for (int row = 0; row < tiles_.rows; ++row) {
    if (!(rows >> row & 1)) continue;
    tiles_.stale |= columns << (row * tiles_.columns);
    for (int c = 0; c < tiles_.columns; ++c) {
      if (!(columns >> c & 1)) continue;
      const int index = row * tiles_.columns + c;
      const QRect inside = changed.intersected(TileRect(index));
      for (QRect& stale : copies_[static_cast<std::size_t>(index)].stale) stale |= inside;
    }
  }
}

QRect ProgressWheelItem::TileRect(int index) const {
  const int column = index % tiles_.columns, row = index / tiles_.columns;
  return QRect(QPoint(tiles_.x[column], tiles_.y[row]), QPoint(tiles_.x[column + 1] - 1, tiles_.y[row + 1] - 1));
}

const QImage& ProgressWheelItem::TileCopy(int index) {
  TileCopies& t = copies_[static_cast<std::size_t>(index)];
  const QRect d = TileRect(index);
  // The older one first: the newer is likely still held by the tile's texture.
  for (const int k : {t.last ^ 1, t.last}) {
    QImage& image = t.image[k];
    if (image.isNull() || !image.isDetached()) continue;
    const QRect r = t.stale[k];
    if (!r.isEmpty()) {
      const auto bytes = static_cast<std::size_t>(r.width()) * 4;
      for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(image.scanLine(y - d.top()) + static_cast<std::ptrdiff_t>(r.left() - d.left()) * 4,
                    glue_.Image().constScanLine(y) + static_cast<std::ptrdiff_t>(r.left()) * 4, bytes);
    }
    t.stale[k] = QRect();
    t.last = k;
    return image;
  }
  const int k = t.last ^ 1;
  t.image[k] = glue_.Image().copy(d);
  t.stale[k] = QRect();
  t.last = k;
  return t.image[k];
}

namespace {

// The frame as the software scene graph paints it: the render thread's own copy
// of the glue's image, brought up to date while the GUI thread waits in the sync.
class PaintedFrame : public QSGNode {
 public:
  explicit PaintedFrame(QImage image) : image(std::move(image)) {}
  QImage image;
};

// A tile that the software scene graph's painter draws straight from the frame.
// A texture would cost a new texture object and pixmap at each change, and the
// renderer would blend it just the same: the tile is drawn as an image node draws
// its pixmap (over what lies below, clipped to the renderer's dirty region), and
// marks itself dirty for the renderer only where the frame changed.
class PaintedTile : public QSGRenderNode {
 public:
  PaintedTile(QQuickWindow* window, const QImage* frame, const QRect& source, const QRectF& target)
      : window_(window), frame_(frame), source_(source), target_(target),
        // The renderer takes rect() to whole pixels by rounding; outwards, a
        // tile's last device pixel at a fractional ratio stays inside it.
        bounds_(target.toAlignedRect()) {}

  void render(const RenderState* state) override {
    auto* p = static_cast<QPainter*>(
        window_->rendererInterface()->getResource(window_, QSGRendererInterface::PainterResource));
    if (p == nullptr) return;
    // The dirty region, in window coordinates: set before the item's transform.
    if (const QRegion* clip = state->clipRegion(); clip != nullptr && !clip->isEmpty())
      p->setClipRegion(*clip, Qt::ReplaceClip);
    p->setTransform(matrix()->toTransform());
    p->setOpacity(inheritedOpacity());
    // One texel to one device pixel, as the image nodes' Nearest filtering.
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->drawImage(target_, *frame_, QRectF(source_));
  }
  StateFlags changedStates() const override { return {}; }
  RenderingFlags flags() const override { return BoundedRectRendering; }
  QRectF rect() const override { return bounds_; }

 private:
  QQuickWindow* window_;
  const QImage* frame_;
  QRect source_;
  QRectF target_, bounds_;
};

}  // namespace

QRectF ProgressWheelItem::TileTarget(int index) const {
  // Each edge in logical pixels is computed once from its device pixel, so two
  // neighbours share it exactly and no seam opens or overlaps between them.
  const qreal ratio = glue_.Image().devicePixelRatio();
  const auto logical = [ratio](int device) { return device / ratio; };
  const QRect at = TileRect(index).translated(tiledOrigin_);
  return QRectF(QPointF(logical(at.left()), logical(at.top())),
                QPointF(logical(at.left() + at.width()), logical(at.top() + at.height())));
}

QSGNode* ProgressWheelItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  // The GUI thread waits while this runs, so image_ is read here as it stands.
  if (glue_.Image().isNull()) {
    delete old;
    tiles_.rebuild = true;
    return nullptr;
  }
  const bool painted = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
  const int count = tiles_.columns * tiles_.rows;
  if (painted) {
    // old is a painted frame only when the last one built was.
    auto* frame = old && !tiles_.rebuild && tiles_.painted ? static_cast<PaintedFrame*>(old) : nullptr;
    if (!frame) {
      delete old;
      frame = new PaintedFrame(glue_.Image().copy());
      for (int i = 0; i < count; ++i) {
        frame->appendChildNode(new PaintedTile(window(), &frame->image, TileRect(i), TileTarget(i)));
        copies_[static_cast<std::size_t>(i)] = TileCopies();
      }
    } else {
      int i = 0;
      for (QSGNode* child = frame->firstChild(); child; child = child->nextSibling(), ++i) {
        if (!(tiles_.stale >> i & 1)) continue;
        QRect (&stale)[2] = copies_[static_cast<std::size_t>(i)].stale;
        const QRect r = stale[0] | stale[1];
        stale[0] = stale[1] = QRect();
        const auto bytes = static_cast<std::size_t>(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
          std::memcpy(frame->image.scanLine(y) + static_cast<std::ptrdiff_t>(r.left()) * 4,
                      glue_.Image().constScanLine(y) + static_cast<std::ptrdiff_t>(r.left()) * 4, bytes);
        child->markDirty(QSGNode::DirtyMaterial);
      }
    }
    tiles_.painted = true;
    tiles_.rebuild = false;
    tiles_.stale = 0;
    return frame;
  }
  // A copy of the tile, never image_ itself: the texture may keep what it is
  // given and upload it after this returns.
  const auto upload = [this](QSGImageNode* tile, int index) {
    tile->setTexture(window()->createTextureFromImage(TileCopy(index)));
  };
  QSGNode* root = old;
  if (!root || tiles_.rebuild || tiles_.painted) {
    delete old;
    root = new QSGNode;
    for (int i = 0; i < count; ++i) {
      QSGImageNode* tile = window()->createImageNode();
      tile->setOwnsTexture(true);
      // One texel to one device pixel: any filtering would only blur.
      tile->setFiltering(QSGTexture::Nearest);
      const QRect d = TileRect(i);
      tile->setSourceRect(QRectF(0, 0, d.width(), d.height()));
      tile->setRect(TileTarget(i));
      // Textured before it joins the tree: the software renderer reads a node's
      // texture as soon as it is added.
      upload(tile, i);
      root->appendChildNode(tile);
    }
    tiles_.painted = false;
    tiles_.rebuild = false;
  } else {
    int i = 0;
    for (QSGNode* child = root->firstChild(); child; child = child->nextSibling(), ++i)
      if (tiles_.stale >> i & 1) upload(static_cast<QSGImageNode*>(child), i);
  }
  tiles_.stale = 0;
  return root;
}

// Animation and scene ---------------------------------------------------------------

void ProgressWheelItem::connectNotify(const QMetaMethod& signal) {
  QQuickItem::connectNotify(signal);
  if (signal == QMetaMethod::fromSignal(&ProgressWheelItem::textChanged)) glue_.WatchText();
}

void ProgressWheelItem::timerEvent(QTimerEvent* event) {
  if (!glue_.TimerEvent(event)) QQuickItem::timerEvent(event);
}

void ProgressWheelItem::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  switch (change) {
    case ItemSceneChange:
      disconnect(windowVisible_);
      WatchShown(false);
      if (data.window)
        windowVisible_ = connect(data.window, &QWindow::visibleChanged, this, [this] { glue_.UpdateAnimation(); });
      ReadPalette();
      glue_.UpdateAnimation();
      glue_.Changed();
      break;
    case ItemVisibleHasChanged:
      glue_.UpdateAnimation();
      glue_.Changed();
      break;
    case ItemParentHasChanged:
      // Other ancestors to watch, and another part of the frame to show.
      WatchShown(false);
      glue_.Changed();
      break;
    case ItemDevicePixelRatioHasChanged:
      glue_.Changed();
      break;
    default:
      break;
  }
}

void ProgressWheelItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size())
    glue_.Changed();
  else if (!shownWatch_.empty())
    polish();  // a move shows another part of a frame kept in part
}

void ProgressWheelItem::componentComplete() {
  QQuickItem::componentComplete();
  // The value set in the declaration is brought into the range only now.
  RangeChanged(position(), glue_.Shown());
  SetUpAccessible();
  WatchMirroring();
  glue_.UpdateAnimation();
}

void ProgressWheelItem::WatchMirroring() {
  // Qt Quick's attached LayoutMirroring object reads the item's effective
  // mirroring (its own or inherited from an ancestor with childrenInherit) and
  // signals each change of it; its class has no public header, so it is found by
  // its registered type, as the Accessible object is.
  const QMetaType type = QMetaType::fromName("QQuickLayoutMirroringAttached*");
  const QMetaObject* meta = type.isValid() ? type.metaObject() : nullptr;
  if (!meta || mirroring_) return;
  mirroring_ = qmlAttachedPropertiesObject(this, qmlAttachedPropertiesFunction(this, meta), true);
  if (mirroring_) {
    const QMetaProperty enabled = meta->property(meta->indexOfProperty("enabled"));
    const int slot = metaObject()->indexOfSlot("UpdateDirection()");
    if (enabled.hasNotifySignal()) connect(mirroring_, enabled.notifySignal(), this, metaObject()->method(slot));
  }
  UpdateDirection();
}

// Accessibility -----------------------------------------------------------------------

void ProgressWheelItem::SetUpAccessible() {
  // Qt Quick's attached Accessible object: its class has no public header, so it
  // is found by its registered type and given the role a QML file would give.
  const QMetaType type = QMetaType::fromName("QQuickAccessibleAttached*");
  const QMetaObject* meta = type.isValid() ? type.metaObject() : nullptr;
  if (!meta) return;
  QObject* attached = qmlAttachedPropertiesObject(this, qmlAttachedPropertiesFunction(this, meta), true);
  accessible_ = attached;
  // Creating the attached object is what makes Qt Quick list the item for
  // assistive technology; the role is also what QML reads as Accessible.role.
  if (!attached) return;
  attached->setProperty("role", static_cast<int>(QAccessible::ProgressBar));
  // The attached object answers each valueChanged by reading the value through
  // the meta-object and building an event, even with no assistive technology
  // listening: a tenth of a moving wheel's frame. The item sends that event
  // itself, and only while one listens.
  disconnect(this, &ProgressWheelItem::valueChanged, attached, nullptr);
}

void ProgressWheelItem::NotifyAccessible() {
  // One event per change of the value, whether or not the attached object exists.
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(this, value_);
  QAccessible::updateAccessibility(&event);
}

#include "ProgressWheelItem.h"

#include <QScreen>

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QMetaType>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "QuickRange.h"
#include "WheelAccessible.h"

ProgressWheelItem::ProgressWheelItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  WheelAccessible::installFactory();
  setImplicitSize(100, 100);
  notifiedText_ = text();
  // A palette given to the item, an ancestor or the window reaches the colours drawn.
  ReadPalette();
  paletteWatch_ = connect(this, &QQuickItem::paletteChanged, this, [this] {
    ReadPalette();
    NotifyColours();
    Refresh();
  });
  notified_[0] = doneStartColor();
  notified_[1] = doneEndColor();
  notified_[2] = remainingColor();
  notified_[3] = innerColor();
}

ProgressWheelItem::~ProgressWheelItem() {
  // ~QQuickItem takes the item out of its parent, which can change the palette
  // and the mirroring it inherits: their signals must not reach this part of the
  // object once it is gone.
  disconnect(paletteWatch_);
  disconnect(windowVisible_);
  if (mirroring_) disconnect(mirroring_, nullptr, this, nullptr);
}

// Range and value: ProgressBar's rules ------------------------------------------

qreal ProgressWheelItem::from() const { return from_; }
qreal ProgressWheelItem::to() const { return to_; }
qreal ProgressWheelItem::value() const { return value_; }
qreal ProgressWheelItem::position() const { return quick::Position(from_, to_, value_); }

void ProgressWheelItem::setFrom(qreal from) {
  // A range end that is not a number would make every position undefined.
  if (!std::isfinite(from) || from == from_) return;
  const qreal old = position();
  from_ = from;
  emit fromChanged();
  RangeChanged(old);
}

void ProgressWheelItem::setTo(qreal to) {
  if (!std::isfinite(to) || to == to_) return;
  const qreal old = position();
  to_ = to;
  emit toChanged();
  RangeChanged(old);
}

void ProgressWheelItem::setValue(qreal value) {
  if (std::isnan(value)) return;
  // Clamped once complete, as ProgressBar: a declaration may set the value before
  // the range it lies in.
  if (isComponentComplete()) value = from_ > to_ ? std::clamp(value, to_, from_) : std::clamp(value, from_, to_);
  if (value == value_) return;
  const qreal old = position();
  const long double shown = sweep_.Shown(State());
  value_ = value;
  emit valueChanged();
  if (position() != old) emit positionChanged();
  NotifyAccessible();
  NotifyText();
  StartSweep(shown);
  Refresh();
}

void ProgressWheelItem::RangeChanged(qreal oldPosition) {
  const long double shown = sweep_.Shown(State());
  // A value the new range does not hold is brought into it, as ProgressBar does.
  if (isComponentComplete()) {
    const qreal clamped = from_ > to_ ? std::clamp(value_, to_, from_) : std::clamp(value_, from_, to_);
    if (clamped != value_) {
      value_ = clamped;
      emit valueChanged();
      NotifyAccessible();
    }
  }
  if (position() != oldPosition) emit positionChanged();
  NotifyText();
  StartSweep(shown);
  Refresh();
}

int ProgressWheelItem::animationDuration() const { return animationDuration_; }

void ProgressWheelItem::setAnimationDuration(int milliseconds) {
  milliseconds = std::max(milliseconds, 0);
  if (milliseconds == animationDuration_) return;
  animationDuration_ = milliseconds;
  emit animationDurationChanged();
  if (milliseconds == 0 && sweep_.Running()) {
    StopSweep();
    Refresh();
  }
}

void ProgressWheelItem::StartSweep(long double shown) {
  const bool seen = isComponentComplete() && isVisible() && window() && window()->isVisible();
  if (!seen || indeterminate_ || !sweep_.Start(shown, wheel::ValueSweep::ValueFraction(State()), animationDuration_)) {
    StopSweep();
    return;
  }
  sweep_.Step(state_);
  if (!sweepTimer_.isActive()) {
    const qreal rate = window()->screen() != nullptr ? window()->screen()->refreshRate() : 60;
    sweepTimer_.start(wheel::ValueSweep::FrameInterval(rate), Qt::PreciseTimer, this);
  }
}

void ProgressWheelItem::StopSweep() {
  sweepTimer_.stop();
  sweep_.Stop(state_);
}

bool ProgressWheelItem::isIndeterminate() const { return indeterminate_; }

void ProgressWheelItem::setIndeterminate(bool indeterminate) {
  if (indeterminate == indeterminate_) return;
  indeterminate_ = indeterminate;
  state_.busyPhase = 0;
  emit indeterminateChanged();
  NotifyText();
  UpdateAnimation();
  Refresh();
}

// Appearance ----------------------------------------------------------------------

int ProgressWheelItem::startAngle() const { return state_.startAngle; }
int ProgressWheelItem::innerSize() const { return state_.innerSize; }
bool ProgressWheelItem::isTextVisible() const { return state_.textVisible; }
QString ProgressWheelItem::format() const { return state_.format; }
ProgressWheelItem::GradientMode ProgressWheelItem::gradientMode() const {
  return static_cast<GradientMode>(state_.mode);
}

void ProgressWheelItem::setStartAngle(int degrees) {
  degrees = std::clamp(degrees, 0, 359);  // clamped, not wrapped, as the widget
  if (degrees == state_.startAngle) return;
  state_.startAngle = degrees;
  emit startAngleChanged();
  Refresh();
}

bool ProgressWheelItem::invertedAppearance() const { return invertedAppearance_; }

void ProgressWheelItem::setInvertedAppearance(bool inverted) {
  if (inverted == invertedAppearance_) return;
  invertedAppearance_ = inverted;
  emit invertedAppearanceChanged();
  UpdateDirection();
}

void ProgressWheelItem::UpdateDirection() {
  // As the widget in a right-to-left layout: mirroring inverts the direction drawn.
  const bool mirrored = mirroring_ && mirroring_->property("enabled").toBool();
  const bool inverted = invertedAppearance_ != mirrored;
  if (inverted == state_.inverted) return;
  state_.inverted = inverted;
  Refresh();
}

int ProgressWheelItem::spanAngle() const { return state_.spanAngle; }

void ProgressWheelItem::setSpanAngle(int degrees) {
  degrees = std::clamp(degrees, 1, 360);
  if (degrees == state_.spanAngle) return;
  state_.spanAngle = degrees;
  emit spanAngleChanged();
  Refresh();
}

ProgressWheelItem::CapStyle ProgressWheelItem::capStyle() const { return state_.roundCaps ? RoundCap : FlatCap; }

void ProgressWheelItem::setCapStyle(CapStyle style) {
  const bool round = style == RoundCap;
  if (round == state_.roundCaps) return;
  state_.roundCaps = round;
  emit capStyleChanged();
  Refresh();
}

void ProgressWheelItem::setInnerSize(int percent) {
  percent = std::clamp(percent, 0, 99);
  if (percent == state_.innerSize) return;
  state_.innerSize = percent;
  emit innerSizeChanged();
  Refresh();
}

void ProgressWheelItem::setGradientMode(GradientMode mode) {
  const auto m = static_cast<wheel::HostState::Mode>(std::clamp(static_cast<int>(mode), 0, 2));
  if (m == state_.mode) return;
  state_.mode = m;
  emit gradientModeChanged();
  Refresh();
}

void ProgressWheelItem::setTextVisible(bool visible) {
  if (visible == state_.textVisible) return;
  state_.textVisible = visible;
  emit textVisibleChanged();
  Refresh();
}

void ProgressWheelItem::setFormat(const QString& format) {
  if (format == state_.format) return;
  state_.format = format;
  emit formatChanged();
  NotifyText();
  Refresh();
}

void ProgressWheelItem::resetFormat() { setFormat(QStringLiteral("%p%")); }

QString ProgressWheelItem::text() const {
  const wheel::HostState s = State();
  return quick::RangeText(s, from_, to_, value_, QLocale());
}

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
  palette_.highlight = read("highlight", app.highlight().color());
  palette_.mid = read("mid", app.mid().color());
  palette_.base = read("base", app.base().color());
  palette_.text = read("text", app.text().color());
  palette_.window = read("window", app.window().color());
}

QColor ProgressWheelItem::doneStartColor() const {
  return doneStart_.isValid() ? doneStart_ : palette_.highlight;
}
QColor ProgressWheelItem::doneEndColor() const { return doneEnd_.isValid() ? doneEnd_ : palette_.highlight; }
QColor ProgressWheelItem::remainingColor() const { return remaining_.isValid() ? remaining_ : palette_.mid; }
QColor ProgressWheelItem::innerColor() const { return inner_.isValid() ? inner_ : palette_.base; }

void ProgressWheelItem::setDoneStartColor(const QColor& color) { SetColour(doneStart_, color); }
void ProgressWheelItem::setDoneEndColor(const QColor& color) { SetColour(doneEnd_, color); }
void ProgressWheelItem::setRemainingColor(const QColor& color) { SetColour(remaining_, color); }
void ProgressWheelItem::setInnerColor(const QColor& color) { SetColour(inner_, color); }
void ProgressWheelItem::resetDoneStartColor() { SetColour(doneStart_, QColor()); }
void ProgressWheelItem::resetDoneEndColor() { SetColour(doneEnd_, QColor()); }
void ProgressWheelItem::resetRemainingColor() { SetColour(remaining_, QColor()); }
void ProgressWheelItem::resetInnerColor() { SetColour(inner_, QColor()); }

void ProgressWheelItem::SetColour(QColor& field, const QColor& color) {
  if (color == field) return;
  field = color;
  NotifyColours();
  Refresh();
}

void ProgressWheelItem::NotifyColours() {
  // A colour drawn may change without its setter (a palette change, a reset to a
  // palette colour that equals the one set): each signal fires when its getter's
  // colour is new.
  // One call per colour rather than a loop over an array of signals: UBSan in
  // g++ 12 reports indexing an array of member function pointers as out of bounds.
  const auto check = [this](QColor& notified, const QColor& now, void (ProgressWheelItem::*signal)()) {
    if (now == notified) return;
    notified = now;
    emit(this->*signal)();
  };
  check(notified_[0], doneStartColor(), &ProgressWheelItem::doneStartColorChanged);
  check(notified_[1], doneEndColor(), &ProgressWheelItem::doneEndColorChanged);
  check(notified_[2], remainingColor(), &ProgressWheelItem::remainingColorChanged);
  check(notified_[3], innerColor(), &ProgressWheelItem::innerColorChanged);
}

void ProgressWheelItem::NotifyText() {
  const QString t = text();
  if (t == notifiedText_) return;
  notifiedText_ = t;
  emit textChanged();
}

// State to picture ----------------------------------------------------------------

wheel::HostState ProgressWheelItem::State() const {
  wheel::HostState s = state_;
  if (indeterminate_) {
    // The host state's busy range: the arc of busyPhase, no text.
    s.minimum = s.maximum = 0;
    s.value = 0;
    return s;
  }
  return quick::RangeState(s, from_, to_, value_);
}

wheel::HostColours ProgressWheelItem::Colours() const {
  wheel::HostColours c;
  c.back = palette_.window.rgba();
  c.doneStart = doneStartColor().rgba();
  c.doneEnd = doneEndColor().rgba();
  c.remaining = remainingColor().rgba();
  c.inner = innerColor().rgba();
  c.text = palette_.text.rgba();
  // Any translucent colour is composed with alpha: over the item's own transparent
  // background, so what lies under the item shows through.
  c.alpha = qAlpha(c.doneStart) < 255 || qAlpha(c.doneEnd) < 255 || qAlpha(c.remaining) < 255 ||
            qAlpha(c.inner) < 255;
  if (c.alpha) c.back = 0;
  return c;
}

void ProgressWheelItem::updatePolish() {
  // The GUI thread composes every frame here, so the ring is only ever built on
  // this thread, whatever the render loop; the render thread only uploads.
  const qreal ratio = window() && window()->effectiveDevicePixelRatio() > 0 ? window()->effectiveDevicePixelRatio() : 1.0;
  // Rounded up: at a fractional ratio the last device column and row are only
  // partly inside the item, and they are painted too.
  const int dw = std::max(static_cast<int>(std::ceil(width() * ratio - 1e-9)), 0);
  const int dh = std::max(static_cast<int>(std::ceil(height() * ratio - 1e-9)), 0);
  const wheel::HostColours colours = Colours();
  const QImage::Format format = colours.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  if (image_.width() != dw || image_.height() != dh || image_.devicePixelRatio() != ratio || image_.format() != format) {
    image_ = dw > 0 && dh > 0 ? QImage(dw, dh, format) : QImage();
    if (!image_.isNull()) image_.setDevicePixelRatio(ratio);
    LayOutTiles();
    update();
  }
  if (image_.isNull()) return;
  const wheel::HostState s = State();
  const int lw = static_cast<int>(std::ceil(width() - 1e-9)), lh = static_cast<int>(std::ceil(height() - 1e-9));
  const wheel::Picture picture = wheel::DescribeHost(s, colours, notifiedText_, QGuiApplication::font(), lw, lh);
  if (picture.fill == wheel::Picture::Fill::kRing)
    wheel::EnsureSharedRing(ring_, wheel::RingInputsOf(picture, wheel::RingSide(dw, dh)));
  else
    ring_.reset();
  frames_.Draw(picture, ring_.get(), image_, lw, lh);
  // The parts, not their bounding box: a busy arc's two ends, or a wedge at the
  // edge and the text in the middle, touch a few tiles each, their box most of them.
  const std::uint64_t before = tiles_.stale;
  for (const TRect& r : frames_.ChangedParts()) MarkStale(r);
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
  if (image_.isNull()) return;
  tiles_.columns = TileCount(image_.width(), kMaxTilesPerSide);
  tiles_.rows = TileCount(image_.height(), kMaxTilesPerSide);
  TileEdges(tiles_.x, tiles_.columns, image_.width());
  TileEdges(tiles_.y, tiles_.rows, image_.height());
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
                    image_.constScanLine(y) + static_cast<std::ptrdiff_t>(r.left()) * 4, bytes);
    }
    t.stale[k] = QRect();
    t.last = k;
    return image;
  }
  const int k = t.last ^ 1;
  t.image[k] = image_.copy(d);
  t.stale[k] = QRect();
  t.last = k;
  return t.image[k];
}

QSGNode* ProgressWheelItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  // The GUI thread waits while this runs, so image_ is read here as it stands.
  if (image_.isNull()) {
    delete old;
    tiles_.rebuild = true;
    return nullptr;
  }
  // A copy of the tile, never image_ itself: the texture may keep what it is
  // given and upload it after this returns.
  const auto upload = [this](QSGImageNode* tile, int index) {
    tile->setTexture(window()->createTextureFromImage(TileCopy(index)));
  };
  QSGNode* root = old;
  const int count = tiles_.columns * tiles_.rows;
  if (!root || tiles_.rebuild) {
    if (!root) root = new QSGNode;
    while (QSGNode* child = root->firstChild()) {
      root->removeChildNode(child);
      delete child;
    }
    const qreal ratio = image_.devicePixelRatio();
    // Each edge in logical pixels is computed once from its device pixel, so two
    // neighbours share it exactly and no seam opens or overlaps between them.
    const auto logical = [ratio](int device) { return device / ratio; };
    for (int i = 0; i < count; ++i) {
      QSGImageNode* tile = window()->createImageNode();
      tile->setOwnsTexture(true);
      // One texel to one device pixel: any filtering would only blur.
      tile->setFiltering(QSGTexture::Nearest);
      const QRect d = TileRect(i);
      tile->setSourceRect(QRectF(0, 0, d.width(), d.height()));
      tile->setRect(QRectF(QPointF(logical(d.left()), logical(d.top())),
                           QPointF(logical(d.left() + d.width()), logical(d.top() + d.height()))));
      // Textured before it joins the tree: the software renderer reads a node's
      // texture as soon as it is added.
      upload(tile, i);
      root->appendChildNode(tile);
    }
    tiles_.rebuild = false;
  } else {
    int i = 0;
    for (QSGNode* child = root->firstChild(); child; child = child->nextSibling(), ++i)
      if (tiles_.stale >> i & 1) upload(static_cast<QSGImageNode*>(child), i);
  }
  tiles_.stale = 0;
  return root;
}

void ProgressWheelItem::Refresh() {
  // The item asks for its next frame here, not from updatePolish(): an update()
  // inside the frame's polish makes Qt Quick's render loops run one more, empty
  // frame after it, and the wheel would render twice per change.
  polish();
  update();
}

// Animation and scene ---------------------------------------------------------------

void ProgressWheelItem::UpdateAnimation() {
  // Only a busy wheel that can be seen ticks: hidden, in a hidden window or
  // determinate, it costs nothing.
  const bool shown = isVisible() && window() && window()->isVisible();
  if (indeterminate_ && shown) {
    if (!busyTimer_.isActive()) busyTimer_.start(wheel::kBusyIntervalMs, this);
  } else {
    busyTimer_.stop();
  }
  // A wheel that cannot be seen has no sweep to show: seen again, it shows its value.
  if (!shown && sweep_.Running()) StopSweep();
}

void ProgressWheelItem::timerEvent(QTimerEvent* event) {
  if (event->timerId() == sweepTimer_.timerId()) {
    if (!sweep_.Step(state_)) sweepTimer_.stop();
    Refresh();
    return;
  }
  if (event->timerId() != busyTimer_.timerId()) {
    QQuickItem::timerEvent(event);
    return;
  }
  state_.busyPhase = (state_.busyPhase + wheel::kBusyAdvance) % wheel::kBusySteps;
  Refresh();
}

void ProgressWheelItem::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  switch (change) {
    case ItemSceneChange:
      disconnect(windowVisible_);
      if (data.window)
        windowVisible_ = connect(data.window, &QWindow::visibleChanged, this, [this] { UpdateAnimation(); });
      ReadPalette();
      NotifyColours();
      UpdateAnimation();
      Refresh();
      break;
    case ItemVisibleHasChanged:
      UpdateAnimation();
      Refresh();
      break;
    case ItemDevicePixelRatioHasChanged:
      Refresh();
      break;
    default:
      break;
  }
}

void ProgressWheelItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) Refresh();
}

void ProgressWheelItem::componentComplete() {
  QQuickItem::componentComplete();
  // The value set in the declaration is brought into the range only now.
  RangeChanged(position());
  SetUpAccessible();
  WatchMirroring();
  UpdateAnimation();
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
  if (attached) attached->setProperty("role", static_cast<int>(QAccessible::ProgressBar));
}

void ProgressWheelItem::NotifyAccessible() {
  // The attached Accessible object sends the event of each valueChanged itself;
  // without it the item does, so a screen reader hears each change once.
  if (accessible_ || !QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(this, value_);
  QAccessible::updateAccessibility(&event);
}

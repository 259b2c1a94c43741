#include "Control.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "MessageScope.h"

namespace {
// A logical edge on the device grid, halves rounded up as the window's own
// rectangles are.
int DeviceEdge(int logical, qreal ratio) {
  return static_cast<int>(std::floor(static_cast<double>(logical) * ratio + 0.5));
}

// The ratio is asked of the window's screen each time: ask once.
qreal PositiveRatio(const QWidget* widget) {
  const qreal ratio = widget->devicePixelRatioF();
  return ratio > 0 ? ratio : 1.0;
}
}  // namespace

DeviceGeometry::DeviceGeometry(const QWidget* widget)
    : origin_(widget->mapTo(widget->window(), QPoint(0, 0))), size_(widget->size()), ratio_(PositiveRatio(widget)) {}

QRect DeviceGeometry::Covered(const QRect& logical) const {
  const QRect r = logical.translated(origin_);
  const int left = DeviceEdge(r.x(), ratio_), top = DeviceEdge(r.y(), ratio_);
  const int right = DeviceEdge(r.x() + r.width(), ratio_);
  const int bottom = DeviceEdge(r.y() + r.height(), ratio_);
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QRectF DeviceGeometry::ToWidget(const QRect& device) const {
  return QRectF(device.x() / ratio_ - origin_.x(), device.y() / ratio_ - origin_.y(),
                device.width() / ratio_, device.height() / ratio_);
}

void DeviceGeometry::FillFrame(QPainter& p, const QRect& d, const QColor& color) const {
  if (d.width() <= 0 || d.height() <= 0) return;
  const QRect edges[] = {
      QRect(d.left(), d.top(), d.width(), 1),
      QRect(d.left(), d.bottom(), d.width(), 1),
      QRect(d.left(), d.top() + 1, 1, std::max(0, d.height() - 2)),
      QRect(d.right(), d.top() + 1, 1, std::max(0, d.height() - 2)),
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const QRect& e : edges)
    if (!e.isEmpty()) p.fillRect(ToWidget(e), color);
  p.restore();
}

TControl::TControl(QWidget* parent, std::string className, uint32_t style)
    : QWidget(parent),
      className_(std::move(className)),
      style_(style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) {
  // The paint handler covers every pixel from the canvas, so Qt must not clear
  // the area first: that is what keeps a self-drawn control from flickering.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

TControl::~TControl() = default;

Canvas& TControl::GetCanvas() {
  const DeviceGeometry device(this);
  const QRect covered = device.Covered();
  canvas_.Resize(width(), height(), device.Ratio(), covered.width(), covered.height());
  return canvas_;
}

void TControl::Present() { PresentLogical(rect()); }

void TControl::Present(const QRect& changed) {
  // Device pixels to the logical ones that show them: outward to whole logical
  // pixels, so that at a fractional ratio every changed device pixel is covered.
  // Pixels outside the canvas show nowhere, whatever the caller passed.
  const QRect device = changed & canvas_.Image().rect();
  if (device.isEmpty()) return;
  const qreal ratio = canvas_.Image().devicePixelRatio();
  const int left = static_cast<int>(std::floor(device.left() / ratio));
  const int top = static_cast<int>(std::floor(device.top() / ratio));
  const int right = static_cast<int>(std::ceil((device.right() + 1) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
  PresentLogical(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & rect());
}

namespace {
// The paints that controls have asked for in this message, all in one pass over
// the window and one transfer to the screen.
void PaintPendingNow(void*) { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
}  // namespace

void TControl::PresentLogical(const QRect& area) {
  if (!isVisible() || area.isEmpty()) return;
  if (MessageScope::Open()) {
    // Inside a message the canvas goes up with whatever else the message changes
    // (the labels a tick sets), when the message has been handled; should that
    // end never come, the paint request is served by the event loop like any other.
    pendingPresent_ += area;
    update(area);
    MessageScope::AtEnd(&PaintPendingNow, nullptr);
    return;
  }
  presentOnly_ = true;
  repaint(area);
  presentOnly_ = false;
}

void TControl::Invalidate(bool) {
  invalidated_ = true;
  update();
}

bool TControl::SendHookMessage(TMsg& msg, intptr_t& result) {
  if (!hook_) return false;
  return hook_.fn(hook_.obj, msg, result);
}

void TControl::paintEvent(QPaintEvent* event) {
  // A paint that shows only what Present put in the canvas leaves the canvas as it
  // is; any other area, or an asked-for paint, runs the paint handler.
  const bool presented = presentOnly_ || (!invalidated_ && !pendingPresent_.isEmpty() &&
                                          (event->region() - pendingPresent_).isEmpty());
  pendingPresent_ = QRegion();
  invalidated_ = false;
  if (!presented) {
    Canvas& dc = GetCanvas();
    TMsg erase{WM_ERASEBKGND, 0, 0};
    intptr_t result = 0;
    const bool handled = SendHookMessage(erase, result);
    // A non-zero result says the background is taken care of; otherwise the
    // default erase fills the canvas with the background colour.
    if (!handled && result == 0) dc.Fill(ColorToPixel(backColor_));
    if (paint_.fn) paint_.fn(paint_.obj, this, dc);
  }
  // The canvas goes onto the device pixels the control covers, one to one: at a
  // fractional ratio its origin is not the logical origin's device position.
  const QImage& image = canvas_.Image();
  if (image.isNull()) return;
  const DeviceGeometry device(this);
  QRect target = device.Covered();
  target.setSize(image.size());
  QPainter p(this);
  p.drawImage(device.ToWidget(target), image, QRectF(image.rect()));
}

void TControl::resizeEvent(QResizeEvent* event) {
  TMsg msg{WM_SIZE, 0, static_cast<intptr_t>((event->size().width() & 0xFFFF) |
                                             ((event->size().height() & 0xFFFF) << 16))};
  intptr_t result = 0;
  SendHookMessage(msg, result);
}

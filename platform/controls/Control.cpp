#include "Control.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <utility>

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
  const qreal ratio = devicePixelRatioF();
  canvas_.Resize(width(), height(), ratio);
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

void TControl::PresentLogical(const QRect& area) {
  if (!isVisible() || area.isEmpty()) return;
  presentOnly_ = true;
  repaint(area);
  presentOnly_ = false;
}

void TControl::Invalidate(bool) { update(); }

bool TControl::SendHookMessage(TMsg& msg, intptr_t& result) {
  if (!hook_) return false;
  return hook_.fn(hook_.obj, msg, result);
}

void TControl::paintEvent(QPaintEvent*) {
  if (!presentOnly_) {
    Canvas& dc = GetCanvas();
    TMsg erase{WM_ERASEBKGND, 0, 0};
    intptr_t result = 0;
    const bool handled = SendHookMessage(erase, result);
    // A non-zero result says the background is taken care of; otherwise the
    // default erase fills the canvas with the background colour.
    if (!handled && result == 0) dc.Fill(ColorToPixel(backColor_));
    if (paint_.fn) paint_.fn(paint_.obj, this, dc);
  }
  QPainter p(this);
  p.drawImage(QPoint(0, 0), canvas_.Image());
}

void TControl::resizeEvent(QResizeEvent* event) {
  TMsg msg{WM_SIZE, 0, static_cast<intptr_t>((event->size().width() & 0xFFFF) |
                                             ((event->size().height() & 0xFFFF) << 16))};
  intptr_t result = 0;
  SendHookMessage(msg, result);
}

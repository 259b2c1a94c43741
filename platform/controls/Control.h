#pragma once
// A generic child control with a paint handler, double buffering, a message hook
// and a canvas: what a self-drawn component (the wheel) is built on.

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Color.h"

class QColor;
class QPainter;
class TControl;

// Where a widget's pixels lie on its window's device surface. At a fractional
// ratio a logical edge can fall between two device pixels (x = 455 at 1.5 is
// 682.5); the widget owns the device pixels from its rounded left edge up to its
// rounded right edge, and the same for top and bottom, so neighbours share no
// pixel and leave none between them.
class DeviceGeometry {
 public:
  explicit DeviceGeometry(const QWidget* widget);

  qreal Ratio() const { return ratio_; }
  // The device pixels a rectangle in the widget's coordinates covers, in the
  // window's device coordinates.
  QRect Covered(const QRect& logical) const;
  QRect Covered() const { return Covered(QRect(QPoint(0, 0), size_)); }
  // A rectangle of device pixels in the widget's coordinates, for a painter on
  // the widget: filled without antialiasing it sets exactly those pixels.
  QRectF ToWidget(const QRect& device) const;
  // A frame one device pixel wide along the inside of a device rectangle.
  void FillFrame(QPainter& p, const QRect& device, const QColor& color) const;

 private:
  QPoint origin_;  // the widget's top left in the window, logical
  QSize size_;
  qreal ratio_;
};

// Window messages that reach the hook chain.
constexpr uint32_t WM_SIZE = 5;
constexpr uint32_t WM_ERASEBKGND = 20;

struct TMsg {
  uint32_t message = 0;
  intptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Answers whether it handled the message; the result slot is the message's result.
using TMessageHookFn = bool (*)(void* obj, TMsg& msg, intptr_t& result);
struct TMessageHook {
  TMessageHookFn fn = nullptr;
  void* obj = nullptr;
  explicit operator bool() const { return fn != nullptr; }
};

using TPaintHandlerFn = void (*)(void* obj, TControl* sender, Canvas& dc);
struct TPaintHandler {
  TPaintHandlerFn fn = nullptr;
  void* obj = nullptr;
};

class TControl : public QWidget {
  Q_OBJECT
 public:
  // Style bits of the window: WS_CHILD | WS_VISIBLE and the ones creation adds.
  static constexpr uint32_t WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                            WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000;

  TControl(QWidget* parent, std::string className, uint32_t style);
  ~TControl() override;

  const std::string& ClassName() const { return className_; }
  uint32_t Style() const { return style_; }

  TPaintHandler PaintHandler() const { return paint_; }
  void SetPaintHandler(TPaintHandler handler) { paint_ = handler; }
  void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }
  bool DoubleBuffered() const { return doubleBuffered_; }
  TMessageHook MessageHook() const { return hook_; }
  void SetMessageHook(TMessageHook hook) { hook_ = hook; }

  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor c) { backColor_ = c; }
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor c) { fontColor_ = c; }

  // Client size equals the outer size: these controls have no border.
  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }

  // The control's own canvas: the control's logical size, and as many device
  // pixels as the control covers in its window at its ratio.
  Canvas& GetCanvas();
  // Whether dc is this control's own canvas, the one GetCanvas sizes to the device
  // pixels the control covers.
  bool IsOwnCanvas(const Canvas& dc) const { return &dc == &canvas_; }
  // Puts the canvas on screen without running the paint handler again: at once,
  // or, while a message is handled in a message scope, together with everything
  // else that message changes when it has been handled.
  void Present();
  // The same for the part of the canvas that changed, in the canvas's device
  // pixels: only the control's pixels that show one of them are repainted.
  void Present(const QRect& changed);
  // Asks for a paint message. Every paint sends the hook chain its erase message
  // first, so erase asks for nothing more.
  void Invalidate(bool erase);
  // Passes a message through the hook chain; true when a hook handled it.
  bool SendHookMessage(TMsg& msg, intptr_t& result);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PresentLogical(const QRect& area);

  std::string className_;
  uint32_t style_;
  TPaintHandler paint_;
  TMessageHook hook_;
  bool doubleBuffered_ = false;
  bool presentOnly_ = false;
  bool invalidated_ = false;   // a paint was asked for since the last one
  QRegion pendingPresent_;     // presented, waiting for the message's end
  TColor backColor_ = clBtnFace;
  TColor fontColor_ = 0;
  Canvas canvas_;
};

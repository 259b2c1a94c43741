/*
 * Both factories draw on one set of colour constants, and PeerMode translates the wheel's gradient
 * mode into the one to pass to Ring, so a pair can be built from a single mode and side.
 */
#pragma once
// The public widget and its QPainter peer set up to show the same picture: the
// same colours, font, inner size (the widget's default 50 %) and range 0..100.
#include <QPalette>
#include <memory>

#include "ProgressWheel/ProgressWheel.h"
#include "RingWidget.h"

namespace paired {

inline const QColor kBack{239, 239, 239}, kDoneStart{255, 255, 0}, kDoneEnd{255, 0, 0}, kRemaining{160, 160, 160},
    kInner{255, 255, 255}, kText{0, 0, 0};

// With a parent given, the returned pointer must go before that parent, since a Qt parent deletes
// its remaining children itself.
inline std::unique_ptr<ProgressWheel> Wheel(ProgressWheel::GradientMode mode, int side, QWidget* parent = nullptr) {
  auto w = std::make_unique<ProgressWheel>(parent);
  QPalette palette = w->palette();
  palette.setColor(w->backgroundRole(), kBack);
  palette.setColor(QPalette::Text, kText);
  w->setPalette(palette);
  w->setGradientMode(mode);
  w->setDoneStartColor(kDoneStart);
  w->setDoneEndColor(kDoneEnd);
  w->setRemainingColor(kRemaining);
  w->setInnerColor(kInner);
  // RingWidget needs no counterpart: its range is fixed at 0..100 and its value starts at 0.
  w->setRange(0, 100);
  w->setValue(0);
  w->resize(side, side);
  return w;
}

inline RingWidget::Mode PeerMode(ProgressWheel::GradientMode mode) {
  // Any other mode falls through to kSolid, which fills the done pie with the end colour alone.
  return mode == ProgressWheel::AngleGradient  ? RingWidget::kConical
         : mode == ProgressWheel::PositionGradient ? RingWidget::kPosition
                                                   : RingWidget::kSolid;
}

inline std::unique_ptr<RingWidget> Ring(RingWidget::Mode mode, int side, QWidget* parent = nullptr) {
  auto r = std::make_unique<RingWidget>(mode, parent);
  // All six parameters are QColor, so a swapped pair would still compile.
  r->setColours(kBack, kDoneStart, kDoneEnd, kRemaining, kInner, kText);
  r->resize(side, side);
  return r;
}

}  // namespace paired

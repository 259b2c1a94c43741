#pragma once
// Counts the runs of a control's paint handler from the test side: it stands in
// front of the handler the control has and passes every paint on. A paint that
// only puts the canvas on screen (Present) runs no handler and is not counted.

#include <QPointer>

#include "Canvas.h"
#include "Control.h"

class PaintCounter {
 public:
  explicit PaintCounter(TControl* control) : control_(control), inner_(control->PaintHandler()) {
    control->SetPaintHandler(TPaintHandler{&PaintCounter::Run, this});
  }
  ~PaintCounter() {
    if (control_) control_->SetPaintHandler(inner_);
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  int Count() const { return count_; }

 private:
  static void Run(void* obj, TControl* sender, Canvas& dc) {
    auto* self = static_cast<PaintCounter*>(obj);
    if (self->inner_.fn == nullptr) return;
    ++self->count_;
    self->inner_.fn(self->inner_.obj, sender, dc);
  }

  QPointer<TControl> control_;
  TPaintHandler inner_;
  int count_ = 0;
};

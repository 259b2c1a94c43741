#pragma once
// The progress wheel: a self-drawn windowed component that shows Position within
// Min..Max as a sector of a ring, with an inner disk and an optional percent text.

#include <cstdint>
#include <memory>
#include <string>

#include "Canvas.h"
#include "Color.h"
#include "Control.h"
#include "Events.h"
#include "IncrementalFrame.h"
#include "THIWin.h"
#include "TData.h"
#include "WheelModel.h"
#include "WheelPainter.h"

namespace wheel {
struct WheelSettings;
}

class THIProgressWheel;

// Receives the percent text at every paint; what it leaves in text is what gets drawn.
using TWheelTextHandlerFn = void (*)(void* obj, THIProgressWheel* sender, std::string& text);
struct TWheelTextHandler {
  TWheelTextHandlerFn fn = nullptr;
  void* obj = nullptr;
  explicit operator bool() const { return fn != nullptr; }
};

class THIProgressWheel : public THIWin {
 public:
  // The window class of the wheel's control.
  static constexpr const char* kControlClassName = "THIProgressWheel";

  explicit THIProgressWheel(QWidget* parent);
  ~THIProgressWheel() override;

  // State: the model, read through its getters; every change goes through the
  // setters below. The creator writes InitialGradientMode directly.
  const wheel::WheelModel& Model() const { return model_; }
  int32_t Min() const { return model_.Min(); }
  int32_t Max() const { return model_.Max(); }
  int32_t Position() const { return model_.Position(); }
  TColor ColorDoneMin() const { return model_.ColorDoneMin(); }
  TColor ColorDoneMax() const { return model_.ColorDoneMax(); }
  TColor ColorRemain() const { return model_.ColorRemain(); }
  TColor ColorInner() const { return model_.ColorInner(); }
  int32_t StartAngle() const { return model_.StartAngle(); }
  int32_t InnerSize() const { return model_.InnerSize(); }
  bool ShowText() const { return model_.ShowText(); }
  uint8_t GradientMode() const { return model_.GradientMode(); }
  uint8_t WheelAlign() const { return model_.WheelAlign(); }
  void SetWheelAlign(uint8_t value) { model_.SetWheelAlign(value); }

  // The colour ring of gmAngle for the control's size; null in the other modes
  // and without a control.
  std::unique_ptr<wheel::Ring> GradientCache;
  TWheelTextHandler TextHandler;
  TMessageHook PrevMessageHook;
  int32_t InitialGradientMode = 0;
  TEvent OnText;

  // Property setters: clamp, do nothing on an equal result, store, then act once.
  void AssignColorDoneMin(TColor value);
  void AssignColorDoneMax(TColor value);
  void AssignColorRemain(TColor value);
  void AssignColorInner(TColor value);
  void AssignStartAngle(int32_t value);
  void AssignMin(int32_t value);
  void AssignMax(int32_t value);
  void AssignPosition(int32_t value);
  void AssignInnerSize(int32_t value);
  void AssignShowText(bool value);
  void AssignGradientMode(uint8_t value);
  // The property values of a settings table in the form's order, then its
  // InitialGradientMode. Placement, size and font are the creator's.
  void ApplySettings(const wheel::WheelSettings& s);

  // Input points (index 0..7) and the data point.
  void SetPosition(TData& data, uint16_t index);
  void SetMin(TData& data, uint16_t index);
  void SetMax(TData& data, uint16_t index);
  void SetInnerSize(TData& data, uint16_t index);
  void SetStartAngle(TData& data, uint16_t index);
  void SetShowText(TData& data, uint16_t index);
  void SetGradientMode(TData& data, uint16_t index);
  void SetColors(TData& data, uint16_t index);
  void GetPosition(TData& data, uint16_t index);

  void CreateControlWindow() override;

  // One whole frame onto dc, then the percent text. The paint handler of the control.
  void PaintWheel(TControl* control, Canvas& dc);
  // Drops GradientCache and, in gmAngle with a control, draws the colour ring anew.
  // Virtual so that a host built on this one can take part in the rebuild.
  virtual void RebuildGradientCache();

  TControl* WheelControl() const;
  // The wheel whose control this is; null for any other control, and for the
  // control of a wheel being destroyed.
  static THIProgressWheel* FromControl(const TControl* control);

 private:
  static void PaintThunk(void* obj, TControl* sender, Canvas& dc);
  static bool WheelMessageHook(void* obj, TMsg& msg, intptr_t& result);
  static void FireTextHandler(void* obj, THIProgressWheel* sender, std::string& text);
  // The ring's side for the control's current size and screen.
  static int32_t RingSideOf(const TControl& control);
  // What the host does after a setter's real change; tableRebuilds: the setter
  // table rebuilds the ring after it, whatever the ring depends on.
  void Act(wheel::Effect e, bool tableRebuilds = false);
  // A setter that can move the position; assistive technology hears of a new one.
  void ActOnPosition(wheel::Effect (wheel::WheelModel::*set)(int32_t), int32_t value, bool tableRebuilds);

  wheel::WheelModel model_;
  // The previous frame on the canvas, so the next one composes only what changed.
  wheel::IncrementalFrame frames_;
};

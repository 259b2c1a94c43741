#pragma once
// The wheel's state and its setter table: plain values, no Qt and no control.
// Every setter compares, brings the value into range, stores it and then says
// what a host has to do about the change, so the host acts once.

#include <cstdint>

#include "Color.h"
#include "ColourMode.h"

namespace wheel {

// What a setter's change asks of the host. All false: the value was already there.
struct Effect {
  bool changed = false;
  bool rebuildRing = false;  // the colour ring depends on the changed value
  bool invalidate = false;   // the control must be repainted through the window system
  friend bool operator==(const Effect&, const Effect&) = default;
};

class WheelModel {
 public:
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Position() const { return position_; }
  TColor ColorDoneMin() const { return colorDoneMin_; }
  TColor ColorDoneMax() const { return colorDoneMax_; }
  TColor ColorRemain() const { return colorRemain_; }
  TColor ColorInner() const { return colorInner_; }
  int32_t StartAngle() const { return startAngle_; }
  int32_t InnerSize() const { return innerSize_; }
  bool ShowText() const { return showText_; }
  uint8_t GradientMode() const { return gradientMode_; }
  uint8_t WheelAlign() const { return wheelAlign_; }

  Effect SetColorDoneMin(TColor value);
  Effect SetColorDoneMax(TColor value);
  Effect SetColorRemain(TColor value);
  Effect SetColorInner(TColor value);
  // Clamped to 0..359, not wrapped: 720 is 359.
  Effect SetStartAngle(int32_t value);
  // Min stays below Max (a value at or above Max becomes Max - 1); the position
  // follows it up.
  Effect SetMin(int32_t value);
  // Max stays above Min (a value at or below Min becomes Min + 1); the position
  // follows it down.
  Effect SetMax(int32_t value);
  // Clamped to Min..Max.
  Effect SetPosition(int32_t value);
  // Clamped to 0..99.
  Effect SetInnerSize(int32_t value);
  Effect SetShowText(bool value);
  // Any byte: modes other than the three draw no done sector.
  Effect SetGradientMode(uint8_t value);
  // 0 centred, 2 at the far edge, any other value at the near edge.
  Effect SetWheelAlign(uint8_t value);

 private:
  TColor colorDoneMin_ = 0;
  TColor colorDoneMax_ = 0;
  TColor colorRemain_ = 0;
  TColor colorInner_ = 0;
  int32_t startAngle_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 0;
  int32_t position_ = 0;
  int32_t innerSize_ = 0;
  bool showText_ = false;
  uint8_t gradientMode_ = gmNone;
  uint8_t wheelAlign_ = 0;
};

}  // namespace wheel

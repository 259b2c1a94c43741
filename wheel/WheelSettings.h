#pragma once
// A wheel's initial values as one table, the two wheels of the test window, and
// the order the values are given in.

#include <cstdint>

#include "Color.h"
#include "Font.h"
#include "WheelModel.h"

namespace wheel {

struct WheelSettings {
  int32_t width = 100, height = 100;
  TFontSetting font;
  int32_t max = 100, min = 0, position = 0;
  TColor doneMin = 0, doneMax = 0, remain = 0, inner = 0;
  int32_t innerSize = 50, startAngle = 0;
  bool showText = true;
  // Taken by the mode setter when the control is created.
  int32_t initialGradientMode = gmNone;
};

// DemoWheel: 115 x 115, 0..200, green to red over blue, black inner, gmAngle, white bold text.
inline const WheelSettings kDemoWheel{.width = 115,
                                      .height = 115,
                                      .font = TFontSetting{"MS Sans Serif", 7, 1, 0x00FFFFFF, 1},
                                      .max = 200,
                                      .doneMin = 0x0000FF00,
                                      .doneMax = 0x000000FF,
                                      .remain = 0x00FF0000,
                                      .inner = 0x00000000,
                                      .initialGradientMode = gmAngle};

// TestWheel: 100 x 100, 0..100, yellow to red over the highlight colour, white inner, gmNone.
inline const WheelSettings kTestWheel{.width = 100,
                                      .height = 100,
                                      .font = TFontSetting{"MS Sans Serif", 8, 0, 0x00000000, 1},
                                      .max = 100,
                                      .doneMin = 0x0000FFFF,
                                      .doneMax = 0x000000FF,
                                      .remain = clHighlight,
                                      .inner = 0x00FFFFFF,
                                      .initialGradientMode = gmNone};

// The property values of s through the model's setters, in the order the form
// gives them: Max before Min, and both before the position, so the range is valid
// at every step. act receives each setter's Effect. The size, the font and the
// initial mode are the host's to apply.
template <class Act>
void ApplySettings(WheelModel& m, const WheelSettings& s, Act&& act) {
  act(m.SetMax(s.max));
  act(m.SetMin(s.min));
  act(m.SetPosition(s.position));
  act(m.SetColorDoneMin(s.doneMin));
  act(m.SetColorDoneMax(s.doneMax));
  act(m.SetColorRemain(s.remain));
  act(m.SetColorInner(s.inner));
  act(m.SetInnerSize(s.innerSize));
  act(m.SetStartAngle(s.startAngle));
  act(m.SetShowText(s.showText));
}

}  // namespace wheel

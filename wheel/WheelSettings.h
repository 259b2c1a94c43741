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

// The property values of s in the order the form gives them: Max before Min, and
// both before the position, so the range is valid at every step. to has the
// model's setter names (a WheelModel, or a host's forwarding of them). The size,
// the font and the initial mode are the host's to apply.
template <class To>
void ApplySettings(const WheelSettings& s, To&& to) {
  to.SetMax(s.max);
  to.SetMin(s.min);
  to.SetPosition(s.position);
  to.SetColorDoneMin(s.doneMin);
  to.SetColorDoneMax(s.doneMax);
  to.SetColorRemain(s.remain);
  to.SetColorInner(s.inner);
  to.SetInnerSize(s.innerSize);
  to.SetStartAngle(s.startAngle);
  to.SetShowText(s.showText);
}

// The same onto a model alone; act receives each setter's Effect.
template <class Act>
void ApplySettings(WheelModel& m, const WheelSettings& s, Act&& act) {
  struct Acting {
    WheelModel& m;
    Act& act;
    void SetMax(int32_t v) { act(m.SetMax(v)); }
    void SetMin(int32_t v) { act(m.SetMin(v)); }
    void SetPosition(int32_t v) { act(m.SetPosition(v)); }
    void SetColorDoneMin(TColor v) { act(m.SetColorDoneMin(v)); }
    void SetColorDoneMax(TColor v) { act(m.SetColorDoneMax(v)); }
    void SetColorRemain(TColor v) { act(m.SetColorRemain(v)); }
    void SetColorInner(TColor v) { act(m.SetColorInner(v)); }
    void SetInnerSize(int32_t v) { act(m.SetInnerSize(v)); }
    void SetStartAngle(int32_t v) { act(m.SetStartAngle(v)); }
    void SetShowText(bool v) { act(m.SetShowText(v)); }
  };
  ApplySettings(s, Acting{m, act});
}

}  // namespace wheel

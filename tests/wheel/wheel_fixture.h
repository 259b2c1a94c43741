#pragma once
// Wheels with the test window's two settings, created in a real parent widget, and
// helpers to read their canvas and to let the event loop deliver paint requests.

#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>

#include "Color.h"
#include "hiProgressWheel.h"
#include "platform/recording_target.h"

namespace wheel_test {

struct WheelSettings {
  int width = 100, height = 100;
  int32_t max = 100, min = 0, position = 0;
  TColor doneMin = 0, doneMax = 0, remain = 0, inner = 0;
  int32_t innerSize = 50, startAngle = 0;
  bool showText = true;
  int32_t initialMode = gmNone;
  TFontSetting font;
};

// DemoWheel: 115 x 115, 0..200, green to red over blue, black inner, gmAngle, white bold text.
inline WheelSettings DemoSettings() {
  WheelSettings s;
  s.width = s.height = 115;
  s.max = 200;
  s.doneMin = 0x0000FF00;
  s.doneMax = 0x000000FF;
  s.remain = 0x00FF0000;
  s.inner = 0x00000000;
  s.initialMode = gmAngle;
  s.font = TFontSetting{"MS Sans Serif", 7, 1, 0x00FFFFFF, 1};
  return s;
}

// TestWheel: 100 x 100, 0..100, yellow to red over the highlight colour, white inner, gmNone.
inline WheelSettings TestSettings() {
  WheelSettings s;
  s.doneMin = 0x0000FFFF;
  s.doneMax = 0x000000FF;
  s.remain = clHighlight;
  s.inner = 0x00FFFFFF;
  s.font = TFontSetting{"MS Sans Serif", 8, 0, 0x00000000, 1};
  return s;
}

// Settings in the order the test form gives them, then the control.
inline std::unique_ptr<THIProgressWheel> MakeWheel(QWidget* parent, const WheelSettings& s, bool create = true) {
  auto w = std::make_unique<THIProgressWheel>(parent);
  w->Name = "Wheel";
  w->Left = 5;
  w->Top = 5;
  w->Width = s.width;
  w->Height = s.height;
  w->Color = clBtnFace;
  w->Font = s.font;
  w->AssignMax(s.max);
  w->AssignMin(s.min);
  w->AssignPosition(s.position);
  w->AssignColorDoneMin(s.doneMin);
  w->AssignColorDoneMax(s.doneMax);
  w->AssignColorRemain(s.remain);
  w->AssignColorInner(s.inner);
  w->AssignInnerSize(s.innerSize);
  w->AssignStartAngle(s.startAngle);
  w->AssignShowText(s.showText);
  w->InitialGradientMode = s.initialMode;
  if (create) w->CreateControlWindow();
  return w;
}

inline void SetPos(THIProgressWheel& w, int32_t value) {
  TData d = TData::Int(value);
  w.SetPosition(d, 0);
}

inline const QImage& CanvasImage(THIProgressWheel& w) { return w.WheelControl()->GetCanvas().Image(); }

inline uint32_t Px(THIProgressWheel& w, int x, int y) { return CanvasImage(w).pixel(x, y); }

// The canvas pixel at the given clockwise angle from 12 o'clock and distance from
// the centre of a square control of the given side.
inline uint32_t RingPx(THIProgressWheel& w, int side, double degrees, double radius) {
  const double a = degrees * M_PI / 180.0;
  const double c = side / 2.0;
  return Px(w, static_cast<int>(std::floor(c + radius * std::sin(a))),
            static_cast<int>(std::floor(c - radius * std::cos(a))));
}

// Lets queued paint requests arrive.
inline void Pump() { QTest::qWait(30); }

// A shown top-level window for the wheels, with dispatch on and the classic system colours.
class WheelWindow : public DispatchOn {
 protected:
  void SetUp() override {
    DispatchOn::SetUp();
    ResetSysColors();
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    DispatchOn::TearDown();
  }
  QWidget* Window() { return window_.get(); }

 private:
  std::unique_ptr<QWidget> window_;
};

}  // namespace wheel_test

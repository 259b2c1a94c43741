#pragma once
// Wheels with the test window's two settings, created in a real parent widget, and
// helpers to read their canvas and to let the event loop deliver paint requests.

#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>

#include "Color.h"
#include "WheelSettings.h"
#include "hiProgressWheel.h"
#include "platform/recording_target.h"

namespace wheel_test {

using WheelSettings = wheel::WheelSettings;

inline WheelSettings DemoSettings() { return wheel::kDemoWheel; }
inline WheelSettings TestSettings() { return wheel::kTestWheel; }

// A wheel that counts the rebuilds of its colour ring, whatever each found to do.
class CountingWheel : public THIProgressWheel {
 public:
  using THIProgressWheel::THIProgressWheel;
  void RebuildGradientCache() override {
    ++rebuilds;
    THIProgressWheel::RebuildGradientCache();
  }
  int rebuilds = 0;
};

// Settings in the order the test form gives them, then the control.
inline std::unique_ptr<CountingWheel> MakeWheel(QWidget* parent, const WheelSettings& s, bool create = true) {
  auto w = std::make_unique<CountingWheel>(parent);
  w->Name = "Wheel";
  w->Left = 5;
  w->Top = 5;
  w->Width = s.width;
  w->Height = s.height;
  w->Color = clBtnFace;
  w->Font = s.font;
  w->ApplySettings(s);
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

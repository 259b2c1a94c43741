// The model's setter table on its own: what each real change asks of a host, and
// that a value already there asks for nothing.
#include <gtest/gtest.h>

#include <functional>

#include "WheelModel.h"
#include "WheelSettings.h"

namespace {

using wheel::Effect;
using wheel::WheelModel;

TEST(WheelModelEffects, EachSetterSaysWhatItsChangeNeeds) {
  constexpr Effect kStored{true, false, false}, kRing{true, true, false}, kRepaint{true, true, true};
  struct Case {
    const char* name;
    std::function<Effect(WheelModel&)> set;
    Effect effect;
  };
  const Case cases[] = {
      {"done_min", [](WheelModel& m) { return m.SetColorDoneMin(1); }, kRing},
      {"done_max", [](WheelModel& m) { return m.SetColorDoneMax(1); }, kRing},
      // The ring is drawn from the done colours and the start angle alone.
      {"remain", [](WheelModel& m) { return m.SetColorRemain(1); }, kStored},
      {"inner", [](WheelModel& m) { return m.SetColorInner(1); }, kStored},
      {"start_angle_clamped", [](WheelModel& m) { return m.SetStartAngle(720); }, kRing},
      {"min", [](WheelModel& m) { return m.SetMin(-5); }, kStored},
      {"max", [](WheelModel& m) { return m.SetMax(300); }, kStored},
      {"position", [](WheelModel& m) { return m.SetPosition(10); }, kStored},
      {"inner_size", [](WheelModel& m) { return m.SetInnerSize(10); }, kStored},
      {"show_text", [](WheelModel& m) { return m.SetShowText(false); }, kStored},
      {"gradient_mode", [](WheelModel& m) { return m.SetGradientMode(gmPosition); }, kRepaint},
      {"wheel_align", [](WheelModel& m) { return m.SetWheelAlign(2); }, kStored},
  };
  for (const Case& c : cases) {
    WheelModel m;
    wheel::ApplySettings(m, wheel::kTestWheel, [](Effect) {});
    EXPECT_EQ(c.set(m), c.effect) << c.name;
    EXPECT_EQ(c.set(m), Effect{}) << "the same value again: " << c.name;
  }
}

TEST(WheelModelEffects, ClampedToTheValueThereIsNoChange) {
  WheelModel m;
  m.SetMax(100);
  m.SetStartAngle(359);
  m.SetInnerSize(99);
  EXPECT_EQ(m.SetStartAngle(1000), Effect{});
  EXPECT_EQ(m.SetInnerSize(500), Effect{});
  EXPECT_EQ(m.SetPosition(-7), Effect{}) << "clamps to Min 0, already there";
  EXPECT_EQ(m.SetMin(100), (Effect{true, false, false})) << "becomes 99";
  EXPECT_EQ(m.SetMin(250), Effect{}) << "becomes 99 again";
  EXPECT_EQ(m.Position(), 99) << "the position follows Min up";
}

TEST(WheelModelEffects, SettingsAreGivenMaxFirstAndReportEveryStep) {
  WheelModel m;
  int changes = 0, rings = 0;
  wheel::ApplySettings(m, wheel::kDemoWheel, [&](Effect e) {
    changes += e.changed;
    rings += e.rebuildRing;
  });
  // Max, the two done colours, the remaining colour, InnerSize and ShowText leave
  // their zero defaults; Min, Position, the inner colour and the angle stay at 0.
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(rings, 2) << "the two done colours";
  EXPECT_EQ(m.Min(), 0);
  EXPECT_EQ(m.Max(), 200);
  EXPECT_EQ(m.GradientMode(), gmNone) << "the initial mode is the host's to give at creation";
}

}  // namespace

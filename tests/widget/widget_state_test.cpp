// The widget's state as a Qt developer drives it: range and value rules, clamps,
// the text and its format, one valueChanged per real change, and no repaint for
// a setting that does not change.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <climits>

#include "widget_fixture.h"

namespace {

using widget_test::EventCounter;
using widget_test::ShownWindow;

TEST(WidgetState, DefaultsAreAProgressBarsAndPropertiesReachTheSetters) {
  ProgressWheel w;
  EXPECT_EQ(w.minimum(), 0);
  EXPECT_EQ(w.maximum(), 100);
  EXPECT_EQ(w.value(), 0);
  EXPECT_TRUE(w.isTextVisible());
  EXPECT_EQ(w.format(), "%p%");
  EXPECT_EQ(w.text(), "0%");
  EXPECT_EQ(w.gradientMode(), ProgressWheel::GradientMode::None);

  ASSERT_TRUE(w.setProperty("maximum", 200));
  ASSERT_TRUE(w.setProperty("value", 50));
  ASSERT_TRUE(w.setProperty("startAngle", 90));
  ASSERT_TRUE(w.setProperty("innerSize", 30));
  ASSERT_TRUE(w.setProperty("textVisible", false));
  ASSERT_TRUE(w.setProperty("gradientMode", QVariant::fromValue(ProgressWheel::GradientMode::Angle)));
  ASSERT_TRUE(w.setProperty("doneStartColor", QColor(Qt::green)));
  ASSERT_TRUE(w.setProperty("format", "%v of %m"));
  EXPECT_EQ(w.property("value").toInt(), 50);
  EXPECT_EQ(w.property("maximum").toInt(), 200);
  EXPECT_EQ(w.property("startAngle").toInt(), 90);
  EXPECT_EQ(w.property("innerSize").toInt(), 30);
  EXPECT_FALSE(w.property("textVisible").toBool());
  EXPECT_EQ(w.property("gradientMode").value<ProgressWheel::GradientMode>(), ProgressWheel::GradientMode::Angle);
  EXPECT_EQ(w.property("doneStartColor").value<QColor>(), QColor(Qt::green));
  EXPECT_EQ(w.property("text").toString(), "50 of 200");
  // text is read-only.
  EXPECT_FALSE(w.setProperty("text", "x"));
  // The enum is known to the meta-object system by its names.
  EXPECT_TRUE(w.setProperty("gradientMode", "Position"));
  EXPECT_EQ(w.gradientMode(), ProgressWheel::GradientMode::Position);
}

TEST(WidgetState, RangeAndValueFollowQProgressBar) {
  struct Step {
    const char* name;
    void (*act)(ProgressWheel&);
    int min, max, value;
  };
  // Each row starts from 0..100 at 40.
  const Step steps[] = {
      {"min_above_max_raises_max", [](ProgressWheel& w) { w.setMinimum(150); }, 150, 150, 150},
      {"max_below_min_lowers_min", [](ProgressWheel& w) { w.setMaximum(-5); }, -5, -5, -5},
      {"range_reversed_keeps_min", [](ProgressWheel& w) { w.setRange(70, 20); }, 70, 70, 70},
      {"narrower_range_brings_value_in", [](ProgressWheel& w) { w.setRange(0, 30); }, 0, 30, 30},
      {"value_below", [](ProgressWheel& w) { w.setValue(-1000); }, 0, 100, 0},
      {"value_above", [](ProgressWheel& w) { w.setValue(INT_MAX); }, 0, 100, 100},
      {"reset_goes_to_minimum", [](ProgressWheel& w) { w.reset(); }, 0, 100, 0},
      {"extreme_range", [](ProgressWheel& w) { w.setRange(INT_MIN, INT_MAX); }, INT_MIN, INT_MAX, 40},
      {"busy", [](ProgressWheel& w) { w.setRange(0, 0); }, 0, 0, 0},
  };
  for (const Step& s : steps) {
    ProgressWheel w;
    w.setValue(40);
    s.act(w);
    EXPECT_EQ(w.minimum(), s.min) << s.name;
    EXPECT_EQ(w.maximum(), s.max) << s.name;
    EXPECT_EQ(w.value(), s.value) << s.name;
  }
}

TEST(WidgetState, StartAngleAndInnerSizeAreClamped) {
  struct Case {
    int in, angle, inner;
  };
  const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {99, 99, 99}, {100, 100, 99}, {359, 359, 99}, {360, 359, 99},
                        {INT_MIN, 0, 0}, {INT_MAX, 359, 99}};
  for (const Case& c : cases) {
    ProgressWheel w;
    w.setStartAngle(c.in);
    w.setInnerSize(c.in);
    EXPECT_EQ(w.startAngle(), c.angle) << c.in;
    EXPECT_EQ(w.innerSize(), c.inner) << c.in;
  }
}

TEST(WidgetState, TextFromTheFormatIn64Bits) {
  struct Case {
    const char* name;
    int min, max, value;
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {"default", 0, 100, 25, "%p%", "25%"},
      {"all_three", 10, 30, 15, "%p|%v|%m", "25|15|20"},
      {"truncated_percent", 0, 200, 199, "%p", "99"},
      {"negative_range", -50, 50, 0, "%p %v", "50 0"},
      {"extreme_range", INT_MIN, INT_MAX, 42, "%p %m", "50 4294967295"},
      {"extreme_at_max", INT_MIN, INT_MAX, INT_MAX, "%p %v", "100 2147483647"},
      {"one_value_is_full", 7, 7, 7, "%p% %m", "100% 0"},
      {"other_percent_kept", 0, 100, 5, "%x %% %p", "%x %% 5"},
      {"trailing_percent", 0, 100, 5, "%v%", "5%"},
      {"empty", 0, 100, 5, "", ""},
  };
  for (const Case& c : cases) {
    ProgressWheel w;
    w.setLocale(QLocale::c());
    w.setRange(c.min, c.max);
    w.setValue(c.value);
    w.setFormat(c.format);
    EXPECT_EQ(w.text(), QString(c.text)) << c.name;
  }
  ProgressWheel w;
  w.setRange(0, 0);
  EXPECT_TRUE(w.text().isEmpty()) << "busy";
}

TEST(WidgetState, ValueChangedOncePerRealChange) {
  ProgressWheel w;
  QSignalSpy spy(&w, &ProgressWheel::valueChanged);
  w.setValue(10);
  w.setValue(10);
  w.setValue(500);   // clamped to 100
  w.setValue(100);   // equal after clamping
  w.setRange(0, 50); // value brought into range: a change
  w.setRange(0, 50);
  w.setMaximum(80);  // value stays 50
  w.reset();
  w.reset();
  ASSERT_EQ(spy.count(), 4);
  const int expected[] = {10, 100, 50, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(spy.at(i).at(0).toInt(), expected[i]) << i;
}

class WidgetRepaint : public ShownWindow {};

TEST_F(WidgetRepaint, EqualSettingsRepaintNothing) {
  auto w = Shown();
  w->setValue(30);
  w->setFormat("%v");
  QTest::qWait(30);
  EventCounter paints(w.get(), QEvent::Paint);
  w->setMinimum(0);
  w->setMaximum(100);
  w->setRange(0, 100);
  w->setValue(30);
  w->setFormat("%v");
  w->setStartAngle(0);
  w->setStartAngle(-3);  // clamps to the same 0
  w->setInnerSize(50);
  w->setInnerSize(50);
  w->setTextVisible(true);
  w->setGradientMode(ProgressWheel::GradientMode::None);
  w->setDoneEndColor(QColor());
  QTest::qWait(30);
  EXPECT_EQ(paints.count, 0);
  w->setValue(31);
  QTest::qWait(30);
  EXPECT_GE(paints.count, 1) << "a real change repaints";
}

}  // namespace

// The widget's state as a Qt developer drives it: range and value rules, clamps,
// the text and its format, one valueChanged per real change, and no repaint for
// a setting that does not change.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QProgressBar>
#include <QSignalSpy>
#include <climits>
#include <functional>
#include <vector>

#include "widget_fixture.h"

namespace {

using widget_test::EventCounter;
using widget_test::ShownWindow;

TEST(WidgetState, PropertiesReachTheSettersAndNameTheirEnum) {
  ProgressWheel w;
  EXPECT_TRUE(w.isTextVisible());
  EXPECT_EQ(w.format(), "%p%");
  EXPECT_EQ(w.gradientMode(), ProgressWheel::NoGradient);

  ASSERT_TRUE(w.setProperty("maximum", 200));
  ASSERT_TRUE(w.setProperty("value", 50));
  ASSERT_TRUE(w.setProperty("startAngle", 90));
  ASSERT_TRUE(w.setProperty("innerSize", 30));
  ASSERT_TRUE(w.setProperty("textVisible", false));
  ASSERT_TRUE(w.setProperty("gradientMode", QVariant::fromValue(ProgressWheel::AngleGradient)));
  ASSERT_TRUE(w.setProperty("doneStartColor", QColor(Qt::green)));
  ASSERT_TRUE(w.setProperty("format", "%v of %m"));
  EXPECT_EQ(w.property("value").toInt(), 50);
  EXPECT_EQ(w.property("maximum").toInt(), 200);
  EXPECT_EQ(w.property("startAngle").toInt(), 90);
  EXPECT_EQ(w.property("innerSize").toInt(), 30);
  EXPECT_FALSE(w.property("textVisible").toBool());
  EXPECT_EQ(w.property("gradientMode").value<ProgressWheel::GradientMode>(), ProgressWheel::AngleGradient);
  EXPECT_EQ(w.property("doneStartColor").value<QColor>(), QColor(Qt::green));
  EXPECT_EQ(w.property("text").toString(), "50 of 200");
  // text and busy are read-only.
  EXPECT_FALSE(w.setProperty("text", "x"));
  EXPECT_FALSE(w.setProperty("busy", true));
  // The enum is known to the meta-object system by its names, as a .ui file spells them.
  EXPECT_TRUE(w.setProperty("gradientMode", "PositionGradient"));
  EXPECT_EQ(w.gradientMode(), ProgressWheel::PositionGradient);
  // Any int reaches the setter, which brings it into range: no value of the enum's
  // int type is undefined.
  EXPECT_TRUE(w.setProperty("gradientMode", -2));
  EXPECT_EQ(w.gradientMode(), ProgressWheel::NoGradient);
  EXPECT_TRUE(w.setProperty("gradientMode", 7));
  EXPECT_EQ(w.gradientMode(), ProgressWheel::AngleGradient);
}

// What a QProgressBar does with its range and value, played on both widgets: the
// wheel must end where the bar ends, with the same valueChanged signals and, in
// the C locale, the same text.
TEST(WidgetState, RangeValueAndTextAreAQProgressBars) {
  // One call on a widget. The name of a row's first step labels the whole row in failure messages,
  // so later steps leave theirs empty.
  struct Step {
    const char* name;
    std::function<void(QObject&)> act;
  };
  // Calls by name, so one row drives both widgets through their meta-objects.
  const auto call = [](const char* slot, int a) {
    // Captures by value, because the returned lambda runs long after this call's arguments are
    // gone.
    return [=](QObject& o) { QMetaObject::invokeMethod(&o, slot, Q_ARG(int, a)); };
  };
  const auto range = [](int lo, int hi) {
    return [=](QObject& o) { QMetaObject::invokeMethod(&o, "setRange", Q_ARG(int, lo), Q_ARG(int, hi)); };
  };
  const auto reset = [](QObject& o) { QMetaObject::invokeMethod(&o, "reset"); };
  // The rows hold no expected numbers: whatever the bar does after the same steps is the
  // expectation. The INT_MIN..INT_MAX rows reach widths an int cannot hold, and a reset there has
  // no int below the minimum to go to.
  const std::vector<std::vector<Step>> rows = {
      {{"fresh", [](QObject&) {}}},
      {{"value", call("setValue", 40)}},
      {{"value_below_ignored", call("setValue", 40)}, {"", call("setValue", -1000)}},
      {{"value_above_ignored", call("setValue", 40)}, {"", call("setValue", INT_MAX)}},
      {{"reset", call("setValue", 40)}, {"", reset}},
      {{"reset_twice", reset}, {"", reset}},
      {{"min_above_value_resets", call("setValue", 30)}, {"", call("setMinimum", 50)}},
      {{"min_above_max_raises_max", call("setValue", 40)}, {"", call("setMinimum", 150)}},
      {{"max_below_min_lowers_min", call("setValue", 40)}, {"", call("setMaximum", -5)}},
      {{"range_reversed_keeps_min", call("setValue", 40)}, {"", range(70, 20)}},
      {{"narrower_range_resets", call("setValue", 40)}, {"", range(0, 30)}},
      {{"wider_range_keeps_value", call("setValue", 40)}, {"", range(-10, 300)}},
      {{"reset_value_survives_a_range", range(10, 20)}, {"", range(11, 30)}},
      {{"extreme_range", call("setValue", 40)}, {"", range(INT_MIN, INT_MAX)}},
      {{"extreme_reset", range(INT_MIN, INT_MAX)}, {"", reset}},
      {{"extreme_at_ends", range(INT_MIN, INT_MAX)}, {"", call("setValue", INT_MAX)}},
      {{"busy", call("setValue", 40)}, {"", range(0, 0)}},
      {{"busy_takes_any_value", range(0, 0)}, {"", call("setValue", 77)}},
      {{"one_value", range(5, 5)}, {"", call("setValue", 5)}},
      {{"same_value_again", call("setValue", 10)}, {"", call("setValue", 10)}},
  };
  for (const auto& row : rows) {
    // Each row gets a new pair, so no range or value carries over from the row before.
    QProgressBar bar;
    ProgressWheel wheel;
    bar.setLocale(QLocale::c());
    wheel.setLocale(QLocale::c());
    // The spies are attached before the first step, so signals from a row's preparing steps are
    // compared as well.
    QSignalSpy barSpy(&bar, &QProgressBar::valueChanged), wheelSpy(&wheel, &ProgressWheel::valueChanged);
    for (const Step& step : row) {
      step.act(bar);
      step.act(wheel);
    }
    const char* name = row.front().name;
    EXPECT_EQ(wheel.minimum(), bar.minimum()) << name;
    EXPECT_EQ(wheel.maximum(), bar.maximum()) << name;
    EXPECT_EQ(wheel.value(), bar.value()) << name;
    EXPECT_EQ(wheel.text(), bar.text()) << name;
    // An assertion, since the loop below indexes both spies up to the bar's count and would run
    // past the end of a shorter wheel list.
    ASSERT_EQ(wheelSpy.count(), barSpy.count()) << name;
    for (int i = 0; i < barSpy.count(); ++i) EXPECT_EQ(wheelSpy.at(i).at(0), barSpy.at(i).at(0)) << name << " " << i;
  }
}

// Each property's signal fires exactly once per real change, with the new value,
// and never for an equal one.
TEST(WidgetState, EverySignalFiresOncePerRealChange) {
  ProgressWheel w;
  w.setLocale(QLocale::c());
  QSignalSpy minimum(&w, &ProgressWheel::minimumChanged), maximum(&w, &ProgressWheel::maximumChanged),
      angle(&w, &ProgressWheel::startAngleChanged), inner(&w, &ProgressWheel::innerSizeChanged),
      visible(&w, &ProgressWheel::textVisibleChanged), mode(&w, &ProgressWheel::gradientModeChanged),
      start(&w, &ProgressWheel::doneStartColorChanged), end(&w, &ProgressWheel::doneEndColorChanged),
      remaining(&w, &ProgressWheel::remainingColorChanged), innerColor(&w, &ProgressWheel::innerColorChanged),
      format(&w, &ProgressWheel::formatChanged), text(&w, &ProgressWheel::textChanged),
      busy(&w, &ProgressWheel::busyChanged);
  // The second pass sets the same values again, so a signal sent for an equal value would raise
  // its count to 2. For the first pass to count, each value must differ from the wheel's default.
  for (int i = 0; i < 2; ++i) {
    // Moves both ends of 0..100, so one call has to send minimumChanged and maximumChanged.
    w.setRange(-10, 90);
    w.setStartAngle(400);  // 359, then equal after clamping
    w.setInnerSize(20);
    // Hiding the text does not silence textChanged: two of the three texts expected below come
    // after this call.
    w.setTextVisible(false);
    w.setGradientMode(ProgressWheel::AngleGradient);
    w.setDoneStartColor(Qt::green);
    w.setDoneEndColor(Qt::red);
    w.setRemainingColor(Qt::blue);
    w.setInnerColor(Qt::black);
    // The format must change before the value for the texts listed below. With the two swapped,
    // the second text would be "50%", from (40 + 10) * 100 / 100.
    w.setFormat("%v");
    w.setValue(40);
  }
  EXPECT_EQ(minimum.count(), 1);
  EXPECT_EQ(minimum.at(0).at(0).toInt(), -10);
  EXPECT_EQ(maximum.count(), 1);
  EXPECT_EQ(angle.count(), 1);
  EXPECT_EQ(angle.at(0).at(0).toInt(), 359);
  EXPECT_EQ(inner.count(), 1);
  EXPECT_EQ(visible.count(), 1);
  EXPECT_EQ(mode.count(), 1);
  EXPECT_EQ(start.count(), 1);
  EXPECT_EQ(start.at(0).at(0).value<QColor>(), QColor(Qt::green));
  EXPECT_EQ(end.count(), 1);
  EXPECT_EQ(remaining.count(), 1);
  EXPECT_EQ(innerColor.count(), 1);
  EXPECT_EQ(format.count(), 1);
  // The fresh -1 lies inside -10..90, so it stays and shows: 9 %, then "%v", then 40.
  ASSERT_EQ(text.count(), 3);
  EXPECT_EQ(text.at(0).at(0).toString(), "9%");
  EXPECT_EQ(text.at(1).at(0).toString(), "-1");
  EXPECT_EQ(text.at(2).at(0).toString(), "40");
  EXPECT_EQ(busy.count(), 0);
  // Entering 0..0 sends true, repeating it sends nothing and leaving it sends false, hence two
  // signals from three calls.
  w.setRange(0, 0);
  w.setRange(0, 0);
  w.setRange(0, 10);
  ASSERT_EQ(busy.count(), 2);
  EXPECT_TRUE(busy.at(0).at(0).toBool());
  EXPECT_FALSE(busy.at(1).at(0).toBool());
  // A colour left to the palette is notified when the palette changes what is drawn.
  w.resetRemainingColor();
  // Counted after the reset, which may send a signal itself when blue gives way to the palette's
  // colour.
  const int before = remaining.count();
  QPalette pal = w.palette();
  pal.setColor(QPalette::Mid, QColor(1, 2, 3));
  w.setPalette(pal);
  EXPECT_EQ(remaining.count(), before + 1);
  EXPECT_EQ(w.remainingColor(), QColor(1, 2, 3));
  w.setPalette(pal);
  EXPECT_EQ(remaining.count(), before + 1) << "the same palette again";
}

TEST(WidgetState, TextFromTheFormatIn64Bits) {
  struct Case {
    const char* name;
    int min, max, value;
    const char* format;
    const char* text;
  };
  // The percentage is (value - min) * 100 / (max - min), cut off and not rounded: 199 of 200 is
  // 99.5 and reads 99. %m is the width of the range, so 10..30 gives 20. For 42 in the full int
  // range, 2147483690 * 100 / 4294967295 gives 50, with both the width and the product beyond 32
  // bits. A range of one value has width 0 and reads as 100 %. A percent sign that starts no known
  // placeholder stays as written.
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
    // The range comes first, because a value outside the current range is ignored: INT_MAX would
    // not be taken while the range is still 0..100.
    w.setRange(c.min, c.max);
    w.setValue(c.value);
    // Stops here if the value was refused, so that a wrong text below can only come from the
    // formatting.
    ASSERT_EQ(w.value(), c.value) << c.name;
    w.setFormat(c.format);
    EXPECT_EQ(w.text(), QString(c.text)) << c.name;
  }
  ProgressWheel w;
  // The default format would give a number, but a busy wheel has no percentage and its text is
  // empty.
  w.setRange(0, 0);
  EXPECT_TRUE(w.text().isEmpty()) << "busy";
}

// Needs a wheel on screen: a hidden widget gets no paint events, and a count of 0 would then prove
// nothing.
class WidgetRepaint : public ShownWindow {};

TEST_F(WidgetRepaint, EqualSettingsRepaintNothing) {
  auto w = Shown();
  w->setValue(30);
  w->setFormat("%v");
  // Until the frame those changes asked for is painted, and 100 ms more pass without
  // a paint: on a slow machine (arm64 under emulation) it comes later than 30 ms.
  EventCounter first(w.get(), QEvent::Paint);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.count > 0; }, 5000)) << "the changes are painted";
  for (int i = 0; i < 50; ++i) {
    EventCounter settling(w.get(), QEvent::Paint);
    QTest::qWait(100);
    if (settling.count == 0) break;
  }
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
  w->setGradientMode(ProgressWheel::NoGradient);
  w->setDoneEndColor(QColor());
  QTest::qWait(30);
  EXPECT_EQ(paints.count, 0);
  w->setValue(31);
  // Waited for, as the first frame is: a sanitizer build on a loaded machine may
  // take longer than 30 ms to come round to it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count >= 1; }, 5000)) << "a real change repaints";
}

}  // namespace

// A value change that sweeps: the value, the text and the signals change at once,
// the ring follows from the old fraction to the new one and stops on it; the
// sweep's timer runs only while there is a sweep to show.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "widget_fixture.h"

namespace {

using widget_test::EventCounter;
using widget_test::Render;
using widget_test::ShownWindow;

class WidgetSweep : public ShownWindow {
 protected:
  std::unique_ptr<ProgressWheel> Wheel() {
    auto w = Shown(100);
    w->setLocale(QLocale::c());
    w->setTextVisible(false);
    w->setDoneEndColor(QColor(200, 0, 0));
    w->setRemainingColor(QColor(0, 0, 200));
    w->setValue(10);
    return w;
  }
};

// The ring's pixel at a fraction of the turn from 12 o'clock, in its middle.
QRgb AtFraction(const QImage& img, double fraction) {
  const double a = fraction * 2 * M_PI, c = 50, r = 37.5;
  return img.pixel(static_cast<int>(std::floor(c + r * std::sin(a))), static_cast<int>(std::floor(c - r * std::cos(a))));
}

TEST_F(WidgetSweep, ValueAndTextAtOnceTheRingOnItsWay) {
  auto w = Wheel();
  w->setAnimationDuration(5000);
  QSignalSpy values(w.get(), &ProgressWheel::valueChanged), texts(w.get(), &ProgressWheel::textChanged);
  w->setValue(90);
  EXPECT_EQ(w->value(), 90);
  EXPECT_EQ(w->text(), "90%");
  EXPECT_EQ(values.count(), 1);
  EXPECT_EQ(texts.count(), 1);
  QTest::qWait(100);
  const QImage mid = Render(*w);
  // Eased out over 5 s, the ring is a little way past 10 % and far from 90 %.
  EXPECT_EQ(AtFraction(mid, 0.05), QColor(200, 0, 0).rgb());
  EXPECT_EQ(AtFraction(mid, 0.6), QColor(0, 0, 200).rgb()) << "the ring jumped to the value";
  // Switching the sweep off shows the value at once.
  w->setAnimationDuration(0);
  const QImage done = Render(*w);
  EXPECT_EQ(AtFraction(done, 0.6), QColor(200, 0, 0).rgb());
  EXPECT_EQ(AtFraction(done, 0.95), QColor(0, 0, 200).rgb());
}

TEST_F(WidgetSweep, EndsOnTheValueAndStopsItsTimer) {
  auto w = Wheel();
  w->setAnimationDuration(80);
  EventCounter ticks(w.get(), QEvent::Timer);
  w->setValue(60);
  QTest::qWait(40);
  EXPECT_GE(ticks.count, 1) << "frames at the screen's rate";
  QTest::qWait(400);
  const int after = ticks.count;
  QTest::qWait(150);
  EXPECT_EQ(ticks.count, after) << "the timer stops when the sweep ends";
  // The last frame is the value's own: the same as a wheel that never swept.
  auto still = Wheel();
  still->setValue(60);
  EXPECT_TRUE(Render(*w) == Render(*still));
  // Back down sweeps too, and ends on the value.
  w->setValue(20);
  QTest::qWait(400);
  still->setValue(20);
  EXPECT_TRUE(Render(*w) == Render(*still));
}

TEST_F(WidgetSweep, HiddenOrDeletedWheelsDoNotSweep) {
  auto w = Wheel();
  w->setAnimationDuration(5000);
  EventCounter ticks(w.get(), QEvent::Timer);
  w->setValue(70);
  QTest::qWait(50);
  ASSERT_GE(ticks.count, 1);
  w->hide();
  const int hidden = ticks.count;
  QTest::qWait(100);
  EXPECT_EQ(ticks.count, hidden) << "hidden";
  w->setValue(20);  // a hidden wheel takes its value without a sweep
  QTest::qWait(100);
  EXPECT_EQ(ticks.count, hidden);
  w->show();
  auto still = Wheel();
  still->setValue(20);
  EXPECT_TRUE(Render(*w) == Render(*still)) << "shown again, the wheel shows its value";
  // Deleted in the middle of a sweep: the timer goes with it.
  w->setValue(90);
  w.reset();
  QTest::qWait(50);
  // A negative duration is none.
  still->setAnimationDuration(-5);
  EXPECT_EQ(still->animationDuration(), 0);
}

}  // namespace

// Busy mode's animation: it ticks only for a busy wheel that can be seen, it fires
// no valueChanged, and a wheel deleted while it animates leaves nothing behind.
#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include "widget_fixture.h"

namespace {

using widget_test::EventCounter;
using widget_test::ShownWindow;

class WidgetBusy : public ShownWindow {};

TEST_F(WidgetBusy, TimerRunsOnlyWhileBusyAndVisible) {
  auto w = Shown();
  w->setValue(50);
  EventCounter ticks(w.get(), QEvent::Timer);
  QSignalSpy changes(w.get(), &ProgressWheel::valueChanged);

  QTest::qWait(200);
  EXPECT_EQ(ticks.count, 0) << "a determinate wheel has no timer";

  w->setRange(0, 0);
  QTest::qWait(200);
  EXPECT_GE(ticks.count, 2) << "a shown busy wheel animates";
  EXPECT_EQ(changes.count(), 0) << "the range reset the value without a signal, as QProgressBar; the animation moves nothing";

  w->hide();
  int before = ticks.count;
  QTest::qWait(200);
  EXPECT_EQ(ticks.count, before) << "hidden";

  w->show();
  QTest::qWait(200);
  EXPECT_GT(ticks.count, before) << "shown again";

  Window()->hide();  // the wheel is hidden with its window
  before = ticks.count;
  QTest::qWait(200);
  EXPECT_EQ(ticks.count, before) << "window hidden";
  Window()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));

  w->setRange(0, 100);
  QTest::qWait(50);
  before = ticks.count;
  QTest::qWait(200);
  EXPECT_EQ(ticks.count, before) << "no longer busy";
}

TEST_F(WidgetBusy, BusyWheelHiddenFromTheStartNeverTicks) {
  auto w = std::make_unique<ProgressWheel>();  // never shown
  EventCounter ticks(w.get(), QEvent::Timer);
  w->setRange(0, 0);
  QTest::qWait(150);
  EXPECT_EQ(ticks.count, 0);
}

TEST_F(WidgetBusy, DeletedWhileAnimatingIsSafe) {
  for (int i = 0; i < 5; ++i) {
    auto* w = new ProgressWheel(Window());
    QPointer<ProgressWheel> alive(w);
    w->resize(80, 80);
    w->setRange(0, 0);
    w->show();
    QTest::qWait(60 + 10 * i);
    delete w;
    EXPECT_TRUE(alive.isNull());
    QTest::qWait(60);  // ticks that were due now find no wheel
  }
  // A parent taking its busy child with it.
  auto parent = std::make_unique<QWidget>(Window());
  auto* child = new ProgressWheel(parent.get());
  child->setRange(0, 0);
  parent->show();
  QTest::qWait(80);
  parent.reset();
  QTest::qWait(60);
}

}  // namespace

// Busy mode's animation: it ticks only for a busy wheel that can be seen, it fires
// no valueChanged, and a wheel deleted while it animates leaves nothing behind.
#include <gtest/gtest.h>

#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include "HostPicture.h"
#include "ProgressWheel/ProgressWheelPainter.h"
#include "widget_fixture.h"

namespace {

using widget_test::EventCounter;
using widget_test::ShownWindow;

class WidgetBusy : public ShownWindow {};

// Hides its wheel in place of handling the wheel's timer event after `ticks` of them.
class StopAfter : public QObject {
 public:
  StopAfter(QWidget* w, int ticks) : w_(w), left_(ticks) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Timer || left_ < 0) return false;
    if (left_-- > 0) return false;
    w_->hide();
    return true;
  }

 private:
  QWidget* w_;
  int left_;
};

// Each tick moves the arc by one frame of the screen: after 48 of them it stands
// where the painter draws it 48 frames on, no more than 4 degrees a frame.
TEST_F(WidgetBusy, EachTickIsAFrameOfTheScreen) {
  auto w = Shown(90);
  w->setTextVisible(false);
  w->setDoneEndColor(Qt::red);
  w->setRemainingColor(Qt::blue);
  w->setInnerColor(Qt::white);
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, Qt::transparent);
  w->setPalette(palette);
  constexpr int kTicks = 48;
  const StopAfter stop(w.get(), kTicks);
  w->setRange(0, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isHidden(); }, 5000));
  const double frame = wheel::BusyFrameMs(w->screen()->refreshRate());
  int steps = 0;
  for (int t = 1; t <= kTicks; ++t) {
    steps += wheel::BusyAdvance(wheel::BusyTickInterval(frame, t));
    EXPECT_LE(wheel::BusyAdvance(wheel::BusyTickInterval(frame, t)) * 360.0 / wheel::kBusySteps, 4.0);
  }
  // 48 ticks at 60 Hz are a whole number of the painter's coarser phases.
  const int stepsAPhase = wheel::kBusySteps / ProgressWheelPainter::BusyPhases;
  ASSERT_EQ(steps % stepsAPhase, 0);
  QImage shown(w->size(), QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  w->render(&shown);
  ProgressWheelPainter look;
  look.setRange(0, 0);
  look.setTextVisible(false);
  look.setDoneEndColor(Qt::red);
  look.setRemainingColor(Qt::blue);
  look.setInnerColor(Qt::white);
  for (const int off : {-1, 0, 1}) {
    look.setBusyPhase(steps / stepsAPhase + off);
    const QImage drawn = look.toImage(w->size());
    EXPECT_EQ(widget_test::DifferentPixels(shown, drawn) == 0, off == 0) << "phase off by " << off;
  }
}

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

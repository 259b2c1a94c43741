// The QML type's indeterminate arc follows the widget's rule: one step per frame
// of the window's screen, no more than 4 degrees, a turn in 1.6 s. After 48
// ticks it stands where the painter draws it 48 frames on.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <memory>

#include "HostPicture.h"
#include "ProgressWheel/ProgressWheelPainter.h"

namespace {

// Lets `ticks` timer events through to the item, and eats every one after them.
class StopAfter : public QObject {
 public:
  StopAfter(QObject* item, int ticks) : left_(ticks) { item->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Timer) return false;
    // Returning true keeps the event from the item, so the arc stands still after its last counted
    // tick while the test waits and grabs.
    if (left_ <= 0) return true;
    --left_;
    return false;
  }
  bool Done() const { return left_ <= 0; }

 private:
  int left_;
};

TEST(QuickBusy, EachTickIsAFrameOfTheScreen) {
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(PW_QML_IMPORT_DIR));
  QQmlComponent c(&engine);
  c.setData("import ProgressWheel\n"
            "ProgressWheel { width: 90; height: 90; textVisible: false\n"
            "  doneEndColor: \"red\"; remainingColor: \"#0000ff\"; innerColor: \"white\" }",
            QUrl());
  std::unique_ptr<QObject> object(c.create());
  auto* item = qobject_cast<QQuickItem*>(object.get());
  ASSERT_NE(item, nullptr) << c.errorString().toStdString();
  QQuickWindow window;
  window.setColor(Qt::white);
  window.resize(90, 90);
  item->setParentItem(window.contentItem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  constexpr int kTicks = 48;
  // The filter goes on before the item turns indeterminate, so the first tick is counted too.
  const StopAfter stop(item, kTicks);
  item->setProperty("indeterminate", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return stop.Done(); }, 5000));
  const double frame = wheel::BusyFrameMs(window.screen()->refreshRate());
  int steps = 0;
  for (int t = 1; t <= kTicks; ++t) {
    // At 60 Hz, the 48 intervals of 16 or 17 ms add up to 800 ms, half of the 1.6 s turn, so steps
    // ends at half of kBusySteps.
    steps += wheel::BusyAdvance(wheel::BusyTickInterval(frame, t));
    EXPECT_LE(wheel::BusyAdvance(wheel::BusyTickInterval(frame, t)) * 360.0 / wheel::kBusySteps, 4.0);
  }
  const int stepsAPhase = wheel::kBusySteps / ProgressWheelPainter::BusyPhases;
  // The painter is set by whole phases, so a remainder here would leave no phase to compare the
  // grab with.
  ASSERT_EQ(steps % stepsAPhase, 0);
  QTest::qWait(50);
  // QImage equality needs the same size and format, hence the conversion; the grab must also come
  // out at 90 by 90 pixels.
  const QImage shown = window.grabWindow().convertToFormat(QImage::Format_RGB32);
  ProgressWheelPainter look;
  look.setRange(0, 0);
  look.setTextVisible(false);
  look.setDoneEndColor(Qt::red);
  look.setRemainingColor(Qt::blue);
  look.setInnerColor(Qt::white);
  // The neighbouring phases must differ from the grab, which shows that the comparison can tell a
  // single phase apart.
  for (const int off : {-1, 0, 1}) {
    look.setBusyPhase(steps / stepsAPhase + off);
    QImage drawn(90, 90, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter p(&drawn);
    look.paint(&p, QRectF(0, 0, 90, 90));
    // Ends painting before the image is read for the comparison.
    p.end();
    EXPECT_EQ(shown == drawn, off == 0) << "phase off by " << off;
  }
}

}  // namespace

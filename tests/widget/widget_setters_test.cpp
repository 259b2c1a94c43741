// Every setter of the widget, after a painted frame, paints exactly what a fresh
// widget made with that setting paints: no setting leaves a stale ring or a stale
// part of the frame behind, in any colouring mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPaintEvent>
#include <QRegion>
#include <functional>

#include "widget_fixture.h"

namespace {

using widget_test::Render;
using widget_test::ShownWindow;

class WidgetSetters : public ShownWindow {};

// The union of the regions of the paint events an object gets.
class RegionSpy : public QObject {
 public:
  explicit RegionSpy(QObject* target) { target->installEventFilter(this); }
  QRegion region;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

void Base(ProgressWheel& w, ProgressWheel::GradientMode mode) {
  w.setLocale(QLocale::c());
  w.setGradientMode(mode);
  w.setDoneStartColor(QColor(0, 255, 0));
  w.setDoneEndColor(QColor(255, 0, 0));
  w.setRemainingColor(QColor(0, 0, 255));
  w.setInnerColor(QColor(20, 20, 20));
  w.setRange(0, 200);
  w.setValue(70);
}

TEST_F(WidgetSetters, EachChangeAfterAFrameEqualsAFreshWheel) {
  struct Case {
    const char* name;
    std::function<void(ProgressWheel&)> set;
  };
  const Case cases[] = {
      {"value", [](ProgressWheel& w) { w.setValue(133); }},
      {"value_back", [](ProgressWheel& w) { w.setValue(3); }},
      {"range", [](ProgressWheel& w) { w.setRange(50, 80); }},
      {"minimum", [](ProgressWheel& w) { w.setMinimum(-100); }},
      {"maximum", [](ProgressWheel& w) { w.setMaximum(71); }},
      {"reset", [](ProgressWheel& w) { w.reset(); }},
      {"one_value", [](ProgressWheel& w) { w.setRange(70, 70); }},
      {"start_angle", [](ProgressWheel& w) { w.setStartAngle(123); }},
      {"inner_size", [](ProgressWheel& w) { w.setInnerSize(10); }},
      {"span_angle", [](ProgressWheel& w) { w.setSpanAngle(250); }},
      {"round_caps", [](ProgressWheel& w) { w.setCapStyle(Qt::RoundCap); }},
      {"no_inner_disk", [](ProgressWheel& w) { w.setInnerSize(0); }},
      {"text_hidden", [](ProgressWheel& w) { w.setTextVisible(false); }},
      {"format", [](ProgressWheel& w) { w.setFormat("%v/%m"); }},
      {"done_start", [](ProgressWheel& w) { w.setDoneStartColor(QColor(255, 255, 0)); }},
      {"done_end", [](ProgressWheel& w) { w.setDoneEndColor(QColor(0, 255, 255)); }},
      {"remaining", [](ProgressWheel& w) { w.setRemainingColor(QColor(200, 200, 200)); }},
      {"inner", [](ProgressWheel& w) { w.setInnerColor(QColor(250, 250, 250)); }},
      {"reset_done_start", [](ProgressWheel& w) { w.resetDoneStartColor(); }},
      {"reset_inner", [](ProgressWheel& w) { w.resetInnerColor(); }},
      {"mode_none", [](ProgressWheel& w) { w.setGradientMode(ProgressWheel::NoGradient); }},
      {"mode_position", [](ProgressWheel& w) { w.setGradientMode(ProgressWheel::PositionGradient); }},
      {"mode_angle", [](ProgressWheel& w) { w.setGradientMode(ProgressWheel::AngleGradient); }},
      {"palette", [](ProgressWheel& w) {
         QPalette p = w.palette();
         p.setColor(QPalette::Window, QColor(90, 10, 10));
         p.setColor(QPalette::Text, QColor(255, 255, 255));
         w.setPalette(p);
       }},
      {"font", [](ProgressWheel& w) {
         QFont f = w.font();
         f.setPixelSize(17);
         w.setFont(f);
       }},
      {"locale", [](ProgressWheel& w) { w.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt)); }},
      {"resize", [](ProgressWheel& w) { w.resize(91, 97); }},
  };
  for (const auto mode : {ProgressWheel::NoGradient, ProgressWheel::PositionGradient, ProgressWheel::AngleGradient}) {
    for (const Case& c : cases) {
      auto changed = Shown(100);
      Base(*changed, mode);
      const QImage before = Render(*changed);  // a frame painted before the change
      QTest::qWait(5);
      // What the window system is asked to repaint: every paint event's region.
      RegionSpy painted(changed.get());
      c.set(*changed);
      QTest::qWait(30);
      // Taken before the renders below, which send paint events of their own.
      const QRegion asked = painted.region;
      // The fresh one is set up hidden and composed whole at its first paint.
      ProgressWheel fresh(Window());
      fresh.setGeometry(10, 10, 100, 100);
      Base(fresh, mode);
      c.set(fresh);
      fresh.show();
      const QImage a = Render(*changed), b = Render(fresh);
      EXPECT_TRUE(a == b) << c.name << " in mode " << mode;
      // Every pixel that changed was asked for: render() paints whatever it is
      // asked, the screen only what the widget asks to update.
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
          if (a.pixel(x, y) != before.pixel(x, y)) {
            ASSERT_TRUE(asked.contains(QPoint(x, y))) << c.name << " in mode " << mode << " at " << x << ", " << y;
          }
    }
  }
}

}  // namespace

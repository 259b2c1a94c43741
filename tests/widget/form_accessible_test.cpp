// What assistive technology gets from the test window: a frame named by its
// caption; its wheels as progress bars read as QProgressBar is read (position within
// Min..Max, the position as the value text, a step of 1 % of the range), named by
// their instance names; the edit boxes named by their captions.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <climits>
#include <functional>

#include "Control.h"
#include "hiMainForm_40A3440.h"

namespace {

TEST(FormAccessible, WheelsAndEditsAreNamed) {
  TClassMainForm_40A3440 form;
  struct Case {
    THIWin* control;
    const char* name;
  };
  const Case cases[] = {{form.DemoWheel, "DemoWheel"},     {form.TestWheel, "TestWheel"},
                        {form.MinEdit, "Min"},             {form.MaxEdit, "Max"},
                        {form.InnerSizeEdit, "InnerSize"}, {form.StartAngleEdit, "StartAngle"},
                        {form.IntervalEdit, "Interval"}};
  for (const Case& c : cases) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.control->Control());
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
  }
}

TEST(FormAccessible, WindowIsAFrameNamedByItsCaption) {
  TClassMainForm_40A3440 form;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form.MainWindow->Window());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::Window);
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "Test ProgressWheel");
  // The wheels are among its children.
  int wheels = 0;
  for (int i = 0; i < a->childCount(); ++i)
    if (a->child(i)->role() == QAccessible::ProgressBar) ++wheels;
  EXPECT_EQ(wheels, 2);
}

struct Reading {
  int min, max, position;
  double step;
};

void ExpectReads(THIProgressWheel* wheel, const Reading& r, const char* what) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(wheel->Control());
  ASSERT_NE(a, nullptr) << what;
  EXPECT_EQ(a->role(), QAccessible::ProgressBar) << what;
  QAccessibleValueInterface* v = a->valueInterface();
  ASSERT_NE(v, nullptr) << what;
  EXPECT_EQ(v->minimumValue().toInt(), r.min) << what;
  EXPECT_EQ(v->maximumValue().toInt(), r.max) << what;
  EXPECT_EQ(v->currentValue().toInt(), r.position) << what;
  EXPECT_EQ(v->minimumStepSize().toDouble(), r.step) << what;
  EXPECT_EQ(a->text(QAccessible::Value).toStdString(), std::to_string(r.position)) << what;
  EXPECT_FALSE(a->state().busy) << what;
  EXPECT_TRUE(a->state().readOnly) << what;
}

TEST(FormAccessible, WheelsReadAsProgressBarsWithTheirRangeAndPosition) {
  TClassMainForm_40A3440 form;
  ExpectReads(form.DemoWheel, {0, 200, 0, 2.0}, "DemoWheel as created");
  ExpectReads(form.TestWheel, {0, 100, 0, 1.0}, "TestWheel as created");

  // The interface reads the wheel at each call, through the same setters the
  // form's links use.
  struct Case {
    const char* name;
    std::function<void(THIProgressWheel&)> act;
    Reading reads;
  };
  const Case cases[] = {
      {"position", [](THIProgressWheel& w) { w.AssignPosition(80); }, {0, 100, 80, 1.0}},
      {"min_below", [](THIProgressWheel& w) { w.AssignMin(-50); }, {-50, 100, 80, 1.5}},
      {"max_pulls_the_position", [](THIProgressWheel& w) { w.AssignMax(40); }, {-50, 40, 40, 0.9}},
      {"full_32bit_range",
       [](THIProgressWheel& w) {
         w.AssignMax(INT32_MAX);
         w.AssignMin(INT32_MIN);
       },
       {INT32_MIN, INT32_MAX, 40, 42949672.95}},
  };
  for (const Case& c : cases) {
    c.act(*form.TestWheel);
    ExpectReads(form.TestWheel, c.reads, c.name);
  }
  // Read-only for assistive technology.
  QAccessible::queryAccessibleInterface(form.TestWheel->Control())->valueInterface()->setCurrentValue(7);
  EXPECT_EQ(form.TestWheel->Position(), 40);
}

TEST(FormAccessible, OnlyAWheelsControlIsAProgressBar) {
  // The form first: its wheels install the interface's factory.
  TClassMainForm_40A3440 form;
  EXPECT_EQ(THIProgressWheel::FromControl(form.DemoWheel->WheelControl()), form.DemoWheel);
  EXPECT_EQ(THIProgressWheel::FromControl(form.TestWheel->WheelControl()), form.TestWheel);

  TControl other(form.MainWindow->Window(), "TOther", TControl::WS_CHILD);
  EXPECT_EQ(THIProgressWheel::FromControl(&other), nullptr);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&other);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->role(), QAccessible::ProgressBar);
  EXPECT_EQ(a->valueInterface(), nullptr);
}

}  // namespace

// The test window's wheels and edit boxes carry accessible names: the wheel's
// instance name, the caption beside each edit.
#include <gtest/gtest.h>

#include <QAccessible>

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
    EXPECT_EQ(a->text(QAccessible::Name), QString(c.name));
  }
}

}  // namespace

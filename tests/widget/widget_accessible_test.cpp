// What assistive technology gets from the widget: a progress bar with a name, its
// text and value interface, and an event for each change of the value.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <vector>

#include "widget_fixture.h"

namespace {

TEST(WidgetAccessible, ProgressBarWithNameTextAndValue) {
  ProgressWheel w;
  w.setRange(-10, 10);
  w.setValue(5);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::ProgressBar);
  EXPECT_EQ(a->text(QAccessible::Name), "Progress");
  EXPECT_EQ(a->text(QAccessible::Value), "75%");
  QAccessibleValueInterface* v = a->valueInterface();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->currentValue().toInt(), 5);
  EXPECT_EQ(v->minimumValue().toInt(), -10);
  EXPECT_EQ(v->maximumValue().toInt(), 10);
  // Read-only for assistive technology: the value is not changed through it.
  v->setCurrentValue(-3);
  EXPECT_EQ(w.value(), 5);

  w.setAccessibleName("Download");
  EXPECT_EQ(a->text(QAccessible::Name), "Download");
  w.setValue(10);
  EXPECT_EQ(v->currentValue().toInt(), 10);
}

TEST(WidgetAccessible, SubclassesGetTheInterfaceToo) {
  class Derived : public ProgressWheel {};
  Derived d;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&d);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::ProgressBar);
}

std::vector<QVariant> g_values;
QObject* g_source = nullptr;
void Record(QAccessibleEvent* e) {
  if (e->type() == QAccessible::ValueChanged && e->object() == g_source)
    g_values.push_back(static_cast<QAccessibleValueChangeEvent*>(e)->value());
}

TEST(WidgetAccessible, ValueChangesReachAssistiveTechnology) {
  // Qt hands events to an update handler only while the platform's accessibility
  // is active, which a headless platform without an accessibility bus never is.
  if (!QAccessible::isActive()) GTEST_SKIP() << "no active accessibility on this platform";
  ProgressWheel w;
  g_source = &w;
  g_values.clear();
  QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Record);
  w.setValue(30);
  w.setValue(30);   // no change, no event
  w.setValue(200);  // clamped to 100
  w.setRange(0, 50);
  QAccessible::installUpdateHandler(previous);
  g_source = nullptr;
  ASSERT_EQ(g_values.size(), 3u);
  EXPECT_EQ(g_values[0].toInt(), 30);
  EXPECT_EQ(g_values[1].toInt(), 100);
  EXPECT_EQ(g_values[2].toInt(), 50);
}

}  // namespace

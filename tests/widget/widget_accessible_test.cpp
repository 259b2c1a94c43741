// What assistive technology gets from the widget: what it gets from a QProgressBar
// given the same calls (role, value, range, minimum step, value text, description,
// state), plus the busy state, a name of its own, and the interface for subclasses.
// That value changes reach assistive technology over AT-SPI is atspi_test.sh's.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QProgressBar>
#include <climits>
#include <iterator>
#include <optional>
#include <vector>

#include "widget_fixture.h"

namespace {

// A state's flags as a number, one bit each, in declaration order. Qt compares two
// states with memcmp, over the bits no flag holds as well, and clang 19 stores a
// state that a call returns flag by flag, leaving those bits as the stack had
// them: two equal states then compare unequal. Every flag of Qt 6.4's State, which
// later releases keep.
quint64 Flags(const QAccessible::State& s) {
  const quint64 flags[] = {
      s.disabled,   s.selected,      s.focusable,       s.focused,       s.pressed,
      s.checkable,  s.checked,       s.checkStateMixed, s.readOnly,      s.hotTracked,
      s.defaultButton, s.expanded,   s.collapsed,       s.busy,          s.expandable,
      s.marqueed,   s.animated,      s.invisible,       s.offscreen,     s.sizeable,
      s.movable,    s.selfVoicing,   s.selectable,      s.linked,        s.traversed,
      s.multiSelectable, s.extSelectable, s.passwordEdit, s.hasPopup,    s.modal,
      s.active,     s.invalid,       s.editable,        s.multiLine,     s.selectableText,
      s.supportsAutoCompletion, s.searchEdit};
  quint64 bits = 0;
  for (std::size_t i = 0; i < std::size(flags); ++i) bits |= flags[i] << i;
  return bits;
}

// One call made to both widgets.
struct Step {
  enum Op { Range, Value, Minimum, Maximum, Reset, ToolTip, Description, Disable } op;
  int a = 0, b = 0;
  const char* text = "";
};

template <class W>
void Apply(W& w, const Step& s) {
  switch (s.op) {
    case Step::Range: w.setRange(s.a, s.b); break;
    case Step::Value: w.setValue(s.a); break;
    case Step::Minimum: w.setMinimum(s.a); break;
    case Step::Maximum: w.setMaximum(s.a); break;
    case Step::Reset: w.reset(); break;
    case Step::ToolTip: w.setToolTip(QString::fromUtf8(s.text)); break;
    case Step::Description: w.setAccessibleDescription(QString::fromUtf8(s.text)); break;
    case Step::Disable: w.setEnabled(false); break;
  }
}

struct Row {
  const char* name;
  std::vector<Step> steps;
  // The row needs the widget to keep its value as QProgressBar does (minimum - 1
  // when fresh or reset, values outside the range ignored, any value in busy mode).
  bool valueRules = false;
  // Where QProgressBar's own answer is wrong: its int subtraction overflows.
  std::optional<double> step = std::nullopt;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"fresh", {}, true},
    {"value_in_range", {{Step::Value, 42}}},
    {"negative_range", {{Step::Range, -10, 10}, {Step::Value, 5}}},
    {"wide_range", {{Step::Range, 0, 1000}, {Step::Value, 999}}},
    {"equal_bounds", {{Step::Range, 5, 5}, {Step::Value, 5}}},
    {"busy_at_zero", {{Step::Range, 0, 0}, {Step::Value, 0}}},
    {"busy_keeps_its_value", {{Step::Range, 0, 0}, {Step::Value, 7}}, true},
    {"busy_entered_from_a_value", {{Step::Value, 40}, {Step::Range, 0, 0}}, true},
    {"busy_left", {{Step::Range, 0, 0}, {Step::Value, 0}, {Step::Range, 0, 50}, {Step::Value, 30}}},
    {"reset", {{Step::Value, 42}, {Step::Reset}}, true},
    {"value_above_range", {{Step::Value, 42}, {Step::Value, 500}}, true},
    {"minimum_above_value", {{Step::Value, 30}, {Step::Minimum, 50}}, true},
    {"maximum_below_value", {{Step::Value, 80}, {Step::Maximum, 50}}, true},
    {"full_int_range",
     {{Step::Range, INT_MIN, INT_MAX}, {Step::Value, INT_MIN}},
     false,
     (static_cast<double>(INT_MAX) - static_cast<double>(INT_MIN)) / 100.0},
    {"tool_tip_as_description", {{Step::Value, 10}, {Step::ToolTip, 0, 0, "Copying files"}}},
    {"description_over_tool_tip",
     {{Step::Value, 10}, {Step::ToolTip, 0, 0, "Copying files"}, {Step::Description, 0, 0, "Copying 3 of 12 files"}}},
    {"disabled", {{Step::Value, 10}, {Step::Disable}}},
};

class WidgetAccessibleAsProgressBar : public ::testing::TestWithParam<Row> {};

TEST_P(WidgetAccessibleAsProgressBar, ReadsAsQProgressBarReads) {
  const Row& row = GetParam();
  // Until the widget keeps QProgressBar's values (its read-only busy property
  // comes with them), these rows compare two different values, not two interfaces.
  if (row.valueRules && ProgressWheel::staticMetaObject.indexOfProperty("busy") < 0)
    GTEST_SKIP() << "this ProgressWheel does not keep QProgressBar's values yet";
  ProgressWheel wheel;
  QProgressBar bar;
  for (const Step& s : row.steps) {
    Apply(wheel, s);
    Apply(bar, s);
  }
  QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&wheel);
  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(&bar);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(w->valueInterface(), nullptr);
  ASSERT_NE(b->valueInterface(), nullptr);
  EXPECT_EQ(w->role(), b->role());
  EXPECT_EQ(w->text(QAccessible::Value).toStdString(), b->text(QAccessible::Value).toStdString());
  EXPECT_EQ(w->text(QAccessible::Description).toStdString(), b->text(QAccessible::Description).toStdString());
  EXPECT_EQ(w->valueInterface()->currentValue().toInt(), b->valueInterface()->currentValue().toInt());
  EXPECT_EQ(w->valueInterface()->minimumValue().toInt(), b->valueInterface()->minimumValue().toInt());
  EXPECT_EQ(w->valueInterface()->maximumValue().toInt(), b->valueInterface()->maximumValue().toInt());
  EXPECT_EQ(w->valueInterface()->minimumStepSize().toDouble(),
            row.step ? *row.step : b->valueInterface()->minimumStepSize().toDouble());
  // QProgressBar's states, and busy exactly in busy mode, which it leaves unsaid.
  QAccessible::State expected = b->state();
  expected.busy = bar.minimum() == 0 && bar.maximum() == 0;
  EXPECT_EQ(Flags(w->state()), Flags(expected));
  EXPECT_EQ(w->state().busy, wheel.isBusy());
}

INSTANTIATE_TEST_SUITE_P(Calls, WidgetAccessibleAsProgressBar, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(WidgetAccessible, NamedByAccessibleNameOrProgressReadOnlyAndLive) {
  ProgressWheel w;
  w.setRange(-10, 10);
  w.setValue(5);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
  ASSERT_NE(a, nullptr);
  // QProgressBar has no name of its own; the wheel says what it is.
  EXPECT_EQ(a->text(QAccessible::Name), "Progress");
  w.setAccessibleName("Download");
  EXPECT_EQ(a->text(QAccessible::Name), "Download");
  QAccessibleValueInterface* v = a->valueInterface();
  ASSERT_NE(v, nullptr);
  // Read-only for assistive technology: the value is not changed through it.
  v->setCurrentValue(-3);
  EXPECT_EQ(w.value(), 5);
  // The interface is made once and reads the widget at each call.
  w.setRange(0, 0);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&w), a);
  EXPECT_TRUE(a->state().busy);
  EXPECT_EQ(v->maximumValue().toInt(), 0);
  w.setRange(0, 200);
  w.setValue(150);
  EXPECT_FALSE(a->state().busy);
  EXPECT_EQ(v->currentValue().toInt(), 150);
  EXPECT_EQ(v->minimumStepSize().toDouble(), 2.0);
}

TEST(WidgetAccessible, SubclassesGetTheInterfaceToo) {
  class Derived : public ProgressWheel {};
  Derived d;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&d);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::ProgressBar);
  EXPECT_NE(a->valueInterface(), nullptr);
}

}  // namespace

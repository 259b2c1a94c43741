// Every property of the widget from one table read against its meta-object: the
// default, a change read back and notified once with the new value, an equal
// write notified never, the values the setter brings into range, RESET, and the
// read-only properties notified when what they follow changes. A property added
// to the class without a row here fails the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMetaProperty>
#include <QSignalSpy>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ProgressWheel/ProgressWheel.h"

namespace {

// A value written and the value read back.
struct Clamp {
  const char* name;
  // Both are compared after conversion to the property's type, so a row may give a plain int.
  // `read` equal to the row's `changed` means that the write must emit no signal.
  QVariant written, read;
};

// One wheel takes `changed` and, where there is one, RESET; each clamp then gets a wheel of its
// own that already holds `changed`. So `clamps` describe a move away from `changed`, not from
// `initial`.
struct WritableRow {
  const char* name;
  QVariant initial;  // on a fresh wheel
  QVariant changed;  // a valid value other than the initial one
  // Written after `changed`: what the setter makes of each.
  std::vector<Clamp> clamps;
  // Also checked against the meta-object: a property that gains or loses its RESET function needs
  // this flag changed too.
  bool resets;  // RESET goes back to `initial`
};

// The test runs `act` twice in a row and expects the second run to emit nothing, so a step must
// set a state and not advance one.
struct Step {
  const char* name;
  std::function<void(ProgressWheel&)> act;
  QVariant read;  // the property after the step, and the signal's argument
};

// A read-only property: the steps in turn on one wheel, each a change of what it
// follows; a step that leaves the property as it was is notified never.
struct DerivedRow {
  const char* name;
  QVariant initial;
  // Must not be empty: the test takes the first step's `read` as the value for its refused write.
  // Order matters, since each step starts from the state the previous one left.
  std::vector<Step> steps;
};

// Keeps the enum's own type in the variant, which lets Show() recognise it and print its number.
template <typename E>
QVariant Enum(E e) {
  return QVariant::fromValue(e);
}

// Values compare as the property's type: a signal's argument and a row's value
// may reach here as different but convertible types (an enum and an int).
bool Same(QVariant a, QVariant b, QMetaType type) {
  // The parameters are copies because convert() changes the variant in place. A value that can't
  // be converted, such as the invalid variant Argument() gives for a signal without arguments,
  // counts as different.
  return a.convert(type) && b.convert(type) && a == b;
}

std::string Show(const QVariant& v) {
  // The alpha is written out too, so colours that differ only in opacity look different in a
  // failure message: QColor(10, 20, 30, 40) gives #280a141e.
  if (v.metaType() == QMetaType::fromType<QColor>()) return v.value<QColor>().name(QColor::HexArgb).toStdString();
  if (v.metaType().flags() & QMetaType::IsEnumeration) return std::to_string(v.toInt());
  return v.toString().toStdString();
}

// The C locale is set before a test attaches its spy, so the texts expected in the rows don't
// depend on the machine and the locale change is not counted as a notification.
std::unique_ptr<ProgressWheel> Fresh() {
  auto w = std::make_unique<ProgressWheel>();
  w->setLocale(QLocale::c());
  return w;
}

std::vector<WritableRow> WritableRows() {
  // The expected default colours come from a wheel's own palette, not from constants, so the rows
  // hold under whatever style or theme the application runs with.
  const QPalette pal = ProgressWheel().palette();
  const QVariant highlight = pal.color(QPalette::Highlight), mid = pal.color(QPalette::Mid),
                 base = pal.color(QPalette::Base);
  const QColor translucent(10, 20, 30, 40);
  // Builds the row the colour properties share. An invalid colour must read back as the palette's
  // colour, which differs from `changed` and so is notified once; a translucent one must come back
  // with its alpha of 40 intact.
  const auto colour = [&](const char* name, const QVariant& initial) {
    return WritableRow{name,
                       initial,
                       QColor(1, 2, 3),
                       {{"invalid_follows_palette", QColor(), initial}, {"alpha_kept", translucent, translucent}},
                       true};
  };
  // Limits are tested on both sides and at the ends of int. Angles are clamped, not wrapped: 360
  // written to startAngle reads 359, not 0. Mode 7 reads as AngleGradient, which is already the
  // row's `changed`, so that write expects no signal, while -2 expects one.
  return {
      // A fresh wheel holds minimum - 1; a value outside the range is ignored.
      {"value", -1, 40, {{"above", 101, 40}, {"below", -1, 40}, {"int_max", INT_MAX, 40}, {"maximum", 100, 100}},
       false},
      {"minimum", 0, 10, {{"int_min", INT_MIN, INT_MIN}}, false},
      {"maximum", 100, 40, {{"int_max", INT_MAX, INT_MAX}}, false},
      {"startAngle",
       0,
       90,
       {{"below", -1, 0},
        {"lowest", 0, 0},
        {"inside", 100, 100},
        {"highest", 359, 359},
        {"full_turn", 360, 359},
        {"int_min", INT_MIN, 0},
        {"int_max", INT_MAX, 359}},
       false},
      {"innerSize",
       50,
       20,
       {{"below", -1, 0},
        {"none", 0, 0},
        {"highest", 99, 99},
        {"whole", 100, 99},
        {"full_turn", 360, 99},
        {"int_min", INT_MIN, 0},
        {"int_max", INT_MAX, 99}},
       false},
      {"spanAngle",
       360,
       250,
       {{"zero", 0, 1},
        {"lowest", 1, 1},
        {"above", 361, 360},
        {"int_min", INT_MIN, 1},
        {"int_max", INT_MAX, 360}},
       false},
      {"invertedAppearance", false, true, {}, false},
      {"capStyle",
       Enum(Qt::FlatCap),
       Enum(Qt::RoundCap),
       {{"square_is_flat", Enum(Qt::SquareCap), Enum(Qt::FlatCap)},
        {"mask_is_flat", Enum(Qt::MPenCapStyle), Enum(Qt::FlatCap)}},
       false},
      {"textVisible", true, false, {}, false},
      {"gradientMode",
       Enum(ProgressWheel::NoGradient),
       Enum(ProgressWheel::AngleGradient),
       {{"above", Enum(static_cast<ProgressWheel::GradientMode>(7)), Enum(ProgressWheel::AngleGradient)},
        {"below", Enum(static_cast<ProgressWheel::GradientMode>(-2)), Enum(ProgressWheel::NoGradient)},
        {"int_max", Enum(static_cast<ProgressWheel::GradientMode>(INT_MAX)), Enum(ProgressWheel::AngleGradient)}},
       false},
      colour("doneStartColor", highlight),
      colour("doneEndColor", highlight),
      colour("remainingColor", mid),
      colour("innerColor", base),
      {"format", QStringLiteral("%p%"), QStringLiteral("%v of %m"), {}, true},
      {"animationDuration", 0, 250, {{"below", -5, 0}, {"int_min", INT_MIN, 0}}, false},
  };
}

std::vector<DerivedRow> DerivedRows() {
  // In the text row %m is the span of the range: with 10 to 60 and value 30, "%v/%m" gives
  // "30/50". The range set while the text is empty leaves it empty, so that step expects no
  // signal. In the busy row, minimum and maximum both at 0 turn it on, and moving either away
  // turns it off.
  return {
      {"text",
       QString(),
       {{"value", [](ProgressWheel& w) { w.setValue(30); }, QStringLiteral("30%")},
        {"format", [](ProgressWheel& w) { w.setFormat(QStringLiteral("%v/%m")); }, QStringLiteral("30/100")},
        {"maximum", [](ProgressWheel& w) { w.setMaximum(60); }, QStringLiteral("30/60")},
        {"minimum", [](ProgressWheel& w) { w.setMinimum(10); }, QStringLiteral("30/50")},
        {"busy", [](ProgressWheel& w) { w.setRange(0, 0); }, QString()},
        {"range_while_empty", [](ProgressWheel& w) { w.setRange(10, 20); }, QString()},
        {"value_again", [](ProgressWheel& w) { w.setValue(15); }, QStringLiteral("15/10")},
        {"reset", [](ProgressWheel& w) { w.reset(); }, QString()}}},
      {"busy",
       false,
       {{"range_0_0", [](ProgressWheel& w) { w.setRange(0, 0); }, true},
        {"range_0_10", [](ProgressWheel& w) { w.setRange(0, 10); }, false},
        {"maximum_0", [](ProgressWheel& w) { w.setMaximum(0); }, true},
        {"minimum_below", [](ProgressWheel& w) { w.setMinimum(-1); }, false}}},
  };
}

QMetaProperty Property(const char* name) {
  const QMetaObject& mo = ProgressWheel::staticMetaObject;
  const int i = mo.indexOfProperty(name);
  // indexOfProperty() also finds inherited properties and gives -1 for an unknown name. Both lie
  // below the offset and yield an invalid property, which the callers assert against.
  return i >= mo.propertyOffset() ? mo.property(i) : QMetaProperty();
}

// The spy's only argument, or an invalid variant.
QVariant Argument(const QSignalSpy& spy, int i) { return spy.at(i).isEmpty() ? QVariant() : spy.at(i).at(0); }

TEST(WidgetProperties, EveryPropertyHasARowAndASignalWithItsValue) {
  std::set<std::string> writable, derived;
  for (const WritableRow& r : WritableRows()) EXPECT_TRUE(writable.insert(r.name).second) << "two rows for " << r.name;
  for (const DerivedRow& r : DerivedRows()) EXPECT_TRUE(derived.insert(r.name).second) << "two rows for " << r.name;
  const QMetaObject& mo = ProgressWheel::staticMetaObject;
  // Starting at the offset skips what the base classes declare.
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
    const QMetaProperty p = mo.property(i);
    SCOPED_TRACE(p.name());
    // Erasing ticks the row off, so names still in the sets after the loop are rows whose property
    // was renamed or removed.
    const bool writableRow = writable.erase(p.name()) == 1, derivedRow = derived.erase(p.name()) == 1;
    EXPECT_TRUE(writableRow || derivedRow) << "no row";
    EXPECT_EQ(p.isWritable(), writableRow) << "a row of the other kind";
    ASSERT_TRUE(p.hasNotifySignal());
    const QMetaMethod n = p.notifySignal();
    // Stops here on a mismatch, because the next check reads the type of parameter 0.
    ASSERT_EQ(n.parameterCount(), 1) << n.methodSignature().constData();
    EXPECT_EQ(n.parameterMetaType(0), p.metaType()) << n.methodSignature().constData();
  }
  for (const std::string& name : writable) ADD_FAILURE() << "a row for no property: " << name;
  for (const std::string& name : derived) ADD_FAILURE() << "a row for no property: " << name;
}

TEST(WidgetProperties, WritableChangeNotifyClampAndReset) {
  for (const WritableRow& row : WritableRows()) {
    SCOPED_TRACE(row.name);
    const QMetaProperty p = Property(row.name);
    ASSERT_TRUE(p.isValid());
    const QMetaType type = p.metaType();
    // Guards the table: with equal values the setter would rightly emit nothing, and the count of
    // 1 below would fail for the wrong reason.
    ASSERT_FALSE(Same(row.initial, row.changed, type)) << "the row's change changes nothing";
    ASSERT_EQ(p.isResettable(), row.resets);

    auto w = Fresh();
    EXPECT_TRUE(Same(p.read(w.get()), row.initial, type)) << "default " << Show(p.read(w.get()));
    QSignalSpy spy(w.get(), p.notifySignal());
    ASSERT_TRUE(p.write(w.get(), row.changed));
    EXPECT_TRUE(Same(p.read(w.get()), row.changed, type)) << "read back " << Show(p.read(w.get()));
    // Asserted, not just expected, since Argument() indexes the spy and needs the entry to exist.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(Same(Argument(spy, 0), row.changed, type)) << "notified " << Show(Argument(spy, 0));
    ASSERT_TRUE(p.write(w.get(), row.changed));
    EXPECT_EQ(spy.count(), 1) << "an equal value is no change";

    if (row.resets) {
      ASSERT_TRUE(p.reset(w.get()));
      EXPECT_TRUE(Same(p.read(w.get()), row.initial, type)) << "reset to " << Show(p.read(w.get()));
      ASSERT_EQ(spy.count(), 2);
      EXPECT_TRUE(Same(Argument(spy, 1), row.initial, type)) << "reset notified " << Show(Argument(spy, 1));
      p.reset(w.get());
      EXPECT_EQ(spy.count(), 2) << "a second reset is no change";
    }

    for (const Clamp& c : row.clamps) {
      SCOPED_TRACE(c.name);
      auto cw = Fresh();
      // Written before the spy is attached, so the count below covers the clamped write alone.
      ASSERT_TRUE(p.write(cw.get(), row.changed));
      QSignalSpy cspy(cw.get(), p.notifySignal());
      ASSERT_TRUE(p.write(cw.get(), c.written));
      EXPECT_TRUE(Same(p.read(cw.get()), c.read, type)) << "read " << Show(p.read(cw.get()));
      // For value, starting from 40: writing 101 is ignored and reads 40, so 0 signals; writing
      // 100 reads 100, so 1.
      const int expected = Same(c.read, row.changed, type) ? 0 : 1;
      ASSERT_EQ(cspy.count(), expected);
      if (expected == 1) {
        EXPECT_TRUE(Same(Argument(cspy, 0), c.read, type)) << "notified " << Show(Argument(cspy, 0));
      }
      // The setter has to compare after clamping: a second 360 to startAngle becomes 359 again and
      // must stay silent.
      ASSERT_TRUE(p.write(cw.get(), c.written));
      EXPECT_EQ(cspy.count(), expected) << "the same value again";
    }
  }
}

TEST(WidgetProperties, ReadOnlyNotifiedWhenWhatTheyFollowChanges) {
  for (const DerivedRow& row : DerivedRows()) {
    SCOPED_TRACE(row.name);
    const QMetaProperty p = Property(row.name);
    ASSERT_TRUE(p.isValid());
    const QMetaType type = p.metaType();
    auto w = Fresh();
    EXPECT_TRUE(Same(p.read(w.get()), row.initial, type)) << "default " << Show(p.read(w.get()));
    // A read-only property must refuse the write; the value is one of a fitting type, so the type
    // is not the reason for the refusal.
    EXPECT_FALSE(p.write(w.get(), row.steps.front().read)) << "written";
    QSignalSpy spy(w.get(), p.notifySignal());
    for (const Step& s : row.steps) {
      SCOPED_TRACE(s.name);
      const int before = spy.count();
      // Has to be worked out before the step runs, while the property still shows its old value.
      const int expected = before + (Same(p.read(w.get()), s.read, type) ? 0 : 1);
      s.act(*w);
      EXPECT_TRUE(Same(p.read(w.get()), s.read, type)) << "read " << Show(p.read(w.get()));
      ASSERT_EQ(spy.count(), expected);
      if (expected > before) {
        // `before` is the index of the signal this step emitted, as the spy keeps those of the
        // earlier steps.
        EXPECT_TRUE(Same(Argument(spy, before), s.read, type)) << "notified " << Show(Argument(spy, before));
      }
      s.act(*w);
      EXPECT_EQ(spy.count(), expected) << "the same step again";
    }
  }
}

}  // namespace

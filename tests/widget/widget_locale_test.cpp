// The text in the locale, checked against a real QProgressBar set up the same
// way: the locale's digits and percent sign while the format is the default,
// the format as set otherwise, each re-read when the locale changes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QWidget>
#include <functional>

#include "ProgressWheel/ProgressWheelPainter.h"
#include "widget_fixture.h"

namespace {

const char* const kLocales[] = {"ar_EG", "fa_IR", "fr_FR", "de_DE", "tr_TR"};

// The same range, value and format on a wheel and a bar, in locale; a null
// format leaves the default.
struct Pair {
  ProgressWheel wheel;
  QProgressBar bar;
  Pair(const QLocale& locale, int minimum, int maximum, int value, const QString& format = QString()) {
    for (QWidget* w : {static_cast<QWidget*>(&wheel), static_cast<QWidget*>(&bar)}) w->setLocale(locale);
    wheel.setRange(minimum, maximum);
    bar.setRange(minimum, maximum);
    wheel.setValue(value);
    bar.setValue(value);
    if (!format.isNull()) {
      wheel.setFormat(format);
      bar.setFormat(format);
    }
  }
};

// Formats with and without %p, and values where the bar has text, none, or a
// one-value range's 100 %.
TEST(WidgetLocale, TextAndFormatAreTheProgressBarsInEachLocale) {
  struct Range {
    const char* name;
    int minimum, maximum, value;
  } const ranges[] = {{"part", 0, 1000, 427}, {"full", 0, 100, 100}, {"one_value", 5, 5, 5},
                      {"negative", -2000, -1000, -1234}, {"fresh", 0, 100, -1}, {"busy", 0, 0, 0}};
  const QString formats[] = {QString(), QStringLiteral("%p"), QStringLiteral("%p%"), QStringLiteral("%v of %m"),
                             QStringLiteral("done"), QStringLiteral("%m: %p %v %%")};
  for (const char* name : kLocales)
    for (const Range& r : ranges)
      for (const QString& format : formats) {
        Pair p(QLocale(QString::fromLatin1(name)), r.minimum, r.maximum, r.value, format);
        const std::string what = std::string(name) + " " + r.name + " [" + format.toStdString() + "]";
        EXPECT_EQ(p.wheel.format(), p.bar.format()) << what;
        EXPECT_EQ(p.wheel.text(), p.bar.text()) << what;
      }
  // The case that shows it: Arabic-Indic digits, U+066A and U+061C.
  Pair arabic(QLocale(QLocale::Arabic, QLocale::Egypt), 0, 100, 42);
  EXPECT_EQ(arabic.wheel.text(), QString::fromUtf8("\u0664\u0662\u066A\u061C"));
  EXPECT_EQ(arabic.wheel.format(), QString::fromUtf8("%p\u066A\u061C"));
}

// Every locale Qt has, so one with another percent sign, or none, shows what
// the bar shows.
TEST(WidgetLocale, DefaultFormatIsTheProgressBarsInEveryLocale) {
  const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  ASSERT_GT(all.size(), 100);
  int otherSigns = 0;
  for (const QLocale& locale : all) {
    Pair p(locale, 0, 200, 77);
    EXPECT_EQ(p.wheel.format(), p.bar.format()) << locale.name().toStdString();
    EXPECT_EQ(p.wheel.text(), p.bar.text()) << locale.name().toStdString();
    otherSigns += locale.percent() != QLatin1String("%");
  }
  EXPECT_GT(otherSigns, 0);
}

// A change of locale, by each way a widget gets one, rewrites the default
// format (signalled once) and the text; a format of the wheel's own stays.
TEST(WidgetLocale, ChangesAreReReadAsTheBarRereadsThem) {
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt), persian(QLocale::Persian, QLocale::Iran);
  struct Way {
    const char* name;
    std::function<void(QWidget& parent, const QLocale& locale)> apply;
  } const ways[] = {
      {"own", [](QWidget& parent, const QLocale& l) {
         for (QWidget* w : parent.findChildren<QWidget*>()) w->setLocale(l);
       }},
      {"parent", [](QWidget& parent, const QLocale& l) { parent.setLocale(l); }},
      {"default", [](QWidget&, const QLocale& l) {
         // What the application does when the system's locale changes.
         QLocale::setDefault(l);
         QEvent event(QEvent::LocaleChange);
         QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
       }},
  };
  for (const Way& way : ways) {
    QLocale::setDefault(QLocale::c());
    QWidget parent;
    auto* wheel = new ProgressWheel(&parent);
    auto* bar = new QProgressBar(&parent);
    wheel->setValue(25);
    bar->setValue(25);
    QSignalSpy formats(wheel, &ProgressWheel::formatChanged);
    QSignalSpy texts(wheel, &ProgressWheel::textChanged);
    way.apply(parent, arabic);
    QCoreApplication::processEvents();
    EXPECT_EQ(wheel->format(), bar->format()) << way.name;
    EXPECT_EQ(wheel->text(), bar->text()) << way.name;
    ASSERT_EQ(formats.count(), 1) << way.name;
    EXPECT_EQ(formats.at(0).at(0).toString(), bar->format()) << way.name;
    ASSERT_EQ(texts.count(), 1) << way.name;
    EXPECT_EQ(texts.at(0).at(0).toString(), bar->text()) << way.name;
    way.apply(parent, persian);
    QCoreApplication::processEvents();
    EXPECT_EQ(wheel->text(), bar->text()) << way.name;
    EXPECT_EQ(formats.count(), 2) << way.name;
    // A format of its own is kept through a change, as the bar keeps it.
    wheel->setFormat(QStringLiteral("%p%"));
    bar->setFormat(QStringLiteral("%p%"));
    way.apply(parent, arabic);
    QCoreApplication::processEvents();
    EXPECT_EQ(wheel->format(), QStringLiteral("%p%")) << way.name;
    EXPECT_EQ(wheel->text(), bar->text()) << way.name;
    EXPECT_EQ(formats.count(), 3) << way.name;
    // Reset, it is the locale's default again.
    wheel->resetFormat();
    bar->resetFormat();
    EXPECT_EQ(wheel->format(), bar->format()) << way.name;
    EXPECT_EQ(formats.count(), 4) << way.name;
  }
  QLocale::setDefault(QLocale::c());
}

// Setting the default format's own text keeps it default, as in QProgressBar:
// a new locale still rewrites it. Any other text ends that.
TEST(WidgetLocale, SettingTheDefaultsTextKeepsItDefault) {
  ProgressWheel wheel;
  QProgressBar bar;
  wheel.setLocale(QLocale::c());
  bar.setLocale(QLocale::c());
  QSignalSpy formats(&wheel, &ProgressWheel::formatChanged);
  wheel.setFormat(QStringLiteral("%p%"));
  bar.setFormat(QStringLiteral("%p%"));
  EXPECT_EQ(formats.count(), 0);
  wheel.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  bar.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  EXPECT_EQ(wheel.format(), bar.format());
  wheel.setFormat(QStringLiteral("x"));
  wheel.setFormat(QStringLiteral("%p%"));
  bar.setFormat(QStringLiteral("x"));
  bar.setFormat(QStringLiteral("%p%"));
  wheel.setLocale(QLocale(QLocale::Persian, QLocale::Iran));
  bar.setLocale(QLocale(QLocale::Persian, QLocale::Iran));
  EXPECT_EQ(wheel.format(), QStringLiteral("%p%"));
  EXPECT_EQ(wheel.format(), bar.format());
  EXPECT_EQ(wheel.text(), bar.text());
}

// What is drawn is text(): the same pixels as a wheel told that text as its format.
TEST(WidgetLocale, DrawnTextIsTheLocalesText) {
  ProgressWheel arabic, literal;
  for (ProgressWheel* w : {&arabic, &literal}) {
    w->resize(120, 120);
    w->setValue(42);
  }
  arabic.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  literal.setLocale(QLocale::c());
  literal.setFormat(arabic.text());
  const QImage a = widget_test::Render(arabic), b = widget_test::Render(literal);
  EXPECT_EQ(a, b);
  literal.setFormat(QStringLiteral("42%"));
  EXPECT_NE(a, widget_test::Render(literal));
}

// The painter keeps the same rule in its own locale, and a copy keeps whether
// its format is the default.
TEST(PainterLocale, DefaultFormatFollowsSetLocale) {
  for (const char* name : kLocales) {
    const QLocale locale{QString::fromLatin1(name)};
    QProgressBar bar;
    bar.setLocale(locale);
    bar.setValue(61);
    ProgressWheelPainter painter;
    painter.setValue(61);
    painter.setLocale(locale);
    EXPECT_EQ(painter.format(), bar.format()) << name;
    EXPECT_EQ(painter.text(), bar.text()) << name;
    ProgressWheelPainter copy = painter;
    copy.setLocale(QLocale(QLocale::Persian, QLocale::Iran));
    EXPECT_EQ(copy.format(), QString::fromUtf8("%p\u066A")) << name;
    painter.setFormat(QStringLiteral("%v"));
    painter.setLocale(QLocale::c());
    EXPECT_EQ(painter.format(), QStringLiteral("%v")) << name;
    painter.resetFormat();
    EXPECT_EQ(painter.format(), QStringLiteral("%p%")) << name;
  }
}

}  // namespace

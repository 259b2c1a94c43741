// The QML type's text in the default locale, checked against a real
// QProgressBar in that locale: the locale's digits and percent sign while the
// format is the default, re-read when the application's locale changes; and an
// unset font, the application's, drawn anew when the application's changes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QProgressBar>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

class QuickLocale : public ::testing::Test {
 protected:
  void SetUp() override { engine_.addImportPath(QStringLiteral(PW_QML_IMPORT_DIR)); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // A wheel of the QML type, from 0 to `to` at value, with format unless null.
  std::unique_ptr<QObject> Wheel(double to, double value, const QString& format = QString()) {
    QQmlComponent c(&engine_);
    c.setData("import ProgressWheel\nProgressWheel {}", QUrl());
    std::unique_ptr<QObject> w(c.create());
    EXPECT_NE(w, nullptr) << c.errorString().toStdString();
    if (!w) return w;
    w->setProperty("to", to);
    w->setProperty("value", value);
    if (!format.isNull()) w->setProperty("format", format);
    return w;
  }

  // What the application does when the system's locale changes.
  static void ChangeDefault(const QLocale& locale) {
    QLocale::setDefault(locale);
    QEvent event(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
  }

 private:
  QQmlEngine engine_;
};

TEST_F(QuickLocale, TextAndFormatAreTheProgressBarsInEachLocale) {
  const QString formats[] = {QString(), QStringLiteral("%p"), QStringLiteral("%v of %m"), QStringLiteral("done")};
  for (const char* name : {"ar_EG", "fa_IR", "fr_FR", "de_DE", "tr_TR"})
    for (const QString& format : formats) {
      QLocale::setDefault(QLocale(QString::fromLatin1(name)));
      QProgressBar bar;
      bar.setRange(0, 1000);
      bar.setValue(427);
      if (!format.isNull()) bar.setFormat(format);
      auto w = Wheel(1000, 427, format);
      ASSERT_NE(w, nullptr);
      const std::string what = std::string(name) + " [" + format.toStdString() + "]";
      EXPECT_EQ(w->property("format").toString(), bar.format()) << what;
      EXPECT_EQ(w->property("text").toString(), bar.text()) << what;
    }
}

// A change of the application's locale rewrites the default format and the
// text, each signalled once; a format of the item's own stays.
TEST_F(QuickLocale, ALocaleChangeIsReRead) {
  QLocale::setDefault(QLocale::c());
  auto w = Wheel(100, 25);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->property("format").toString(), QStringLiteral("%p%"));
  QSignalSpy formats(w.get(), SIGNAL(formatChanged()));
  QSignalSpy texts(w.get(), SIGNAL(textChanged()));
  ChangeDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  QProgressBar bar;
  bar.setValue(25);
  EXPECT_EQ(w->property("format").toString(), bar.format());
  EXPECT_EQ(w->property("text").toString(), bar.text());
  EXPECT_EQ(w->property("text").toString(), QString::fromUtf8("\u0662\u0665\u066A\u061C"));
  EXPECT_EQ(formats.count(), 1);
  EXPECT_EQ(texts.count(), 1);
  w->setProperty("format", QStringLiteral("%p%"));
  EXPECT_EQ(formats.count(), 2);
  ChangeDefault(QLocale(QLocale::Persian, QLocale::Iran));
  EXPECT_EQ(w->property("format").toString(), QStringLiteral("%p%"));
  EXPECT_EQ(w->property("text").toString(), QString::fromUtf8("\u06F2\u06F5%"));
  EXPECT_EQ(formats.count(), 2);
  // What QML's `format = undefined` does.
  const QMetaObject* meta = w->metaObject();
  EXPECT_TRUE(meta->property(meta->indexOfProperty("format")).reset(w.get()));
  EXPECT_EQ(w->property("format").toString(), QString::fromUtf8("%p\u066A"));
  EXPECT_EQ(formats.count(), 3);
}

// A 120 px wheel at 50 %, shown in a window of its own.
struct ShownWheel {
  explicit ShownWheel(QQmlEngine& engine) {
    QQmlComponent c(&engine);
    c.setData("import ProgressWheel\nProgressWheel { width: 120; height: 120; value: 0.5 }", QUrl());
    object.reset(c.create());
    item = qobject_cast<QQuickItem*>(object.get());
    if (item == nullptr) {
      ADD_FAILURE() << c.errorString().toStdString();
      return;
    }
    window.setColor(Qt::white);
    window.resize(120, 120);
    item->setParentItem(window.contentItem());
    window.show();
    exposed = QTest::qWaitForWindowExposed(&window);
  }
  QImage Grab() { return item != nullptr && exposed ? window.grabWindow() : QImage(); }

  QQuickWindow window;
  std::unique_ptr<QObject> object;
  QQuickItem* item = nullptr;
  bool exposed = false;
};

// The wheel's own font stays; an unset one is the new application font at once,
// with no other change to bring it: the same picture as a wheel made under it.
TEST_F(QuickLocale, AnUnsetFontFollowsTheApplicationsAtOnce) {
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(PW_QML_IMPORT_DIR));
  const QFont before = QGuiApplication::font();
  QFont larger = before;
  larger.setPixelSize(30);

  ShownWheel shown(engine);
  ASSERT_TRUE(shown.exposed);
  QQmlComponent own(&engine);
  own.setData("import ProgressWheel\nProgressWheel { font.pixelSize: 11 }", QUrl());
  std::unique_ptr<QObject> styled(own.create());
  ASSERT_NE(styled, nullptr) << own.errorString().toStdString();
  const QImage old = shown.Grab();
  QSignalSpy frames(&shown.window, &QQuickWindow::afterRendering);
  // Until the window has had its frames, and then no more come unasked.
  QTest::qWait(100);
  frames.clear();
  QTest::qWait(100);
  ASSERT_EQ(frames.count(), 0);

  QSignalSpy fonts(shown.item, SIGNAL(fontChanged()));
  QSignalSpy styledFonts(styled.get(), SIGNAL(fontChanged()));
  QGuiApplication::setFont(larger);
  // A grab renders the scene whether or not anything asked for a frame: the
  // window must render one of its own first.
  EXPECT_TRUE(QTest::qWaitFor([&] { return frames.count() > 0; }, 2000)) << "no frame after the font changed";
  const QImage expected = ShownWheel(engine).Grab();
  const QImage now = shown.Grab();
  QGuiApplication::setFont(before);

  EXPECT_EQ(fonts.count(), 2);  // to the larger font and back
  EXPECT_EQ(styledFonts.count(), 0);
  EXPECT_EQ(styled->property("font").value<QFont>().pixelSize(), 11);
  ASSERT_FALSE(expected.isNull());
  EXPECT_NE(expected, old) << "the larger font draws another picture";
  EXPECT_EQ(now, expected);
}

}  // namespace

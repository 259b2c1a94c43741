// Loads a form with a ProgressWheel through QUiLoader, as a program that builds
// its windows from .ui files at run time does. The wheel comes from the Designer
// plugin found on Qt's plugin path; this program does not link the library.
// Usage: ui_loader FORM.ui PREFIX. Checks that the plugin and the library it
// loaded lie under PREFIX, that the widget is a ProgressWheel and that the
// properties the form sets arrived.
#include <QApplication>
#include <QFile>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QUiLoader>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

int failures = 0;
void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

// The file a shared object named `name` was mapped from, read from the process's
// own memory map.
QString MappedFrom(const QString& name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int slash = line.indexOf('/');
    if (slash < 0) continue;
    const QString path = QString::fromLocal8Bit(line.mid(slash));
    if (path.section(QLatin1Char('/'), -1).startsWith(name)) return path;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FORM.ui PREFIX\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const QString prefix = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');

  QUiLoader loader;
  Check(loader.availableWidgets().contains(QStringLiteral("ProgressWheel")), "the plugin offers ProgressWheel");
  QFile form(QString::fromLocal8Bit(argv[1]));
  Check(form.open(QIODevice::ReadOnly), "form file opened");
  std::unique_ptr<QWidget> top(loader.load(&form));
  Check(top != nullptr, "form loaded");
  if (!top) std::printf("QUiLoader: %s\n", qPrintable(loader.errorString()));
  QWidget* wheel = top ? top->findChild<QWidget*>(QStringLiteral("wheel")) : nullptr;
  Check(wheel != nullptr && qstrcmp(wheel->metaObject()->className(), "ProgressWheel") == 0,
        "the form's wheel is a ProgressWheel");
  if (wheel == nullptr) return 1;

  const QString plugin = MappedFrom(QStringLiteral("libProgressWheelDesigner.so"));
  const QString library = MappedFrom(QStringLiteral("libProgressWheel.so"));
  std::printf("plugin: %s\nlibrary: %s\n", qPrintable(plugin), qPrintable(library));
  Check(plugin.startsWith(prefix), "the plugin came from the prefix's plugin folder");
  Check(library.startsWith(prefix), "the plugin found the prefix's library by its run path");

  Check(wheel->property("startAngle").toInt() == 90, "startAngle set by the form");
  Check(wheel->property("value").toInt() == 40, "value set by the form");
  const QMetaProperty mode = wheel->metaObject()->property(wheel->metaObject()->indexOfProperty("gradientMode"));
  const QMetaEnum modes = mode.enumerator();
  const int angle = modes.keyToValue("AngleGradient");
  if (angle < 0 && modes.keyToValue("Angle") >= 0) {
    std::printf("skipped: gradientMode, the header still names the mode Angle\n");
  } else {
    Check(angle >= 0 && mode.read(wheel).toInt() == angle, "gradientMode ProgressWheel::AngleGradient set by the form");
  }

  std::printf("%s\n", failures == 0 ? "all checks passed" : "some checks failed");
  return failures == 0 ? 0 : 1;
}

// The public header as the strictest of its users include it: first and on its
// own, in C++17 (the least Qt 6 allows), under the settings KDE and many Qt
// projects build with (no keywords, no implicit casts between QString and char
// strings, no deprecated Qt API) with warnings as errors, and with X11's headers
// after it, whose macros (None, Bool, Status, True, ...) break any name of the
// class's API spelled like them. Building this program is the test; it links
// against the library, so what it calls is exported.
#include <ProgressWheel/ProgressWheel.h>

#include <ProgressWheel/progresswheel_export.h>
#include <ProgressWheel/progresswheel_version.h>
#include <QApplication>
#include <QMetaEnum>

#include <X11/X.h>
#include <X11/Xlib.h>

static_assert(PROGRESSWHEEL_VERSION ==
                  PROGRESSWHEEL_VERSION_CHECK(PROGRESSWHEEL_VERSION_MAJOR, PROGRESSWHEEL_VERSION_MINOR,
                                              PROGRESSWHEEL_VERSION_PATCH),
              "the version number and its parts disagree");

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ProgressWheel wheel;
  QObject::connect(&wheel, &ProgressWheel::valueChanged, &wheel, [](int) {});
  wheel.setRange(0, 10);
  wheel.setValue(5);
  wheel.setFormat(QStringLiteral("%v of %m"));
#if !PW_HEADER_SCOPED_MODES
  // Spelled after X11's headers: Qt-style names inside the class are no X11 macro.
  wheel.setGradientMode(ProgressWheel::NoGradient);
  wheel.setGradientMode(ProgressWheel::PositionGradient);
  wheel.setGradientMode(ProgressWheel::AngleGradient);
#endif
  const QMetaEnum modes = QMetaEnum::fromType<ProgressWheel::GradientMode>();
  return wheel.value() == 5 && modes.keyCount() == 3 && !wheel.text().isEmpty() ? 0 : 1;
}

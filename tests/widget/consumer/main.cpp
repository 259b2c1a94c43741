// A program built with nothing but g++ and pkg-config against the installed
// library. Prints the version its header names; exits 0 if the wheel works.
#include <ProgressWheel/ProgressWheel.h>
#include <ProgressWheel/progresswheel_version.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ProgressWheel wheel;
  int changes = 0;
  QObject::connect(&wheel, &ProgressWheel::valueChanged, [&changes](int) { ++changes; });
  wheel.setRange(0, 4);
  wheel.setValue(1);
  wheel.resize(40, 40);
  wheel.show();
  QApplication::processEvents();
  std::printf("%s\n", PROGRESSWHEEL_VERSION_STRING);
  return wheel.value() == 1 && changes >= 1 && !wheel.grab().isNull() ? 0 : 1;
}

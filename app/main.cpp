// The program's entry: argument 1 "/ih" shows the information box; anything else
// runs the test form until its window is closed. The exit code is always 0.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppIcon.h"
#include "Application.h"
#include "Color.h"
#include "CommandLine.h"
#include "Display.h"
#include "InfoBox.h"
#include "SessionEnd.h"
#include "hiMainForm_40A3440.h"

namespace {

// Test hook: PW_TEST_QUIT_AFTER_MS=N prints "shown: <caption> <w>x<h>+<x>+<y>" to
// stdout once the main window is up, and closes it after N ms the way a person
// would (a close request, not a kill), so process tests can drive a whole run.
// Nothing else reads it.
void InstallQuitAfterHook(THIMainForm* mainWindow) {
  const char* value = std::getenv("PW_TEST_QUIT_AFTER_MS");
  if (value == nullptr || *value == '\0') return;
  const int ms = std::atoi(value);
  QWidget* window = mainWindow->Window();
  QTimer::singleShot(0, window, [window] {
    const QRect g = window->frameGeometry();
    std::printf("shown: %s %dx%d+%d+%d\n", window->windowTitle().toUtf8().constData(), g.width(), g.height(), g.x(),
                g.y());
    std::fflush(stdout);
  });
  QTimer::singleShot(ms < 0 ? 0 : ms, window, [window] { window->close(); });
}

}  // namespace

int main(int argc, char** argv) {
  InstallSessionEndHandlers();
  if (const std::string message = NoDisplayMessage(argc > 0 ? argv[0] : nullptr); !message.empty()) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }
  // Taken before the application object sees the command line: it removes the
  // options it knows, which would shift argument 1.
  const std::string argument1 = Argument1(argc, argv);

  QApplication app(argc, argv);
  // System colours follow the desktop where it has a matching role.
  LoadSysColorsFromPalette();
  QApplication::setWindowIcon(LoadGroupIcon("ASMA"));

  if (argument1 == "/ih") {
    ShowInfoBox();
    return 0;
  }

  ClassMainForm_40A3440 = new TClassMainForm_40A3440();
  ClassMainForm_40A3440->MainWindow->Start();
  InstallQuitAfterHook(ClassMainForm_40A3440->MainWindow);
  application::RunMessageLoop();
  delete ClassMainForm_40A3440;
  return 0;
}

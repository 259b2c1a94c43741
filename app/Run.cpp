#include "Run.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cassert>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "AppIcon.h"
#include "Application.h"
#include "Color.h"
#include "CommandLine.h"
#include "Display.h"
#include "InfoBox.h"
#include "SessionBus.h"
#include "SessionEnd.h"
#include "hiMainForm_40A3440.h"

namespace {

// The one line of a missing display, for the guard below.
std::string noDisplayLine;
QtMessageHandler qtHandler = nullptr;

// The display check follows what the application object will try; should the
// platform plugin still fail while the application object is created, Qt ends the
// process through a fatal message. That is the same case: say so in the same line
// and exit with the same code instead of aborting.
void FatalIsNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", noDisplayLine.c_str());
    std::fflush(stderr);
    _exit(2);
  }
  if (qtHandler != nullptr) {
    qtHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// Qt's Wayland plugin, when its connection to the compositor breaks, warns once and
// then calls _exit(1), which no exit handler sees: the warning is the only moment the
// program is told. A broken connection is the compositor gone, the session ending,
// whenever it happens: while the program starts, runs or tears its windows down
// (the compositor's own shutdown may reach the program in any of them). Any other
// Wayland error (a protocol error is a fault) keeps Qt's own code.
QtMessageHandler handlerBeforeSessionEnd = nullptr;

void CompositorGoneIsSessionEnd(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("The Wayland connection broke"))) _exit(0);
  if (handlerBeforeSessionEnd != nullptr) {
    handlerBeforeSessionEnd(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// Creates the application object with the program name alone: the rest of the
// command line is the program's (argument 1) or ignored, never Qt's. Null when the
// display check fails; the line has been printed then.
struct OwnApplication {
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> app;
  // Declared after the application object, so it is waited for before that goes.
  std::unique_ptr<SessionBusWarmUp> bus;
};

bool CreateApplication(OwnApplication& own, const char* programPath) {
  const std::string message = NoDisplayMessage(programPath);
  if (!message.empty()) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
  }
  static char fallbackName[] = "progresswheel";
  own.argv[0] = programPath != nullptr && *programPath != '\0' ? const_cast<char*>(programPath) : fallbackName;
  noDisplayLine = NoDisplayMessage(nullptr, nullptr, nullptr, programPath);
  qtHandler = qInstallMessageHandler(FatalIsNoDisplay);
  PreferRequestTransfers();
  own.app = std::make_unique<QApplication>(own.argc, own.argv);
  qInstallMessageHandler(qtHandler);
  // For the rest of the process, which the application object's own teardown is part of.
  handlerBeforeSessionEnd = qInstallMessageHandler(CompositorGoneIsSessionEnd);
  own.bus = std::make_unique<SessionBusWarmUp>();
  return true;
}

// SIGINT, delivered through the session-end pipe: a polite close of every window
// (the information box, or the main window through its own close handling).
class InterruptWatch {
 public:
  InterruptWatch() {
    const int fd = InterruptReadFd();
    if (fd < 0) return;
    TakeInterrupts();
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
      if (TakeInterrupts()) QApplication::closeAllWindows();
    });
    SetPoliteCloseReady(true);
  }
  ~InterruptWatch() { SetPoliteCloseReady(false); }
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

// While a window exists, from its creation to its teardown, an exit() that Qt calls
// because its X11 connection broke is the session ending under the program: exit
// code 0, as for SIGTERM, whichever window it is. (On Wayland Qt says so first,
// above.)
class SessionEndOnExit {
 public:
  SessionEndOnExit() { SetSessionEndOnExit(true); }
  ~SessionEndOnExit() { SetSessionEndOnExit(false); }
  SessionEndOnExit(const SessionEndOnExit&) = delete;
  SessionEndOnExit& operator=(const SessionEndOnExit&) = delete;
};

}  // namespace

int RunProgram(int argc, char** argv, const RunHooks& hooks) {
  const char* programPath = argc > 0 && argv != nullptr ? argv[0] : nullptr;
  const std::string argument1 = Argument1(argc, argv);

  OwnApplication own;
  if (QCoreApplication::instance() == nullptr) {
    if (!CreateApplication(own, programPath)) return 2;
  }
  assert(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr && "the run needs a widget application");

  // System colours follow the desktop where it has a matching role.
  LoadSysColorsFromPalette();
  QApplication::setWindowIcon(LoadGroupIcon("ASMA"));

  if (argument1 == "/ih") {
    InterruptWatch interrupts;
    const SessionEndOnExit sessionEnd;
    ShowInfoBox(hooks.infoBoxShown);
    return 0;
  }

  // A fresh start even when an earlier run in this process has ended its loop.
  application::Reset();
  const SessionEndOnExit sessionEnd;
  ClassMainForm_40A3440 = new TClassMainForm_40A3440();
  ClassMainForm_40A3440->MainWindow->Start();
  if (hooks.windowShown) {
    QWidget* window = ClassMainForm_40A3440->MainWindow->Window();
    QTimer::singleShot(0, window, [window, &hooks] { hooks.windowShown(*window); });
  }
  {
    InterruptWatch interrupts;
    application::RunMessageLoop();
  }
  delete ClassMainForm_40A3440;
  ClassMainForm_40A3440 = nullptr;
  return 0;
}

#pragma once
// The program's run, from the command line to the exit code: argument 1 "/ih" shows
// the information box; anything else runs the test form until its window is closed.

#include <functional>

class QMessageBox;
class QWidget;

// What a caller that runs the program inside its own process sees of the run. Each
// is called once, from the run's event loop, when its window is on screen; the
// caller may read the window and close it (the run then ends the normal way).
struct RunHooks {
  std::function<void(QMessageBox& box)> infoBoxShown;
  std::function<void(QWidget& mainWindow)> windowShown;
};

// Runs the program for the command line argc/argv and returns its exit code: 0 on
// every path that shows a window, 2 when there is no usable display. Only argument
// 1 is the program's: the application object gets the program name alone, so
// Qt's own options (-platform, -qwindowtitle, -reverse, ...) change nothing.
// When an application object already exists (a test program's) the run uses it and
// does not check the display.
int RunProgram(int argc, char** argv, const RunHooks& hooks = {});

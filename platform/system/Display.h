#pragma once
// The check for a display, made before the application object exists: without a
// usable one the platform plugin would abort the process with a message that does
// not say what to do. The check follows the platforms the application object will
// try (QT_QPA_PLATFORM, else X11 and Wayland) and asks each whether it can start:
// its plugin is installed, and for X11 and Wayland their server answers.

#include <functional>
#include <string>
#include <string_view>

// The variables the check reads; null pointers stand for unset variables and empty
// values count as unset.
struct DisplayEnvironment {
  const char* display = nullptr;          // DISPLAY
  const char* waylandDisplay = nullptr;   // WAYLAND_DISPLAY
  const char* qpaPlatform = nullptr;      // QT_QPA_PLATFORM
  const char* sessionType = nullptr;      // XDG_SESSION_TYPE: which of X11 and Wayland is tried first
};

// What the check asks of the machine. An empty function answers yes.
struct DisplayProbes {
  std::function<bool(std::string_view platform)> pluginInstalled;
  // An X server that answers but refuses the connection (it wants an authorization
  // the program does not have) leaves the reason it gave in `refusal`.
  std::function<bool(const char* display, std::string& refusal)> x11Answers;
  std::function<bool(const char* waylandDisplay)> waylandAnswers;
};

// Empty when the program can open its window: the first platform that it will try
// and that can start is found. Otherwise the one line to print: that no display was
// found and how to run the program anyway (the same line whatever was missing, with
// the reason an X server gave when it refused the program).
std::string NoDisplayMessage(const DisplayEnvironment& env, const DisplayProbes& probes, const char* programPath);

// The same from the variables alone, taking every plugin as installed and every
// server that a variable names as answering.
std::string NoDisplayMessage(const char* display, const char* waylandDisplay, const char* qpaPlatform,
                             const char* programPath);

// The same for the process environment, with the real probes: the installed
// platform plugins, a connection to the X server, a connection to the Wayland socket.
std::string NoDisplayMessage(const char* programPath);

// Called before the application object exists. On X11 the window's pixels go to
// the server in requests rather than through a shared memory segment, unless
// QT_XCB_NO_MITSHM is set already (whatever its value). The window changes small
// areas many times a second: through shared memory each paint first waits for the
// server to have read the previous one, a round trip, and each transfer sends an
// event back that wakes the program; sending the few kilobytes costs less, for the
// program and for the server alike. Whole-window paints are rare.
void PreferRequestTransfers();

#include "SessionEnd.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Plain globals with constant initialisers: valid before any constructor has run.
int interruptPipe[2] = {-1, -1};
volatile std::sig_atomic_t politeCloseReady = 0;
volatile std::sig_atomic_t sessionEndOnExit = 0;
bool exitHookRegistered = false;

// _exit is async-signal-safe and ends the process from whatever the GUI thread was
// doing, inside a modal box or a paint included; nothing is destroyed or flushed.
extern "C" void EndSession(int) { _exit(0); }

extern "C" void Interrupt(int) {
  if (politeCloseReady == 0 || interruptPipe[1] < 0) _exit(0);
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a request; a lost byte changes nothing.
  [[maybe_unused]] const ssize_t n = write(interruptPipe[1], &byte, 1);
  errno = saved;
}

// Registered with atexit, so it runs before the exit handlers registered earlier
// (Qt's and the runtime's own) and ends the process before they change its code.
extern "C" void ExitDuringRun() {
  if (sessionEndOnExit != 0) _exit(0);
}

// A signal that was ignored when the program started stays ignored: `nohup` ignores
// SIGHUP and a shell ignores SIGINT in a background job so that the program outlives
// the terminal or the Ctrl+C meant for the foreground.
void Handle(int signal, void (*handler)(int)) {
  struct sigaction now {};
  if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) return;
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(signal, &sa, nullptr);
}

}  // namespace

void InstallSessionEndHandlers() {
  if (interruptPipe[0] < 0 && pipe2(interruptPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    interruptPipe[0] = interruptPipe[1] = -1;  // SIGINT then ends the process at once
  }
  Handle(SIGTERM, EndSession);
  Handle(SIGHUP, EndSession);
  Handle(SIGINT, Interrupt);
  // A frame written to the X server's socket just after the server went away
  // raises SIGPIPE, whose default ends the process with 141 before anything sees
  // the connection broken. Ignored, the write fails with EPIPE, libxcb marks the
  // connection broken and Qt's exit on it ends the session with 0, as a read
  // that finds the server gone does.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

int InterruptReadFd() { return interruptPipe[0]; }

bool TakeInterrupts() {
  if (interruptPipe[0] < 0) return false;
  bool any = false;
  char buffer[64];
  ssize_t n;
  while ((n = read(interruptPipe[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) any = true;
  }
  return any;
}

void SetPoliteCloseReady(bool ready) { politeCloseReady = ready ? 1 : 0; }

void SetSessionEndOnExit(bool on) {
  if (on && !exitHookRegistered) {
    exitHookRegistered = std::atexit(ExitDuringRun) == 0;
  }
  sessionEndOnExit = on ? 1 : 0;
}

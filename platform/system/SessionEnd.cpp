#include "SessionEnd.h"

#include <csignal>
#include <unistd.h>

namespace {

// _exit is async-signal-safe and ends the process from whatever the GUI thread was
// doing, inside a modal box or a paint included; nothing is destroyed or flushed.
extern "C" void EndSession(int) { _exit(0); }

}  // namespace

void InstallSessionEndHandlers() {
  struct sigaction sa {};
  sa.sa_handler = EndSession;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

// The program's entry. The dynamic loader maps and links every library an
// executable needs before any code of it runs, and for Qt that takes several
// milliseconds (about 14 ms on the machine this was measured on, more under load);
// a SIGTERM, SIGHUP or SIGINT then ends the process by its default action, as no
// handler can exist yet. This executable needs the C library alone, so its own code
// runs about a millisecond after the start: it holds those three signals back, then
// loads the program's code, Qt with it, as a module. The module installs the
// handlers and lets the signals through; one that came meanwhile is handled then.
// Only a signal within that first millisecond or so, while the loader starts this
// executable, still meets the default action.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

#include "ProgramEntry.h"

namespace {

// A plain global: valid before any initialiser has run.
sigset_t startMask;

// From the pre-initialisation array, which the loader calls ahead of every other
// initialiser: the C library's own comes after it.
void HoldSignalsBack(int, char**, char**) {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGHUP);
  sigaddset(&held, SIGINT);
  sigprocmask(SIG_BLOCK, &held, &startMask);
}

// The module's path: PW_PROGRAM_MODULE is relative to the executable's folder, in the
// build tree as when installed. Named in full, not searched for: a library search
// would look in the folders of whatever calls dlopen, and a sanitizer's runtime,
// which stands in for dlopen, has none of the executable's.
bool ModulePath(char (&path)[PATH_MAX]) {
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  const std::size_t folder = static_cast<std::size_t>(slash - path) + 1;
  const std::size_t rest = std::strlen(PW_PROGRAM_MODULE);
  if (folder + rest >= sizeof path) return false;
  std::memcpy(path + folder, PW_PROGRAM_MODULE, rest + 1);
  return true;
}

}  // namespace

__attribute__((section(".preinit_array"), used)) static void (*const holdSignalsBack)(int, char**, char**) =
    HoldSignalsBack;

int main(int argc, char** argv) {
  const char* self = argc > 0 && argv[0] != nullptr ? argv[0] : "progresswheel";
  char path[PATH_MAX];
  if (!ModulePath(path)) {
    std::fprintf(stderr, "%s: cannot find the program's code: /proc/self/exe does not name the program\n", self);
    return 127;
  }
  // Bound as a normal start binds: each library as it asks (Qt's own ask for at once),
  // the others at their first calls.
  void* program = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
  const auto entry =
      program != nullptr ? reinterpret_cast<ProgressWheelMainFunction>(dlsym(program, kProgramEntry)) : nullptr;
  if (entry == nullptr) {
    // As the loader itself reports a library that is missing: one line, code 127.
    std::fprintf(stderr, "%s: cannot load the program's code: %s\n", self, dlerror());
    return 127;
  }
  return entry(argc, argv, &startMask);
}

// The program's entry: everything is in the run; main only starts it.
#include "Run.h"
#include "SessionEnd.h"

namespace {

// The session-end and interrupt handlers go in before any constructor runs, the
// C++ runtime's, Qt's and the program's own: the executable's pre-initialisation
// array is called by the dynamic loader ahead of every shared library's and the
// executable's initialisers, so a signal at any moment of start-up is covered.
void InstallHandlersFirst(int, char**, char**) { InstallSessionEndHandlers(); }

}  // namespace

__attribute__((section(".preinit_array"), used)) static void (*const installHandlersFirst)(int, char**, char**) =
    InstallHandlersFirst;

int main(int argc, char** argv) { return RunProgram(argc, argv); }

// The program's entry. The handlers come first, before Qt starts: from here on
// SIGTERM and SIGHUP end the program with 0, and SIGINT does too until the run has
// a window to close. Before main, while the dynamic loader maps and links Qt, no
// handler can exist and a signal meets its default action (README, "Running").
#include "Run.h"
#include "SessionEnd.h"

int main(int argc, char** argv) {
  InstallSessionEndHandlers();
  return RunProgram(argc, argv);
}

/*
 * Installs the signal handlers before restoring the mask, since a held signal is delivered the
 * moment it is unblocked.
 */
#include "ProgramEntry.h"

#include <pthread.h>

#include "Run.h"
#include "SessionEnd.h"

extern "C" __attribute__((visibility("default"))) int ProgressWheelMain(int argc, char** argv,
                                                                        const sigset_t* startMask) {
  InstallSessionEndHandlers();
  if (startMask != nullptr) pthread_sigmask(SIG_SETMASK, startMask, nullptr);
  return RunProgram(argc, argv);
}

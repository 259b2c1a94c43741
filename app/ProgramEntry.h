#pragma once
// What the program's executable (main.cpp) and the program's code, which it loads as
// a module, agree on: the one function the module exports.

#include <signal.h>

inline constexpr const char* kProgramEntry = "ProgressWheelMain";

// Installs the session-end and interrupt handlers, gives the process back the signal
// mask it was started with (a signal that came meanwhile is handled now), then runs
// the program and returns its exit code.
extern "C" int ProgressWheelMain(int argc, char** argv, const sigset_t* startMask);
using ProgressWheelMainFunction = decltype(&ProgressWheelMain);

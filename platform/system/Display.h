#pragma once
// The check for a display, made before the application object exists: without one
// the platform plugin would abort the process with a message that does not say
// what to do.

#include <string>

// Empty when the program can open its window: a platform named in QT_QPA_PLATFORM
// that needs no display server (offscreen, minimal, vnc, linuxfb, eglfs, ...), or
// DISPLAY / WAYLAND_DISPLAY set for the platforms that use them. Otherwise the one
// line to print: that no display was found and how to run the program anyway.
// Null pointers stand for unset variables; empty values count as unset.
std::string NoDisplayMessage(const char* display, const char* waylandDisplay, const char* qpaPlatform,
                             const char* programPath);

// The same, read from the process environment.
std::string NoDisplayMessage(const char* programPath);

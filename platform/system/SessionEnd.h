#pragma once
// Session end and interrupts. When the session goes away (SIGTERM at shutdown or
// log-off, SIGHUP when the terminal or session closes, the X server exiting under
// the program) the process ends at once with exit code 0, without tearing down the
// form first. SIGINT (Ctrl+C) is a polite close instead: once the program's run has
// a window to close it asks for that close, so the run ends the normal way; before
// then, and after the run, it ends the process as SIGTERM does.

// Installs the handlers for SIGTERM, SIGHUP and SIGINT, except for a signal that is
// ignored already (it stays ignored), ignores SIGPIPE (a write to a server that has
// gone fails instead), and opens the pipe through which SIGINT
// reaches the GUI thread. Async-signal-safe work only and no C++ static state, so it
// can run before any static initialisation. The program calls it first thing in
// main, before Qt starts. Calling it again does nothing.
void InstallSessionEndHandlers();

// The end of the pipe that becomes readable when SIGINT asks for a polite close;
// -1 when the handlers are not installed.
int InterruptReadFd();

// Reads away the pending interrupt requests; true when there was at least one.
bool TakeInterrupts();

// While on, SIGINT writes a close request into the pipe; while off (the default) it
// ends the process with exit code 0. The run switches it on once it watches the
// pipe and off before it stops watching.
void SetPoliteCloseReady(bool ready);

// While on, an exit() that a library calls (Qt's X11 connection breaking when the
// server goes away) ends the process with exit code 0 instead of its own code.
// The run switches it on while it shows a window: the test window or the box.
void SetSessionEndOnExit(bool on);

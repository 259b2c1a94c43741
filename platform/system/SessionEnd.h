#pragma once
// Session end: when the session goes away (SIGTERM at shutdown or log-off, SIGHUP
// when the terminal or session closes) the process ends at once with exit code 0,
// without tearing down the form first.

// Installs the handlers for SIGTERM and SIGHUP. Call it first thing in main, so a
// signal arriving during start-up is covered as well.
void InstallSessionEndHandlers();

#pragma once
// The application: the start-up list that components register into while they are
// constructed, the record of the main form that owns the application, and the
// message loop.

#include <cstddef>

class THIMainForm;

namespace application {

using TStartupAction = void (*)(void* obj);

// Registers an action to run once at the start phase, in registration order.
void RegisterStartup(TStartupAction action, void* obj);
// Runs every registered action in order, empties the list and records that the
// start phase has happened. Actions registered while it runs wait for the next call.
void RunStartupList();
std::size_t StartupListSize();
bool StartPhaseDone();

// The main form that created the application window, or none yet. Only that form
// switches dispatch off and ends the application when it closes.
THIMainForm* Owner();
void SetOwner(THIMainForm* form);

// Runs the message loop until Terminate; returns the exit code, always 0.
int RunMessageLoop();
// Ends the message loop (at once when it runs, or the next one before it waits).
void Terminate();
bool Terminated();
bool Running();

// Back to the loaded state: empty list, no owner, not terminated. For tests that
// build several forms in one process.
void Reset();

}  // namespace application

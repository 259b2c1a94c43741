/*
 * Keeps the application's process-wide state in one object built on first use, so registration
 * works even during static initialisation. Start-up actions wait there until they are run, and the
 * message loop and Terminate meet through its terminated flag.
 */
#include "Application.h"

#include <QApplication>
#include <utility>
#include <vector>

namespace application {
namespace {

struct StartupEntry {
  TStartupAction action;
  void* obj;
};

struct State {
  std::vector<StartupEntry> startup;
  bool startPhaseDone = false;
  THIMainForm* owner = nullptr;
  bool terminated = false;
  bool running = false;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void RegisterStartup(TStartupAction action, void* obj) { S().startup.push_back({action, obj}); }

void RunStartupList() {
  // Taken out first: an action may register another one, which must not run now.
  std::vector<StartupEntry> list = std::exchange(S().startup, {});
  for (const StartupEntry& e : list) e.action(e.obj);
  S().startPhaseDone = true;
}

std::size_t StartupListSize() { return S().startup.size(); }
bool StartPhaseDone() { return S().startPhaseDone; }

THIMainForm* Owner() { return S().owner; }
void SetOwner(THIMainForm* form) { S().owner = form; }

int RunMessageLoop() {
  State& s = S();
  // Qt ignores an exit request made before its loop runs, so an earlier Terminate is noticed only
  // through this flag.
  if (!s.terminated) {
    s.running = true;
    QApplication::exec();
  }
  // Every return leaves the state terminated, so another call skips the loop until Reset.
  s.running = false;
  s.terminated = true;
  s.owner = nullptr;
  return 0;
}

void Terminate() {
  S().terminated = true;
  QCoreApplication::exit(0);
}

bool Terminated() { return S().terminated; }
bool Running() { return S().running; }

void Reset() { S() = State{}; }

}  // namespace application

#include "MessageScope.h"

#include <utility>
#include <vector>

namespace {

struct Pending {
  MessageScope::Action action;
  void* obj;
};

// One thread handles every message, as it runs every link.
int depth = 0;
std::vector<Pending>& Actions() {
  static std::vector<Pending> actions;
  return actions;
}

}  // namespace

MessageScope::MessageScope() { ++depth; }

MessageScope::~MessageScope() {
  if (depth > 1) {
    --depth;
    return;
  }
  // Still open while the actions run: what they ask for runs after them in this
  // same end, in turn, rather than in the middle of another action.
  std::vector<Pending> running;
  while (!Actions().empty()) {
    running.clear();
    std::swap(running, Actions());
    for (const Pending& p : running) p.action(p.obj);
  }
  depth = 0;
}

bool MessageScope::Open() { return depth > 0; }

void MessageScope::AtEnd(Action action, void* obj) {
  if (action == nullptr) return;
  if (depth == 0) {
    action(obj);
    return;
  }
  std::vector<Pending>& actions = Actions();
  for (const Pending& p : actions)
    if (p.action == action && p.obj == obj) return;
  actions.push_back(Pending{action, obj});
}

#pragma once
// The handling of one message (a timer's tick and everything its chain fires in
// turn) as a scope. Work that comes to the same whether it is done once or several
// times in a message, such as putting changed pixels on the screen, is asked for at
// the end of the outermost scope and done there once, before the message loop runs
// again. Outside any scope nothing waits: what is asked for is done at once.

class MessageScope {
 public:
  MessageScope();
  ~MessageScope();
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;

  // Whether a message is being handled inside a scope.
  static bool Open();

  using Action = void (*)(void* obj);
  // Runs action(obj) when the outermost scope ends, once however often the same
  // action and obj are asked for before then; at once when no scope is open. What
  // an action run at the end asks for runs after it in the same end, so an action
  // must not ask for itself every time it runs. obj must stay valid until then.
  static void AtEnd(Action action, void* obj);
};

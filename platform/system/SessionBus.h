#pragma once
// The session bus, connected to while the window is being built. The accessibility
// bridge asks for that connection at the first accessibility event, which comes
// with the first text a control shows, and waits for it there: libdbus finds the
// bus and says hello, or, when no address is set, tries to start a bus and fails,
// a few milliseconds either way. Asked from a helper thread as soon as the
// application object exists, the connection is being made while the main thread
// loads its fonts, and the bridge finds it made (or found missing).

#include <functional>
#include <thread>

class SessionBusWarmUp {
 public:
  // Runs connect on a helper thread: by default the request for the session bus
  // connection, which needs the application object to exist.
  explicit SessionBusWarmUp(std::function<void()> connect = ConnectSessionBus);
  // Waits for the helper: no thread of it outlives the application object.
  ~SessionBusWarmUp();
  SessionBusWarmUp(const SessionBusWarmUp&) = delete;
  SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

  static void ConnectSessionBus();

 private:
  std::thread thread_;
};

#include "SessionBus.h"

#include <QDBusConnection>
#include <system_error>

SessionBusWarmUp::SessionBusWarmUp(std::function<void()> connect) {
  if (!connect) return;
  try {
    thread_ = std::thread(std::move(connect));
  } catch (const std::system_error&) {
    // No thread to be had: the bridge connects when it needs to, as it would anyway.
  }
}

SessionBusWarmUp::~SessionBusWarmUp() {
  if (thread_.joinable()) thread_.join();
}

void SessionBusWarmUp::ConnectSessionBus() { (void)QDBusConnection::sessionBus(); }

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SessionBus.h"

namespace {

TEST(SessionBusWarmUp, ConnectsOnAHelperThreadThatIsWaitedFor) {
  std::atomic<bool> done{false};
  std::thread::id ranOn;
  {
    const SessionBusWarmUp warmUp([&] {
      // Slow enough that a destructor which did not wait would see it unfinished.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ranOn = std::this_thread::get_id();
      done = true;
    });
  }
  EXPECT_TRUE(done) << "the destructor returned before the helper ended";
  EXPECT_NE(ranOn, std::this_thread::get_id()) << "the connection was asked for on the caller's thread";
}

}  // namespace

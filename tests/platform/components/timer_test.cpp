#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "MessageScope.h"
#include "THITimer.h"
#include "platform/recording_target.h"

namespace {

// Long enough that no real tick arrives during a test that drives Tick() by hand.
constexpr int32_t kLong = 100000;

class TimerTest : public DispatchOn {
 protected:
  void SetUp() override {
    DispatchOn::SetUp();
    timer.OnTimer = ticks.Link();
    timer.OnStop = stops.Link();
  }
  void Send(void (THITimer::*input)(TData&, uint16_t), TData value = TData()) {
    (timer.*input)(value, 0);
  }

  THITimer timer;
  Recorder ticks, stops;
};

TEST(TimerPeriod, BroughtIntoWhatThePlatformTimerRuns) {
  struct Case {
    int32_t interval, period;
  } cases[] = {
      {0, 10},         {1, 10},        {9, 10}, {10, 10}, {11, 11}, {50, 50}, {INT_MAX, INT_MAX},
      {-1, INT_MAX},   {INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(THITimer::EffectivePeriodMs(c.interval), c.period) << "Interval " << c.interval;
  }
}

// The kind of platform timer each period runs on. Coarse timers wake the program
// together, but each coarse tick counts from the moved one before it, so a period off
// the boundaries they move to drifts (130 ms ran at 125, 37 at 36). The program's
// own periods, its settings of 50 and 100 ms, stay coarse; a period that arrives
// through SetInterval, whatever a user typed, runs precise, and so does any period
// past 20 s, which coarse would round to whole seconds.
TEST(TimerKind, UserIntervalsRunPreciseTheProgramsOwnCoarse) {
  struct Case {
    const char* name;
    int32_t setting;
    int32_t entered;  // 0: none
    bool startStopped;
    bool coarse;
  } cases[] = {
      {"setting_50", 50, 0, false, true},
      {"setting_100", 100, 0, false, true},
      {"setting_of_20_s", THITimer::kCoarseLimitMs, 0, false, false},
      {"entered_130", 100, 130, false, false},
      {"entered_37", 100, 37, false, false},
      {"entered_100_over_50", 50, 100, false, false},
      {"entered_while_stopped", 100, 130, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THITimer t;
    t.Interval = c.setting;
    t.Enabled = !c.startStopped;
    t.Create();
    TData none;
    if (c.entered != 0) {
      TData value = TData::Int(c.entered);
      t.SetInterval(value, 2);
    }
    if (c.startStopped) t.StartTimer(none, 0);
    ASSERT_TRUE(t.Running());
    EXPECT_EQ(t.Coarse(), c.coarse);
    t.StopTimer(none, 1);
  }
}

// A tick is one message: what its chain leaves for the end of the message (the
// screen update of everything it painted) is done once, when the chain has run and
// before Tick returns.
TEST_F(TimerTest, TickHandlesItsChainAsOneMessage) {
  int ended = 0;
  bool openDuringChain = false, endedDuringChain = true;
  const MessageScope::Action count = [](void* obj) { ++*static_cast<int*>(obj); };
  ticks.on_arrival = [&](TData&) {
    openDuringChain = MessageScope::Open();
    MessageScope::AtEnd(count, &ended);
    MessageScope::AtEnd(count, &ended);
    endedDuringChain = ended != 0;
  };
  timer.Tick();
  EXPECT_TRUE(openDuringChain);
  EXPECT_FALSE(endedDuringChain);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(MessageScope::Open());
}

TEST_F(TimerTest, CreateStartsOnlyWhenEnabled) {
  timer.Interval = kLong;
  timer.Create();
  EXPECT_FALSE(timer.Running());
  timer.Enabled = true;
  timer.Create();
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(timer.EffectivePeriodMs(), kLong);
}

TEST_F(TimerTest, TickFiresTheEmptyValue) {
  timer.Tick();
  timer.Tick();
  ASSERT_EQ(ticks.values.size(), 2u);
  EXPECT_TRUE(ticks.values[0].IsNull());
}

TEST_F(TimerTest, StopTimerClearsEnabledAndFiresOnStop) {
  timer.Interval = kLong;
  timer.Enabled = true;
  timer.Create();
  Send(&THITimer::StopTimer, TData::Int(0));
  EXPECT_FALSE(timer.Enabled);
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(timer.RemainingMs(), -1);
  ASSERT_EQ(stops.values.size(), 1u);
  EXPECT_TRUE(stops.values[0].IsNull());
  EXPECT_TRUE(ticks.values.empty());
}

TEST_F(TimerTest, StartTimerSetsEnabledAndStartsAStoppedTimer) {
  timer.Interval = kLong;
  timer.Create();
  Send(&THITimer::StartTimer, TData::Int(1));
  EXPECT_TRUE(timer.Enabled);
  EXPECT_TRUE(timer.Running());
  EXPECT_TRUE(ticks.values.empty()) << "the first tick comes one interval later";
}

TEST_F(TimerTest, SetIntervalWhileStoppedIsUsedAtTheNextStart) {
  timer.Interval = kLong;
  timer.Create();
  Send(&THITimer::SetInterval, TData::Int(2 * kLong));
  EXPECT_EQ(timer.Interval, 2 * kLong);
  EXPECT_FALSE(timer.Running()) << "a stopped timer stays stopped";
  Send(&THITimer::StartTimer);
  EXPECT_EQ(timer.EffectivePeriodMs(), 2 * kLong);
  EXPECT_GT(timer.RemainingMs(), kLong);
}

// One short wait lets the period run on, so that a restart shows in the remaining time.
TEST_F(TimerTest, RestartsOnlyForANewIntervalWhileRunning) {
  timer.Interval = kLong;
  timer.Enabled = true;
  timer.Create();
  QTest::qWait(30);
  const int32_t before = timer.RemainingMs();
  ASSERT_LT(before, kLong - 10);

  Send(&THITimer::SetInterval, TData::Int(kLong));  // the same value: no restart
  EXPECT_LE(timer.RemainingMs(), before);
  Send(&THITimer::StartTimer);  // already running: goes on unchanged
  EXPECT_LE(timer.RemainingMs(), before);
  EXPECT_TRUE(timer.Running());

  Send(&THITimer::SetInterval, TData::Str("300000"));  // new: next tick one new interval on
  EXPECT_EQ(timer.Interval, 300000);
  EXPECT_TRUE(timer.Running());
  EXPECT_GT(timer.RemainingMs(), 2 * kLong);
}

TEST_F(TimerTest, ZeroIntervalRunsAtTheMinimumNotABusyLoop) {
  timer.Interval = kLong;
  timer.Enabled = true;
  timer.Create();
  Send(&THITimer::SetInterval, TData::Int(0));
  EXPECT_EQ(timer.Interval, 0);
  EXPECT_EQ(timer.EffectivePeriodMs(), THITimer::kMinPeriodMs);
  QTest::qWait(60);
  // About six ticks; a zero-period timer would deliver thousands in that time.
  EXPECT_GE(ticks.values.size(), 1u);
  EXPECT_LT(ticks.values.size(), 40u);
}

TEST_F(TimerTest, NegativeIntervalRunsAtTheLargestPeriod) {
  timer.Interval = kLong;
  timer.Enabled = true;
  timer.Create();
  Send(&THITimer::SetInterval, TData::Str("4294967295"));  // wraps to -1
  EXPECT_EQ(timer.Interval, -1);
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(timer.EffectivePeriodMs(), INT_MAX);
  EXPECT_GT(timer.RemainingMs(), INT_MAX / 2);
}

TEST_F(TimerTest, RealTicksArriveFromTheEventLoop) {
  timer.Interval = 10;
  timer.Enabled = true;
  timer.Create();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.values.size() >= 2; }, 2000));
  Send(&THITimer::StopTimer);
  const size_t seen = ticks.values.size();
  QTest::qWait(30);
  EXPECT_EQ(ticks.values.size(), seen) << "no tick after StopTimer";
}

TEST_F(TimerTest, TickDuringThePreviousTicksChainIsDropped) {
  int depth = 0, max_depth = 0;
  ticks.on_arrival = [&](TData&) {
    ++depth;
    max_depth = std::max(max_depth, depth);
    if (ticks.values.size() == 1) timer.Tick();  // re-entrant tick from inside the chain
    --depth;
  };
  timer.Tick();
  EXPECT_EQ(ticks.values.size(), 1u);
  EXPECT_EQ(max_depth, 1);
  timer.Tick();  // the guard is released once the chain has run
  EXPECT_EQ(ticks.values.size(), 2u);
}

TEST_F(TimerTest, TicksOfTheRunningTimerAreDroppedWhileTheChainRunsTheEventLoop) {
  timer.Interval = 10;
  timer.Enabled = true;
  timer.Create();
  size_t during_nested_loop = 0;
  ticks.on_arrival = [&](TData&) {
    if (ticks.values.size() != 1) return;
    QEventLoop nested;
    QTimer::singleShot(80, &nested, &QEventLoop::quit);
    nested.exec();
    during_nested_loop = ticks.values.size();
  };
  timer.Tick();
  EXPECT_EQ(during_nested_loop, 1u);
  // Later ticks go through again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.values.size() >= 2; }, 2000));
  Send(&THITimer::StopTimer);
}

TEST_F(TimerTest, AutoStopAfterTheGivenNumberOfTicks) {
  timer.Interval = kLong;
  timer.Enabled = true;
  timer.AutoStop = 2;
  timer.Create();
  timer.Tick();
  EXPECT_TRUE(timer.Running());
  EXPECT_TRUE(stops.values.empty());
  timer.Tick();
  EXPECT_FALSE(timer.Running());
  EXPECT_FALSE(timer.Enabled);
  EXPECT_EQ(stops.values.size(), 1u);
  EXPECT_EQ(ticks.values.size(), 2u);
  // A restart counts afresh.
  Send(&THITimer::StartTimer);
  timer.Tick();
  EXPECT_TRUE(timer.Running());
}

TEST_F(TimerTest, ChainThatStopsTheTimerIsNotStoppedAgainByAutoStop) {
  timer.Interval = kLong;
  timer.Enabled = true;
  timer.AutoStop = 1;
  timer.Create();
  ticks.on_arrival = [&](TData&) { Send(&THITimer::StopTimer); };
  timer.Tick();
  EXPECT_EQ(stops.values.size(), 1u);
}

TEST_F(TimerTest, WithDispatchOffTicksFireNothing) {
  dispatch::SetEventsEnabled(false);
  timer.Tick();
  Send(&THITimer::StopTimer);
  EXPECT_TRUE(ticks.values.empty());
  EXPECT_TRUE(stops.values.empty());
  EXPECT_FALSE(timer.Enabled);
}

}  // namespace

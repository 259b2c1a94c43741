/*
 * Drives a counter through its steps and checks the numbers and wrap signals it sends out.
 * Configure sets the bounds and links both outputs to recorders; Step then calls Next the given
 * number of times and hands back the recorded counts. A step adds CountStep to Count, and a result
 * above CountMax first fires the wrap signal and puts Count back to CountMin before the count goes
 * out. The starting value itself is not sent.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <climits>
#include <vector>

#include "THICounterEx.h"
#include "platform/recording_target.h"

namespace {

class CounterTest : public DispatchOn {
 protected:
  void Configure(int32_t min, int32_t max, int32_t step) {
    counter.CountMin = min;
    counter.CountMax = max;
    counter.CountStep = step;
    counter.OnCount = counts.Link();
    counter.OnWrap = wraps.Link();
  }
  std::vector<int32_t> Step(int times) {
    TData none;
    for (int i = 0; i < times; ++i) counter.Next(none, 0);
    return counts.Ints();
  }

  THICounterEx counter;
  Recorder counts;
  Recorder wraps;
};

// Includes both ends when the step lands on them. The step must be positive and to + step must fit
// in int32_t, because v goes past the end before the loop stops.
std::vector<int32_t> Range(int32_t from, int32_t to, int32_t step) {
  std::vector<int32_t> out;
  for (int32_t v = from; v <= to; v += step) out.push_back(v);
  return out;
}

TEST_F(CounterTest, DemoCycleRunsFiveToTwoHundredThenWrapsToZero) {
  Configure(0, 200, 5);
  std::vector<int32_t> expected = Range(5, 200, 5);
  expected.insert(expected.end(), {0, 5});
  // Forty counts lead up to 200, then 205 passes the limit and gives 0, and the last step gives 5:
  // 42 steps, one wrap.
  EXPECT_EQ(Step(static_cast<int>(expected.size())), expected);
  EXPECT_EQ(wraps.values.size(), 1u);
  EXPECT_TRUE(wraps.values[0].IsNull());
}

TEST_F(CounterTest, TestCycleRunsOneToNinetyNineThenZero) {
  Configure(0, 99, 1);
  std::vector<int32_t> expected = Range(1, 99, 1);
  expected.insert(expected.end(), {0, 1});
  EXPECT_EQ(Step(101), expected);
  EXPECT_EQ(counts.values[0].data_type, data_int);
}

TEST_F(CounterTest, WrapFiresBeforeTheCount) {
  Configure(0, 1, 1);
  std::vector<char> order;
  counts.on_arrival = [&](TData&) { order.push_back('c'); };
  wraps.on_arrival = [&](TData&) { order.push_back('w'); };
  Step(2);
  EXPECT_EQ(order, (std::vector<char>{'c', 'w', 'c'}));
}

struct WrapCase {
  const char* name;
  int32_t min, max, step, start;
  std::vector<int32_t> expected;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// CounterTest already has a googletest Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second one.
class CounterWrap : public CounterTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(CounterWrap, Emits) {
  const WrapCase& c = GetParam();
  Configure(c.min, c.max, c.step);
  counter.Count = c.start;
  EXPECT_EQ(Step(static_cast<int>(c.expected.size())), c.expected);
}

// With a step of INT32_MAX, 0 + INT32_MAX is above 100, so Count returns to 0 and the next step
// does the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterWrap,
    ::testing::Values(
        // The overshoot past CountMax is lost: 98 + 7 wraps to 10, not to 10 + 6.
        WrapCase{"WrapsToMinNotMinPlusOvershoot", 10, 99, 7, 91, {98, 10, 17}},
        // CountMin above CountMax: every step passes CountMax and lands on CountMin.
        WrapCase{"MinAboveMaxEmitsMinEveryTime", 150, 99, 1, 97, {98, 99, 150, 150, 150}},
        WrapCase{"NegativeBounds", -10, -8, 1, -9, {-8, -10, -9, -8, -10}},
        // INT32_MAX + 1 wraps to INT32_MIN, which is not above CountMax: counting goes on.
        WrapCase{"PastInt32MaxWrapsAround", 0, INT32_MAX, 1, INT32_MAX - 1,
                 {INT32_MAX, INT32_MIN, INT32_MIN + 1}},
        WrapCase{"NegativeStepNeverPassesMax", 0, 5, -3, 0, {-3, -6}},
        WrapCase{"HugeStepWrapsTwice", 0, 100, INT32_MAX, 0, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CounterTest, SetBoundsLeaveCountAlone) {
  Configure(0, 99, 1);
  counter.Count = 50;
  TData v = TData::Int(60);
  counter.SetCountMin(v, 1);
  EXPECT_EQ(counter.CountMin, 60);
  EXPECT_EQ(counter.Count, 50);
  TData max = TData::Str("52x");  // read as a decimal number
  counter.SetCountMax(max, 2);
  EXPECT_EQ(counter.CountMax, 52);
  EXPECT_EQ(counter.Count, 50);
  // The count meets the new bounds only at the following steps.
  EXPECT_EQ(Step(4), (std::vector<int32_t>{51, 52, 60, 60}));
}

TEST_F(CounterTest, WithDispatchOffStillCountsButFiresNothing) {
  Configure(0, 2, 1);
  dispatch::SetEventsEnabled(false);
  // Count goes 1, 2, and then 3 passes CountMax, which brings it back to 0.
  Step(3);
  EXPECT_TRUE(counts.values.empty());
  EXPECT_TRUE(wraps.values.empty());
  EXPECT_EQ(counter.Count, 0);
}

}  // namespace

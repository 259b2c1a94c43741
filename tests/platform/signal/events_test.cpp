// Event links, data points and the dispatch switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Events.h"
#include "platform/recording_target.h"

namespace {

class EventsTest : public DispatchOn {};

TEST_F(EventsTest, FiringIsSynchronousAndDepthFirst) {
  // a fires b then c; b fires d. Everything that b's call fires in turn runs
  // before c, and all of it before the outer Fire returns.
  std::vector<std::string> log;
  Recorder a, b, c, d;
  a.on_arrival = [&](TData& v) {
    log.push_back("a:" + ToText(v));
    FireInt(b.Link(), 2);
    log.push_back("a after b");
    FireStr(c.Link(), "three");
    log.push_back("a done");
  };
  b.on_arrival = [&](TData& v) {
    log.push_back("b:" + ToText(v));
    FireNull(d.Link());
    log.push_back("b done");
  };
  c.on_arrival = [&](TData& v) { log.push_back("c:" + ToText(v)); };
  d.on_arrival = [&](TData& v) { log.push_back(std::string("d:") + (v.IsNull() ? "empty" : "value")); };

  Fire(a.Link(), TData::Int(1));
  log.push_back("returned");
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:2", "d:empty", "b done", "a after b", "c:three", "a done",
                                           "returned"}));
}

TEST_F(EventsTest, TargetGetsTheValueAndTheLinksIndex) {
  Recorder r;
  TData v = TData::Str("x");
  Fire(r.Link(7), v);
  FireInt(r.Link(65535), -1);
  ASSERT_EQ(r.values.size(), 2u);
  EXPECT_EQ(r.values[0].sdata, "x");
  EXPECT_EQ(r.indexes, (std::vector<uint16_t>{7, 65535}));
  EXPECT_EQ(r.values[1].idata, -1);
}

TEST_F(EventsTest, UnlinkedOutputsDoNothing) {
  const TEvent unlinked;
  EXPECT_FALSE(unlinked.Linked());
  TData v = TData::Int(5);
  Fire(unlinked, v);
  Fire(unlinked, TData::Int(1));
  FireInt(unlinked, 1);
  FireStr(unlinked, "a");
  FireNull(unlinked);
  EXPECT_EQ(v.idata, 5);
  // An unlinked data point answers the empty value.
  EXPECT_TRUE(ReadData(TDataPoint{}).IsNull());
}

TEST_F(EventsTest, DataPointFillsTheValue) {
  Answer answer;
  answer.value = TData::Int(42);
  const TData got = ReadData(answer.Link());
  EXPECT_EQ(answer.asked, 1);
  EXPECT_EQ(got.data_type, data_int);
  EXPECT_EQ(got.idata, 42);
}

TEST_F(EventsTest, SwitchedOffDispatchFiresNothingAndReadsEmpty) {
  Recorder r;
  Answer answer;
  answer.value = TData::Int(42);

  dispatch::SetEventsEnabled(false);
  Fire(r.Link(), TData::Int(1));
  FireInt(r.Link(), 1);
  FireStr(r.Link(), "a");
  FireNull(r.Link());
  EXPECT_TRUE(r.values.empty());
  // The two switches are independent: reads still work.
  EXPECT_EQ(ReadData(answer.Link()).idata, 42);

  dispatch::SetEventsEnabled(true);
  dispatch::SetDataEnabled(false);
  const TData got = ReadData(answer.Link());
  EXPECT_TRUE(got.IsNull());
  EXPECT_EQ(got.idata, 0);
  FireInt(r.Link(), 3);
  EXPECT_EQ(r.Ints(), (std::vector<int32_t>{3}));
}

TEST_F(EventsTest, SwitchingOffDuringAChainStopsTheRest) {
  // The close of the main form switches dispatch off from inside a call: what that
  // call fires afterwards goes nowhere.
  Recorder first, second;
  first.on_arrival = [&](TData&) {
    dispatch::SetEventsEnabled(false);
    FireInt(second.Link(), 1);
  };
  FireInt(first.Link(), 1);
  EXPECT_EQ(first.values.size(), 1u);
  EXPECT_TRUE(second.values.empty());
}

}  // namespace

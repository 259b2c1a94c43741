/*
 * Sends one incoming value to several outputs and checks the order, the copies and the skipping of
 * unlinked outputs. HubIn walks the outputs from index 0 upwards and calls each linked one to
 * completion before the next, so a hub linked behind an output finishes its own outputs first.
 * Targets may change what they receive without affecting the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "THIHub.h"
#include "platform/recording_target.h"

namespace {

class HubTest : public DispatchOn {};

TEST_F(HubTest, FiresOutputsInOrderEachWithItsOwnCopy) {
  THIHub hub(3);
  std::vector<std::string> log;
  Recorder out[3];
  for (int i = 0; i < 3; ++i) {
    // The link indexes 7, 8 and 9 differ from the output numbers, so the check below can tell the
    // link's index from the output's position.
    hub.HubOut[i] = out[i].Link(static_cast<uint16_t>(i + 7));
    // The loop variable i is captured by value because the callback runs after the loop has ended;
    // log outlives the hub call and is shared by reference.
    out[i].on_arrival = [&log, i](TData& d) {
      log.push_back(std::to_string(i) + ":" + ToText(d));
      // Each target spoils what it got; neither the next target nor the sender sees it.
      d = TData::Str("spoiled");
      d.Append(TData::Int(-1));
    };
  }
  TData in = TData::Int(42);
  in.Append(TData::Str("tail"));
  hub.HubIn(in, 0);

  EXPECT_EQ(log, (std::vector<std::string>{"0:42", "1:42", "2:42"}));
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(out[i].values.size(), 1u);
    EXPECT_EQ(out[i].indexes[0], i + 7);
    ASSERT_NE(out[i].values[0].ldata, nullptr) << "the whole chain is copied";
    EXPECT_EQ(out[i].values[0].ldata->sdata, "tail");
  }
  EXPECT_EQ(in.data_type, data_int);
  EXPECT_EQ(in.idata, 42);
}

TEST_F(HubTest, SecondOutputFiresAfterTheWholeChainOfTheFirst) {
  // HubOut0 leads into a second hub; its outputs must all run before outer HubOut1.
  THIHub outer(2), inner(2);
  std::vector<std::string> log;
  Recorder a, b, c;
  a.on_arrival = [&](TData&) { log.push_back("inner0"); };
  b.on_arrival = [&](TData&) { log.push_back("inner1"); };
  c.on_arrival = [&](TData&) { log.push_back("outer1"); };
  outer.HubOut[0] = MakeEvent<&THIHub::HubIn>(&inner, 0);
  outer.HubOut[1] = c.Link();
  inner.HubOut[0] = a.Link();
  inner.HubOut[1] = b.Link();
  TData in = TData::Int(1);
  outer.HubIn(in, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"inner0", "inner1", "outer1"}));
}

TEST_F(HubTest, UnlinkedOutputsAreSkipped) {
  THIHub hub;  // two outputs by default
  ASSERT_EQ(hub.HubOut.size(), 2u);
  Recorder second;
  hub.HubOut[1] = second.Link();
  TData in = TData::Str("x");
  hub.HubIn(in, 0);
  ASSERT_EQ(second.values.size(), 1u);
  EXPECT_EQ(second.values[0].sdata, "x");
}

TEST_F(HubTest, WithDispatchOffNothingFires) {
  THIHub hub;
  Recorder r;
  hub.HubOut[0] = r.Link();
  hub.HubOut[1] = r.Link();
  // Both outputs share one recorder, so a single empty list covers them both.
  dispatch::SetEventsEnabled(false);
  TData in = TData::Int(3);
  hub.HubIn(in, 0);
  EXPECT_TRUE(r.values.empty());
}

}  // namespace

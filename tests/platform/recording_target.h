#pragma once
// Test helpers for components that talk through links: a target that records what
// reaches it, and a fixture that switches signal dispatch on for a test.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Events.h"

// Records every value that reaches its input and can run extra code on arrival
// (to change the value, or to fire something nested).
struct Recorder {
  std::vector<TData> values;
  std::vector<uint16_t> indexes;
  std::function<void(TData&)> on_arrival;

  void Input(TData& data, uint16_t index) {
    values.push_back(data);
    indexes.push_back(index);
    if (on_arrival) on_arrival(data);
  }
  TEvent Link(uint16_t index = 0) { return MakeEvent<&Recorder::Input>(this, index); }

  std::vector<int32_t> Ints() const {
    std::vector<int32_t> out;
    for (const TData& d : values) out.push_back(d.idata);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const TData& d : values) out.push_back(d.sdata);
    return out;
  }
};

// A data point that answers a fixed value and counts how often it was asked.
struct Answer {
  TData value;
  int asked = 0;
  void Get(TData& data, uint16_t) {
    ++asked;
    data = value;
  }
  TDataPoint Link() { return MakeDataPoint<&Answer::Get>(this, 0); }
};

// Dispatch on for the test, restored afterwards.
class DispatchOn : public ::testing::Test {
 protected:
  void SetUp() override {
    events_ = dispatch::EventsEnabled();
    data_ = dispatch::DataEnabled();
    dispatch::SetEventsEnabled(true);
    dispatch::SetDataEnabled(true);
  }
  void TearDown() override {
    dispatch::SetEventsEnabled(events_);
    dispatch::SetDataEnabled(data_);
  }

 private:
  bool events_ = false;
  bool data_ = false;
};

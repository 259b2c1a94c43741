/*
 * Delivers values through links by calling the stored routine directly, so the receiver has
 * finished before the sender carries on. Two flags shared by the whole process gate the two
 * directions separately: the Fire family checks one, ReadData the other.
 */
#include "Events.h"

#include <utility>

namespace {
bool g_events_on = false;
bool g_data_on = false;
}  // namespace

namespace dispatch {
void SetEventsEnabled(bool on) { g_events_on = on; }
void SetDataEnabled(bool on) { g_data_on = on; }
bool EventsEnabled() { return g_events_on; }
bool DataEnabled() { return g_data_on; }
}  // namespace dispatch

void Fire(const TEvent& event, TData& data) {
  if (!g_events_on || event.routine == nullptr) return;
  event.routine(event.target, data, event.index);
}

// Inside the body data is a named lvalue, so this reaches the TData& overload instead of calling
// itself.
void Fire(const TEvent& event, TData&& data) { Fire(event, data); }

void FireInt(const TEvent& event, int32_t value) {
  if (!g_events_on || event.routine == nullptr) return;
  TData d = TData::Int(value);
  event.routine(event.target, d, event.index);
}

void FireStr(const TEvent& event, std::string value) {
  if (!g_events_on || event.routine == nullptr) return;
  TData d = TData::Str(std::move(value));
  event.routine(event.target, d, event.index);
}

void FireNull(const TEvent& event) {
  if (!g_events_on || event.routine == nullptr) return;
  TData d;
  event.routine(event.target, d, event.index);
}

TData ReadData(const TDataPoint& point) {
  TData d;
  if (g_data_on && point.routine != nullptr) point.routine(point.target, d, point.index);
  return d;
}

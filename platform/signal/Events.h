#pragma once
// Event links, data points and the two process-wide dispatch switches.

#include <cstdint>

#include "TData.h"

// An input point: routine, target object, input index.
using TInputRoutine = void (*)(void* target, TData& data, uint16_t index);
// A data point: fills the empty value handed to it.
using TDataRoutine = void (*)(void* target, TData& data, uint16_t index);

struct TEvent {
  TInputRoutine routine = nullptr;
  void* target = nullptr;
  uint16_t index = 0;
  bool Linked() const { return routine != nullptr; }
};

struct TDataPoint {
  TDataRoutine routine = nullptr;
  void* target = nullptr;
  uint16_t index = 0;
  bool Linked() const { return routine != nullptr; }
};

namespace dispatch {
// Both start off; the main form's start phase switches them on and its close off.
void SetEventsEnabled(bool on);
void SetDataEnabled(bool on);
bool EventsEnabled();
bool DataEnabled();
}  // namespace dispatch

// Calls the linked input at once, depth first. A no-op when unlinked or while
// event dispatch is off.
void Fire(const TEvent& event, TData& data);
void Fire(const TEvent& event, TData&& data);
void FireInt(const TEvent& event, int32_t value);
void FireStr(const TEvent& event, std::string value);
void FireNull(const TEvent& event);

// Asks a data point. The result is the empty value when it is unlinked or while
// data dispatch is off.
TData ReadData(const TDataPoint& point);

// Binding of member functions without allocation: MakeEvent<&T::SetPosition>(obj, 0).
template <auto Method>
struct MemberTrampoline;

template <class T, void (T::*Method)(TData&, uint16_t)>
struct MemberTrampoline<Method> {
  static void Call(void* target, TData& data, uint16_t index) {
    (static_cast<T*>(target)->*Method)(data, index);
  }
  using Class = T;
};

template <auto Method>
TEvent MakeEvent(typename MemberTrampoline<Method>::Class* target, uint16_t index) {
  return TEvent{&MemberTrampoline<Method>::Call, target, index};
}

template <auto Method>
TDataPoint MakeDataPoint(typename MemberTrampoline<Method>::Class* target, uint16_t index) {
  return TDataPoint{&MemberTrampoline<Method>::Call, target, index};
}

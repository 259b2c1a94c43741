#pragma once
// A counter that steps upward and wraps to its lower bound when it passes the upper one.

#include <cstdint>

#include "Events.h"

class THICounterEx {
 public:
  THICounterEx() = default;
  THICounterEx(const THICounterEx&) = delete;
  THICounterEx& operator=(const THICounterEx&) = delete;

  // Settings. No check that CountMin <= CountMax: with CountMin above CountMax every
  // Next wraps and the counter keeps emitting CountMin.
  int32_t CountMin = 0;
  int32_t CountMax = 0;
  int32_t CountStep = 0;

  // State: the last value emitted (0 before the first Next).
  int32_t Count = 0;

  // Count += CountStep (wrapping at 32 bits); past CountMax it becomes CountMin itself,
  // not CountMin plus the overshoot, and OnWrap fires; then OnCount fires with Count.
  void Next(TData& data, uint16_t index);
  // The bounds change; Count is left as it is and only meets them at the next Next.
  void SetCountMin(TData& data, uint16_t index);
  void SetCountMax(TData& data, uint16_t index);

  TEvent OnCount;  // the integer Count after each Next
  TEvent OnWrap;   // the empty value, before OnCount, when Next wrapped
};

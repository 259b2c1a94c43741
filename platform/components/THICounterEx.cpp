#include "THICounterEx.h"

void THICounterEx::Next(TData&, uint16_t) {
  // The step wraps at 32 bits: add in unsigned so that passing INT32_MAX is defined.
  Count = static_cast<int32_t>(static_cast<uint32_t>(Count) + static_cast<uint32_t>(CountStep));
  if (Count > CountMax) {
    Count = CountMin;
    FireNull(OnWrap);
  }
  FireInt(OnCount, Count);
}

void THICounterEx::SetCountMin(TData& data, uint16_t) { CountMin = ToInteger(data); }

void THICounterEx::SetCountMax(TData& data, uint16_t) { CountMax = ToInteger(data); }

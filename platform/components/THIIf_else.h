#pragma once
// Compares two operands and passes the incoming value on to OnTrue or OnFalse.

#include <cstdint>

#include "Events.h"

class THIIf_else {
 public:
  enum : int32_t {
    opEqual = 0,
    opLess = 1,
    opGreater = 2,
    opLessEqual = 3,
    opGreaterEqual = 4,
    opNotEqual = 5,
  };

  THIIf_else() = default;
  THIIf_else(const THIIf_else&) = delete;
  THIIf_else& operator=(const THIIf_else&) = delete;

  // Settings. CompareOp says what must hold of (first, second); a value outside 0..5
  // names no relation and is never true.
  int32_t CompareOp = opEqual;
  TData Operand1;  // used when not empty and Op1 is unlinked
  TData Operand2;  // used when not empty and Op2 is unlinked

  // Each operand comes from its linked data point, else from its non-empty setting,
  // else from the incoming chain: the first operand so taken is the chain's first
  // value, the next one the value after it (the empty value past the end).
  // How they compare depends on the kind of the first operand:
  // - integer: the second is converted to integer; signed 32-bit comparison;
  // - text: the second is converted to text; byte-wise comparison, shorter prefix first;
  // - real: the second as a double (an integer exactly, a text by its leading decimal
  //   number, 0 when it has none, anything else 0); IEEE comparison, so a NaN on either
  //   side makes every relation false but "not equal". A decimal number is one
  //   optional sign as the very first character, digits with at most one decimal
  //   point (at least one digit), and an optional exponent ("e", optional sign,
  //   digits); "inf", "nan", hexadecimal, blanks and a second sign are not numbers;
  //   past the range of a double it reads as the infinity or zero of its sign;
  // - empty (or any other kind): compares as the integer 0, which is what every point
  //   reads from it.
  // Then fires OnTrue or OnFalse with a copy of the whole incoming value.
  void Compare(TData& data, uint16_t index);

  TDataPoint Op1, Op2;
  TEvent OnTrue, OnFalse;

  // The comparison of Compare on two given operands (only their first values count).
  static bool Holds(int32_t op, const TData& first, const TData& second);
};

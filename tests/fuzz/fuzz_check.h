#pragma once
// What every harness shares: a check that reports the broken expectation and stops
// the run (libFuzzer keeps the input that did it), and an independent reader of the
// decimal text rule that several conversions are checked against.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(cond)                                                                   \
  do {                                                                                     \
    if (!(cond)) {                                                                         \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);       \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)

namespace fuzzref {

// The decimal reading of a text, written from its rule and not from the platform's
// code: one optional sign as the very first character, then the digits up to the
// first non-digit; the value is taken modulo 2^32 by summing digit times ten to its
// place, from the last digit back.
inline int32_t DecimalReading(std::string_view text) {
  std::size_t begin = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    begin = 1;
  }
  std::size_t end = begin;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  uint64_t sum = 0, place = 1;
  for (std::size_t i = end; i > begin; --i) {
    sum = (sum + static_cast<uint64_t>(text[i - 1] - '0') * place) % 4294967296u;
    place = place * 10 % 4294967296u;
  }
  if (negative) sum = (4294967296u - sum) % 4294967296u;
  return static_cast<int32_t>(static_cast<uint32_t>(sum));
}

}  // namespace fuzzref

// The if-else comparison against relations worked out independently: integers in
// 64 bits, texts as unsigned bytes, reals through a reader that checks the number
// with its own scanner and converts it with the C library's strtod (the harness runs
// in the "C" locale).
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "THIIf_else.h"
#include "fuzz_check.h"

namespace {

// -1, 0, 1 for less, equal, greater; 2 for unordered.
int Relation(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return 2;
  return a < b ? -1 : a > b ? 1 : 0;
}

bool Holds(int32_t op, int rel) {
  switch (op) {
    case 0: return rel == 0;
    case 1: return rel == -1;
    case 2: return rel == 1;
    case 3: return rel == -1 || rel == 0;
    case 4: return rel == 1 || rel == 0;
    case 5: return rel != 0;
    default: return false;
  }
}

// The leading decimal number of a text: sign, digits around at most one point (one
// digit at least), a complete exponent; 0 when there is none.
double RealReference(const std::string& text) {
  std::size_t i = 0, digits = 0;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  if (digits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      number += text.substr(i, j - i);
    }
  }
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(number.c_str(), &end);
  FUZZ_CHECK(end == number.c_str() + number.size());
  return v;  // strtod gives the infinity, the zero or the subnormal of the correct rounding
}

int Compare(const std::string& a, const std::string& b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

TData Draw(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return TData();
    case 1: return TData::Int(in.ConsumeIntegral<int32_t>());
    case 2: return TData::Str(in.ConsumeRandomLengthString(48));
    default: {
      double r;
      const uint64_t bits = in.ConsumeIntegral<uint64_t>();
      std::memcpy(&r, &bits, sizeof r);
      return TData::Real(r);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int32_t op = in.ConsumeIntegralInRange<int32_t>(-1, 6);
  const TData first = Draw(in);
  TData second = Draw(in);
  if (first.data_type == data_real && in.ConsumeBool()) {
    // A text of the first real's own value: the reading must give it back exactly.
    char text[64];
    std::snprintf(text, sizeof text, "%.17gx%s", first.rdata, in.ConsumeRandomLengthString(4).c_str());
    if (!std::isnan(first.rdata) && !std::isinf(first.rdata)) {
      FUZZ_CHECK(THIIf_else::Holds(THIIf_else::opEqual, first, TData::Str(text)));
    }
  }

  int rel = 0;
  switch (first.data_type) {
    case data_int: rel = Relation(first.idata, ToInteger(second)); break;
    case data_str: rel = Compare(first.sdata, ToText(second)); break;
    case data_real: {
      long double b = 0;
      if (second.data_type == data_int) b = second.idata;
      if (second.data_type == data_real) b = second.rdata;
      if (second.data_type == data_str) b = RealReference(second.sdata);
      rel = Relation(first.rdata, b);
      break;
    }
    default: rel = Relation(0, ToInteger(second));
  }
  FUZZ_CHECK(THIIf_else::Holds(op, first, second) == Holds(op, rel));

  // Through the component, both operands from the incoming chain.
  dispatch::SetEventsEnabled(true);
  dispatch::SetDataEnabled(true);
  THIIf_else sw;
  sw.CompareOp = op;
  struct Hit {
    int n = 0;
    void In(TData&, uint16_t) { ++n; }
  } yes, no;
  sw.OnTrue = MakeEvent<&Hit::In>(&yes, 0);
  sw.OnFalse = MakeEvent<&Hit::In>(&no, 0);
  TData chain = first;
  chain.Append(second);
  sw.Compare(chain, 0);
  FUZZ_CHECK(yes.n + no.n == 1);
  FUZZ_CHECK((yes.n == 1) == Holds(op, rel));
  return 0;
}

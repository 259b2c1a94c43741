#include "THIIf_else.h"

#include <charconv>
#include <cmath>
#include <compare>
#include <string>
#include <string_view>

namespace {
// One value of a chain, without the rest of it.
TData FirstOf(const TData& chain) {
  TData d;
  d.data_type = chain.data_type;
  d.idata = chain.idata;
  d.sdata = chain.sdata;
  d.rdata = chain.rdata;
  return d;
}

// The length of the decimal number at the start of text, 0 when there is none: one
// optional sign as the very first character, digits with at most one decimal point
// among or around them (at least one digit), then an exponent ("e" or "E", an
// optional sign, digits) when one is there in full. Nothing else is a number: no
// white space, no second sign, no "inf", "nan" or hexadecimal.
std::size_t DecimalNumberLength(std::string_view text) {
  auto digit = [&text](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  for (; digit(i); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; digit(i); ++i) ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (digit(j)) {
      while (digit(j)) ++j;
      i = j;
    }
  }
  return i;
}

// Whether a decimal number (as DecimalNumberLength matched it, without a "+") that
// from_chars found out of range is too large rather than too small: the decimal
// exponent of its first significant digit, written exponent included, is positive.
bool IsTooLarge(std::string_view number) {
  const char* p = number.data();
  const char* const end = p + number.size();
  if (p != end && *p == '-') ++p;
  int64_t magnitude = 0;  // 0.d1d2... times ten to this
  bool significant = false;
  for (; p != end && *p >= '0' && *p <= '9'; ++p) {
    if (*p != '0') significant = true;
    if (significant) ++magnitude;
  }
  if (p != end && *p == '.') {
    for (++p; p != end && *p >= '0' && *p <= '9'; ++p) {
      if (*p != '0') significant = true;
      if (!significant) --magnitude;
    }
  }
  int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    // Saturate: any exponent this large is far past the range of a double.
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
      if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent > 0;
}

// Leading decimal number of a text as a double, rounded to nearest; 0 when there is
// none; what follows the number is ignored. Beyond the range of a double it is the
// infinity or the zero of its sign. Independent of the locale.
double TextToReal(std::string_view text) {
  std::string_view number = text.substr(0, DecimalNumberLength(text));
  if (number.empty()) return 0.0;
  // from_chars takes "-" but not "+".
  if (number[0] == '+') number.remove_prefix(1);
  double value = 0.0;
  const auto [rest, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves value untouched then: take the infinity or zero it stands for.
    const bool negative = number[0] == '-';
    if (IsTooLarge(number)) return negative ? -HUGE_VAL : HUGE_VAL;
    return negative ? -0.0 : 0.0;
  }
  // The number was checked above, so from_chars reads all of it.
  if (ec != std::errc() || rest != number.data() + number.size()) return 0.0;
  return value;
}

double ToReal(const TData& d) {
  switch (d.data_type) {
    case data_int: return d.idata;
    case data_real: return d.rdata;
    case data_str: return TextToReal(d.sdata);
    default: return 0.0;
  }
}

bool Test(int32_t op, std::partial_ordering order) {
  switch (op) {
    case THIIf_else::opEqual: return order == 0;
    case THIIf_else::opLess: return order < 0;
    case THIIf_else::opGreater: return order > 0;
    case THIIf_else::opLessEqual: return order <= 0;
    case THIIf_else::opGreaterEqual: return order >= 0;
    case THIIf_else::opNotEqual: return order != 0;
    default: return false;
  }
}
}  // namespace

bool THIIf_else::Holds(int32_t op, const TData& first, const TData& second) {
  switch (first.data_type) {
    case data_int: return Test(op, first.idata <=> ToInteger(second));
    case data_str: return Test(op, first.sdata.compare(ToText(second)) <=> 0);
    case data_real: return Test(op, first.rdata <=> ToReal(second));
    default: return Test(op, 0 <=> ToInteger(second));
  }
}

void THIIf_else::Compare(TData& data, uint16_t) {
  // The operands are read from a copy that nothing the data points run can reach,
  // and that copy is what travels on.
  TData copy = data;

  const TData* cursor = &copy;
  auto take_incoming = [&cursor]() {
    if (cursor == nullptr) return TData();
    TData d = FirstOf(*cursor);
    cursor = cursor->ldata.get();
    return d;
  };
  auto operand = [&](const TDataPoint& point, const TData& setting) {
    if (point.Linked()) return ReadData(point);
    if (!setting.IsNull()) return FirstOf(setting);
    return take_incoming();
  };

  const TData first = operand(Op1, Operand1);
  const TData second = operand(Op2, Operand2);
  Fire(Holds(CompareOp, first, second) ? OnTrue : OnFalse, copy);
}

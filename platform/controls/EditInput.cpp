/*
 * Judges a typed text by its kind: the prefix selects a decimal or hexadecimal reader, the reader
 * accumulates an unsigned value, and Result turns that into the signed answer. The unfinished test
 * reuses the same check, so both follow one set of rules.
 */
#include "EditInput.h"

#include <string>

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Takes lowercase letters only: 'A' gives -1, so the text must be lowered first.
int HexDigitValue(char c) {
  if (IsDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Unsigned accumulation: an entry longer than 32 bits keeps its low 32 bits.
bool ReadDecimalRun(std::string_view digits, uint32_t& value) {
  if (digits.empty()) return false;
  value = 0;
  for (char c : digits) {
    if (!IsDecimalDigit(c)) return false;
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  return true;
}

bool ReadHexRun(std::string_view digits, uint32_t& value) {
  if (digits.empty()) return false;
  value = 0;
  for (char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0) return false;
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  return true;
}

// A failed run may leave digits behind, as "12x" leaves 12; they are dropped here and the value is
// 0.
TEditCheck Result(bool valid, uint32_t value) {
  // The conversion of an unsigned value to int32_t is modular (two's complement).
  return valid ? TEditCheck{true, static_cast<int32_t>(value)} : TEditCheck{};
}

}  // namespace

TEditCheck CheckEditText(TEditInput kind, std::string_view text) {
  if (kind == TEditInput::FreeText) return TEditCheck{true, 0};

  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  const std::string_view t(lower);

  // Each run is read before its value is taken: the reading fills value.
  uint32_t value = 0;
  bool ok = false;
  if (kind == TEditInput::DigitsOnly) {
    ok = ReadDecimalRun(t, value);
  } else if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    ok = ReadDecimalRun(t.substr(1), value);
    // Negating unsigned avoids signed overflow: "-2147483648" gives 0x80000000, the lowest
    // int32_t.
    if (t[0] == '-') value = 0u - value;
  } else if (!t.empty() && t[0] == '$') {
    ok = ReadHexRun(t.substr(1), value);
  } else if (t.size() >= 2 && t[0] == '0' && t[1] == 'x') {
    ok = ReadHexRun(t.substr(2), value);
  } else {
    ok = ReadDecimalRun(t, value);
  }
  return Result(ok, value);
}

bool IsUnfinishedEditText(TEditInput kind, std::string_view text) {
  std::string extended(text);
  // Zero is a digit in both bases: "-" becomes "-0" and passes, while "12x" fails either way.
  extended += '0';
  return !CheckEditText(kind, text).valid && CheckEditText(kind, extended).valid;
}

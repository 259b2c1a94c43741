// The edits' input kinds and typing rule against a reader written as a state machine
// over the characters, independent of the platform's prefix-by-prefix check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "EditInput.h"
#include "fuzz_check.h"

namespace {

// Check returns the default pair for a refused text, so its value is 0 and the harness can compare
// values for refused texts too.
struct Reference {
  bool valid = false;
  uint32_t value = 0;
};

// States of the machine for the signed-integer kind.
enum class S { Start, Sign, Decimal, Zero, Dollar, ZeroX, Hex, Dead };

// DigitsOnly shares this machine but leaves Start only for Decimal or Dead, so signs, "$" and "0x"
// are refused there and a leading zero is an ordinary digit.
Reference Check(TEditInput kind, std::string_view text) {
  if (kind == TEditInput::FreeText) return {true, 0};
  S s = S::Start;
  bool negative = false;
  uint32_t value = 0;
  for (char raw : text) {
    const char c = (raw >= 'A' && raw <= 'Z') ? static_cast<char>(raw + 32) : raw;
    const bool dec = c >= '0' && c <= '9';
    const bool hex = dec || (c >= 'a' && c <= 'f');
    const uint32_t hexValue = dec ? static_cast<uint32_t>(c - '0') : static_cast<uint32_t>(c - 'a' + 10);
    switch (s) {
      case S::Start:
        if (kind == TEditInput::DigitsOnly) {
          s = dec ? S::Decimal : S::Dead;
        } else if (c == '0') {
          // Zero is kept apart from Decimal because only a first "0" may be followed by "x". After
          // a sign the zero goes to Decimal, so "-0x1" is refused.
          s = S::Zero;
        } else if (dec) {
          s = S::Decimal;
        } else if (c == '+' || c == '-') {
          negative = c == '-';
          s = S::Sign;
          continue;
        } else if (c == '$') {
          s = S::Dollar;
          continue;
        } else {
          s = S::Dead;
        }
        if (s == S::Decimal || s == S::Zero) value = static_cast<uint32_t>(c - '0');
        break;
      case S::Sign:
      case S::Decimal:
        if (dec) {
          // Unsigned arithmetic wraps modulo 2^32 and length is not limited: "4294967297" is valid
          // and reads as 1.
          value = value * 10u + static_cast<uint32_t>(c - '0');
          s = S::Decimal;
        } else {
          s = S::Dead;
        }
        break;
      case S::Zero:
        if (c == 'x') {
          s = S::ZeroX;
          value = 0;
        } else if (dec) {
          // A second digit gives up the hex reading for good: "007" is 7, but "00x1" dies at the
          // "x".
          value = value * 10u + static_cast<uint32_t>(c - '0');
          s = S::Decimal;
        } else {
          s = S::Dead;
        }
        break;
      case S::Dollar:
      case S::ZeroX:
      case S::Hex:
        if (hex) {
          value = value * 16u + hexValue;
          s = S::Hex;
        } else {
          s = S::Dead;
        }
        break;
      case S::Dead:
        break;
    }
    if (s == S::Dead) break;
  }
  // Start, Sign, Dollar and ZeroX still lack a digit, so "", "-", "$" and "0x" are not valid.
  const bool valid = s == S::Decimal || s == S::Zero || s == S::Hex;
  if (!valid) return {};
  // Negation wraps as well: "-1" gives 4294967295, the bit pattern the harness gets by casting a
  // signed -1.
  return {true, negative ? 0u - value : value};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (TEditInput kind : {TEditInput::FreeText, TEditInput::SignedInteger, TEditInput::DigitsOnly}) {
    const TEditCheck got = CheckEditText(kind, text);
    const Reference want = Check(kind, text);
    FUZZ_CHECK(got.valid == want.valid);
    if (kind != TEditInput::FreeText) FUZZ_CHECK(static_cast<uint32_t>(got.value) == want.value);
    // The typing rule lets a text stand unfinished exactly when one more "0" makes it valid.
    const bool unfinished = !want.valid && Check(kind, std::string(text) + "0").valid;
    // For SignedInteger "-" and "0x" are unfinished while "12a" is not, as Dead has no way out.
    // For DigitsOnly only the empty text qualifies, and FreeText never does.
    FUZZ_CHECK(IsUnfinishedEditText(kind, text) == unfinished);
  }
  return 0;
}

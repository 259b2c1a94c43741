#pragma once
// What an edit box accepts: the input kinds and the check of a text against one.
// Pure functions, so the rules are tested without a widget.

#include <cstdint>
#include <string_view>

enum class TEditInput : uint8_t {
  FreeText,       // every text, sent as text
  SignedInteger,  // decimal with an optional sign, or hexadecimal after "$" or "0x"
  DigitsOnly,     // a non-empty run of decimal digits
};

struct TEditCheck {
  bool valid = false;
  int32_t value = 0;  // the integer of a valid numeric text; 0 otherwise
};

// Checks text for the numeric kinds (free text is always valid, value 0). Letters
// are compared without case; the value wraps at 32 bits.
TEditCheck CheckEditText(TEditInput kind, std::string_view text);

// An unfinished numeric entry ("", "-", "$", "0x"): not valid yet, but one more
// digit would make it valid, so the typing rule lets it stand.
bool IsUnfinishedEditText(TEditInput kind, std::string_view text);

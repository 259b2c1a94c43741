#pragma once
// Builds a text from a pattern with numbered placeholders %1, %2, ... and "%%".

#include <cstdint>
#include <string>

#include "Events.h"

class THIFormatStr {
 public:
  static constexpr int32_t kMaxArgs = 4;

  THIFormatStr() = default;
  THIFormatStr(const THIFormatStr&) = delete;
  THIFormatStr& operator=(const THIFormatStr&) = delete;

  // Settings.
  std::string Mask;
  // Number of arguments; brought into 0..kMaxArgs when used, as only four points exist.
  int32_t ArgCount = 1;

  // Builds the text and fires OnFormatted with it as a text value:
  // 1. every "%%", searched from the left, becomes a literal "%" that no placeholder
  //    can start with;
  // 2. for i = 1..ArgCount in turn, argument i is the text of what data point Arg<i>
  //    answers when it is linked; when unlinked, the text of the first value of the
  //    incoming chain, which is then removed from it (so unlinked arguments take the
  //    incoming values in order; an empty chain gives the empty text). Every "%<i>"
  //    whose next character is not a decimal digit is replaced by the argument, the
  //    search going on after the inserted text. An inserted argument ends a
  //    placeholder written right in front of it: with "%2%1" and argument 1 "5" the
  //    "%2" is still followed by a non-digit.
  //    Each pass searches the whole text again, so an argument that itself holds
  //    "%<j>" for a later j has that part replaced by argument j.
  // Characters of every code, 0 and 1 included, in the mask and in arguments are
  // ordinary text and come out unchanged: the markers of the steps above are kept
  // apart from the text instead of being spelt as control characters in it.
  void BuildText(TData& data, uint16_t index);

  TDataPoint Arg1, Arg2, Arg3, Arg4;
  TEvent OnFormatted;

  // The text that BuildText fires, for the given argument texts (one per placeholder
  // number, starting at %1).
  static std::string Format(const std::string& mask, const std::string* args, int32_t count);
};

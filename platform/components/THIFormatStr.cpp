#include "THIFormatStr.h"

#include <algorithm>
#include <vector>

namespace {
// The working text holds byte values 0..255 for text and negative values for the
// two markers, so no character of the mask or of an argument can be taken for one.
constexpr int kLiteralPercent = -1;  // from "%%"; never starts a placeholder
constexpr int kArgStart = -2;        // in front of each inserted argument; dropped at the end

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

void AppendText(std::vector<int>& out, const std::string& text) {
  for (char c : text) out.push_back(static_cast<unsigned char>(c));
}

// Length of the placeholder "%<number>" at position at, or 0 when there is none there.
std::size_t PlaceholderAt(const std::vector<int>& text, std::size_t at, const std::string& number) {
  if (text[at] != '%' || text.size() - at - 1 < number.size()) return 0;
  for (std::size_t k = 0; k < number.size(); ++k) {
    if (text[at + 1 + k] != static_cast<unsigned char>(number[k])) return 0;
  }
  std::size_t end = at + 1 + number.size();
  // "%1" in "%10" is not a placeholder for argument 1.
  if (end < text.size() && IsDigit(text[end])) return 0;
  return 1 + number.size();
}
}  // namespace

std::string THIFormatStr::Format(const std::string& mask, const std::string* args, int32_t count) {
  std::vector<int> work;
  work.reserve(mask.size());
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '%' && i + 1 < mask.size() && mask[i + 1] == '%') {
      work.push_back(kLiteralPercent);
      ++i;
    } else {
      work.push_back(static_cast<unsigned char>(mask[i]));
    }
  }

  std::vector<int> next;
  for (int32_t i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    next.clear();
    next.reserve(work.size());
    for (std::size_t at = 0; at < work.size();) {
      if (std::size_t len = PlaceholderAt(work, at, number)) {
        next.push_back(kArgStart);
        AppendText(next, args[i - 1]);
        at += len;  // the search goes on after the inserted text
      } else {
        next.push_back(work[at]);
        ++at;
      }
    }
    work.swap(next);
  }

  std::string result;
  result.reserve(work.size());
  for (int c : work) {
    if (c == kArgStart) continue;
    result.push_back(c == kLiteralPercent ? '%' : static_cast<char>(c));
  }
  return result;
}

void THIFormatStr::BuildText(TData& data, uint16_t) {
  const int32_t count = std::clamp(ArgCount, int32_t{0}, kMaxArgs);
  const TDataPoint* points[kMaxArgs] = {&Arg1, &Arg2, &Arg3, &Arg4};
  std::string args[kMaxArgs];
  for (int32_t i = 0; i < count; ++i) {
    if (points[i]->Linked()) {
      args[i] = ToText(ReadData(*points[i]));
    } else {
      args[i] = ToText(data);
      data.PopFront();
    }
  }
  FireStr(OnFormatted, Format(Mask, args, count));
}

// The wheel's colour text: its lines and its four colours, against a splitter that
// walks the text once and the independent decimal reading.
#include <string>
#include <string_view>
#include <vector>

#include "ColorLines.h"
#include "fuzz_check.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun and not been ended by a break
  for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    if (text[i] == '\r') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> want = Lines(text);
  FUZZ_CHECK(wheel::SplitCrLines(text) == want);
  const std::array<TColor, 4> colors = wheel::ParseColorLines(text);
  for (std::size_t i = 0; i < 4; ++i) {
    const TColor expected = i < want.size() ? static_cast<TColor>(fuzzref::DecimalReading(want[i])) : 0u;
    FUZZ_CHECK(colors[i] == expected);
  }
  return 0;
}

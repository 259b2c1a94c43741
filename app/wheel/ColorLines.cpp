/*
 * Cuts a text into lines at CR and reads the first four as decimal colours, ignoring further
 * lines.
 */
#include "ColorLines.h"

#include "TData.h"

namespace wheel {

std::vector<std::string> SplitCrLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t cr = text.find('\r', start);
    if (cr == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    // An empty line is kept, so later colours hold their places: 5, CR, CR, 7 gives "5", "" and
    // "7".
    lines.emplace_back(text.substr(start, cr - start));
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::array<TColor, 4> ParseColorLines(std::string_view text) {
  const std::vector<std::string> lines = SplitCrLines(text);
  // Zeroed because the loop below stops at the last line present.
  std::array<TColor, 4> colors{};
  for (std::size_t i = 0; i < colors.size() && i < lines.size(); ++i)
    colors[i] = static_cast<TColor>(ParseDecimal(lines[i]));
  return colors;
}

}  // namespace wheel

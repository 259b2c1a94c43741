/*
 * Cuts a raw command line into tokens in one left-to-right scan, and fetches argument 1 from such
 * a line or from a ready argv. Both routes end in the same quote removal, so the splitter itself
 * can leave quotes in place.
 */
#include "CommandLine.h"

namespace {

bool IsSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  if (const auto nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const std::size_t n = line.size();
  for (;;) {
    // Separators and empty quote pairs before a token are both skipped, in any mix.
    for (;;) {
      while (i < n && IsSeparator(line[i])) ++i;
      if (i + 1 < n && line[i] == '"' && line[i + 1] == '"') {
        i += 2;
        continue;
      }
      break;
    }
    if (i >= n) break;
    const std::size_t start = i;
    bool quoted = false;
    // Quotes only switch whether separators count: x"a b"y z gives x"a b"y and z.
    while (i < n && (quoted || !IsSeparator(line[i]))) {
      if (line[i] == '"') quoted = !quoted;
      ++i;
    }
    tokens.emplace_back(line.substr(start, i - start));
  }
  return tokens;
}

std::string StripArgumentQuotes(std::string_view token) {
  // A lone quote is both front and back, so the length test is what keeps it unchanged.
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"') token = token.substr(1, token.size() - 2);
  return std::string(token);
}

std::string Argument1(int argc, const char* const* argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return {};
  return StripArgumentQuotes(argv[1]);
}

std::string Argument1(std::string_view rawLine) {
  const std::vector<std::string> tokens = SplitCommandLine(rawLine);
  return tokens.size() < 2 ? std::string() : StripArgumentQuotes(tokens[1]);
}

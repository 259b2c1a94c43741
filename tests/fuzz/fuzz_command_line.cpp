// The raw command line tokeniser against a character-by-character reading of its
// rule, and argument 1 of both kinds of command line.
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "fuzz_check.h"

namespace {

std::vector<std::string> Reference(std::string_view line) {
  std::vector<std::string> tokens;
  std::string token;
  bool inToken = false, quoted = false;
  for (std::size_t i = 0; i < line.size() && line[i] != '\0'; ++i) {
    const char c = line[i];
    const bool separator = static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= 32;
    if (!inToken) {
      if (separator) continue;
      // An empty pair of quotes where a token would begin is skipped.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        ++i;
        continue;
      }
      inToken = true;
    }
    if (separator && !quoted) {
      tokens.push_back(token);
      token.clear();
      inToken = false;
      continue;
    }
    if (c == '"') quoted = !quoted;
    token += c;
  }
  if (inToken) tokens.push_back(token);
  return tokens;
}

std::string Strip(const std::string& t) {
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> got = SplitCommandLine(line);
  const std::vector<std::string> want = Reference(line);
  FUZZ_CHECK(got == want);
  FUZZ_CHECK(Argument1(line) == (want.size() < 2 ? std::string() : Strip(want[1])));

  // Each token as an argv entry: argument 1 is the second with its quote pair gone.
  std::vector<const char*> argv;
  for (const std::string& t : want) argv.push_back(t.c_str());
  argv.push_back(nullptr);
  FUZZ_CHECK(Argument1(static_cast<int>(want.size()), argv.data()) == (want.size() < 2 ? std::string() : Strip(want[1])));
  for (const std::string& t : want) FUZZ_CHECK(StripArgumentQuotes(t) == Strip(t));
  return 0;
}

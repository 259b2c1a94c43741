// The text form of the four colours that SetColors reads: one decimal number a line.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ColorLines.h"

namespace {

using namespace wheel;

// Feeds whole texts to ParseColorLines and compares the four colours that come back, where lines
// not given count as 0, then checks SplitCrLines directly, because a fixed array of four cannot
// show how many lines there were.
struct LinesCase {
  const char* name;
  // A std::string, not a plain pointer, so the row with the s suffix can carry the characters
  // after its embedded NUL.
  std::string text;
  std::array<TColor, 4> expected;
};

TEST(ColorLines, Table) {
  using std::string_literals::operator""s;
  const LinesCase cases[] = {
      {"crlf_rgb_black", "255\r\n65280\r\n16711680\r\n0", {255, 65280, 16711680, 0}},
      {"cr_only", "1\r2\r3\r4", {1, 2, 3, 4}},
      {"lf_only_is_one_line", "1\n2\n3\n4", {1, 0, 0, 0}},
      {"two_lines", "7\r\n8", {7, 8, 0, 0}},
      {"leading_break", "\r\n5", {0, 5, 0, 0}},
      {"empty_line_between", "1\r\r3\r4", {1, 0, 3, 4}},
      {"trailing_break", "1\r2\r3\r4\r", {1, 2, 3, 4}},
      {"leading_blank", " 9\r1", {0, 1, 0, 0}},
      {"digits_then_letters", "12ab", {12, 0, 0, 0}},
      {"plus_sign", "+5", {5, 0, 0, 0}},
      {"highlight_code", "-16777203", {0xFF00000D, 0, 0, 0}},
      {"fifth_line_ignored", "1\r2\r3\r4\r5", {1, 2, 3, 4}},
      {"nul_ends_text", "1\r2\0\r3\r4"s, {1, 2, 0, 0}},
      {"empty", "", {0, 0, 0, 0}},
  };
  for (const LinesCase& c : cases) EXPECT_EQ(ParseColorLines(c.text), c.expected) << c.name;
}

// A CR ends a line and takes one directly following LF with it; a lone LF stays as text. So
// "\r\n\n" gives "" and "\n", and a final break adds no further line.
TEST(ColorLines, SplitCountsLinesExactly) {
  EXPECT_EQ(SplitCrLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c\nd"}));
  EXPECT_EQ(SplitCrLines("\r"), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitCrLines("\r\r"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(SplitCrLines("\r\n\n"), (std::vector<std::string>{"", "\n"}));
  EXPECT_TRUE(SplitCrLines("").empty());
}

}  // namespace

/*
 * Checks how a raw command line is cut into tokens and how the first argument is read, either from
 * an argv array or from the raw line. The rows of each table go through one parameterized test,
 * and a row's name becomes the end of its test's name. Tokens keep their quotes, while Argument1
 * takes off one enclosing pair, so the expected texts differ between the tables.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

using Tokens = std::vector<std::string>;

struct SplitCase {
  // GoogleTest needs these names to be unique within a table and made of letters, digits and
  // underscores.
  const char* name;
  // A std::string, since the row nul_ends_the_line holds a byte after its NUL that a plain C
  // string would lose.
  std::string line;
  Tokens tokens;
};
// GoogleTest finds this by argument-dependent lookup and shows the name instead of the struct's
// bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, Tokens) { EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().tokens); }

// Some literals are broken after a hex escape because an escape takes every hex digit that
// follows: \x01b would be one character, not two.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTest,
    testing::Values(
        SplitCase{"empty", "", {}},
        SplitCase{"only_separators", " \t\r\n\x01 ", {}},
        SplitCase{"program_only", "prog.exe", {"prog.exe"}},
        SplitCase{"plain", "prog /ih x", {"prog", "/ih", "x"}},
        SplitCase{"leading_and_trailing_runs", "  prog \t /ih  ", {"prog", "/ih"}},
        // Every code from 1 to 32 separates; 33 ('!') and 127 do not.
        SplitCase{"control_codes_separate", "a\x01" "b\x1f" "c\x20" "d", {"a", "b", "c", "d"}},
        SplitCase{"bang_and_del_are_token_chars", "a!b\x7f" "c", {"a!b\x7f" "c"}},
        SplitCase{"high_bytes_are_token_chars", "a\xd1\xe4 b", {"a\xd1\xe4", "b"}},
        SplitCase{"quoted_path_keeps_spaces_and_quotes", "\"C:\\Program Files\\pw.exe\" /ih",
                  {"\"C:\\Program Files\\pw.exe\"", "/ih"}},
        SplitCase{"quoted_argument", "prog \"/ih\"", {"prog", "\"/ih\""}},
        SplitCase{"quote_inside_token", "prog a\"b c\"d e", {"prog", "a\"b c\"d", "e"}},
        SplitCase{"quoted_tab_and_control_code", "prog \"a\tb\x01" "c\"", {"prog", "\"a\tb\x01" "c\""}},
        SplitCase{"unterminated_quote_runs_to_end", "prog \"a b  c", {"prog", "\"a b  c"}},
        SplitCase{"lone_quote_at_end", "prog \"", {"prog", "\""}},
        // Empty pairs where a token would begin vanish, also several and mixed with blanks.
        SplitCase{"empty_pair_between_tokens", "prog \"\" /ih", {"prog", "/ih"}},
        SplitCase{"empty_pairs_repeated", "prog \"\"\"\" \"\"  \"\" /ih", {"prog", "/ih"}},
        SplitCase{"empty_pair_at_start", "\"\"prog x", {"prog", "x"}},
        SplitCase{"empty_pair_before_token_text", "prog \"\"/ih", {"prog", "/ih"}},
        SplitCase{"empty_pair_at_end", "prog \"\"", {"prog"}},
        // Inside a token an empty pair is ordinary text.
        SplitCase{"empty_pair_inside_token", "prog a\"\"b", {"prog", "a\"\"b"}},
        // Three quotes: the pair goes, the third opens a stretch to the end.
        SplitCase{"three_quotes", "prog \"\"\" x", {"prog", "\" x"}},
        SplitCase{"nul_ends_the_line", std::string("prog a\0b", 8), {"prog", "a"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct ArgCase {
  const char* name;
  // Ends without the null pointer that main's argv has, so the count is the only bound; with no
  // entries data() may be null.
  std::vector<const char*> argv;
  std::string expected;
};
void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

class Argument1Test : public testing::TestWithParam<ArgCase> {};

TEST_P(Argument1Test, FromArgv) {
  const auto& c = GetParam();
  EXPECT_EQ(Argument1(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
}

// A pair goes only when separate quotes stand at both ends: ""/ih"" becomes "/ih", while a lone
// quote, first and last character at once, stays.
INSTANTIATE_TEST_SUITE_P(
    Table, Argument1Test,
    testing::Values(ArgCase{"no_argument", {"prog"}, ""},
                    ArgCase{"no_argv_at_all", {}, ""},
                    ArgCase{"plain", {"prog", "/ih"}, "/ih"},
                    ArgCase{"only_first_counts", {"prog", "/IH", "/ih"}, "/IH"},
                    ArgCase{"quoted", {"prog", "\"/ih\""}, "/ih"},
                    ArgCase{"only_one_pair_goes", {"prog", "\"\"/ih\"\""}, "\"/ih\""},
                    ArgCase{"two_quotes_give_empty", {"prog", "\"\""}, ""},
                    ArgCase{"single_quote_char_stays", {"prog", "\""}, "\""},
                    ArgCase{"opening_quote_only", {"prog", "\"/ih"}, "\"/ih"},
                    ArgCase{"closing_quote_only", {"prog", "/ih\""}, "/ih\""},
                    ArgCase{"empty_argument", {"prog", ""}, ""}),
    [](const testing::TestParamInfo<ArgCase>& info) { return std::string(info.param.name); });

struct RawCase {
  const char* name;
  const char* line;
  std::string expected;
};
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

class Argument1RawTest : public testing::TestWithParam<RawCase> {};

TEST_P(Argument1RawTest, FromRawLine) { EXPECT_EQ(Argument1(GetParam().line), GetParam().expected); }

// In a raw line an empty pair vanishes, so the /ih after it is the first argument, whereas an argv
// entry of "" counts and gives an empty text. The blank in "/ih " survives the removal of the
// quotes, and /i"h" keeps its quotes because it does not begin with one.
INSTANTIATE_TEST_SUITE_P(
    Table, Argument1RawTest,
    testing::Values(RawCase{"none", "\"C:\\My Apps\\pw.exe\"", ""},
                    RawCase{"plain", "pw.exe /ih", "/ih"},
                    RawCase{"quoted", "\"C:\\My Apps\\pw.exe\" \"/ih\"", "/ih"},
                    RawCase{"quoted_with_space", "pw.exe \"/ih \"", "/ih "},
                    RawCase{"after_empty_pair", "pw.exe \"\" /ih", "/ih"},
                    RawCase{"more_arguments", "pw.exe /ih a b", "/ih"},
                    RawCase{"capitals_kept", "pw.exe /IH", "/IH"},
                    RawCase{"quote_inside_kept", "pw.exe /i\"h\"", "/i\"h\""}),
    [](const testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

}  // namespace

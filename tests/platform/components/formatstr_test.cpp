/*
 * Checks how a text is built from a mask with numbered placeholders, both through the BuildText
 * event path and through the static Format function. On the event path an argument comes from its
 * linked point if there is one, otherwise from the next value of the incoming chain, and the
 * finished text is fired once to the recorder. The table of cases calls Format directly and pins
 * the replacement rules without any links or dispatch switches.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "THIFormatStr.h"
#include "platform/recording_target.h"

namespace {

using namespace std::string_literals;

class FormatStrTest : public DispatchOn {
 protected:
  void SetUp() override {
    DispatchOn::SetUp();
    fmt.OnFormatted = out.Link();
  }
  // Runs BuildText and returns the one text it fired.
  std::string Build(TData in = TData()) {
    // Clearing first makes the size check below count this call alone, so a test can call Build
    // repeatedly.
    out.values.clear();
    fmt.BuildText(in, 0);
    EXPECT_EQ(out.values.size(), 1u);
    // EXPECT_EQ does not stop the function, so this return keeps values[0] from being read on an
    // empty vector. ASSERT_EQ cannot be used here because the function returns a value.
    if (out.values.empty()) return "<nothing fired>";
    EXPECT_EQ(out.values[0].data_type, data_str);
    return out.values[0].sdata;
  }

  THIFormatStr fmt;
  Recorder out;
};

TEST_F(FormatStrTest, FormMasksWithLinkedArguments) {
  Answer position{TData::Int(37)};
  fmt.ArgCount = 1;
  fmt.Arg1 = position.Link();
  fmt.Mask = "Position - %1";
  // The incoming count is not used when the argument is linked.
  EXPECT_EQ(Build(TData::Int(99)), "Position - 37");
  fmt.Mask = "Position:  %1";
  position.value = TData::Int(-5);
  EXPECT_EQ(Build(TData::Int(99)), "Position:  -5");
  // Two builds asked the point twice: the argument is fetched anew for each text, which is how the
  // change to -5 was seen.
  EXPECT_EQ(position.asked, 2);
}

TEST_F(FormatStrTest, FourColoursOnFourLines) {
  Answer c1{TData::Int(65535)}, c2{TData::Int(255)}, c3{TData::Int(16711680)},
      c4{TData::Int(16777215)};
  fmt.Mask = "%1\r\n%2\r\n%3\r\n%4";
  fmt.ArgCount = 4;
  fmt.Arg1 = c1.Link();
  fmt.Arg2 = c2.Link();
  fmt.Arg3 = c3.Link();
  fmt.Arg4 = c4.Link();
  EXPECT_EQ(Build(), "65535\r\n255\r\n16711680\r\n16777215");
}

// The mask and arguments are std::string rather than char pointers because some cases contain a
// zero byte, which would end a C string early.
struct FormatCase {
  const char* name;
  std::string mask;
  std::vector<std::string> args;
  std::string expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(THIFormatStr::Format(c.mask, c.args.data(), static_cast<int32_t>(c.args.size())),
            c.expected);
}

// Arguments are put in one number at a time, lowest first. With "%1" and {"%2", "two"}, pass 1
// gives "%2" and pass 2 gives "two". In "%10|%1" pass 1 skips "%10" because a digit follows,
// leaving it for pass 10. The split literals matter: joined up, "\x01b" would read b as a hex
// digit, and "\01" would be one octal escape instead of a zero byte and a '1'.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTable,
    ::testing::Values(
        FormatCase{"DoublePercentIsLiteral", "100%% of %1", {"x"}, "100% of x"},
        FormatCase{"DoublePercentBeforeDigitIsNoPlaceholder", "%%1 %1", {"x"}, "%1 x"},
        FormatCase{"TriplePercent", "%%%1", {"x"}, "%x"},
        FormatCase{"LonePercentStays", "50% %", {"x"}, "50% %"},
        FormatCase{"PlaceholderFollowedByDigitStays", "%10", {"x"}, "%10"},
        FormatCase{"EveryOccurrenceReplaced", "%1-%1-%1", {"ab"}, "ab-ab-ab"},
        FormatCase{"PlaceholderAtEnd", "v=%1", {"7"}, "v=7"},
        // Argument 1 begins with a digit: "%2" in front of it is still a placeholder.
        FormatCase{"ArgumentsStartingWithDigits", "%2%1", {"12", "34"}, "3412"},
        // Inserted text is not searched again in the same pass...
        FormatCase{"ArgumentHoldingOwnPlaceholder", "%1", {"%1"}, "%1"},
        // ...but a later pass searches the whole text, inserted arguments included.
        FormatCase{"ArgumentHoldingLaterPlaceholder", "%1", {"%2", "two"}, "two"},
        FormatCase{"ArgumentWithPercentPercentStaysAsIs", "%1", {"%%"}, "%%"},
        FormatCase{"MissingPlaceholder", "no args", {"x"}, "no args"},
        FormatCase{"PlaceholderBeyondCountStays", "%1 %2", {"x"}, "x %2"},
        FormatCase{"TwoDigitArgumentNumber", "%10|%1",
                   {"a", "b", "c", "d", "e", "f", "g", "h", "i", "ten"}, "ten|a"},
        FormatCase{"EmptyMask", "", {"x"}, ""},
        FormatCase{"EmptyArgument", "[%1]", {""}, "[]"},
        // Control characters are ordinary text, in the mask and in arguments.
        FormatCase{"ControlCharactersPassThrough", "a\x01" "b\0c%1"s, {"\0x\x01"s},
                   "a\x01" "b\0c\0x\x01"s},
        FormatCase{"CodeZeroIsNotPercent", "\0" "1%1"s, {"z"}, "\0" "1z"s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatStrTest, UnlinkedArgumentsTakeTheIncomingChainInOrder) {
  fmt.Mask = "%1/%2/%3";
  fmt.ArgCount = 3;
  Answer linked{TData::Str("L")};
  fmt.Arg2 = linked.Link();  // takes nothing from the chain
  TData in = TData::Int(1);
  in.Append(TData::Str("second"));
  in.Append(TData::Real(2.5));
  // Arg1 takes 1 and Arg3 takes "second", since the linked Arg2 did not use up a chain value; 2.5
  // is left over.
  EXPECT_EQ(Build(in), "1/L/second");
}

TEST_F(FormatStrTest, EmptyOrShortChainGivesEmptyTexts) {
  fmt.Mask = "<%1><%2>";
  fmt.ArgCount = 2;
  EXPECT_EQ(Build(), "<><>");
  EXPECT_EQ(Build(TData::Str("only")), "<only><>");
}

TEST_F(FormatStrTest, ArgCountOutsideItsRangeIsBroughtIn) {
  Answer a{TData::Int(1)}, b{TData::Int(2)}, c{TData::Int(3)}, d{TData::Int(4)};
  fmt.Arg1 = a.Link();
  fmt.Arg2 = b.Link();
  fmt.Arg3 = c.Link();
  fmt.Arg4 = d.Link();
  fmt.Mask = "%1%2%3%4%5";
  // Nine is brought down to 4, so "%5" stays as text. Minus three becomes 0, so no placeholder is
  // replaced and no point is asked, which keeps a.asked at 1.
  fmt.ArgCount = 9;
  EXPECT_EQ(Build(), "1234%5");
  fmt.ArgCount = -3;
  EXPECT_EQ(Build(), "%1%2%3%4%5");
  EXPECT_EQ(a.asked, 1);
}

TEST_F(FormatStrTest, WithDataOffLinkedArgumentsReadEmpty) {
  Answer a{TData::Int(65535)};
  fmt.Arg1 = a.Link();
  fmt.Mask = "[%1]";
  dispatch::SetDataEnabled(false);
  EXPECT_EQ(Build(), "[]");
  EXPECT_EQ(a.asked, 0);
}

TEST_F(FormatStrTest, WithEventsOffNothingFires) {
  fmt.Mask = "x";
  dispatch::SetEventsEnabled(false);
  TData in;
  // BuildText is called directly because Build expects exactly one fired text.
  fmt.BuildText(in, 0);
  EXPECT_TRUE(out.values.empty());
}

}  // namespace

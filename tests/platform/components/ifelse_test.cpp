/*
 * Checks a comparison that routes the incoming value to one of two outputs. Compare picks the two
 * operands, each from a linked point, else from a non-empty setting, else from the next value of
 * the incoming chain, and the kind of the first operand decides whether they are compared as
 * integers, reals or text. The outcome fires OnTrue or OnFalse with a copy of the incoming value.
 * Run turns what the two recorders saw into one letter, while the tests of number reading call the
 * static Holds and need no links.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <cmath>
#include <limits>
#include <string>

#include "THIIf_else.h"
#include "platform/recording_target.h"

namespace {

class IfElseTest : public DispatchOn {
 protected:
  void SetUp() override {
    DispatchOn::SetUp();
    sw.OnTrue = yes.Link();
    sw.OnFalse = no.Link();
  }
  // 't' for OnTrue, 'f' for OnFalse, '-' for neither, '2' for both.
  char Run(TData in) {
    // The recorders are not cleared between runs, so the counts taken before Compare are what tell
    // this run's firing from earlier ones.
    const size_t y = yes.values.size(), n = no.values.size();
    sw.Compare(in, 0);
    const bool t = yes.values.size() > y, f = no.values.size() > n;
    return t && f ? '2' : t ? 't' : f ? 'f' : '-';
  }

  THIIf_else sw;
  Recorder yes, no;
};

TEST_F(IfElseTest, FormConfigurationPassesOnlyTheCheckedState) {
  sw.CompareOp = THIIf_else::opEqual;
  sw.Operand2 = TData::Int(1);
  EXPECT_EQ(Run(TData::Int(1)), 't');
  EXPECT_EQ(Run(TData::Int(0)), 'f');
  // The second operand comes from the setting, not from the rest of the chain.
  TData chained = TData::Int(1);
  chained.Append(TData::Int(0));
  EXPECT_EQ(Run(chained), 't');
}

TEST_F(IfElseTest, ForwardsACopyOfTheWholeIncomingValue) {
  // CompareOp is left at its default here, and 1 against 1 must reach OnTrue under it.
  sw.Operand2 = TData::Int(1);
  yes.on_arrival = [](TData& d) { d = TData::Str("changed by target"); };
  TData in = TData::Int(1);
  in.Append(TData::Str("rest"));
  sw.Compare(in, 0);
  ASSERT_EQ(yes.values.size(), 1u);
  EXPECT_EQ(yes.values[0].idata, 1);
  ASSERT_NE(yes.values[0].ldata, nullptr);
  EXPECT_EQ(yes.values[0].ldata->sdata, "rest");
  EXPECT_EQ(in.data_type, data_int) << "the sender's value is untouched";
  EXPECT_EQ(yes.indexes[0], 0);
}

// The operator is a plain integer so that the table can also hold values outside the known range 0
// to 5; those must end at OnFalse rather than fire nothing.
struct OpCase {
  const char* name;
  int32_t op;
  char less, equal, greater;  // outcome for first < second, ==, >
};
void PrintTo(const OpCase& c, std::ostream* os) { *os << c.name; }

class IntegerOps : public IfElseTest, public ::testing::WithParamInterface<OpCase> {};

TEST_P(IntegerOps, ComparesSigned) {
  const OpCase& c = GetParam();
  sw.CompareOp = c.op;
  sw.Operand2 = TData::Int(-3);
  EXPECT_EQ(Run(TData::Int(INT32_MIN)), c.less);
  EXPECT_EQ(Run(TData::Int(-3)), c.equal);
  // INT32_MAX against -3 is the telling case: read as unsigned, -3 would be the larger one, and a
  // comparison by subtraction would overflow.
  EXPECT_EQ(Run(TData::Int(INT32_MAX)), c.greater);
}

INSTANTIATE_TEST_SUITE_P(Ops, IntegerOps,
                         ::testing::Values(OpCase{"Equal", 0, 'f', 't', 'f'},
                                           OpCase{"Less", 1, 't', 'f', 'f'},
                                           OpCase{"Greater", 2, 'f', 'f', 't'},
                                           OpCase{"LessEqual", 3, 't', 't', 'f'},
                                           OpCase{"GreaterEqual", 4, 'f', 't', 't'},
                                           OpCase{"NotEqual", 5, 't', 'f', 't'},
                                           OpCase{"UnknownOpIsNeverTrue", 6, 'f', 'f', 'f'},
                                           OpCase{"NegativeOpIsNeverTrue", -1, 'f', 'f', 'f'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IfElseTest, OperandSources) {
  sw.CompareOp = THIIf_else::opLess;
  // Both from the chain: first and second value.
  TData pair = TData::Int(2);
  pair.Append(TData::Int(5));
  EXPECT_EQ(Run(pair), 't');
  // A non-empty first setting takes no value from the chain: the second operand is
  // then the chain's first value.
  sw.Operand1 = TData::Int(9);
  // Operand1 supplies 9 and the chain supplies 10, so 9 < 10 holds. With pair the chain's first
  // value is 2, and 9 < 2 fails.
  EXPECT_EQ(Run(TData::Int(10)), 't');
  EXPECT_EQ(Run(pair), 'f');
  // Linked points win over the settings, and take nothing from the chain.
  Answer one{TData::Int(1)}, zero{TData::Int(0)};
  sw.Op1 = zero.Link();
  sw.Op2 = one.Link();
  sw.Operand2 = TData::Int(-100);
  // The points give 0 < 1, which holds. The settings would have given 9 < -100, which fails, so
  // the result shows which source was used.
  EXPECT_EQ(Run(TData::Int(-50)), 't');
  EXPECT_EQ(zero.asked, 1);
  EXPECT_EQ(one.asked, 1);
  // A chain too short for the second operand gives it the empty value, read as 0.
  THIIf_else lone;
  // A fresh object is needed because sw still has both points linked and both settings filled,
  // which would hide the chain.
  lone.CompareOp = THIIf_else::opEqual;
  Recorder hit;
  lone.OnTrue = hit.Link();
  TData just_zero = TData::Int(0);
  lone.Compare(just_zero, 0);
  EXPECT_EQ(hit.values.size(), 1u);
}

// The integer kind of the first operand forces the second into an integer before comparing,
// whatever kind it was: 2.5 becomes 2 and then equals 2.
TEST_F(IfElseTest, IntegerFirstReadsTheSecondAsInteger) {
  sw.CompareOp = THIIf_else::opEqual;
  sw.Operand2 = TData::Str("12abc");  // decimal reading: 12
  EXPECT_EQ(Run(TData::Int(12)), 't');
  sw.Operand2 = TData::Real(2.5);  // halves to even: 2
  EXPECT_EQ(Run(TData::Int(2)), 't');
}

// The first value arrives as the incoming data and the second is stored in Operand2, so neither
// depends on a longer chain.
struct KindCase {
  const char* name;
  TData first;
  TData second;
  int32_t op;
  char expected;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class OtherKinds : public IfElseTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(OtherKinds, Compares) {
  const KindCase& c = GetParam();
  sw.CompareOp = c.op;
  sw.Operand2 = c.second;
  EXPECT_EQ(Run(c.first), c.expected);
}

// NaN compares false with everything, itself included, so of the six operators only NotEqual can
// hold for it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// "10" is less than 9 because text compares byte by byte and '1' comes before '9'. The byte 0xC3
// is 195, above 'z' at 122, which holds only if bytes are taken as unsigned. "1e999" reads as
// infinity, so 1e308 is less. "-1e-999" reads as a zero, and negative zero equals zero. The long
// text stands for 1e-401, too small for a double, so it reads as 0 and 1e-300 is greater.
INSTANTIATE_TEST_SUITE_P(
    Rules, OtherKinds,
    ::testing::Values(
        // Text: byte-wise, the second converted to text.
        KindCase{"TextEqualText", TData::Str("abc"), TData::Str("abc"), 0, 't'},
        KindCase{"TextLessByBytes", TData::Str("abc"), TData::Str("abd"), 1, 't'},
        KindCase{"TextPrefixIsLess", TData::Str("ab"), TData::Str("abc"), 1, 't'},
        KindCase{"TextIsNotNumeric", TData::Str("10"), TData::Int(9), 1, 't'},
        KindCase{"TextEqualsIntegerText", TData::Str("-7"), TData::Int(-7), 0, 't'},
        KindCase{"HighBytesAboveAscii", TData::Str("\xC3\xA9"), TData::Str("z"), 2, 't'},
        // Real: as double; the second as double too.
        KindCase{"RealAgainstInteger", TData::Real(2.5), TData::Int(2), 2, 't'},
        KindCase{"RealNotRoundedFirst", TData::Real(2.4), TData::Int(2), 0, 'f'},
        KindCase{"RealAgainstText", TData::Real(3.25), TData::Str("3.25kg"), 0, 't'},
        KindCase{"RealAgainstSignedText", TData::Real(1.0), TData::Str("+1e0"), 0, 't'},
        KindCase{"RealAgainstWordIsZero", TData::Real(0.0), TData::Str("kg"), 0, 't'},
        KindCase{"RealAgainstHugeText", TData::Real(1e308), TData::Str("1e999"), 1, 't'},
        KindCase{"RealAgainstTinyText", TData::Real(0.0), TData::Str("-1e-999"), 0, 't'},
        KindCase{"RealAgainstLongTinyText", TData::Real(1e-300),
                 TData::Str("0." + std::string(400, '0') + "1"), 2, 't'},
        KindCase{"NaNIsNotEqual", TData::Real(kNaN), TData::Real(kNaN), 0, 'f'},
        KindCase{"NaNIsNotLessEqual", TData::Real(kNaN), TData::Int(0), 3, 'f'},
        KindCase{"NaNIsNotEqualToAnything", TData::Real(kNaN), TData::Int(0), 5, 't'}),
    [](const auto& info) { return std::string(info.param.name); });

struct RealTextCase {
  const char* name;
  std::string text;
  double value;
};
void PrintTo(const RealTextCase& c, std::ostream* os) { *os << c.name; }

// Holds is static and takes both operands directly, so this suite needs neither the IfElseTest
// fixture nor the dispatch switches.
class RealFirstReadsText : public ::testing::TestWithParam<RealTextCase> {};

// The text's number is pinned from both sides: equal to the expected double, and
// neither below nor above it.
TEST_P(RealFirstReadsText, AsItsLeadingDecimalNumber) {
  const RealTextCase& c = GetParam();
  const TData first = TData::Real(c.value), second = TData::Str(c.text);
  EXPECT_TRUE(THIIf_else::Holds(THIIf_else::opEqual, first, second));
  EXPECT_FALSE(THIIf_else::Holds(THIIf_else::opLess, first, second));
  EXPECT_FALSE(THIIf_else::Holds(THIIf_else::opGreater, first, second));
}

// Infinity equals itself and is neither below nor above itself, so the same three checks work for
// texts too large for a double.
const double kInf = std::numeric_limits<double>::infinity();

// Reading takes the longest number at the very start of the text and ignores the rest; with no
// digits there, the result is 0. One sign is allowed, a leading blank is not skipped, and words
// such as "inf" or "nan" count as no number. "0x1p3" stops at the x and gives 0. An exponent
// counts only if it has digits, so "1e+" gives 1, while "2.5E-1x" gives 0.25.
INSTANTIATE_TEST_SUITE_P(
    IfElse, RealFirstReadsText,
    ::testing::Values(RealTextCase{"empty", "", 0.0}, RealTextCase{"plain", "42", 42.0},
                      RealTextCase{"plusSign", "+2", 2.0}, RealTextCase{"minusSign", "-2.5", -2.5},
                      RealTextCase{"plusThenMinus", "+-2", 0.0}, RealTextCase{"minusThenPlus", "-+2", 0.0},
                      RealTextCase{"twoMinus", "--2", 0.0}, RealTextCase{"signOnly", "-", 0.0},
                      RealTextCase{"leadingBlank", " 5", 0.0}, RealTextCase{"trailingBlank", "5 ", 5.0},
                      RealTextCase{"infinityWord", "inf", 0.0}, RealTextCase{"minusInfinityWord", "-inf", 0.0},
                      RealTextCase{"longInfinityWord", "Infinity", 0.0}, RealTextCase{"nanWord", "nan", 0.0},
                      RealTextCase{"nanWithPayload", "nan(123)", 0.0}, RealTextCase{"hexadecimal", "0x1p3", 0.0},
                      RealTextCase{"pointFirst", ".5", 0.5}, RealTextCase{"pointLast", "5.", 5.0},
                      RealTextCase{"signedPointFirst", "-.5", -0.5}, RealTextCase{"pointOnly", ".", 0.0},
                      RealTextCase{"secondPoint", "1.2.3", 1.2}, RealTextCase{"exponent", "2.5E-1x", 0.25},
                      RealTextCase{"signedExponent", "+.5e+1", 5.0}, RealTextCase{"bareExponent", "1e", 1.0},
                      RealTextCase{"exponentSignOnly", "1e+", 1.0}, RealTextCase{"pointThenExponent", ".e1", 0.0},
                      RealTextCase{"commaIsNoPoint", "1,5", 1.0}, RealTextCase{"nearestDouble", "0.1", 0.1},
                      RealTextCase{"beyondLargest", "1e999", kInf},
                      RealTextCase{"beyondLargestNegative", "-1e999", -kInf},
                      RealTextCase{"beyondSmallest", "1e-999", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IfElseTest, EmptyFirstComparesAsZero) {
  // The first operand is the incoming empty value; the second the setting.
  sw.CompareOp = THIIf_else::opEqual;
  sw.Operand2 = TData::Int(0);
  EXPECT_EQ(Run(TData()), 't');
  // An empty first operand is not treated as text: "" and "0" would differ byte by byte, but both
  // read as 0 here.
  sw.Operand2 = TData::Str("0");
  EXPECT_EQ(Run(TData()), 't');
  sw.CompareOp = THIIf_else::opLess;
  sw.Operand2 = TData::Int(1);
  EXPECT_EQ(Run(TData()), 't');
}

TEST_F(IfElseTest, WithDispatchOff) {
  sw.CompareOp = THIIf_else::opEqual;
  // Data off: the linked point reads empty (0), so 0 == 0 holds.
  Answer five{TData::Int(5)};
  // With data on, the point would supply 5 and 0 == 5 would fail, so 't' shows that the empty
  // value was used instead.
  sw.Op2 = five.Link();
  dispatch::SetDataEnabled(false);
  EXPECT_EQ(Run(TData::Int(0)), 't');
  EXPECT_EQ(five.asked, 0);
  // The two switches are separate: with data off alone the outcome was still fired, and turning
  // events off as well silences both outputs.
  dispatch::SetEventsEnabled(false);
  EXPECT_EQ(Run(TData::Int(0)), '-');
}

}  // namespace

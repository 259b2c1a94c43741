// The signal value: its conversions and its chain.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "TData.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// One row for the decimal reader: the text and the signed 32-bit value it has to give, with a
// short name for reports.
struct TextCase {
  const char* name;
  std::string text;
  int32_t value;
};
// GoogleTest finds this through argument-dependent lookup and prints the name as the parameter.
// The generated tests are only numbered, so without it a failing row is hard to identify.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DecimalReading : public ::testing::TestWithParam<TextCase> {};

// Each row goes through the parser directly and through a string value's conversion, so the two
// routes can't drift apart.
TEST_P(DecimalReading, ReadsAsDescribed) {
  EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().value);
  EXPECT_EQ(ToInteger(TData::Str(GetParam().text)), GetParam().value);
}

// Reading takes one optional sign, then digits up to the first other character; no leading digit
// means 0, and leading blanks are not skipped. Values keep their low 32 bits: 2147483648 is 2^31
// and becomes kMin, and ten thousand nines are 10^10000 - 1, which leaves -1 because 2^32 divides
// 10^10000. In nulInside the literal is split so that \0 doesn't absorb the 5 and 6 as octal
// digits, and the length 5 keeps the text after the NUL.
INSTANTIATE_TEST_SUITE_P(
    TData, DecimalReading,
    ::testing::Values(TextCase{"empty", "", 0}, TextCase{"zero", "0", 0}, TextCase{"plain", "123", 123},
                      TextCase{"leadingZeros", "007", 7}, TextCase{"minus", "-123", -123},
                      TextCase{"plus", "+5", 5}, TextCase{"signOnly", "-", 0}, TextCase{"plusOnly", "+", 0},
                      TextCase{"twoSigns", "--5", 0}, TextCase{"mixedSigns", "+-5", 0},
                      TextCase{"signAfterDigits", "5-3", 5}, TextCase{"lettersAfter", "12ab", 12},
                      TextCase{"blankInside", "1 2", 1}, TextCase{"leadingBlank", " 12", 0},
                      TextCase{"leadingTab", "\t12", 0}, TextCase{"blankAfterSign", "- 12", 0},
                      TextCase{"trailingLineBreak", "12\r\n", 12}, TextCase{"hexPrefix", "0x10", 0},
                      TextCase{"exponent", "1e3", 1}, TextCase{"decimalPoint", "2.9", 2},
                      TextCase{"nulInside", std::string("34\0" "56", 5), 34},
                      TextCase{"largest", "2147483647", kMax}, TextCase{"smallest", "-2147483648", kMin},
                      TextCase{"pastLargestWraps", "2147483648", kMin},
                      TextCase{"pastSmallestWraps", "-2147483649", kMax},
                      TextCase{"twoToThe32PlusOne", "4294967297", 1}, TextCase{"allOnes", "4294967295", -1},
                      TextCase{"twentyDigits", "99999999999999999999", 1661992959},
                      TextCase{"tenThousandNines", std::string(10000, '9'), -1},
                      TextCase{"highlightCode", "-16777203", static_cast<int32_t>(0xFF00000Du)}));

struct RealCase {
  const char* name;
  double real;
  int32_t value;
};
void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }

class RealToInteger : public ::testing::TestWithParam<RealCase> {};

// Rounding comes before the cut to 32 bits, and the order shows at the top edge: 2147483647.5 lies
// between an odd and an even integer, goes to the even 2^31, and only then wraps to kMin.
TEST_P(RealToInteger, RoundsHalvesToEvenKeepingTheLow32Bits) {
  EXPECT_EQ(ToInteger(TData::Real(GetParam().real)), GetParam().value);
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; the rows just beside 2.5 show
// that only exact halves do this. For the wrap, 1e10 is 2 * 2^32 + 1410065408, which leaves
// 1410065408. Infinities and NaN have no integer value and must give 0.
INSTANTIATE_TEST_SUITE_P(
    TData, RealToInteger,
    ::testing::Values(RealCase{"zero", 0.0, 0}, RealCase{"negativeZero", -0.0, 0}, RealCase{"half", 0.5, 0},
                      RealCase{"oneAndAHalf", 1.5, 2}, RealCase{"twoAndAHalf", 2.5, 2},
                      RealCase{"threeAndAHalf", 3.5, 4}, RealCase{"minusHalf", -0.5, 0},
                      RealCase{"minusTwoAndAHalf", -2.5, -2}, RealCase{"minusThreeAndAHalf", -3.5, -4},
                      RealCase{"justBelowHalf", 2.4999999999, 2}, RealCase{"justAboveHalf", 2.5000000001, 3},
                      RealCase{"largest", 2147483647.0, kMax}, RealCase{"smallest", -2147483648.0, kMin},
                      RealCase{"largestPlusHalf", 2147483647.5, kMin},  // 2^31 rounded, wrapped
                      RealCase{"twoToThe32", 4294967296.0, 0}, RealCase{"twoToThe32PlusOne", 4294967297.0, 1},
                      RealCase{"tenBillion", 1e10, 1410065408}, RealCase{"minusTenBillion", -1e10, -1410065408},
                      // Far beyond 2^53 every double is a multiple of 2^32: the low bits are 0.
                      RealCase{"huge", 1e300, 0}, RealCase{"hugeNegative", -1e300, 0},
                      RealCase{"largestDouble", std::numeric_limits<double>::max(), 0},
                      RealCase{"infinity", std::numeric_limits<double>::infinity(), 0},
                      RealCase{"minusInfinity", -std::numeric_limits<double>::infinity(), 0},
                      RealCase{"notANumber", std::numeric_limits<double>::quiet_NaN(), 0},
                      RealCase{"denormal", std::numeric_limits<double>::denorm_min(), 0}));

TEST(TData, IntegerGivesItselfAndOtherKindsGiveZero) {
  EXPECT_EQ(ToInteger(TData::Int(kMin)), kMin);
  EXPECT_EQ(ToInteger(TData::Int(-7)), -7);
  EXPECT_EQ(ToInteger(TData()), 0);
  // Both payload fields are filled on purpose: the conversions must choose by data_type, not by
  // whichever field holds something.
  TData odd;
  odd.data_type = 3;  // a kind this program never makes
  odd.idata = 5;
  odd.sdata = "5";
  EXPECT_EQ(ToInteger(odd), 0);
  EXPECT_EQ(ToText(odd), "");
}

TEST(TData, ToText) {
  EXPECT_EQ(ToText(TData::Int(0)), "0");
  EXPECT_EQ(ToText(TData::Int(-42)), "-42");
  EXPECT_EQ(ToText(TData::Int(kMin)), "-2147483648");
  EXPECT_EQ(ToText(TData::Int(kMax)), "2147483647");
  EXPECT_EQ(ToText(TData::Str("  a&b ")), "  a&b ");
  EXPECT_EQ(ToText(TData::Str("")), "");
  EXPECT_EQ(ToText(TData::Real(2.5)), "2.5");
  EXPECT_EQ(ToText(TData()), "");
  // The text of a real reads back as the same value, with a decimal point whatever
  // the locale.
  const std::string tenth = ToText(TData::Real(0.1));
  double back = 0.0;
  // from_chars ignores the locale and accepts only a point as the decimal separator. Checking that
  // it stopped at the very end proves that no part of the text was left unread.
  const auto [rest, ec] = std::from_chars(tenth.data(), tenth.data() + tenth.size(), back);
  EXPECT_EQ(ec, std::errc());
  EXPECT_EQ(rest, tenth.data() + tenth.size());
  EXPECT_EQ(back, 0.1);
  // Only non-empty text is required for NaN; its spelling is left open.
  EXPECT_FALSE(ToText(TData::Real(std::numeric_limits<double>::quiet_NaN())).empty());
}

// Truth is not the same as a non-zero ToInteger: "0", "", 0.0 and the empty value all convert to
// 0, yet count as true here.
TEST(TData, OnlyTheIntegerZeroIsFalse) {
  EXPECT_FALSE(ToBool(TData::Int(0)));
  EXPECT_TRUE(ToBool(TData::Int(1)));
  EXPECT_TRUE(ToBool(TData::Int(-1)));
  EXPECT_TRUE(ToBool(TData::Int(kMin)));
  EXPECT_TRUE(ToBool(TData::Str("0")));
  EXPECT_TRUE(ToBool(TData::Str("")));
  EXPECT_TRUE(ToBool(TData::Real(0.0)));
  EXPECT_TRUE(ToBool(TData()));
}

TEST(TData, ConversionsReadOnlyTheFirstValueOfAChain) {
  TData d = TData::Int(0);
  d.Append(TData::Int(9));
  EXPECT_EQ(ToInteger(d), 0);
  EXPECT_FALSE(ToBool(d));
  EXPECT_EQ(ToText(d), "0");
}

// ---------------------------------------------------------------------------
// The chain.

std::string Chain(const TData& d) {
  std::string s;
  // The empty value is written as "_" because ToText gives "" for it, just as for an empty string.
  // The closing ";" after each value makes the length of the chain visible.
  for (const TData* p = &d; p != nullptr; p = p->ldata.get()) s += (p->IsNull() ? "_" : ToText(*p)) + ";";
  return s;
}

TEST(TDataChain, AppendAddsAtTheEndAndPopFrontDropsTheFirst) {
  TData d = TData::Int(1);
  d.Append(TData::Str("two"));
  d.Append(TData::Real(3.5));
  EXPECT_EQ(Chain(d), "1;two;3.5;");
  d.PopFront();
  EXPECT_EQ(Chain(d), "two;3.5;");
  EXPECT_EQ(d.data_type, data_str);
  // Two values are left, so the second of these calls removes the last one and turns d itself into
  // the empty value with no successor.
  d.PopFront();
  d.PopFront();
  EXPECT_TRUE(d.IsNull());
  EXPECT_EQ(d.ldata, nullptr);
  d.PopFront();  // on the empty value: stays empty
  EXPECT_TRUE(d.IsNull());
}

TEST(TDataChain, CopiesAreDeep) {
  TData original = TData::Int(1);
  original.Append(TData::Str("tail"));
  TData copy(original);
  copy.PopFront();  // frees the copy's first value: the original keeps its own
  copy.sdata = "changed";
  copy.Append(TData::Int(3));
  EXPECT_EQ(Chain(original), "1;tail;");
  EXPECT_EQ(Chain(copy), "changed;3;");

  // Assignment replaces the whole chain, and assigning a value to itself keeps it.
  TData target = TData::Str("old");
  target.Append(TData::Str("old tail"));
  target.Append(TData::Str("old end"));
  target = original;
  EXPECT_EQ(Chain(target), "1;tail;");
  // Source and target are one object here, so an assignment that freed the old chain before
  // copying would lose "1;tail;".
  const TData& same = target;
  target = same;
  EXPECT_EQ(Chain(target), "1;tail;");

  TData moved(std::move(copy));
  EXPECT_EQ(Chain(moved), "changed;3;");
}

// The head of a chain remembers its last value; every way of changing the chain has
// to keep that right, or the next Append links to the wrong place (or freed memory).
TEST(TDataChain, AppendAfterEveryKindOfChangeAddsAtTheRealEnd) {
  TData d = TData::Int(1);
  d.Append(TData::Int(2));
  d.PopFront();  // one value left: the remembered last value was the one just freed
  d.Append(TData::Int(3));
  EXPECT_EQ(Chain(d), "2;3;");

  TData pair = TData::Int(4);
  pair.Append(TData::Int(5));
  d.Append(std::move(pair));  // a whole chain: its end becomes the end
  d.Append(TData::Int(6));
  EXPECT_EQ(Chain(d), "2;3;4;5;6;");
  EXPECT_EQ(Chain(pair), "4;") << "a moved-from value keeps only its first value";
  // The 5 now belongs to d. If pair still remembered it as its last value, this 7 would land in
  // d's chain instead of after the 4.
  pair.Append(TData::Int(7));
  EXPECT_EQ(Chain(pair), "4;7;");

  // The copy must remember the end of its own chain, not that of d. The 7 and the 8 appended next
  // show that the two ends are separate.
  TData copy(d);
  copy.Append(TData::Int(7));
  d.Append(TData::Int(8));
  EXPECT_EQ(Chain(copy), "2;3;4;5;6;7;");
  EXPECT_EQ(Chain(d), "2;3;4;5;6;8;");

  TData moved(std::move(d));
  moved.Append(TData::Int(9));
  // After the move d still holds its first value, 2, but no successors, so the 0 has to follow
  // that 2 and not the end that moved now owns.
  d.Append(TData::Int(0));
  EXPECT_EQ(Chain(moved), "2;3;4;5;6;8;9;");
  EXPECT_EQ(Chain(d), "2;0;");

  copy = moved;
  copy.Append(TData::Str("a"));
  // Assigning a single value over a long chain must also reset the remembered end, since the
  // former last value is gone.
  moved = TData::Int(1);
  moved.Append(TData::Str("b"));
  EXPECT_EQ(Chain(copy), "2;3;4;5;6;8;9;a;");
  EXPECT_EQ(Chain(moved), "1;b;");

  // The chain holds two values, so the third call meets the empty value. Append then keeps that
  // empty value as the head and links the 5 behind it, hence "_;5;".
  for (int i = 0; i < 3; ++i) moved.PopFront();
  moved.Append(TData::Int(5));
  EXPECT_EQ(Chain(moved), "_;5;");
}

// Copying recursed once per value and overflowed the stack near 10^5 values; building
// by Append walked the whole chain each time.
TEST(TDataChain, AMillionValuesAreBuiltCopiedAppendedAndFreedWithoutDeepRecursion) {
  constexpr int kCount = 1000000;
  TData head = TData::Int(0);
  for (int i = 1; i < kCount; ++i) head.Append(TData::Int(i));

  TData copy(head);
  TData assigned;
  assigned = head;
  // The copies made above must survive this, and a million values have to be freed without one
  // nested destructor call per value.
  head = TData();  // frees the original chain
  copy.Append(std::move(assigned));
  copy.Append(TData::Str("end"));

  int count = 0;
  bool inOrder = true;
  const TData* p = &copy;
  // The walk stops on the value without a successor, "end", so count covers just the two joined
  // runs. The modulo restarts the expected number at the seam: the value at position 1000000 is
  // the 0 that begins the second run.
  for (; p->ldata; p = p->ldata.get(), ++count) inOrder = inOrder && p->idata == count % kCount;
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(count, 2 * kCount);
  EXPECT_EQ(p->sdata, "end");
}

}  // namespace

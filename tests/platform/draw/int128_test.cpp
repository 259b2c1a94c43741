// The two-word 128-bit integers stand in for __int128 where a compiler has none
// (32-bit x86, MSVC): known products and quotients of the extreme 64-bit values
// on every compiler, and where __int128 exists, every operation against it over
// edge values and random words.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "Int128.h"

namespace {

using S = pw::wide::Int128<true>;
using U = pw::wide::Int128<false>;

// Common form in which both 128-bit types are compared: the raw bits, high word first. A negative
// value appears in two's complement, so -3 is {2^64 - 1, 2^64 - 3}.
struct Words {
  uint64_t hi, lo;
};
Words Of(S v) { return {v.High(), v.Low()}; }
Words Of(U v) { return {v.High(), v.Low()}; }
bool operator==(Words a, Words b) { return a.hi == b.hi && a.lo == b.lo; }
// The low word is printed without leading zeros, so 2^64 reads 0x1'0. The stream goes back to
// decimal so that numbers printed after it, such as a shift count, are not in hex.
std::ostream& operator<<(std::ostream& os, Words w) {
  return os << std::hex << "0x" << w.hi << "'" << w.lo << std::dec;
}

// As a high word this is the sign extension of a small negative result; as a low word it is the
// largest value before a carry.
constexpr uint64_t kAll = ~uint64_t{0};

TEST(Int128, KnownResultsOfExtremeOperands) {
  const struct {
    const char* name;
    S value;
    Words expected;
  } rows[] = {
      {"min_times_min", S(INT64_MIN) * INT64_MIN, {uint64_t{1} << 62, 0}},
      {"min_times_max", S(INT64_MIN) * INT64_MAX, {0xC000000000000000u, uint64_t{1} << 63}},
      {"max_times_max", S(INT64_MAX) * INT64_MAX, {0x3FFFFFFFFFFFFFFFu, 1}},
      {"min_times_minus_one", S(INT64_MIN) * -1, {0, uint64_t{1} << 63}},
      {"minus_one_times_minus_one", S(-1) * -1, {0, 1}},
      {"minus_min", -S(INT64_MIN), {0, uint64_t{1} << 63}},
      {"min_squared_over_min", S(INT64_MIN) * INT64_MIN / INT64_MIN, {kAll, uint64_t{1} << 63}},
      {"min_squared_over_max", S(INT64_MIN) * INT64_MIN / INT64_MAX, {0, 0x8000000000000001u}},
      {"truncates_toward_zero", S(-7) / 2, {kAll, static_cast<uint64_t>(-3)}},
      {"remainder_takes_dividend_sign", S(-7) % 2, {kAll, static_cast<uint64_t>(-1)}},
      {"remainder_of_positive_by_negative", S(7) % -2, {0, 1}},
      {"arithmetic_shift", S::FromWords(uint64_t{1} << 63, 0) >> 70, {kAll, kAll << 57}},
      {"shift_keeps_the_sign", S(INT64_MIN) >> 70, {kAll, kAll}},
      {"shift_by_64", S::FromWords(5, 9) >> 64, {0, 5}},
      {"carry_into_high", S(kAll) + 1, {1, 0}},
      {"borrow_from_high", S::FromWords(1, 0) - 1, {0, kAll}},
      {"wraps_at_the_top", S::FromWords(uint64_t{1} << 63, 0) - 1, {kAll >> 1, kAll}},
  };
  for (const auto& r : rows) EXPECT_EQ(Of(r.value), r.expected) << r.name;

  // (2^64 - 1)^2 = 2^128 - 2^65 + 1, hence a high word of 2^64 - 2 and a low word of 1.
  EXPECT_EQ(Of(U(kAll) * kAll), (Words{kAll - 1, 1}));
  // 2^128 - 1 = (2^64 - 1)(2^64 + 1), so the quotient itself needs both words.
  EXPECT_EQ(Of(U::FromWords(kAll, kAll) / U(kAll)), (Words{1, 1}));
  EXPECT_EQ(Of(U::FromWords(kAll, kAll) % 10u), (Words{0, 5}));  // 2^128 - 1 ends in ...455
  EXPECT_EQ(Of(U(1) << 127), (Words{uint64_t{1} << 63, 0}));
  EXPECT_EQ(Of(U::FromWords(uint64_t{1} << 63, 0) >> 127), (Words{0, 1}));
  // Signed order is two's complement; unsigned order is the words'.
  EXPECT_LT(S(INT64_MIN) * INT64_MAX, S(0));
  EXPECT_GT(U(S(INT64_MIN) * INT64_MAX), U(0));
  // The product, -3 * 2^63, no longer fits 64 bits; dividing brings it back only if the high word
  // was kept.
  EXPECT_EQ(static_cast<int64_t>(S(INT64_MIN) * 3 / 3), INT64_MIN);
  // Only the high word is set here, so a test of the low word alone would give false.
  EXPECT_TRUE(static_cast<bool>(U::FromWords(1, 0)));
  EXPECT_FALSE(static_cast<bool>(U(0)));
  // -2^63 * 4 = -2^65, a power of two that a double holds exactly.
  EXPECT_DOUBLE_EQ(static_cast<double>(S(INT64_MIN) * 4), -36893488147419103232.0);
}

#if defined(__SIZEOF_INT128__)
using N = __int128;
using NU = unsigned __int128;

Words Of(N v) { return {static_cast<uint64_t>(static_cast<NU>(v) >> 64), static_cast<uint64_t>(v)}; }
// Built from the words, so the operands don't depend on the arithmetic under test.
S FromNative(N v) { return S::FromWords(Of(v).hi, Of(v).lo); }

std::vector<N> Operands() {
  std::vector<N> v;
  for (const int64_t x : {INT64_MIN, INT64_MIN + 1, int64_t{-3}, int64_t{-2}, int64_t{-1}, int64_t{0}, int64_t{1},
                          int64_t{2}, int64_t{3}, int64_t{7}, INT64_MAX - 1, INT64_MAX, int64_t{INT32_MIN},
                          int64_t{INT32_MAX}, int64_t{1} << 32, (int64_t{1} << 32) - 1, -(int64_t{1} << 32)})
    v.push_back(x);
  // Products of the extreme 64-bit values, and the edges of 128 bits.
  v.push_back(N{INT64_MIN} * INT64_MIN);
  v.push_back(N{INT64_MIN} * INT64_MAX);
  v.push_back(N{INT64_MAX} * INT64_MAX);
  // Shifted as unsigned, since 2^127 is beyond the signed range; the cast gives the most negative
  // value. The next two lines give the largest value and the most negative plus one.
  v.push_back(static_cast<N>(NU{1} << 127));
  v.push_back(static_cast<N>((NU{1} << 127) - 1));
  v.push_back(static_cast<N>((NU{1} << 127) + 1));
  v.push_back(static_cast<N>(NU{UINT64_MAX}));
  v.push_back(static_cast<N>(NU{UINT64_MAX} << 64));
  // The fixed seed gives the same operands on every run, so a failure can be repeated.
  std::mt19937_64 rng(128);
  for (int i = 0; i < 60; ++i) {
    const uint64_t hi = rng(), lo = rng();
    // Random magnitudes of every width, so the divisions take each of their paths.
    const int bits = static_cast<int>(rng() % 128);
    NU u = (NU{hi} << 64) | lo;
    // Keeps the top bits of the random word pair: bits = 3 shifts by 125 and leaves 0 to 7. Zero
    // is handled apart because a shift by 128 is undefined.
    u = bits == 0 ? 0 : u >> (128 - bits);
    // At most 127 bits are set, so the value fits the signed type with either sign; the unsigned
    // negation wraps and the cast reads it as negative.
    v.push_back(static_cast<N>(rng() % 2 ? u : -u));
  }
  return v;
}

TEST(Int128, EveryOperationMatchesTheNativeType) {
  const std::vector<N> xs = Operands();
  for (const N a : xs) {
    const S sa = FromNative(a);
    const U ua(sa);
    const NU na = static_cast<NU>(a);
    // Negated as unsigned because the most negative value has no signed counterpart; it wraps to
    // itself.
    EXPECT_EQ(Of(-sa), Of(static_cast<N>(-na)));
    EXPECT_EQ(Of(~sa), Of(~a));
    EXPECT_EQ(static_cast<int64_t>(sa), static_cast<int64_t>(a));
    EXPECT_EQ(static_cast<uint32_t>(ua), static_cast<uint32_t>(na));
    EXPECT_EQ(static_cast<long double>(sa), static_cast<long double>(a));
    // Steps widen with n: each count up to 8, then 10, 12 and so on, landing exactly on the word
    // boundary 64 and ending at 120. Counts stay below 128, where the native shift is undefined.
    for (int n = 0; n < 128; n += 1 + n / 8) {
      EXPECT_EQ(Of(sa << n), Of(static_cast<N>(na << n))) << n;
      EXPECT_EQ(Of(sa >> n), Of(a >> n)) << n;
      EXPECT_EQ(Of(ua >> n), Of(static_cast<N>(na >> n))) << n;
    }
    for (const N b : xs) {
      const S sb = FromNative(b);
      const U ub(sb);
      const NU nb = static_cast<NU>(b);
      // Sums, differences and products are taken natively as unsigned, where overflow wraps
      // instead of being undefined; the low 128 bits are the same for either sign.
      EXPECT_EQ(Of(sa + sb), Of(static_cast<N>(na + nb)));
      EXPECT_EQ(Of(sa - sb), Of(static_cast<N>(na - nb)));
      EXPECT_EQ(Of(sa * sb), Of(static_cast<N>(na * nb)));
      EXPECT_EQ(Of(sa & sb), Of(a & b));
      EXPECT_EQ(Of(sa | sb), Of(a | b));
      EXPECT_EQ(Of(sa ^ sb), Of(a ^ b));
      EXPECT_EQ(sa < sb, a < b);
      EXPECT_EQ(sa <= sb, a <= b);
      EXPECT_EQ(sa == sb, a == b);
      EXPECT_EQ(ua < ub, na < nb);
      EXPECT_EQ(ua >= ub, na >= nb);
      // Division by zero is undefined for the native type, so there is nothing to compare with; it
      // must come after the other checks, which do cover zero.
      if (b == 0) continue;
      EXPECT_EQ(Of(ua / ub), Of(static_cast<N>(na / nb)));
      EXPECT_EQ(Of(ua % ub), Of(static_cast<N>(na % nb)));
      // The one native overflow: the most negative value divided by -1.
      if (b == -1 && a == static_cast<N>(NU{1} << 127)) continue;
      EXPECT_EQ(Of(sa / sb), Of(a / b)) << Of(a) << " / " << Of(b);
      EXPECT_EQ(Of(sa % sb), Of(a % b)) << Of(a) << " % " << Of(b);
    }
  }
}
#endif

}  // namespace

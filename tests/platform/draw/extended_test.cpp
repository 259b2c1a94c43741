// Reals with a 64-bit mantissa in integers: known roundings on every compiler and,
// where long double is the x87 extended type, every operation against it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "Extended.h"

namespace {

using pw::Extended;

Extended I(int64_t v) { return Extended::FromInt(v); }

TEST(Extended, RoundsEveryOperationToSixtyFourBitsTiesToEven) {
  // 1/3 = 0.0101...: 64 bits of 1010... and a rest above half, rounded up.
  const Extended third = I(1) / I(3);
  EXPECT_EQ(third.Mantissa(), 0xAAAAAAAAAAAAAAABu);
  EXPECT_EQ(third.Exponent(), -65);
  // 2^64 + 1 needs 65 bits: the tie goes to the even 2^64; 2^64 + 3 to 2^64 + 4.
  const Extended big = Extended::FromUnsigned(UINT64_MAX) + I(1);  // 2^64, exact
  EXPECT_EQ(big + I(1), big);
  EXPECT_EQ(big + I(3), big + I(4));
  EXPECT_EQ((big + I(3)).Mantissa(), (uint64_t{1} << 63) + 2);
  // A difference that cancels the top bits is exact.
  EXPECT_EQ((big + I(4)) - big, I(4));
  // A far smaller addend only rounds.
  EXPECT_EQ(I(1) + Extended::FromDouble(std::ldexp(1.0, -64)), I(1));
  EXPECT_EQ(I(1) + Extended::FromDouble(std::ldexp(1.0, -63)) + Extended::FromDouble(std::ldexp(1.0, -64)),
            I(1) + Extended::FromDouble(std::ldexp(1.0, -62)));
  EXPECT_EQ(I(1) - Extended::FromDouble(std::ldexp(1.0, -65)), I(1));
  EXPECT_EQ((I(1) - Extended::FromDouble(std::ldexp(1.0, -64))).Mantissa(), UINT64_MAX);
  // Held as a double: 1 + 2^-53 is a tie and goes to 1; 1 + 3 2^-54 goes up.
  EXPECT_EQ((I(1) + Extended::FromDouble(std::ldexp(1.0, -53))).ToDouble(), 1.0);
  EXPECT_EQ((I(1) + Extended::FromDouble(std::ldexp(3.0, -54))).ToDouble(), 1.0 + DBL_EPSILON);
  EXPECT_EQ(Extended::FromDouble(-0.1).ToDouble(), -0.1);
  EXPECT_EQ((I(-7) * I(3)).ToDouble(), -21.0);
}

TEST(Extended, RoundsToIntegersBothWays) {
  const struct {
    double v;
    int64_t even, away;
  } rows[] = {{2.5, 2, 3},   {3.5, 4, 4},     {-2.5, -2, -3}, {127.5, 128, 128}, {0.5, 0, 1},
              {-0.5, 0, -1}, {0.49, 0, 0},    {1.0, 1, 1},    {0.0, 0, 0},       {4294967296.0 + 7, 4294967303, 4294967303},
              {std::ldexp(1.0, -70), 0, 0},   {1e300, INT64_MAX, INT64_MAX},     {-1e300, INT64_MIN, INT64_MIN}};
  for (const auto& r : rows) {
    EXPECT_EQ(Extended::FromDouble(r.v).RoundEven(), r.even) << r.v;
    EXPECT_EQ(Extended::FromDouble(r.v).RoundAway(), r.away) << r.v;
  }
  // Just above a half: the 64th bit decides, beyond a double's reach.
  EXPECT_EQ((Extended::FromDouble(2.5) + Extended::FromDouble(std::ldexp(1.0, -61))).RoundEven(), 3);
}

// The sine and cosine rounded to 64 bits from a reference of 80 decimal digits:
// the angle of 30 degrees as a double (its sine a hair above a half), angles
// where glibc's x87 cosl is a unit off in the last place (1.45, 1.5), large
// angles reduced by many turns, a tiny one.
TEST(Extended, SineAndCosineAreRoundedCorrectly) {
  const struct {
    double phi;
    int64_t sinSign;
    uint64_t sinM;
    int32_t sinE;
    int64_t cosSign;
    uint64_t cosM;
    int32_t cosE;
  } rows[] = {
      {0.52359877559829892668, 1, 9223372036854776664u, -64, 1, 15975348984942514607u, -64},
      {1.45, 1, 18312322484317118748u, -64, 1, 17783069973544471941u, -67},
      {1.5, 1, 18400534732693329651u, -64, 1, 10438968445235968544u, -67},
      {3.0, 1, 10412818689440799353u, -66, -1, 18262138219681190664u, -64},
      {100000.0, 1, 10551182834120569287u, -68, -1, 18434953052108437937u, -64},
      {81431885.30355851, 1, 15991825553553997225u, -65, 1, 16623710349591417584u, -64},
      {-81431885.30355851, -1, 15991825553553997225u, -65, 1, 16623710349591417584u, -64},
      {1e-10, 1, 15845632502852868096u, -97, 1, uint64_t{1} << 63, -63},
  };
  for (const auto& r : rows) {
    Extended s, c;
    pw::SinCos(r.phi, s, c);
    EXPECT_EQ(s, Extended::FromParts(r.sinSign < 0, r.sinE, r.sinM)) << r.phi;
    EXPECT_EQ(c, Extended::FromParts(r.cosSign < 0, r.cosE, r.cosM)) << r.phi;
  }
  Extended s, c;
  pw::SinCos(0.0, s, c);
  EXPECT_TRUE(s.IsZero());
  EXPECT_EQ(c, I(1));
}

// Where long double is the x87 type, the integers give its bits exactly.
TEST(Extended, EqualsTheX87TypeWhereThereIsOne) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not the x87 extended type";
  const auto native = [](const Extended& e) {
    return std::ldexp(static_cast<long double>(e.Mantissa()), e.Exponent()) * (e.Negative() ? -1 : 1);
  };
  EXPECT_EQ(native(Extended::FromParts(false, -62, 0xC90FDAA22168C235u)), 3.14159265358979323846264338327950288L);
  std::mt19937_64 rng(80);
  std::vector<double> xs = {0.0, 1.0, -1.0, 0.5, 3.0, 360.0, 180.0, 1e-300, -1e-20, 6.123233995736766e-17};
  for (int i = 0; i < 400; ++i) {
    const int kind = static_cast<int>(rng() % 3);
    if (kind == 0) xs.push_back(static_cast<double>(static_cast<int64_t>(rng()) >> (rng() % 60)));
    if (kind == 1) xs.push_back(std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 110));
    if (kind == 2) xs.push_back(-std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 40) - 20));
  }
  // Sums and products of doubles are exact in neither type's bits: round them once
  // more, so the operands carry all 64.
  std::vector<Extended> es;
  std::vector<long double> ls;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    es.push_back(Extended::FromDouble(xs[i]) / Extended::FromDouble(xs[i + 1] == 0 ? 7.0 : xs[i + 1]));
    ls.push_back(static_cast<long double>(xs[i]) / (xs[i + 1] == 0 ? 7.0L : static_cast<long double>(xs[i + 1])));
    es.push_back(Extended::FromDouble(xs[i]));
    ls.push_back(xs[i]);
  }
  for (std::size_t i = 0; i < es.size(); ++i) {
    ASSERT_EQ(native(es[i]), ls[i]) << i;
    EXPECT_EQ(es[i].ToDouble(), static_cast<double>(ls[i])) << i;
    if (std::fabs(ls[i]) < 9e18L) {
      EXPECT_EQ(es[i].RoundAway(), std::llround(ls[i])) << i;
      EXPECT_EQ(es[i].RoundEven(), std::llrint(ls[i])) << i;
    }
    for (std::size_t j = i % 7; j < es.size(); j += 7) {
      EXPECT_EQ(native(es[i] + es[j]), ls[i] + ls[j]) << i << " + " << j;
      EXPECT_EQ(native(es[i] - es[j]), ls[i] - ls[j]) << i << " - " << j;
      EXPECT_EQ(native(es[i] * es[j]), ls[i] * ls[j]) << i << " * " << j;
      if (ls[j] != 0) {
        EXPECT_EQ(native(es[i] / es[j]), ls[i] / ls[j]) << i << " / " << j;
      }
    }
  }
}

}  // namespace

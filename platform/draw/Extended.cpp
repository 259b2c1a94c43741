// The sine and cosine with a 64-bit mantissa, in integers: the argument is reduced
// by pi/2 with 256 bits of 2/pi (Payne and Hanek's way), then both series are
// summed in 128-bit fixed point.

#include "Extended.h"

#include <cstddef>

namespace pw {

namespace {

using wide::LeadingZeros64;
using wide::MulWide;

// 2/pi * 2^256, most significant word first.
constexpr uint64_t kTwoOverPi[4] = {0xA2F9836E4E441529u, 0xFC2757D1F534DDC0u, 0xDB6295993C439041u,
                                    0xFE5163ABDEBBC561u};
// pi/2 * 2^127, most significant word first.
constexpr uint64_t kHalfPi[2] = {0xC90FDAA22168C234u, 0xC4C6628B80DC1CD1u};

// An unsigned 128-bit fixed-point number, as two words.
struct Q {
  uint64_t hi = 0, lo = 0;
};

// The top 128 bits of the 256-bit product a * b.
Q MulHigh(Q a, Q b) {
  uint64_t p[4][2];
  MulWide(a.lo, b.lo, p[0][1], p[0][0]);
  MulWide(a.lo, b.hi, p[1][1], p[1][0]);
  MulWide(a.hi, b.lo, p[2][1], p[2][0]);
  MulWide(a.hi, b.hi, p[3][1], p[3][0]);
  // Word 1 of the product and its carries, then words 2 and 3.
  uint64_t w1 = p[0][1], c = 0;
  w1 += p[1][0];
  c += w1 < p[1][0];
  w1 += p[2][0];
  c += w1 < p[2][0];
  uint64_t w2 = p[3][0], c2 = 0;
  w2 += p[1][1];
  c2 += w2 < p[1][1];
  w2 += p[2][1];
  c2 += w2 < p[2][1];
  w2 += c;
  c2 += w2 < c;
  return Q{p[3][1] + c2, w2};
}

// a * b for values in Q1.127 (1 is 2^127).
Q MulFixed(Q a, Q b) {
  const Q h = MulHigh(a, b);  // a b 2^-128 in units of 2^-254: one bit more to 2^-127
  return Q{(h.hi << 1) | (h.lo >> 63), h.lo << 1};
}

Q Sub(Q a, Q b) { return Q{a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo}; }

Q ShiftRight(Q a, int n) {
  if (n <= 0) return a;
  if (n >= 128) return Q{};
  if (n >= 64) return Q{0, a.hi >> (n - 64)};
  return Q{a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

// Horner's form of sin(y)/y (first 2) and cos(y) (first 1): each step is
// t = 1 - y^2 t / (m (m + 1)), m = 2n + first - 2, with 1 / (m (m + 1)) taken
// from a table in the same fixed point (the series' error stays some 2^-125).
constexpr int kTerms = 18;
struct Reciprocals {
  Q of[2 * kTerms + 1];
  Reciprocals() {
    for (int m = 1; m <= 2 * kTerms; ++m) {
      const u128 d = static_cast<u128>(m) * static_cast<u128>(m + 1);
      // 1 / d in Q1.127, within a unit of its last place.
      const u128 q = (~u128{0} >> 1) / d;
      of[m] = Q{static_cast<uint64_t>(q >> 64), static_cast<uint64_t>(q)};
    }
  }
};

Q Series(Q y2, int first) {
  static const Reciprocals kInverse;
  const Q one{uint64_t{1} << 63, 0};
  Q t = one;
  for (int n = kTerms; n >= 1; --n) {
    const int m = 2 * n + first - 2;
    t = Sub(one, MulFixed(MulFixed(y2, t), kInverse.of[m]));
  }
  return t;
}

// The 64 bits of the little-endian words w from bit low up (zero outside them).
uint64_t Bits64(const uint64_t* w, int words, int low) {
  const auto word = [&](int i) { return i >= 0 && i < words ? w[i] : uint64_t{0}; };
  const int i = low >= 0 ? low / 64 : -((63 - low) / 64);
  const int s = low - 64 * i;  // 0..63
  return s == 0 ? word(i) : (word(i) >> s) | (word(i + 1) << (64 - s));
}

}  // namespace

void SinCos(double phi, Extended& sine, Extended& cosine) {
  if (phi == 0) {
    sine = Extended::FromDouble(phi);
    cosine = Extended::FromInt(1);
    return;
  }
  const bool negative = phi < 0;
  const double a = negative ? -phi : phi;
  int e = 0;
  const double f = std::frexp(a, &e);  // a = f 2^e, f in [0.5, 1)
  if (e > 64) {
    sine = Extended::FromDouble(std::sin(phi));
    cosine = Extended::FromDouble(std::cos(phi));
    return;
  }
  const uint64_t m = static_cast<uint64_t>(std::ldexp(f, 53));  // a = m 2^(e - 53)
  // y = a - k pi/2 as Y 2^-(127 + scale), Y in Q1.127, and the quadrant k mod 4.
  Q y;
  int scale = 0;
  unsigned quadrant = 0;
  bool yNegative = false;
  if (a < 0.78) {
    y = Q{m << 10, 0};  // m 2^-53 in Q1.127
    scale = -e;
  } else {
    // m (2/pi 2^256): five little-endian words, a 2/pi = that 2^(e - 53 - 256).
    uint64_t p[5] = {};
    for (int i = 0; i < 4; ++i) {
      uint64_t hi = 0, lo = 0;
      MulWide(m, kTwoOverPi[3 - i], hi, lo);
      uint64_t carry = 0;
      p[i] += lo;
      carry = p[i] < lo;
      p[i + 1] += hi + carry;
    }
    const int point = 256 + 53 - e;  // bit position of the binary point, 245..309
    quadrant = static_cast<unsigned>(Bits64(p, 5, point) & 3u);
    // The fraction: the bits below the point. At a half or more it is taken from
    // the next multiple of pi/2, negatively.
    uint64_t frac[5];
    for (int i = 0; i < 5; ++i) {
      const int lo = 64 * i, hi = lo + 64;
      frac[i] = hi <= point ? p[i] : lo >= point ? 0 : p[i] & ((uint64_t{1} << (point - lo)) - 1);
    }
    if (Bits64(frac, 5, point - 1) & 1u) {
      // 2^point - frac, within the point's bits.
      uint64_t borrow = 0;
      for (int i = 0; i < 5; ++i) {
        const uint64_t v = frac[i];
        frac[i] = 0 - v - borrow;
        borrow = (v != 0 || borrow != 0) ? 1 : 0;
      }
      for (int i = 0; i < 5; ++i) {
        const int lo = 64 * i, hi = lo + 64;
        frac[i] = hi <= point ? frac[i] : lo >= point ? 0 : frac[i] & ((uint64_t{1} << (point - lo)) - 1);
      }
      quadrant = (quadrant + 1) & 3u;
      yNegative = true;
    }
    int top = -1;
    for (int i = 4; i >= 0 && top < 0; --i)
      if (frac[i] != 0) top = 64 * i + 63 - LeadingZeros64(frac[i]);
    if (top < 0) {
      // An exact multiple of pi/2 cannot be a double; kept total.
      y = Q{};
    } else {
      // 128 bits from the top one: frac = F 2^(top - 127), F in [2^127, 2^128).
      const Q fm{Bits64(frac, 5, top - 63), Bits64(frac, 5, top - 127)};
      // y = frac 2^-point pi/2 = (F pi/2 2^127 2^-129) 2^-127 2^(top + 2 - point),
      // the first factor in [pi/8, pi/4) so that its square stays below 1. frac is
      // below a half (no multiple of pi/4 is a double), so the scale is positive.
      y = ShiftRight(MulHigh(fm, Q{kHalfPi[0], kHalfPi[1]}), 1);
      scale = point - top - 2;
    }
  }
  // y^2 in Q1.127, and both series.
  const Q y2 = ShiftRight(MulFixed(y, y), 2 * scale);
  const Q s = MulFixed(y, Series(y2, 2));  // y (1 - y^2/(2 3) (1 - ...))
  const Q c = Series(y2, 1);               // 1 - y^2/(1 2) (1 - ...)
  const Extended sinY = Extended::FromWords(yNegative, -127 - scale, s.hi, s.lo);
  const Extended cosY = Extended::FromWords(false, -127, c.hi, c.lo);
  switch (quadrant) {
    case 0: sine = sinY; cosine = cosY; break;
    case 1: sine = cosY; cosine = -sinY; break;
    case 2: sine = -sinY; cosine = -cosY; break;
    default: sine = -cosY; cosine = sinY; break;
  }
  if (negative) sine = -sine;
}

}  // namespace pw

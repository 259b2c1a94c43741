#pragma once
// Reals with a 64-bit mantissa, rounded to nearest with ties to even after every
// operation, as the x87 extended type rounds: the precision the wheel's geometry
// rule is stated in. long double has that precision on x86 only (113 bits on
// aarch64, 53 with MSVC), so the rule's steps are done here, in integers, and give
// the same bits on every CPU and compiler. The range is that of the rule's values
// (no overflow, no subnormals); there is no infinity and no NaN.

#include <climits>
#include <cmath>
#include <cstdint>

#include "Int128.h"

namespace pw {

class Extended {
 public:
  constexpr Extended() = default;
  static Extended FromInt(int64_t v) {
    return v < 0 ? Normalised(true, 0, 0u - static_cast<uint64_t>(v), 0, 0)
                 : Normalised(false, 0, static_cast<uint64_t>(v), 0, 0);
  }
  static Extended FromUnsigned(uint64_t v) { return Normalised(false, 0, v, 0, 0); }
  // Exact: a double's 53 bits fit. Infinity and NaN, which have no value here,
  // give 0.
  static Extended FromDouble(double d) {
    if (d == 0 || !std::isfinite(d)) return Extended{};
    int e = 0;
    const double f = std::frexp(std::fabs(d), &e);  // f in [0.5, 1)
    return Normalised(d < 0, e - 64, static_cast<uint64_t>(std::ldexp(f, 64)), 0, 0);
  }
  // The value m * 2^exp, for constants.
  static Extended FromParts(bool negative, int32_t exp, uint64_t m) { return Normalised(negative, exp, m, 0, 0); }
  // (hi 2^64 + lo) 2^exp, rounded to 64 bits.
  static Extended FromWords(bool negative, int32_t exp, uint64_t hi, uint64_t lo) {
    return Normalised(negative, exp + 64, hi, lo, false);
  }

  bool IsZero() const { return m_ == 0; }
  bool Negative() const { return neg_ && m_ != 0; }
  int32_t Exponent() const { return exp_; }
  uint64_t Mantissa() const { return m_; }

  // Rounded to double precision, ties to even: a value "held as a double".
  double ToDouble() const {
    if (m_ == 0) return 0.0;
    uint64_t top = m_ >> 11;
    const uint64_t rest = m_ & 0x7FFu;
    int32_t e = exp_ + 11;
    if (rest > 0x400u || (rest == 0x400u && (top & 1u) != 0)) {
      if (++top == (uint64_t{1} << 53)) {
        top >>= 1;
        ++e;
      }
    }
    const double v = std::ldexp(static_cast<double>(top), e);
    return neg_ ? -v : v;
  }

  // The nearest integer, ties to even (the default rounding mode); 2^63 or more in
  // magnitude saturates.
  int64_t RoundEven() const { return Round(false); }
  // The nearest integer, ties away from zero (std::round).
  int64_t RoundAway() const { return Round(true); }

  Extended operator-() const {
    Extended r = *this;
    r.neg_ = !neg_;
    return r;
  }
  friend Extended operator*(const Extended& a, const Extended& b) {
    if (a.m_ == 0 || b.m_ == 0) return Extended{};
    uint64_t hi = 0, lo = 0;
    wide::MulWide(a.m_, b.m_, hi, lo);
    return Normalised(a.neg_ != b.neg_, a.exp_ + b.exp_ + 64, hi, lo, 0);
  }
  friend Extended operator/(const Extended& a, const Extended& b) {
    if (a.m_ == 0 || b.m_ == 0) return Extended{};  // the rule never divides by 0
    // Both mantissas have their top bit set, so (a.m 2^64) / b.m has 64 or 65 bits.
    const u128 n = static_cast<u128>(a.m_) << 64;
    const u128 q = n / b.m_;
    const uint64_t r = static_cast<uint64_t>(n % b.m_);
    const bool neg = a.neg_ != b.neg_;
    const int32_t e = a.exp_ - b.exp_ - 64;
    if (static_cast<uint64_t>(q >> 64) != 0) {
      // 65 bits: the lowest is the rounding bit, the remainder the rest.
      return Rounded(neg, e + 1, static_cast<uint64_t>(q >> 1), (static_cast<uint64_t>(q) & 1u) != 0, r != 0);
    }
    // 64 bits: the remainder against half the divisor decides.
    const u128 twice = static_cast<u128>(r) * 2;
    const bool half = twice >= b.m_, above = twice != b.m_ && r != 0;
    return Rounded(neg, e, static_cast<uint64_t>(q), half, half ? above : r != 0);
  }
  friend Extended operator+(const Extended& a, const Extended& b) { return Add(a, b); }
  friend Extended operator-(const Extended& a, const Extended& b) { return Add(a, -b); }

  friend bool operator==(const Extended& a, const Extended& b) {
    return (a.m_ == 0 && b.m_ == 0) || (a.m_ == b.m_ && a.exp_ == b.exp_ && a.neg_ == b.neg_);
  }

 private:
  // The magnitude (hi 2^64 + lo) 2^(exp - 64), with sticky bits below lo, rounded
  // to 64 bits.
  static Extended Normalised(bool neg, int32_t exp, uint64_t hi, uint64_t lo, bool sticky) {
    if (hi == 0 && lo == 0) return Extended{};
    if (hi == 0) {
      hi = lo;
      lo = 0;
      exp -= 64;
    }
    const int z = wide::LeadingZeros64(hi);
    if (z > 0) {
      hi = (hi << z) | (lo >> (64 - z));
      lo <<= z;
      exp -= z;
    }
    const bool half = (lo >> 63) != 0;
    const bool rest = (lo << 1) != 0 || sticky;
    return Rounded(neg, exp, hi, half, rest);
  }
  // m 2^exp (m with its top bit set) plus the rounding bit half and any bits below it.
  static Extended Rounded(bool neg, int32_t exp, uint64_t m, bool half, bool rest) {
    if (half && (rest || (m & 1u) != 0)) {
      if (++m == 0) {
        m = uint64_t{1} << 63;
        ++exp;
      }
    }
    Extended r;
    r.neg_ = neg;
    r.exp_ = exp;
    r.m_ = m;
    return r;
  }
  static bool MagnitudeLess(const Extended& a, const Extended& b) {
    if (a.m_ == 0) return b.m_ != 0;
    if (b.m_ == 0) return false;
    return a.exp_ != b.exp_ ? a.exp_ < b.exp_ : a.m_ < b.m_;
  }
  static Extended Add(Extended a, Extended b) {
    if (b.m_ == 0) return a;
    if (a.m_ == 0) return b;
    if (MagnitudeLess(a, b)) {
      const Extended t = a;
      a = b;
      b = t;
    }
    // b's mantissa under a's in a 128-bit window; what falls off is sticky, kept
    // in the window's lowest bit (enough, as the window has 64 bits to spare).
    const int64_t d = int64_t{a.exp_} - b.exp_;
    uint64_t bhi = b.m_, blo = 0;
    if (d >= 128) {
      bhi = 0;
      blo = 1;
    } else if (d >= 64) {
      const int s = static_cast<int>(d - 64);
      blo = s == 0 ? b.m_ : b.m_ >> s;
      if (s > 0 && (b.m_ << (64 - s)) != 0) blo |= 1u;
      bhi = 0;
    } else if (d > 0) {
      const int s = static_cast<int>(d);
      blo = b.m_ << (64 - s);
      bhi = b.m_ >> s;
    }
    const int32_t e = a.exp_;
    if (a.neg_ == b.neg_) {
      const uint64_t lo = blo;
      const uint64_t hi = a.m_ + bhi;
      if (hi < a.m_) {
        // Carry out of the window: one bit to the right, the lowest bit sticky.
        return Normalised(a.neg_, e + 1, (hi >> 1) | (uint64_t{1} << 63), (lo >> 1) | (hi << 63), (lo & 1u) != 0);
      }
      return Normalised(a.neg_, e, hi, lo, false);
    }
    const uint64_t lo = 0 - blo;
    const uint64_t hi = a.m_ - bhi - (blo != 0 ? 1 : 0);
    return Normalised(a.neg_, e, hi, lo, false);
  }
  int64_t Round(bool away) const {
    if (m_ == 0) return 0;
    uint64_t whole = 0;
    bool half = false, rest = false;
    if (exp_ >= 0) {
      // 2^63 or more: out of range, saturated.
      return neg_ ? INT64_MIN : INT64_MAX;
    } else if (exp_ > -64) {
      const int s = -exp_;
      whole = m_ >> s;
      const uint64_t frac = m_ << (64 - s);
      half = (frac >> 63) != 0;
      rest = (frac << 1) != 0;
    } else if (exp_ == -64) {
      half = true;
      rest = (m_ << 1) != 0;
    }
    if (half && (away || rest || (whole & 1u) != 0)) ++whole;
    const int64_t v = static_cast<int64_t>(whole);
    return neg_ ? -v : v;
  }

  bool neg_ = false;
  int32_t exp_ = 0;
  uint64_t m_ = 0;
};

// The sine and cosine of a double, each rounded to 64 bits from some 120 correct
// ones (the x87 library's own results are within a unit of the last place of
// that). Angles of 2^64 radians or more, which no wheel reaches, take the double
// functions.
void SinCos(double phi, Extended& sine, Extended& cosine);

}  // namespace pw

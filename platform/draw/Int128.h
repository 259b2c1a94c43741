#pragma once
// The 128-bit integers the exact shape arithmetic needs where 64-bit products
// of doubled coordinates would overflow.
//
// Compilers with a native 128-bit integer (g++ and clang on 64-bit targets) use
// it: it is several times faster in the rasteriser's row tests. Elsewhere (32-bit
// x86, MSVC), and everywhere with PW_PORTABLE_INT128 defined, the two-word types
// below stand in with the same results: two's complement that wraps, division
// truncating toward zero, the remainder taking the dividend's sign, arithmetic
// right shifts of signed values.

#include <cstdint>
#include <type_traits>

namespace pw {
namespace wide {

// 64 x 64 -> 128 bits from 32-bit halves.
constexpr void MulWide(uint64_t a, uint64_t b, uint64_t& hi, uint64_t& lo) {
  const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  lo = (mid << 32) | (p00 & 0xFFFFFFFFu);
  hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
}

constexpr int LeadingZeros64(uint64_t v) {
  int n = 0;
  for (uint64_t bit = uint64_t{1} << 63; bit != 0 && (v & bit) == 0; bit >>= 1) ++n;
  return n;
}

template <bool Signed>
class Int128 {
 public:
  constexpr Int128() = default;
  // Every built-in integer converts implicitly, as it does to __int128.
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  constexpr Int128(T v)  // NOLINT(google-explicit-constructor)
      : lo_(static_cast<uint64_t>(v)), hi_(std::is_signed_v<T> && v < 0 ? ~uint64_t{0} : 0) {}
  // The other signedness converts bit for bit, but only when asked.
  constexpr explicit Int128(const Int128<!Signed>& o) : lo_(o.Low()), hi_(o.High()) {}
  static constexpr Int128 FromWords(uint64_t hi, uint64_t lo) {
    Int128 r;
    r.hi_ = hi;
    r.lo_ = lo;
    return r;
  }

  constexpr uint64_t High() const { return hi_; }
  constexpr uint64_t Low() const { return lo_; }

  // To a built-in integer: the low bits, as from __int128; to bool: whether non-zero.
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  constexpr explicit operator T() const {
    if constexpr (std::is_same_v<T, bool>) {
      return (lo_ | hi_) != 0;
    } else {
      return static_cast<T>(lo_);
    }
  }
  // To floating point, within a unit of the last place (a first guess for exact
  // integer work, never a result of it).
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  constexpr explicit operator T() const {
    if (Negative()) return -static_cast<T>(Int128<false>(-*this));
    return static_cast<T>(hi_) * static_cast<T>(18446744073709551616.0L) + static_cast<T>(lo_);
  }

  constexpr bool Negative() const { return Signed && (hi_ >> 63) != 0; }

  friend constexpr Int128 operator+(Int128 a, Int128 b) {
    const uint64_t lo = a.lo_ + b.lo_;
    return FromWords(a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0), lo);
  }
  friend constexpr Int128 operator-(Int128 a, Int128 b) {
    return FromWords(a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), a.lo_ - b.lo_);
  }
  constexpr Int128 operator-() const { return Int128{} - *this; }
  constexpr Int128 operator+() const { return *this; }
  constexpr Int128 operator~() const { return FromWords(~hi_, ~lo_); }
  friend constexpr Int128 operator*(Int128 a, Int128 b) {
    uint64_t hi = 0, lo = 0;
    MulWide(a.lo_, b.lo_, hi, lo);
    return FromWords(hi + a.lo_ * b.hi_ + a.hi_ * b.lo_, lo);
  }
  friend constexpr Int128 operator/(Int128 a, Int128 b) { return DivMod(a, b, nullptr); }
  friend constexpr Int128 operator%(Int128 a, Int128 b) {
    Int128 r;
    DivMod(a, b, &r);
    return r;
  }
  friend constexpr Int128 operator&(Int128 a, Int128 b) { return FromWords(a.hi_ & b.hi_, a.lo_ & b.lo_); }
  friend constexpr Int128 operator|(Int128 a, Int128 b) { return FromWords(a.hi_ | b.hi_, a.lo_ | b.lo_); }
  friend constexpr Int128 operator^(Int128 a, Int128 b) { return FromWords(a.hi_ ^ b.hi_, a.lo_ ^ b.lo_); }
  // Shifts by 0..127, as the built-in shifts are defined.
  friend constexpr Int128 operator<<(Int128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return FromWords(a.lo_ << (n - 64), 0);
    return FromWords((a.hi_ << n) | (a.lo_ >> (64 - n)), a.lo_ << n);
  }
  friend constexpr Int128 operator>>(Int128 a, int n) {
    if (n == 0) return a;
    const uint64_t fill = a.Negative() ? ~uint64_t{0} : 0;
    if (n >= 64) return FromWords(fill, n == 64 ? a.hi_ : (a.hi_ >> (n - 64)) | (fill << (128 - n)));
    return FromWords((a.hi_ >> n) | (fill << (64 - n)), (a.lo_ >> n) | (a.hi_ << (64 - n)));
  }

  friend constexpr bool operator==(Int128 a, Int128 b) { return a.hi_ == b.hi_ && a.lo_ == b.lo_; }
  friend constexpr bool operator!=(Int128 a, Int128 b) { return !(a == b); }
  friend constexpr bool operator<(Int128 a, Int128 b) {
    if (a.hi_ != b.hi_) {
      if constexpr (Signed) return static_cast<int64_t>(a.hi_) < static_cast<int64_t>(b.hi_);
      return a.hi_ < b.hi_;
    }
    return a.lo_ < b.lo_;
  }
  friend constexpr bool operator>(Int128 a, Int128 b) { return b < a; }
  friend constexpr bool operator<=(Int128 a, Int128 b) { return !(b < a); }
  friend constexpr bool operator>=(Int128 a, Int128 b) { return !(a < b); }

  constexpr Int128& operator+=(Int128 b) { return *this = *this + b; }
  constexpr Int128& operator-=(Int128 b) { return *this = *this - b; }
  constexpr Int128& operator*=(Int128 b) { return *this = *this * b; }
  constexpr Int128& operator/=(Int128 b) { return *this = *this / b; }
  constexpr Int128& operator%=(Int128 b) { return *this = *this % b; }
  constexpr Int128& operator<<=(int n) { return *this = *this << n; }
  constexpr Int128& operator>>=(int n) { return *this = *this >> n; }
  constexpr Int128& operator++() { return *this += 1; }
  constexpr Int128& operator--() { return *this -= 1; }

 private:
  using U = Int128<false>;

  // Unsigned n / d (d != 0), and its remainder.
  static constexpr U DivModUnsigned(U n, U d, U& rem) {
    if (n.hi_ == 0 && d.hi_ == 0) {
      rem = U(n.lo_ % d.lo_);
      return U(n.lo_ / d.lo_);
    }
    if (n < d) {
      rem = n;
      return U(0);
    }
    if (d.hi_ == 0 && d.lo_ <= 0xFFFFFFFFu) {
      // Four 32-bit digits by one: each partial dividend stays below 2^64.
      uint64_t r = 0;
      uint64_t q[4] = {};
      const uint64_t digits[4] = {n.hi_ >> 32, n.hi_ & 0xFFFFFFFFu, n.lo_ >> 32, n.lo_ & 0xFFFFFFFFu};
      for (int i = 0; i < 4; ++i) {
        const uint64_t cur = (r << 32) | digits[i];
        q[i] = cur / d.lo_;
        r = cur % d.lo_;
      }
      rem = U(r);
      return U::FromWords((q[0] << 32) | q[1], (q[2] << 32) | q[3]);
    }
    // Shift and subtract, from the divisor aligned under the dividend's top bit.
    const int shift = Zeros(d) - Zeros(n);
    U q(0);
    U r = n;
    U s = d << shift;
    for (int i = shift; i >= 0; --i) {
      q = q << 1;
      if (!(r < s)) {
        r = r - s;
        q.lo_ |= 1;
      }
      s = s >> 1;
    }
    rem = r;
    return q;
  }
  static constexpr int Zeros(U v) { return v.hi_ != 0 ? LeadingZeros64(v.hi_) : 64 + LeadingZeros64(v.lo_); }

  static constexpr Int128 DivMod(Int128 a, Int128 b, Int128* rem) {
    const bool negA = a.Negative(), negB = b.Negative();
    const U na(negA ? -a : a), nb(negB ? -b : b);
    U r;
    const U q = DivModUnsigned(na, nb, r);
    if (rem != nullptr) *rem = negA ? -Int128(r) : Int128(r);
    return negA != negB ? -Int128(q) : Int128(q);
  }

  template <bool>
  friend class Int128;

  uint64_t lo_ = 0, hi_ = 0;
};

}  // namespace wide

#if defined(__SIZEOF_INT128__) && !defined(PW_PORTABLE_INT128)
using i128 = __int128;
using u128 = unsigned __int128;
#else
using i128 = wide::Int128<true>;
using u128 = wide::Int128<false>;
#endif

}  // namespace pw

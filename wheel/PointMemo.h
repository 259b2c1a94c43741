#pragma once
// The points one wheel's frames asked for, by their inputs: a wheel that follows
// a timer asks for the same hundred points over and over, and each costs an
// extended-precision sine and cosine, a tenth of a small frame. Two slots per
// hash, the older one given up, so two points of one hash do not keep pushing
// each other out. It holds at most 2 * kSets points (some 15 KB, taken at the
// first point asked for) and is freed with its owner; one owner's thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Bitmap.h"
#include "Picture.h"

namespace wheel {

class PointMemo {
 public:
  static constexpr std::size_t kSets = 128;

  // WheelPoint(rect, f, startAngle), remembered.
  TPoint At(const TRect& rect, const Fraction& f, int32_t startAngle);

 private:
  struct Slot {
    bool used = false;
    TRect rect{};
    Fraction f{};
    int32_t startAngle = 0;
    TPoint point{};
    bool Holds(const TRect& r, const Fraction& fr, int32_t start) const {
      return used && f == fr && startAngle == start && rect.Left == r.Left && rect.Top == r.Top &&
             rect.Right == r.Right && rect.Bottom == r.Bottom;
    }
  };
  struct Set {
    Slot slot[2];
    uint8_t older = 0;
  };
  static std::size_t SetOf(const TRect& r, const Fraction& f, int32_t start);
  std::vector<Set> sets_;
};

}  // namespace wheel

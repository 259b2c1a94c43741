#include "PointMemo.h"

#include "WheelGeometry.h"

namespace wheel {

std::size_t PointMemo::SetOf(const TRect& r, const Fraction& f, int32_t start) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const int32_t v : {r.Left, r.Top, r.Right, r.Bottom, start}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
  for (const uint64_t v : {f.part, f.whole}) h = (h ^ v) * 0x100000001B3ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h >> 32) % kSets;
}

TPoint PointMemo::At(const TRect& rect, const Fraction& f, int32_t startAngle) {
  if (sets_.empty()) sets_.resize(kSets);
  Set& set = sets_[SetOf(rect, f, startAngle)];
  for (int i = 0; i < 2; ++i)
    if (set.slot[i].Holds(rect, f, startAngle)) {
      set.older = static_cast<uint8_t>(1 - i);
      return set.slot[i].point;
    }
  const TPoint point = WheelPoint(rect, f, startAngle);
  set.slot[set.older] = Slot{true, rect, f, startAngle, point};
  set.older = static_cast<uint8_t>(1 - set.older);
  return point;
}

}  // namespace wheel

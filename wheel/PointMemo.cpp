/*
 * Looks a point up by a hash of its rectangle, fraction and start angle, and on a miss computes it
 * with WheelPoint and stores it over the set's less recently used slot. The table is allocated by
 * the first At and keeps its size, so a set index stays good between the two locked sections.
 */
#include "PointMemo.h"

#include <algorithm>

#include "WheelGeometry.h"

namespace wheel {

std::size_t PointMemo::SetOf(const TRect& r, const Fraction& f, int32_t start) const {
  // Inputs that collide here cost at most a recomputation, never a wrong point, since Holds
  // compares each of them in full.
  uint64_t h = 0xCBF29CE484222325ull;
  for (const int32_t v : {r.Left, r.Top, r.Right, r.Bottom, start}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
  for (const uint64_t v : {f.part, f.whole}) h = (h ^ v) * 0x100000001B3ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h >> 32) % setCount_;
}

bool PointMemo::Find(Set& set, const TRect& rect, const Fraction& f, int32_t startAngle, TPoint& point) {
  for (int i = 0; i < 2; ++i)
    if (set.slot[i].Holds(rect, f, startAngle)) {
      // A hit in slot 0 makes slot 1 the next to be overwritten, and the other way round.
      set.older = static_cast<uint8_t>(1 - i);
      point = set.slot[i].point;
      return true;
    }
  return false;
}

void PointMemo::Keep(Set& set, const TRect& rect, const Fraction& f, int32_t startAngle, const TPoint& point) {
  set.slot[set.older] = Slot{true, rect, f, startAngle, point};
  set.older = static_cast<uint8_t>(1 - set.older);
}

TPoint PointMemo::At(const TRect& rect, const Fraction& f, int32_t startAngle) {
  const std::size_t at = SetOf(rect, f, startAngle);
  TPoint point{};
  if (!lock_) {
    if (sets_.empty()) sets_.resize(setCount_);
    if (!Find(sets_[at], rect, f, startAngle, point)) {
      point = WheelPoint(rect, f, startAngle);
      Keep(sets_[at], rect, f, startAngle, point);
    }
    return point;
  }
  {
    const std::lock_guard<std::mutex> hold(*lock_);
    if (sets_.empty()) sets_.resize(setCount_);
    if (Find(sets_[at], rect, f, startAngle, point)) return point;
  }
  // Computed outside the lock: another thread may put the same point in meanwhile,
  // which is the same point.
  point = WheelPoint(rect, f, startAngle);
  const std::lock_guard<std::mutex> hold(*lock_);
  Keep(sets_[at], rect, f, startAngle, point);
  return point;
}

}  // namespace wheel

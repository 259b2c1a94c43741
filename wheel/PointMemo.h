#pragma once
// The points frames asked for, by their inputs: a wheel that follows a timer asks
// for the same hundred points over and over, and each costs an extended-precision
// sine and cosine, a tenth of a small frame. Two slots per hash, the older one
// given up, so two points of one hash do not keep pushing each other out. It
// holds at most 2 x its sets' points (some 56 bytes each, taken at the first point
// asked for) and is freed with its owner.
//
// A wheel's own memo serves one thread. A shared one (SharedCache::Points) serves
// every wheel of a process: wheels of one size and start angle ask for the same
// points, so a window of them computes each point once, whichever wheel asks
// first. Its lock is held only to look a point up and to put one in; no point is
// computed under it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Bitmap.h"
#include "Picture.h"

namespace wheel {

class PointMemo {
 public:
  static constexpr std::size_t kSets = 128;
  // What a shared memo holds: 2048 points, some 116 KB.
  static constexpr std::size_t kSharedSets = 1024;

  // A memo of sets hashes (at least one); a shared one may be asked on several
  // threads at once.
  explicit PointMemo(std::size_t sets = kSets, bool shared = false)
      : setCount_(std::max<std::size_t>(sets, 1)), lock_(shared ? std::make_unique<std::mutex>() : nullptr) {}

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
  std::size_t SetOf(const TRect& r, const Fraction& f, int32_t start) const;
  // The point kept for these inputs in set, if any.
  bool Find(Set& set, const TRect& rect, const Fraction& f, int32_t startAngle, TPoint& point);
  void Keep(Set& set, const TRect& rect, const Fraction& f, int32_t startAngle, const TPoint& point);

  std::size_t setCount_;
  std::vector<Set> sets_;
  std::unique_ptr<std::mutex> lock_;  // a shared memo's
};

}  // namespace wheel

#pragma once
// Directions from an ellipse's centre, in doubled integer coordinates, and the
// clockwise order of directions that decides which sector a pixel belongs to.

#include <cstdint>

#include "Int128.h"

namespace sector {

using i64 = int64_t;
using pw::i128;

// The zero vector is given the direction of the positive x axis so that the centre
// pixel of an odd-sized ellipse falls into exactly one sector of a set that tiles it.
struct Dir {
  i64 x, y;
};
inline Dir MakeDir(i64 x, i64 y) { return (x == 0 && y == 0) ? Dir{1, 0} : Dir{x, y}; }

inline i128 Cross(Dir p, Dir q) { return static_cast<i128>(p.x) * q.y - static_cast<i128>(p.y) * q.x; }
inline i128 Dot(Dir p, Dir q) { return static_cast<i128>(p.x) * q.x + static_cast<i128>(p.y) * q.y; }

// Screen y grows downward, so a positive cross product means "clockwise of".
// 0: within [0, 180) degrees clockwise of the start ray, 1: within [180, 360).
inline int Half(Dir start, Dir v) {
  const i128 c = Cross(start, v);
  return (c > 0 || (c == 0 && Dot(start, v) > 0)) ? 0 : 1;
}

// Whether v's clockwise angle from start is smaller than w's.
inline bool Before(Dir start, Dir v, Dir w) {
  const int hv = Half(start, v), hw = Half(start, w);
  if (hv != hw) return hv < hw;
  return Cross(v, w) > 0;
}

}  // namespace sector

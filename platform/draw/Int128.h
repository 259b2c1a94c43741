#pragma once
// The 128-bit integers the exact shape arithmetic needs where 64-bit products
// of doubled coordinates would overflow.

namespace pw {
using i128 = __int128;
using u128 = unsigned __int128;
}  // namespace pw

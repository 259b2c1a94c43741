#pragma once

#include <cstdint>

#include "Bitmap.h"

// The 3 x 3 area-averaging reduction: out pixel (x, y) is the rounded average of
// src's block (3x .. 3x+2, 3y .. 3y+2), channel by channel, alpha included. out must be
// (src.Width() / 3) x (src.Height() / 3); rows are `stride` pixels apart.
void Reduce3(const Bitmap& src, uint32_t* out, int32_t outWidth, int32_t outHeight, int32_t stride);

// One output row of Reduce3: out[x] for x < blocks from the three source rows
// r0, r1, r2 (each at least 3 * blocks pixels). For callers that build a bitmap a
// band of three rows at a time and reduce it while it is still in cache.
void Reduce3Rows(const uint32_t* r0, const uint32_t* r1, const uint32_t* r2, uint32_t* out, int32_t blocks);

// The reduced pixel of nine pixels from their channel sums: rbSum adds the pixels'
// red and blue bytes (p & 0xFF00FF), agSum their alpha and green bytes shifted
// down (p >> 8 & 0xFF00FF), each pair in two 16-bit lanes. Each channel is the
// rounded ninth, (s + 4) / 9, which equals (s + 4) * 7282 >> 16 for every s up
// to 2295, nine bytes' largest sum. On premultiplied pixels this is the exact
// area average, and it stays premultiplied (no channel passes alpha); nine opaque
// pixels give an opaque one.
// Both lanes of a sum go through one 64-bit multiplication, 32 bits apart: a
// lane's product stays below 2^32, so none reaches into the other.
inline uint32_t Average9(uint32_t rbSum, uint32_t agSum) {
  constexpr uint64_t kFour = (uint64_t{4} << 32) | 4u;
  const uint64_t rb = (((uint64_t{rbSum} & 0xFFFF0000u) << 16) | (rbSum & 0xFFFFu)) + kFour;
  const uint64_t ag = (((uint64_t{agSum} & 0xFFFF0000u) << 16) | (agSum & 0xFFFFu)) + kFour;
  const uint64_t prb = rb * 7282u, pag = ag * 7282u;
  const uint32_t r = static_cast<uint32_t>(prb >> 48), b = static_cast<uint32_t>(prb) >> 16;
  const uint32_t a = static_cast<uint32_t>(pag >> 48), g = static_cast<uint32_t>(pag) >> 16;
  return (a << 24) | (r << 16) | (g << 8) | b;
}
// The alpha and green bytes of p in the lanes Average9 takes them.
inline uint32_t AlphaGreen(uint32_t p) { return (p >> 8) & 0xFF00FFu; }

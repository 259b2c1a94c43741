#pragma once

#include <cstdint>

#include "Bitmap.h"

// The 3 x 3 area-averaging reduction: out pixel (x, y) is the rounded average of
// src's block (3x .. 3x+2, 3y .. 3y+2), channel by channel. out must be
// (src.Width() / 3) x (src.Height() / 3); rows are `stride` pixels apart.
void Reduce3(const Bitmap& src, uint32_t* out, int32_t outWidth, int32_t outHeight, int32_t stride);

// One output row of Reduce3: out[x] for x < blocks from the three source rows
// r0, r1, r2 (each at least 3 * blocks pixels). For callers that build a bitmap a
// band of three rows at a time and reduce it while it is still in cache.
void Reduce3Rows(const uint32_t* r0, const uint32_t* r1, const uint32_t* r2, uint32_t* out, int32_t blocks);

// The reduced pixel of nine pixels from their channel sums: rbSum adds the pixels'
// red and blue bytes (p & 0xFF00FF), gSum their green bytes shifted down (p >> 8 &
// 0xFF). Each channel is the rounded ninth, (s + 4) / 9, which equals
// (s + 4) * 7282 >> 16 for every s up to 2295, nine bytes' largest sum.
inline uint32_t Average9(uint32_t rbSum, uint32_t gSum) {
  const uint32_t r = (((rbSum >> 16) + 4) * 7282u) >> 16;
  const uint32_t b = (((rbSum & 0xFFFFu) + 4) * 7282u) >> 16;
  const uint32_t g = ((gSum + 4) * 7282u) >> 16;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

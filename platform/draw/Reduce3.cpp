#include "Reduce3.h"

#include <algorithm>
#include <cassert>

void Reduce3Rows(const uint32_t* r0, const uint32_t* r1, const uint32_t* r2, uint32_t* out, int32_t blocks) {
  // Red and blue share one 32-bit sum in two 16-bit lanes, alpha and green another:
  // nine channel bytes add up to at most 2295, so no lane carries into the next,
  // and Average9 divides each channel with one multiply and one shift.
  // Each block row is first summed down its three rows, a loop over contiguous
  // pixels that the compiler vectorises, then across in threes; a chunk of blocks
  // at a time, so the sums stay on the stack.
  constexpr int32_t kChunk = 128;
  uint32_t rbSum[3 * kChunk], gSum[3 * kChunk];
  for (int32_t x0 = 0; x0 < blocks; x0 += kChunk) {
    const int32_t chunk = std::min(kChunk, blocks - x0);
    const uint32_t* a = r0 + 3 * x0;
    const uint32_t* b = r1 + 3 * x0;
    const uint32_t* c = r2 + 3 * x0;
    const int32_t n = 3 * chunk;
    for (int32_t i = 0; i < n; ++i) {
      rbSum[i] = (a[i] & 0xFF00FFu) + (b[i] & 0xFF00FFu) + (c[i] & 0xFF00FFu);
      gSum[i] = AlphaGreen(a[i]) + AlphaGreen(b[i]) + AlphaGreen(c[i]);
    }
    const uint32_t* rb = rbSum;
    const uint32_t* g = gSum;
    for (int32_t x = 0; x < chunk; ++x, rb += 3, g += 3) {
      out[x0 + x] = Average9(rb[0] + rb[1] + rb[2], g[0] + g[1] + g[2]);
    }
  }
}

void Reduce3(const Bitmap& src, uint32_t* out, int32_t outWidth, int32_t outHeight, int32_t stride) {
  assert(stride >= outWidth);
  const int32_t w = std::min(outWidth, src.Width() / 3), h = std::min(outHeight, src.Height() / 3);
  if (w <= 0 || h <= 0) return;
  for (int32_t y = 0; y < h; ++y)
    Reduce3Rows(src.Row(3 * y), src.Row(3 * y + 1), src.Row(3 * y + 2),
                out + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride), w);
}

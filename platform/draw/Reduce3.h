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

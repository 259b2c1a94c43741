#pragma once
// A bitmap of one byte per pixel as a plain value: an index into a palette the
// owner keeps, for pictures of at most 256 colours that are kept for long (the
// wheel's colour ring), at a quarter of a 32-bit bitmap's size.

#include <cstdint>

#include "Bitmap.h"
#include "PixelGrid.h"

using ByteBitmap = PixelGrid<uint8_t>;

// All of src onto the rectangle dst of bmp, scaled to it (nearest pixel, as
// StretchCopy takes it), each byte through palette, clipped to bmp. palette holds
// an entry for every byte value in src.
void StretchCopy(Bitmap& bmp, const TRect& dst, const ByteBitmap& src, const uint32_t* palette);

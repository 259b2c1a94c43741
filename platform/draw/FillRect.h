#pragma once

#include <cstdint>

#include "Bitmap.h"

// The rectangle Left <= x < Right, Top <= y < Bottom, clipped to the bitmap.
void FillRect(Bitmap& bmp, const TRect& r, uint32_t pixel);

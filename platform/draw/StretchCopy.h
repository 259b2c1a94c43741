#pragma once

#include "Bitmap.h"

// All of src onto the rectangle dst of bmp, scaled to it (nearest pixel), clipped
// to bmp.
void StretchCopy(Bitmap& bmp, const TRect& dst, const Bitmap& src);

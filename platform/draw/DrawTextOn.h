#pragma once
// Text drawn into an image the way every surface of this system draws it.

#include <cstdint>

#include "Bitmap.h"

class QColor;
class QFont;
class QImage;
class QString;

// text centred horizontally at the top of r (logical coordinates of target, which
// carries its device pixel ratio), set as one line, antialiased, on a transparent
// background, "&" as written, clipped by target. A null image is left alone.
// A target that holds a window of a larger surface, from its device pixel
// (originX, originY) on, gets the window's part of the text drawn on the surface.
void DrawTextOn(QImage& target, const TRect& r, const QString& text, const QFont& font, const QColor& color,
                int32_t originX = 0, int32_t originY = 0);

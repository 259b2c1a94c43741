/*
 * Unpacks a resolved colour value whose lowest byte is red.
 */
#include "ToQColor.h"

QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

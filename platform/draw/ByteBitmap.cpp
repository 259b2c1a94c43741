/*
 * Sizes a byte grid; a zero or negative side makes both sides zero.
 */
#include "ByteBitmap.h"

void ByteBitmap::Resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    width_ = height_ = 0;
    bytes_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

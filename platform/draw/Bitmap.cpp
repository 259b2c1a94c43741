#include "Bitmap.h"

#include <algorithm>

Bitmap::Bitmap(int32_t width, int32_t height, uint32_t fill) { Reset(width, height, fill); }

void Bitmap::Reset(int32_t width, int32_t height, uint32_t fill) {
  Resize(width, height);
  std::fill(pixels_.begin(), pixels_.end(), fill);
}

void Bitmap::Resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    width_ = height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

#pragma once
// Rows of pixels of one type as a plain value: the storage of Bitmap (32-bit
// pixels) and ByteBitmap (palette indices).

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Pixel_>
class PixelGrid {
 public:
  // Becomes width x height keeping its storage where it is large enough, with
  // pixels left as they were or, where it grows, zero: for a caller that writes
  // every pixel itself, so none is written twice. Negative or zero sizes give an
  // empty grid.
  void Resize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
      width_ = height_ = 0;
      pixels_.clear();
      return;
    }
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  Pixel_* Row(int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel_* Row(int32_t y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel_ Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }
  Pixel_* Data() { return pixels_.data(); }
  const Pixel_* Data() const { return pixels_.data(); }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<Pixel_> pixels_;
};

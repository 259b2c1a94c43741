#pragma once
// A bitmap of one byte per pixel as a plain value: an index into a palette the
// owner keeps, for pictures of at most 256 colours that are kept for long (the
// wheel's colour ring), at a quarter of a 32-bit bitmap's size.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Bitmap.h"

class ByteBitmap {
 public:
  ByteBitmap() = default;

  // Becomes width x height keeping its storage where it is large enough, with
  // bytes left as they were or, where it grows, zero: for a caller that writes
  // every byte itself. Negative or zero sizes give an empty bitmap.
  void Resize(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  uint8_t* Row(int32_t y) { return bytes_.data() + static_cast<std::size_t>(y) * width_; }
  const uint8_t* Row(int32_t y) const { return bytes_.data() + static_cast<std::size_t>(y) * width_; }
  uint8_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> bytes_;
};

// All of src onto the rectangle dst of bmp, scaled to it (nearest pixel, as
// StretchCopy takes it), each byte through palette, clipped to bmp. palette holds
// an entry for every byte value in src.
void StretchCopy(Bitmap& bmp, const TRect& dst, const ByteBitmap& src, const uint32_t* palette);

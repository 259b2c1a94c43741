#pragma once
// A 32-bit bitmap as a plain value, with the rectangle and point types of the
// drawing operations (FillRect, FillEllipse, FillPie, StretchCopy, Reduce3).
// Pixels are 0xFFRRGGBB (see Color.h). Every operation clips to the bitmap: no
// coordinates, negative, huge or an empty rectangle, make it write outside. A
// pixel belongs to a shape when its centre (x + 0.5, y + 0.5) is inside.

#include <cstddef>
#include <cstdint>
#include <vector>

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  int32_t x = 0, y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  // Negative sizes give an empty bitmap.
  Bitmap(int32_t width, int32_t height, uint32_t fill = 0xFF000000u);

  // Becomes width x height filled with fill, keeping its storage where it is large
  // enough: a bitmap reused frame after frame allocates once.
  void Reset(int32_t width, int32_t height, uint32_t fill = 0xFF000000u);
  // Becomes width x height keeping its storage where it is large enough, with
  // pixels left as they were or, where it grows, zero: for a caller that writes
  // every pixel itself, so none is written twice.
  void Resize(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  uint32_t* Row(int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const uint32_t* Row(int32_t y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  uint32_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

#pragma once
// A rectangle of a 32-bit image kept as the pixels that differ from one colour,
// for images that are mostly that colour: a caption or a percent text over a
// plain background. Row by row over the rectangle, a code list holds
//   0, n        n + 1 pixels (1 .. 256) of the colour under, within one row;
//   k (1..254)  one pixel of colour k of the table;
//   255, lo, hi one pixel of colour lo | hi << 8 of the table (255 .. 65535).
// The colour table belongs to the CompactPixels object and is shared by every
// code list it encodes: one text colour over one background names a few hundred
// colours at most, whatever the text, so a pixel is mostly one byte.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Bitmap.h"

class CompactPixels {
 public:
  // Colours the table can name (codes 1 .. 65535).
  static constexpr std::size_t kMaxColours = 65535;

  // The codes of the pixels of area that are not under, in a width x height
  // image (stride in pixels), each row one after the other; every row of a
  // non-empty area has a code at least, an empty area has none. False, with codes
  // cleared, for an area reaching out of the image, and when the table runs out
  // of colours (it keeps what it took in until Clear).
  bool Encode(const uint32_t* pixels, int32_t width, int32_t height, int64_t stride, const TRect& area,
              uint32_t under, std::vector<uint8_t>& codes);

  // Writes the codes of an areaWidth x areaHeight area onto a width x height
  // image (stride in pixels) with the area's top left corner at (x, y). The
  // pixels the codes skip become *fill where fill is given, and are left as they
  // are otherwise. Nothing outside the image is written. False, with what came
  // before written (and the background, where filled), for codes that this table
  // did not make for that size.
  bool Draw(const std::vector<uint8_t>& codes, int32_t areaWidth, int32_t areaHeight, uint32_t* pixels,
            int32_t width, int32_t height, int64_t stride, int32_t x, int32_t y,
            const uint32_t* fill = nullptr) const;

  // Forgets every colour: code lists made before mean nothing any more.
  void Clear();
  std::size_t Colours() const { return colours_.size() > 0 ? colours_.size() - 1 : 0; }
  // Bytes the table holds.
  std::size_t TableBytes() const;

 private:
  template <bool kClip>
  bool DrawRows(const uint8_t*& c, const uint8_t* end, int32_t areaWidth, int32_t areaHeight, uint32_t* pixels,
                int32_t width, int32_t height, int64_t stride, int32_t x0, int32_t y0) const;

  std::vector<uint32_t> colours_;  // [0] unused: the colour under
  std::unordered_map<uint32_t, uint16_t> codes_;
};

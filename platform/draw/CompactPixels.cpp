/*
 * Packs an area of pixels into a byte string and draws it back. Pixels equal to a background
 * colour become skip runs, and the others become indices into a colour table that successive
 * Encode calls share and extend. Draw walks the codes row by row against that same table, so codes
 * are of use only with the object that made them, and only until Clear.
 */
#include "CompactPixels.h"

#include <algorithm>

namespace {

// The code from which on a colour is named by the two bytes after it.
constexpr uint8_t kFarColour = 255;
// The most pixels one skip code covers.
constexpr int32_t kMaxRun = 256;

}  // namespace

bool CompactPixels::Encode(const uint32_t* pixels, int32_t width, int32_t height, int64_t stride, const TRect& a,
                           uint32_t under, std::vector<uint8_t>& codes) {
  codes.clear();
  // An empty area succeeds with no codes, which Draw accepts for an empty area in turn.
  if (a.Left >= a.Right || a.Top >= a.Bottom) return true;
  if (a.Left < 0 || a.Top < 0 || a.Right > width || a.Bottom > height) return false;
  // Slot 0 is a placeholder, because code 0 means a skip; real colours start at index 1.
  if (colours_.empty()) colours_.push_back(0);
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    const uint32_t* row = pixels + y * stride;
    for (int32_t x = a.Left; x < a.Right;) {
      if (row[x] == under) {
        int32_t n = 1;
        while (n < kMaxRun && x + n < a.Right && row[x + n] == under) ++n;
        codes.push_back(0);
        // The length is stored less one so that 256 fits a byte. A stretch of 300 background
        // pixels becomes 0, 255 and then 0, 43.
        codes.push_back(static_cast<uint8_t>(n - 1));
        x += n;
        continue;
      }
      auto it = codes_.find(row[x]);
      if (it == codes_.end()) {
        // The placeholder is counted in the size, so exactly kMaxColours real colours fit. Colours
        // added before a failure stay in the table.
        if (colours_.size() > kMaxColours) {
          codes.clear();
          return false;
        }
        it = codes_.emplace(row[x], static_cast<uint16_t>(colours_.size())).first;
        colours_.push_back(row[x]);
      }
      const uint16_t k = it->second;
      // Indices 1 to 254 take one byte. Larger ones take three, low byte first: 300 becomes 255,
      // 44, 1.
      if (k < kFarColour) {
        codes.push_back(static_cast<uint8_t>(k));
      } else {
        codes.push_back(kFarColour);
        codes.push_back(static_cast<uint8_t>(k & 0xFFu));
        codes.push_back(static_cast<uint8_t>(k >> 8));
      }
      ++x;
    }
  }
  codes.shrink_to_fit();
  return true;
}

// Without kClip the per-pixel bounds tests drop out, so the caller must know that the whole area
// lies inside the image. On false, pixels already written stay written.
template <bool kClip>
bool CompactPixels::DrawRows(const uint8_t*& c, const uint8_t* end, int32_t areaWidth, int32_t areaHeight,
                             uint32_t* pixels, int32_t width, int32_t height, int64_t stride, int32_t x0,
                             int32_t y0) const {
  const uint32_t* colours = colours_.data();
  const std::size_t count = colours_.size();
  for (int32_t j = 0; j < areaHeight; ++j) {
    // Coordinates in 64 bits: an area placed near the ends of the int range.
    const int64_t y = int64_t{y0} + j;
    const bool rowIn = !kClip || (y >= 0 && y < height);
    uint32_t* row = rowIn ? pixels + y * stride : nullptr;
    // The image's columns as area columns [lo, hi).
    const int64_t lo = kClip ? std::clamp<int64_t>(-int64_t{x0}, 0, areaWidth) : 0;
    // An area 10 wide at x0 = -3 on an image 5 wide gives lo 3 and hi 8: area columns 3 to 7 land
    // on image columns 0 to 4.
    const int64_t hi = kClip ? std::clamp<int64_t>(int64_t{width} - x0, 0, areaWidth) : areaWidth;
    // Rows outside the image are still decoded, since the codes hold no row starts to jump to.
    for (int32_t i = 0; i < areaWidth;) {
      if (c == end) return false;
      const uint8_t k = *c++;
      if (k == 0) {
        if (c == end) return false;
        const int32_t n = *c++ + 1;
        if (n > areaWidth - i) return false;  // a run never crosses a row's end
        i += n;
        continue;
      }
      uint32_t index = k;
      if (k == kFarColour) {
        if (end - c < 2) return false;
        index = c[0] | static_cast<uint32_t>(c[1]) << 8;
        c += 2;
      }
      // Index 0 is never encoded this way, and one past the table means the codes belong to
      // another table.
      if (index == 0 || index >= count) return false;
      if (rowIn && (!kClip || (i >= lo && i < hi))) row[x0 + i] = colours[index];
      ++i;
    }
  }
  return true;
}

bool CompactPixels::Draw(const std::vector<uint8_t>& codes, int32_t areaWidth, int32_t areaHeight, uint32_t* pixels,
                         int32_t width, int32_t height, int64_t stride, int32_t x, int32_t y,
                         const uint32_t* fill) const {
  if (areaWidth <= 0 || areaHeight <= 0) return codes.empty() && areaWidth >= 0 && areaHeight >= 0;
  // With no image the clipped path writes nothing but still checks the codes.
  if (width <= 0 || height <= 0) width = height = 0;
  const uint8_t* c = codes.data();
  const uint8_t* end = c + codes.size();
  if (fill != nullptr) {
    // The background first, a plain fill of each row; the codes then write the
    // pixels that differ from it.
    const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(int64_t{y} + areaHeight, height);
    const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(int64_t{x} + areaWidth, width);
    for (int64_t r = top; left < right && r < bottom; ++r) std::fill(pixels + r * stride + left, pixels + r * stride + right, *fill);
  }
  const bool inside = x >= 0 && y >= 0 && int64_t{x} + areaWidth <= width && int64_t{y} + areaHeight <= height;
  const bool ok = inside ? DrawRows<false>(c, end, areaWidth, areaHeight, pixels, width, height, stride, x, y)
                         : DrawRows<true>(c, end, areaWidth, areaHeight, pixels, width, height, stride, x, y);
  // Codes left over were made for a smaller area.
  return ok && c == end;
}

// Codes made earlier must be encoded again, as their indices would name missing or different
// colours.
void CompactPixels::Clear() {
  colours_.clear();
  codes_.clear();
}

// An estimate: each map node is counted as its value plus two pointers.
std::size_t CompactPixels::TableBytes() const {
  return colours_.capacity() * sizeof(uint32_t) +
         codes_.size() * (sizeof(std::pair<const uint32_t, uint16_t>) + 2 * sizeof(void*)) +
         codes_.bucket_count() * sizeof(void*);
}

#pragma once
// One frame of the wheel: the shapes it is made of, composed at three times the
// canvas size and reduced 3 x 3 by area averaging, a canvas row at a time.

#include <cstdint>
#include <optional>
#include <vector>

#include "Bitmap.h"
#include "ByteBitmap.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Picture.h"
#include "Reduce3.h"

namespace wheel {

// The colour ring is cut into this many slices of one colour each.
constexpr int kRingSlices = 100;

// The colour ring as its kRingSlices slices: what the ring's bitmap holds at every pixel,
// worked out per pixel from the 101 boundary points, for rings too large to keep.
struct RingSlices {
  int32_t side = 0;
  uint32_t back = 0;
  TPoint points[kRingSlices + 1];
  uint32_t colours[kRingSlices] = {};
  // Where two slices overlap (the last point rounded a little past the first),
  // the first of them holds the pixel, not the last: a mirrored ring's slices
  // are the other ring's in the opposite order, overlaps included.
  bool firstWins = false;
  bool Empty() const { return side <= 0; }
  // A pixel of the ring kept as a byte: the index of its slice, or kBack.
  static constexpr uint8_t kBack = kRingSlices;
  uint32_t Colour(uint8_t index) const { return index < kRingSlices ? colours[index] : back; }
  // The pixel (x, y) of the side x side ring: the last slice drawn over it, or back.
  uint32_t Pixel(int64_t x, int64_t y) const { return Colour(Index(x, y)); }
  // The same as the slice's index, or kBack.
  uint8_t Index(int64_t x, int64_t y) const;
  // The same, trying first the slot of a pixel near it (-1: none); slot becomes
  // this pixel's where the rays are searched.
  uint8_t Index(int64_t x, int64_t y, int& slot) const;
  // Index of the pixels x0 .. x1 - 1 of row y into out. Where the rays go round
  // once (rays > 0) a row meets each slice in one run, found by a search instead
  // of pixel by pixel: a window of a huge ring costs a few lookups a row. True
  // when all of them are found in one run (one index).
  bool RowIndices(int64_t y, int64_t x0, int64_t x1, uint8_t* out) const;
  // Where the slices go round the disk once, each clockwise of the one before by
  // less than half a turn (every ring but the tiniest), their boundary rays in
  // clockwise order from point 0's, each with the index that follows it (a slice,
  // or kBack for the gap a last point short of the first leaves). Index then finds
  // a pixel's slice by a binary search of them instead of testing every slice.
  // Made from the points by Locate; rays == 0 where they do not go round once.
  int rays = 0;
  int64_t rayX[kRingSlices + 1] = {}, rayY[kRingSlices + 1] = {};
  uint8_t rayIndex[kRingSlices + 1] = {};
  void Locate();
};

// A ring reduced 3 x 3 and kept compact, for rings too large to keep pixel by
// pixel: per block the slice index that all nine of its pixels have, or kMixed; and
// the averaged colour of each mixed block (a block a boundary ray or the disk's
// edge crosses), row by row in column order. Blocks of one index are most of the
// ring, so this is about a byte a block.
struct ReducedBlocks {
  static constexpr uint8_t kMixed = 0xFF;
  ByteBitmap cls;
  std::vector<int32_t> mixedX;
  std::vector<uint32_t> mixedColour;
  // The nine slice indices of each mixed block, row by row: new colours redo the
  // mixed blocks from them and keep everything else.
  std::vector<uint8_t> mixedIndex;
  std::vector<uint32_t> rowStart;  // row by's mixed blocks: rowStart[by] .. rowStart[by + 1] - 1
  bool Empty() const { return cls.Empty(); }
  void Clear() {
    cls = ByteBitmap();
    mixedX = {};
    mixedColour = {};
    mixedIndex = {};
    rowStart = {};
  }
  // Blocks first .. first + n - 1 of row by into out: a block of one index in
  // palette's colour (palette[RingSlices::kBack] for the background), a mixed one in
  // its own.
  void Row(int32_t by, int64_t first, int64_t n, const uint32_t* palette, uint32_t* out) const;
};

// The frame, in frame coordinates, in the order it is drawn: background, the
// remaining-colour disk, the done part, the inner disk. Pixels are premultiplied
// 0xAARRGGBB, as the reduction averages them.
struct FrameRecipe {
  uint32_t back = 0, remain = 0, done = 0, inner = 0;
  TRect square;  // the wheel's square
  enum class Done { kNone, kSolid, kFromCache } doneKind = Done::kNone;
  // kSolid: the sector from p0 to p1 in `done`. kFromCache: the whole square
  // copied from the cache, then, unless wholeRing, the sector from p1 back to p0
  // in `remain`.
  TPoint p0, p1;
  bool wholeRing = false;
  // The cache: the ring as the slice index of each pixel in `ringIndex`, whose
  // colours are `slices`'.
  const ByteBitmap* ringIndex = nullptr;
  // Optional: cache reduced 3 x 3, used where a canvas pixel lies wholly in it;
  // for a ring kept as slices, the same kept compact.
  const Bitmap* reducedCache = nullptr;
  const ReducedBlocks* reducedBlocks = nullptr;
  // Stands for the cache where it keeps no index.
  const RingSlices* slices = nullptr;
  // Round ends: the disks inscribed in cap[0 .. caps - 1], drawn over the done
  // part and clipped to the outer disk, each in capPixel or, where capDone, the
  // solid done colour (so a new done colour recolours them as the arc).
  int caps = 0;
  TRect cap[2];
  uint32_t capPixel[2] = {};
  bool capDone[2] = {};
  // A gauge: the sector from q0 clockwise to q1 lies outside the span and shows
  // the background, over everything but the inner disk; q0 and q1 in the same
  // direction is the whole disk.
  bool hasOutside = false;
  TPoint q0, q1;
  bool hasInner = false;
  TRect disk;  // the inner disk
};

// What the nine frame samples of one canvas pixel are made of: how many are in the
// done colour, and the channel sums of the others (red and blue in two 16-bit lanes
// of rb, green in g, alpha in a). With the done colour they give the pixel exactly.
struct BlockSamples {
  uint32_t rb = 0;
  uint16_t g = 0, a = 0;
  uint8_t done = 0;
  bool operator==(const BlockSamples& o) const { return rb == o.rb && g == o.g && a == o.a && done == o.done; }
};
// The canvas pixel of samples s with the done colour done, as ReducedRow makes it:
// the rounded ninth of each channel's sum.
inline uint32_t BlockPixel(const BlockSamples& s, uint32_t done) {
  return Average9(s.rb + (done & 0xFF00FFu) * s.done, ((uint32_t{s.a} << 16) | s.g) + AlphaGreen(done) * s.done);
}

class FrameComposer {
 public:
  // frameWidth is 3 x the canvas width.
  FrameComposer(const FrameRecipe& recipe, int32_t frameWidth);

  // Canvas row `row` (frameWidth / 3 pixels): from the shapes' spans, averaging
  // pixel by pixel only where a canvas pixel meets more than one of them.
  void ReducedRow(int32_t row, uint32_t* out) const;
  // Only the canvas pixels firstBlock .. endBlock - 1 of that row (out is the row's
  // start); the others are left alone.
  // When samples is not null (the row's start, frameWidth / 3 of them) it gets the
  // samples of every canvas pixel written.
  void ReducedRow(int32_t row, uint32_t* out, int64_t firstBlock, int64_t endBlock,
                  BlockSamples* samples = nullptr) const;
  // The same for several block ranges of one row, sorted and apart: the row's
  // segments are worked out once for all of them.
  struct BlockRange {
    int64_t first, end;
  };
  void ReducedRanges(int32_t row, uint32_t* out, const BlockRange* ranges, int count,
                     BlockSamples* samples = nullptr) const;
  // Spans of the outer and the inner disk for the frame rows first .. first + rows
  // - 1, worked out by the caller once per geometry (EllipseRows::Row of the same
  // rectangles and width); null or a row outside them: each row is worked out again.
  void UseRowSpans(const TSpan* outer, const TSpan* disk, int32_t rows, int32_t first = 0) {
    outerRows_ = outer;
    diskRows_ = disk;
    spanRows_ = rows;
    firstSpanRow_ = first;
  }
  // The pixel of block b of a row goes to out[b - firstBlock]: a target that holds
  // only a window of the canvas, from its column firstBlock on. Samples stay
  // indexed by the block.
  void OutputFrom(int64_t firstBlock) { origin_ = firstBlock; }

 private:
  // Where a frame pixel takes its colour from: a pixel value (all 32 bits of it,
  // a transparent one too), or one of the tags above them: the cache, the solid
  // done colour.
  using Source = uint64_t;
  static constexpr Source kFromCache = Source{1} << 32;
  static constexpr Source kDone = Source{2} << 32;
  struct Segment {
    int64_t start;
    Source source;
  };
  static constexpr int kMaxSegments = 40;
  // Two buffers: each shape painted writes the merged segments into the other
  // one, so no list is copied back.
  struct RowSegments {
    Segment a[kMaxSegments], b[kMaxSegments];
    Segment* s = a;
    int n = 0;
    int64_t End(int i) const { return i + 1 < n ? s[i + 1].start : width; }
    int64_t width = 0;
    RowSegments() = default;
    RowSegments(const RowSegments&) = delete;
    RowSegments& operator=(const RowSegments&) = delete;
  };

  // Row y's segments, correct in the columns windowLo .. windowEnd - 1 (frame
  // coordinates); outside them the row is left to its background.
  void Segments(int32_t y, RowSegments& row, int64_t windowLo = 0, int64_t windowEnd = INT64_MAX) const;
  // A window of at most this many canvas pixels is reduced from the source of
  // each of its samples (NarrowRanges): the few pixels a wedge of a step meets
  // in a row cost less that way than the merged segments of three rows.
  static constexpr int64_t kNarrowBlocks = 16;
  // What each sample of a narrow window shows, as an index into the frame's few
  // colours (NarrowColours).
  enum NarrowColour : uint8_t { kNarrowBack, kNarrowRemain, kNarrowDone, kNarrowInner, kNarrowCap };
  static constexpr int kNarrowColours = kNarrowCap + 2;
  // The colour of each column windowLo .. windowEnd - 1 of row y into out, as
  // Segments paints them; for a frame that takes nothing from the cache.
  void Sources(int32_t y, int64_t windowLo, int64_t windowEnd, uint8_t* out) const;
  // ReducedRanges over a window of at most kNarrowBlocks pixels, sample by sample.
  void NarrowRanges(int32_t row, uint32_t* out, const BlockRange* ranges, int count, int64_t windowLo,
                    int64_t windowEnd, BlockSamples* samples) const;
  static void Paint(RowSegments& row, int64_t lo, int64_t hiExclusive, Source source);
  // Blocks firstBlock .. endBlock - 1 of a row from its three rows' segments; cur
  // holds each row's segment index and only moves on, so ranges go left to right.
  void Reduce(int32_t row, const RowSegments (&rows)[3], int (&cur)[3], uint32_t* out, int64_t firstBlock,
              int64_t endBlock, BlockSamples* samples) const;
  struct Acc;
  // Blocks first .. end - 1, where each of the three rows is one source throughout.
  void UniformBlocks(int32_t row, const Source (&sources)[3], int64_t first, int64_t end, uint32_t* out,
                     BlockSamples* samples) const;
  // Block bx, where some row changes source.
  void MixedBlock(int32_t row, const RowSegments (&rows)[3], const int (&cur)[3], int64_t bx, uint32_t* out,
                  BlockSamples* samples) const;
  // For a frame of the ring: where its pixels come from, its size and palette.
  void UseRing();
  // The ring's reductions, only where their blocks are the canvas pixels' own.
  void UseReductionWhereAligned();
  uint32_t CachePixel(int64_t x, int64_t y) const;
  // The same, for pixels near one another (RingSlices::Index's slot).
  uint32_t CachePixel(int64_t x, int64_t y, int& slot) const;
  uint32_t RingPixel(int64_t x, int64_t y) const {
    int slot = -1;
    return RingPixel(x, y, slot);
  }
  uint32_t RingPixel(int64_t x, int64_t y, int& slot) const {
    const auto xi = static_cast<int32_t>(x), yi = static_cast<int32_t>(y);
    switch (ringKind_) {
      case RingKind::kIndex:
        return palette_[f_.ringIndex->Pixel(xi, yi)];
      case RingKind::kSlices:
        break;
    }
    return f_.slices->Colour(f_.slices->Index(x, y, slot));
  }
  int64_t RingWidth() const { return ringWidth_; }
  int64_t RingHeight() const { return ringHeight_; }
  uint32_t SourcePixel(Source source, int64_t x, int64_t y) const {
    return source == kFromCache ? CachePixel(x, y) : source == kDone ? f_.done : static_cast<uint32_t>(source);
  }

  FrameRecipe f_;
  int32_t width_;
  EllipseRows outer_;
  std::optional<PieRows> pie_;
  std::optional<PieRows> outside_;
  std::optional<EllipseRows> capRows_[2];
  EllipseRows disk_;
  bool cacheSameSize_ = false;
  // Where the cache's pixels come from, and its size.
  enum class RingKind : uint8_t { kIndex, kSlices } ringKind_ = RingKind::kSlices;
  int64_t ringWidth_ = 0, ringHeight_ = 0;
  // The colours of the ring's bytes: the slices', then the background (kBack).
  uint32_t palette_[RingSlices::kBack + 1] = {};
  const TSpan* outerRows_ = nullptr;
  const TSpan* diskRows_ = nullptr;
  int32_t spanRows_ = 0, firstSpanRow_ = 0;
  int64_t origin_ = 0;
};

}  // namespace wheel

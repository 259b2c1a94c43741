#pragma once
// What a frame whose done colour follows the value keeps of its done pixels, so
// that a new done colour is a recolour instead of a recomposition: per row a bit
// for each pixel wholly done, and the samples of the few pixels partly done (the
// edges of the done part); from them the frame's runs of wholly done pixels. A
// new colour is then a fill of each run and a sum for each partly done pixel. The
// samples of the other pixels are not kept: a pixel wholly done is the done colour
// whatever its samples, and one with no done sample does not change. A frame that
// changes a few pixels gives their samples a row at a time (SamplesOf, Touched),
// and the runs are listed again only for the rows it touched.

#include <cstdint>
#include <vector>

#include "RowBands.h"
#include "WheelFrame.h"

namespace wheel {

class DonePixels {
 public:
  // Frames of more pixels keep nothing: a bit a pixel and the edges' samples, so
  // about 2 MB and a row's samples at most.
  static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;
  // Whether a width x height image of stride pixels a row can be kept: within
  // kMaxPixels, and every pixel named by a 32-bit offset from the first.
  static bool Keeps(int32_t width, int32_t height, int64_t stride);

  // Made anew for a frame of that size and stride, nothing done; the frame's
  // composition fills the samples and reports each row through Touched.
  void Reset(int32_t width, int32_t height, int64_t stride);
  // Nothing kept, the storage given back.
  void Clear() { *this = DonePixels{}; }

  // Where the composer writes the samples of a row (of any row: one row's at a
  // time, each told by Touched before the next is written).
  BlockSamples* SamplesOf(int32_t) { return row_.data(); }
  // Row row's samples changed in the canvas pixels first .. end - 1, as SamplesOf
  // holds them now: its bits and partly done pixels say again which are done.
  void Touched(int32_t row, int64_t first, int64_t end);
  // Every canvas pixel with done samples in the done colour done, from the samples.
  void Recolour(uint32_t* pixels, uint32_t done);
  // The canvas pixels first .. end - 1 of row row as src holds them, into dst
  // (both the row's start), where every wholly done pixel is in the colour done:
  // those are filled instead of read, so the copy moves about a third of the
  // memory over the done part.
  void CopyRow(int32_t row, int64_t first, int64_t end, const uint32_t* src, uint32_t* dst, uint32_t done);
  // Each row's done pixels left of column split, and from it on, as the columns
  // they span (rows without any left out), in row order: what a recolour changes.
  void DoneRows(int64_t split, std::vector<RowExtent>& left, std::vector<RowExtent>& right);

 private:
  struct DoneRun {
    uint32_t at, length;  // pixels from the first (row * stride + column)
  };
  struct PartPixel {
    uint32_t at;
    uint32_t rb, ag;  // the samples that are not done, as Average9 takes them
    uint32_t done;    // 1 .. 8 samples done
  };
  // Whether a row was touched since its lists were made.
  struct Touch {
    bool any = false;
    bool Any() const { return any; }
  };

  // The lists again for the rows touched since they were made.
  void UpdateLists();
  // Row row's runs from its bits onto the new lists, and its partly done pixels.
  void ListRow(int32_t row);
  void ListRuns(int32_t row);
  // Rows first .. end - 1, untouched since, keep their part of the lists.
  void KeepRows(int32_t first, int32_t end);

  int32_t width_ = 0, height_ = 0;
  int64_t stride_ = 0;
  std::vector<BlockSamples> row_;  // the row the composer writes
  int64_t maskWords_ = 0;  // per row
  std::vector<uint64_t> wholeBits_;
  // Each row's partly done pixels, in column order.
  std::vector<std::vector<PartPixel>> rowParts_;
  // The whole frame's runs and partly done pixels in row order: one short loop
  // each over the frame, which rows of a few runs each would spend in
  // mispredicted loop ends.
  std::vector<DoneRun> runs_, newRuns_;
  std::vector<PartPixel> partials_, newPartials_;
  // Where each row's part of the lists starts (height + 1 entries each).
  std::vector<uint32_t> rowRuns_, rowPartials_, newRowRuns_, newRowPartials_;
  std::vector<Touch> rowTouched_;
  bool anyTouched_ = false;
};

}  // namespace wheel

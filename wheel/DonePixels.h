#pragma once
// What a frame whose done colour follows the value keeps of its done pixels, so
// that a new done colour is a recolour instead of a recomposition: the samples of
// every canvas pixel, per row a bit for each pixel wholly done and one for each
// pixel partly done, and from the bits the frame's runs of wholly done pixels and
// its partly done pixels. A new colour is then a fill of each run and a sum for
// each partly done pixel; a frame that changes a few pixels sets their bits, and
// the lists are made again only for the rows it touched.

#include <cstdint>
#include <vector>

#include "WheelFrame.h"

namespace wheel {

class DonePixels {
 public:
  // Frames of more pixels keep nothing: the samples cost 12 bytes a pixel, so at
  // most about 17 MB with the bits and lists.
  static constexpr int64_t kMaxPixels = int64_t{1200} * 1200;
  // Whether a width x height image of stride pixels a row can be kept: within
  // kMaxPixels, and every pixel named by a 32-bit offset from the first.
  static bool Keeps(int32_t width, int32_t height, int64_t stride);

  // Made anew for a frame of that size and stride, nothing done; the frame's
  // composition fills the samples and reports each row through Touched.
  void Reset(int32_t width, int32_t height, int64_t stride);
  // Nothing kept, the storage given back.
  void Clear() { *this = DonePixels{}; }

  // Row row's samples, for the composer to write.
  BlockSamples* SamplesOf(int32_t row) {
    return samples_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
  }
  // Row row's samples changed in the canvas pixels first .. end - 1: its bits say
  // again which of them are wholly and which partly done.
  void Touched(int32_t row, int64_t first, int64_t end);
  // Every canvas pixel with done samples in the done colour done, from the samples.
  void Recolour(uint32_t* pixels, uint32_t done);

 private:
  struct DoneRun {
    uint32_t at, length;  // pixels from the first (row * stride + column)
  };
  struct PartPixel {
    uint32_t at;
    uint32_t rb, ag;  // the samples that are not done, as Average9 takes them
    uint32_t done;    // 1 .. 8 samples done
  };
  // The columns of a row touched since its lists were made, first .. end - 1.
  struct Touch {
    int32_t first = INT32_MAX, end = 0;
    bool Any() const { return first < end; }
  };

  // The lists again for the rows touched since they were made.
  void UpdateLists();
  // Row row's runs from its bits onto the new lists, and its partly done pixels:
  // the ones of columns lo .. hi - 1 from its bits and samples, the others as they
  // were listed.
  void ListRow(int32_t row, int64_t lo, int64_t hi);
  void ListRuns(int32_t row);
  void ListPartials(int32_t row, int64_t lo, int64_t hi);
  // Rows first .. end - 1, untouched since, keep their part of the lists.
  void KeepRows(int32_t first, int32_t end);

  int32_t width_ = 0, height_ = 0;
  int64_t stride_ = 0;
  std::vector<BlockSamples> samples_;
  int64_t maskWords_ = 0;  // per row
  std::vector<uint64_t> wholeBits_, partBits_;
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

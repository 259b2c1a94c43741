#pragma once
// The pixels each step of an arc that travels round wrote, for one look and
// frame size. A busy arc comes back to the same steps at every turn (96 of them
// at 60 Hz): a step made before is put back from what it wrote instead of being
// composed again. The wedges of a step are composed afresh from the frame's
// recipe, so what they wrote depends on that recipe and on the two arcs' ends
// alone: those are the memo's key. It keeps at most kMaxPixels pixels (256 KB) in
// kMaxSteps steps, and is freed with its owner; one owner's thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Bitmap.h"
#include "WheelFrame.h"

namespace wheel {

class StepMemo {
 public:
  static constexpr std::size_t kMaxPixels = std::size_t{1} << 16;
  static constexpr std::size_t kMaxSteps = 256;

  // The ends of the arc before and after a step.
  struct Ends {
    TPoint from0, from1, to0, to1;
    friend bool operator==(const Ends&, const Ends&) = default;
  };
  // Pixels a step wrote to one row, columns first .. first + length - 1 of the
  // frame (pixels from `at` on in the memo's store).
  struct Run {
    int32_t row, first, length;
    uint32_t at;
  };
  struct Step {
    Ends ends;
    uint32_t firstRun = 0, runs = 0;
    TRect changed;
    uint32_t firstPart = 0, parts = 0;
  };

  // Whether steps into frames of recipe `now`, of a frame of width x height
  // pixels of which the target holds view, can be kept: an arc of one colour
  // with flat ends. Steps of another look or size are forgotten.
  bool Use(const FrameRecipe& now, int32_t width, int32_t height, const TRect& view);
  // The step with these ends, made before for the look Use took; null if none.
  const Step* Find(const Ends& ends);
  // Puts back what step wrote into the frame whose row r starts at rowStart(r).
  template <typename RowStart>
  void Replay(const Step& step, RowStart rowStart) const {
    for (uint32_t i = step.firstRun; i < step.firstRun + step.runs; ++i) {
      const Run& r = runs_[i];
      const uint32_t* from = pixels_.data() + r.at;
      uint32_t* to = rowStart(r.row) + r.first;
      for (int32_t k = 0; k < r.length; ++k) to[k] = from[k];
    }
  }
  const TRect* Parts(const Step& step) const { return parts_.data() + step.firstPart; }

  // Recording a step as it is composed: Begin, the rows it wrote, then End with
  // what changed. A step that does not fit is dropped at End.
  void Begin(const Ends& ends);
  void Wrote(int32_t row, int64_t first, int64_t end, const uint32_t* rowPixels);
  void End(const TRect& changed, const std::vector<TRect>& parts);
  void Clear();
  // Whether two recipes differ at most in the arc's ends (p0, p1).
  static bool SameLook(const FrameRecipe& a, const FrameRecipe& b);

 private:
  bool valid_ = false;
  FrameRecipe look_;  // p0 and p1 aside
  int32_t width_ = 0, height_ = 0;
  TRect view_;
  std::vector<Step> steps_;
  std::vector<Run> runs_;
  std::vector<uint32_t> pixels_;
  std::vector<TRect> parts_;
  std::size_t next_ = 0;  // where the step after the last one found is looked for first
  bool recording_ = false, overflow_ = false;
  Step pending_;
};

}  // namespace wheel

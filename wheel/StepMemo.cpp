#include "StepMemo.h"

namespace wheel {

bool StepMemo::SameLook(const FrameRecipe& a, const FrameRecipe& b) {
  return a.back == b.back && a.remain == b.remain && a.done == b.done && a.inner == b.inner && a.square == b.square &&
         a.doneKind == b.doneKind && a.wholeRing == b.wholeRing && a.ringIndex == b.ringIndex &&
         a.reducedCache == b.reducedCache && a.reducedBlocks == b.reducedBlocks && a.slices == b.slices &&
         a.caps == b.caps && a.hasOutside == b.hasOutside && a.q0 == b.q0 && a.q1 == b.q1 &&
         a.hasInner == b.hasInner && a.disk == b.disk;
}

bool StepMemo::Use(const FrameRecipe& now, int32_t width, int32_t height, const TRect& view) {
  // Round ends move as rectangles of their own, and a ring's pixels come from
  // its cache: only a solid arc with flat ends is kept.
  if (now.doneKind != FrameRecipe::Done::kSolid || now.caps != 0) {
    Clear();
    return false;
  }
  if (!valid_ || !SameLook(look_, now) || width != width_ || height != height_ || !(view == view_)) {
    Clear();
    valid_ = true;
    look_ = now;
    width_ = width;
    height_ = height;
    view_ = view;
  }
  return true;
}

const StepMemo::Step* StepMemo::Find(const Ends& ends) {
  // A travelling arc asks for its steps in the order they were made.
  const std::size_t n = steps_.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (next_ + k) % n;
    if (steps_[i].ends == ends) {
      next_ = i + 1;
      return &steps_[i];
    }
  }
  return nullptr;
}

void StepMemo::Begin(const Ends& ends) {
  recording_ = valid_ && steps_.size() < kMaxSteps;
  overflow_ = false;
  pending_ = Step{};
  pending_.ends = ends;
  pending_.firstRun = static_cast<uint32_t>(runs_.size());
}

void StepMemo::Wrote(int32_t row, int64_t first, int64_t end, const uint32_t* rowPixels) {
  if (!recording_ || overflow_ || end <= first) return;
  const auto length = static_cast<std::size_t>(end - first);
  if (pixels_.size() + length > kMaxPixels) {
    overflow_ = true;
    return;
  }
  runs_.push_back(Run{row, static_cast<int32_t>(first), static_cast<int32_t>(length),
                      static_cast<uint32_t>(pixels_.size())});
  pixels_.insert(pixels_.end(), rowPixels + first, rowPixels + end);
}

void StepMemo::End(const TRect& changed, const std::vector<TRect>& parts) {
  if (!recording_) return;
  recording_ = false;
  if (overflow_) {
    // What this step wrote is given up; the steps before it stay.
    std::size_t keep = pending_.firstRun < runs_.size() ? runs_[pending_.firstRun].at : pixels_.size();
    runs_.resize(pending_.firstRun);
    pixels_.resize(keep);
    return;
  }
  pending_.runs = static_cast<uint32_t>(runs_.size()) - pending_.firstRun;
  pending_.changed = changed;
  pending_.firstPart = static_cast<uint32_t>(parts_.size());
  pending_.parts = static_cast<uint32_t>(parts.size());
  parts_.insert(parts_.end(), parts.begin(), parts.end());
  steps_.push_back(pending_);
}

void StepMemo::Clear() {
  valid_ = false;
  // The storage is given back: a wheel that no longer travels keeps nothing.
  steps_ = {};
  runs_ = {};
  pixels_ = {};
  parts_ = {};
  next_ = 0;
  recording_ = false;
}

}  // namespace wheel

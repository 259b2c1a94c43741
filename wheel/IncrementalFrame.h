#pragma once
// Frames of one wheel painted into the same image, one after another. Between two
// frames that differ in the position alone only the wedge between the old and the
// new end ray and the place of the percent text can change, so only the canvas
// pixels there are composed again; anything else that changed gives a whole frame.
// The image is always exactly what PaintFrame and DrawWheelText would make.
//
// A frame goes: Paint records what the picture is made of (its recipe), asks
// PlanFrame for the least work from the last frame's recipe, and carries the
// plan out on the image; Text then draws the picture's text, copied where a wheel
// has drawn it before (TextPatches, which the wheels of a process share). A frame
// whose done colour follows the value keeps its done pixels (DonePixels), so a
// new colour is a recolour.

#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "DonePixels.h"
#include "FramePlan.h"
#include "Picture.h"
#include "PointMemo.h"
#include "RowBands.h"
#include "StepMemo.h"
#include "TextPatches.h"
#include "WheelPainter.h"

namespace wheel {

class IncrementalFrame {
 public:
  // Frames whose texts and ray points are kept with the process's (SharedCache),
  // or whose texts are kept in texts, which must outlive them.
  IncrementalFrame();
  explicit IncrementalFrame(TextPatches& texts);
  // Frames whose texts and ray points are kept in texts and points, which must
  // outlive them.
  IncrementalFrame(TextPatches& texts, PointMemo& points) : texts_(&texts), points_(&points) {}

  // A window onto a frame of width x height device pixels: the target holds the
  // frame's pixels of view alone (the target is view's size), so a frame far larger
  // than what is shown costs what is shown.
  struct Viewport {
    int32_t width = 0, height = 0;
    TRect view;
    friend bool operator==(const Viewport&, const Viewport&) = default;
  };

  // As PaintFrame onto target, reusing what the previous call left there when
  // target still holds it untouched.
  void Paint(const Picture& picture, const Ring* ring, QImage& target);
  // The same for the window v of a frame; a target of another size than v's
  // view is left alone.
  void Paint(const Picture& picture, const Ring* ring, QImage& target, const Viewport& v);
  // Paint, then the picture's text when it shows one, at the place TextPlace
  // gives in a width x height host (logical pixels): a host's frame in one call.
  void Draw(const Picture& picture, const Ring* ring, QImage& target, int32_t width, int32_t height);
  void Draw(const Picture& picture, const Ring* ring, QImage& target, const Viewport& v, int32_t width,
            int32_t height);
  // Where the picture's text goes in a width x height host (logical pixels): as
  // TextPlace, with each distinct string measured once.
  TRect Place(const Picture& picture, int32_t width, int32_t height);
  // As DrawWheelText, after Paint on the same target; a text drawn before over the
  // same uniform colour is copied instead of drawn again.
  void Text(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color);
  // Target's pixels of r (its own coordinates, within it) into dst (r's first
  // pixel; stride in pixels): a copy, which where the last Paint and Text calls
  // left target as they made it fills the done pixels of a frame that keeps them
  // instead of reading them.
  void CopyTo(const QImage& target, const TRect& r, uint32_t* dst, int64_t dstStride);
  // Forget the previous frame: the next one is whole.
  void Reset();
  // The device pixels of the frame (of target, unless it holds a window) that the
  // last Paint and the Text calls after it may have changed: only these need to go
  // on screen again.
  const TRect& Changed() const { return changed_; }
  // The same as the few rectangles it is made of (the old and the new text's
  // place, each wedge), for a host that can ask to repaint a region: a busy arc's
  // two ends lie on opposite sides of the wheel.
  std::vector<TRect> ChangedParts() const;

 private:
  // What a frame on the image was made from: a frame of the same key in the
  // shapes is planned from the one before.
  struct Key {
    FrameRecipe recipe;  // p1, done and doneKind are the position's part
    bool counting = false;  // the done pixels are kept
    uint64_t ringGeneration = 0;
    const uchar* bits = nullptr;
    int32_t width = 0, height = 0;
    int64_t stride = 0;
    qreal ratio = 1;
    TRect view;  // the frame's pixels the target holds
  };
  Key KeyOf(const Picture& picture, const Ring* ring, const QImage& target, const Viewport& v);
  // The target's first pixel of frame row row (within the view).
  uint32_t* RowOf(uint32_t* pixels, int32_t row) const {
    return pixels + static_cast<int64_t>(row - key_.view.Top) * key_.stride;
  }
  // The target holds the whole frame.
  bool WholeView() const { return key_.view == TRect{0, 0, key_.width, key_.height}; }
  // Text over a target that holds a window: drawn as it comes, what lies under it kept.
  void ViewText(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color);
  static bool SameFrame(const Key& a, const Key& b);
  // The outer and the inner disk's spans of every frame row, for key_.
  void MakeRowSpans();
  // The done pixels kept for a frame that keeps them (counting), made anew unless
  // the last frame kept them for the same geometry (same); true where they hold
  // the last frame's samples.
  bool KeepDonePixels(bool counting, bool same);

  // The plan's pixels: the text's place put back, each wedge and round end
  // recomposed, every done pixel recoloured.
  void Carry(const FramePlan& plan, const FrameComposer& c, uint32_t* pixels);
  void Whole(const FrameComposer& c, uint32_t* pixels);
  // Recomposes the canvas pixels that the sector from a to b (frame coordinates)
  // touches; a == b in direction is the whole disk.
  void Wedge(const FrameComposer& c, uint32_t* pixels, TPoint a, TPoint b);
  void Rect(const FrameComposer& c, uint32_t* pixels, const TRect& r);
  // The canvas pixels under the last text as the frame had them before it.
  void PutBackUnderText(const FrameComposer& c, uint32_t* pixels);

  // Keeps what the frame has under the text's area a: one colour, or its pixels.
  void KeepUnderText(const uint32_t* pixels, const TRect& a);
  // The text drawn, and what it left kept at its place for the next time: its ink
  // over one colour, its proved coverage over many (overMany).
  void DrawAndKeep(QImage& target, const TextPatches::Place& place, const TRect& r, const std::string& text,
                   const QFont& font, TColor color, bool overMany);

  void Remember(const QImage& target) { imageKey_ = target.cacheKey(); }
  BlockSamples* SamplesOf(int32_t row) { return counting_ ? done_.SamplesOf(row) : nullptr; }
  void Touched(int32_t row, int64_t first, int64_t end) {
    if (counting_) done_.Touched(row, first, end);
  }
  // Adds a rectangle of the target to the changed area and its last part, clipped
  // to the target.
  void Mark(const TRect& r);
  // All of r changed, as one part.
  void ChangedAll(const TRect& r);

  bool valid_ = false;
  TRect changed_;
  std::vector<TRect> parts_;
  Key key_;
  qint64 imageKey_ = 0;
  std::vector<TSpan> outerRows_, diskRows_;
  bool counting_ = false;
  DonePixels done_;
  // Device pixels the text drawn last may have touched; composed again first.
  TRect textArea_;
  // The frame under it was the one colour textUnder_ throughout.
  bool textOverOne_ = false;
  uint32_t textUnder_ = 0;
  // Otherwise the frame's pixels there before the text was drawn, when kept.
  bool textBaseKept_ = false;
  std::vector<uint32_t> textBase_;
  TextPatches* texts_;
  // The rays' end points, shared with the other wheels of its cache.
  PointMemo* points_;
  // A wedge's changed columns row by row, and the bands that hold them; kept for
  // their room alone.
  std::vector<RowExtent> wedgeRows_;
  std::vector<TRect> wedgeBands_;
  // The same of a recolour's done pixels, left and right of the middle.
  std::vector<RowExtent> doneRows_[2];
  // What the steps of an arc travelling round wrote; recording_ while a step's
  // wedges are composed into it.
  StepMemo steps_;
  bool recording_ = false;
};

}  // namespace wheel

#pragma once
// Frames of one wheel painted into the same image, one after another. Between two
// frames that differ in the position alone only the wedge between the old and the
// new end ray and the place of the percent text can change, so only the canvas
// pixels there are composed again; anything else that changed gives a whole frame.
// The image is always exactly what PaintFrame and DrawWheelText would make.

#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>
#include <algorithm>
#include <vector>

#include "CompactPixels.h"
#include "Picture.h"
#include "WheelPainter.h"

namespace wheel {

class IncrementalFrame {
 public:
  // As PaintFrame onto target, reusing what the previous call left there when
  // target still holds it untouched.
  void Paint(const Picture& picture, const Ring* ring, QImage& target);
  // Paint, then the picture's text when it shows one, at the place TextPlace
  // gives in a width x height host (logical pixels): a host's frame in one call.
  void Draw(const Picture& picture, const Ring* ring, QImage& target, int32_t width, int32_t height);
  // Where the picture's text goes in a width x height host (logical pixels): as
  // TextPlace, with each distinct string measured once.
  TRect Place(const Picture& picture, int32_t width, int32_t height);
  // As DrawWheelText, after Paint on the same target; a text drawn before over the
  // same uniform colour is copied instead of drawn again.
  void Text(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color);
  // Forget the previous frame: the next one is whole.
  void Reset();
  // The device pixels of target that the last Paint and the Text calls after it may
  // have changed: only these need to go on screen again.
  const TRect& Changed() const { return changed_; }
  // The same as the few rectangles it is made of (the old and the new text's
  // place, each wedge), for a host that can ask to repaint a region: a busy arc's
  // two ends lie on opposite sides of the wheel.
  std::vector<TRect> ChangedParts() const;

 private:
  struct Key {
    FrameRecipe recipe;  // p1, done and doneKind are the position's part
    bool counting = false;  // the samples of every pixel are kept
    uint64_t ringGeneration = 0;
    const uchar* bits = nullptr;
    int32_t width = 0, height = 0;
    int64_t stride = 0;
    qreal ratio = 1;
  };
  static bool SameFrame(const Key& a, const Key& b);
  void Whole(const FrameComposer& c, uint32_t* pixels, int64_t stride);
  // Recomposes the canvas pixels that the sector from a to b (frame coordinates)
  // touches; a == b in direction is the whole disk.
  void Wedge(const FrameComposer& c, uint32_t* pixels, int64_t stride, TPoint a, TPoint b);
  void Rect(const FrameComposer& c, uint32_t* pixels, int64_t stride, const TRect& r);
  void Remember(const QImage& target) { imageKey_ = target.cacheKey(); }
  BlockSamples* SamplesOf(int32_t row) {
    return counting_ ? done_.samples.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(key_.width)
                     : nullptr;
  }
  // Row row's samples changed in the canvas pixels first .. end - 1: its bits say
  // again which of them are wholly and which partly done.
  void Touched(int32_t row, int64_t first, int64_t end);
  // Every canvas pixel with done samples in the new done colour, from the samples.
  void Recolour(uint32_t* pixels, int64_t stride, uint32_t done);
  // The done lists again for the rows touched since they were made.
  void UpdateDoneLists(int64_t stride);
  // Row row's runs from its bits onto the lists, and its partly done pixels: the
  // ones of columns lo .. hi - 1 from its bits and samples, the others as they
  // were listed.
  void ListRow(int32_t row, int64_t stride, int64_t lo, int64_t hi);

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
  // gmPosition changes the done colour with every position: the samples of every
  // canvas pixel of the frame are kept, and per row a bit for each pixel wholly
  // done and one for each pixel partly done, so a new colour is a fill of the
  // runs of the first and a sum for each of the second. A frame that changes a
  // few pixels sets their bits and nothing else.
  static constexpr int64_t kMaxCountedPixels = int64_t{1200} * 1200;
  bool counting_ = false;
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
  // All that is kept for it, made anew with every new geometry.
  struct Counted {
    std::vector<BlockSamples> samples;
    int64_t maskWords = 0;  // per row
    std::vector<uint64_t> wholeBits, partBits;
    // From the bits, the whole frame's runs and partly done pixels in row order,
    // made again only for the rows touched since: one short loop each over the
    // frame, which rows of a few runs each would spend in mispredicted loop ends.
    std::vector<DoneRun> runs, newRuns;
    std::vector<PartPixel> partials, newPartials;
    // Where each row's part of the lists starts (height + 1 entries each).
    std::vector<uint32_t> rowRuns, rowPartials, newRowRuns, newRowPartials;
    std::vector<Touch> rowTouched;
    bool anyTouched = false;
  };
  Counted done_;
  // Device pixels the text drawn last may have touched; composed again first.
  TRect textArea_;
  // The frame under it was the one colour textUnder_ throughout.
  bool textOverOne_ = false;
  uint32_t textUnder_ = 0;
  // Otherwise the frame's pixels there before the text was drawn, when kept.
  bool textBaseKept_ = false;
  std::vector<uint32_t> textBase_;

  // The text as drawn over one colour, per string and font:
  // only the pixels the text changed over its area, as codes of the shared
  // table. Over one colour the text's pixels are that colour blended towards the
  // text's by the glyphs' coverage: one text colour over one colour names a few
  // hundred colours at most, for every string.
  //
  // Over many colours, a text of one colour is its glyphs' coverage: each pixel
  // becomes the text colour blended over what lies under by the coverage there,
  // as the raster engine blends an 8-bit glyph mask. The coverage is learnt once
  // per string (the text drawn white on black) and kept only when blending it
  // over the frame it was drawn on gives exactly the pixels drawn there.
  //
  // Every wheel of the process shares them: wheels of one size and font draw the
  // same strings in the same places, and a hundred of them learn each text once.
  struct TextPatch {
    TRect rect;   // where it was asked for (logical)
    qreal ratio = 1;
    // The image it was made for: glyphs are drawn apart on an opaque format.
    int32_t width = 0, height = 0;
    QImage::Format format = QImage::Format_Invalid;
    TRect area;   // device pixels it may touch
    uint32_t under = 0, rgb = 0;
    std::vector<uint8_t> codes;  // empty: not drawn over one colour yet
    enum class Mask : uint8_t { kUnknown, kGood, kBad };
    Mask mask = Mask::kUnknown;
    uint32_t maskRgb = 0;           // the text colour it was proved with
    std::vector<uint8_t> coverage;  // area's pixels, row by row
  };
  // The coverage of patch p's text drawn in the font at r, over p.area of a target
  // like target; false when it is not one 8-bit mask (coloured or LCD glyphs) or
  // the area cannot be drawn apart at this pixel ratio.
  static bool LearnCoverage(TextPatch& p, const QImage& target, const TRect& r, const std::string& text,
                            const QFont& font);
  // Blends the opaque pixel src over area a of pixels (stride in pixels) by the
  // coverage, one byte per pixel of a, row by row.
  static void BlendCoverage(const uint8_t* coverage, const TRect& a, uint32_t src, uint32_t* pixels, int64_t stride);
  struct SharedTexts;
  // The process's texts, behind their lock.
  static SharedTexts& Shared();
};

}  // namespace wheel

#include "IncrementalFrame.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "FillPixels.h"
#include "RowBands.h"
#include "SharedCache.h"
#include "WheelGeometry.h"

namespace wheel {
namespace {
// A wedge is sent as bands of rows (CoverRows), a new band where the one before
// would hold this many pixels that did not change: about what one more
// rectangle costs Qt to unite, clip, copy and put on screen (bench/widget_screen
// frames). At most kMaxWedgeBands bands a wedge, so a frame's parts stay within
// LookPainter::kMaxParts.
constexpr int64_t kWedgeBandWaste = 2048;
constexpr int kMaxWedgeBands = 12;
// A recolour changes every done pixel: sent as bands of the rows of the done
// part's left and right half, at most this many each, so the inner disk and the
// remaining arc between them are not sent.
constexpr int kMaxDoneBands = 12;
// Below this many pixels a recolour is the whole frame (the widget's smallest
// frame it puts up as parts).
constexpr int64_t kMinBandedPixels = int64_t{400} * 400;
}  // namespace

IncrementalFrame::IncrementalFrame()
    : texts_(&SharedCache::Process().Texts()), points_(&SharedCache::Process().Points()) {}

IncrementalFrame::IncrementalFrame(TextPatches& texts) : texts_(&texts), points_(&SharedCache::Process().Points()) {}

bool IncrementalFrame::SameFrame(const Key& a, const Key& b) {
  return SameShapes(a.recipe, b.recipe) && a.counting == b.counting && a.ringGeneration == b.ringGeneration &&
         a.bits == b.bits && a.width == b.width && a.height == b.height && a.stride == b.stride &&
         a.ratio == b.ratio && a.view == b.view;
}

IncrementalFrame::Key IncrementalFrame::KeyOf(const Picture& picture, const Ring* ring, const QImage& target,
                                              const Viewport& v) {
  Key k;
  k.width = v.width;
  k.height = v.height;
  k.view = v.view;
  k.recipe = RecipeFor(picture, ring, k.width, k.height, *points_);
  k.ringGeneration = ring != nullptr ? ring->generation : 0;
  k.bits = target.constBits();
  k.stride = target.bytesPerLine() / 4;
  // The done pixels are kept of a whole frame only: a window keeps nothing that
  // outlives it.
  k.counting = picture.fill == Picture::Fill::kSolid && picture.doneFollowsValue &&
               v.view == TRect{0, 0, v.width, v.height} && DonePixels::Keeps(k.width, k.height, k.stride);
  k.ratio = target.devicePixelRatio();
  return k;
}

void IncrementalFrame::Reset() { valid_ = false; }

void IncrementalFrame::CopyTo(const QImage& target, const TRect& r, uint32_t* dst, int64_t dstStride) {
  if (target.isNull() || target.depth() != 32) return;
  const TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, target.width()),
                std::min(r.Bottom, target.height())};
  if (c.Left >= c.Right || c.Top >= c.Bottom) return;
  dst += static_cast<int64_t>(c.Top - r.Top) * dstStride + (c.Left - r.Left);
  const auto* src = reinterpret_cast<const uint32_t*>(target.constBits());
  const int64_t stride = target.bytesPerLine() / 4;
  // The done pixels are the done colour only in the frame as Paint and Text left
  // it, and not under the text, which the rows of its place keep.
  const bool fill = valid_ && counting_ && WholeView() && target.constBits() == key_.bits &&
                    target.cacheKey() == imageKey_;
  for (int32_t y = c.Top; y < c.Bottom; ++y, dst += dstStride) {
    const uint32_t* from = src + y * stride;
    uint32_t* to = dst - c.Left;
    if (fill && (y < textArea_.Top || y >= textArea_.Bottom))
      done_.CopyRow(y, c.Left, c.Right, from, to, key_.recipe.done);
    else
      std::copy(from + c.Left, from + c.Right, to + c.Left);
  }
}

namespace {
// a grown to hold b; an empty a is b.
void Unite(TRect& a, const TRect& b) {
  if (a.Left >= a.Right || a.Top >= a.Bottom) {
    a = b;
    return;
  }
  a = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}
}  // namespace

void IncrementalFrame::Mark(const TRect& r) {
  const TRect& v = key_.view;
  const TRect c{std::max(r.Left, v.Left), std::max(r.Top, v.Top), std::min(r.Right, v.Right),
                std::min(r.Bottom, v.Bottom)};
  if (c.Left >= c.Right || c.Top >= c.Bottom) return;
  Unite(changed_, c);
  if (parts_.empty()) parts_.emplace_back();
  Unite(parts_.back(), c);
}

void IncrementalFrame::ChangedAll(const TRect& r) {
  changed_ = r;
  parts_.assign(1, r);
}

std::vector<TRect> IncrementalFrame::ChangedParts() const {
  std::vector<TRect> out;
  for (const TRect& r : parts_)
    if (r.Left < r.Right && r.Top < r.Bottom) out.push_back(r);
  return out;
}

void IncrementalFrame::Whole(const FrameComposer& c, uint32_t* pixels) {
  const TRect& v = key_.view;
  Mark(v);
  for (int32_t row = v.Top; row < v.Bottom; ++row) {
    c.ReducedRow(row, RowOf(pixels, row), v.Left, v.Right, SamplesOf(row));
    Touched(row, v.Left, v.Right);
  }
}

void IncrementalFrame::Rect(const FrameComposer& c, uint32_t* pixels, const TRect& r) {
  const TRect& v = key_.view;
  const int32_t top = std::max(r.Top, v.Top), bottom = std::min(r.Bottom, v.Bottom);
  const int32_t left = std::max(r.Left, v.Left), right = std::min(r.Right, v.Right);
  if (left >= right) return;
  Mark(r);
  for (int32_t row = top; row < bottom; ++row) {
    c.ReducedRow(row, RowOf(pixels, row), left, right, SamplesOf(row));
    Touched(row, left, right);
  }
}

namespace {

using Range = FrameComposer::BlockRange;
// The canvas pixels a sector's spans meet in the three frame rows of a canvas
// row, as sorted ranges apart.
class WedgeRanges {
 public:
  void Add(int64_t lo, int64_t hi) {
    if (lo <= hi) ranges_[n_++] = Range{lo / 3, hi / 3 + 1};
  }
  // The spans outside the inner disk's span d (empty for none), which hides them.
  void AddOutside(const TSpan& sp, const TSpan& d) {
    if (d.Empty() || sp.hi < d.lo || sp.lo > d.hi) {
      Add(sp.lo, sp.hi);
    } else {
      Add(sp.lo, d.lo - 1);
      Add(d.hi + 1, sp.hi);
    }
  }
  // Sorted and merged, then cut to the blocks lo .. end - 1; the number left.
  int Merge(int64_t lo, int64_t end) {
    Merge();
    int kept = 0;
    for (int i = 0; i < n_; ++i) {
      const Range r{std::max(ranges_[i].first, lo), std::min(ranges_[i].end, end)};
      if (r.first < r.end) ranges_[kept++] = r;
    }
    n_ = kept;
    return n_;
  }
  // Sorted and merged; the number left.
  int Merge() {
    if (n_ == 0) return 0;
    // A few ranges, mostly in order already: an insertion sort.
    for (int i = 1; i < n_; ++i)
      for (int j = i; j > 0 && ranges_[j].first < ranges_[j - 1].first; --j) std::swap(ranges_[j], ranges_[j - 1]);
    int merged = 0;
    for (int i = 1; i < n_; ++i) {
      if (ranges_[i].first <= ranges_[merged].end)
        ranges_[merged].end = std::max(ranges_[merged].end, ranges_[i].end);
      else
        ranges_[++merged] = ranges_[i];
    }
    n_ = merged + 1;
    return n_;
  }
  const Range* Data() const { return ranges_; }

 private:
  Range ranges_[3 * PieRows::kMaxSpans * 2];
  int n_ = 0;
};

}  // namespace

void IncrementalFrame::Wedge(const FrameComposer& c, uint32_t* pixels, TPoint a, TPoint b) {
  // The inner disk is drawn last: the sector's samples it covers keep its colour,
  // and the rows where the sector lies wholly within it are not looked at.
  const bool hidden = key_.recipe.hasInner;
  PieRows pie(key_.recipe.square, a, b);
  if (hidden) pie.KeepRowsOutside(key_.recipe.disk);
  const TRect& v = key_.view;
  const int32_t frameRows = 3 * key_.height;
  const int32_t top = std::max(std::max(pie.Top(), 0) / 3, v.Top);
  const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(
      (static_cast<int64_t>(std::min(pie.Bottom(), frameRows)) + 2) / 3, v.Bottom));
  const int32_t firstSpan = 3 * v.Top;
  TSpan spans[PieRows::kMaxSpans];
  wedgeRows_.clear();
  for (int32_t row = top; row < bottom; ++row) {
    WedgeRanges ranges;
    for (int k = 0; k < 3; ++k) {
      const int32_t y = 3 * row + k;
      const auto at = static_cast<std::size_t>(y - firstSpan);
      const int n = pie.RowWithin(y, outerRows_[at], spans);
      for (int i = 0; i < n; ++i)
        if (!spans[i].Empty()) ranges.AddOutside(spans[i], hidden ? diskRows_[at] : TSpan{});
    }
    const int merged = ranges.Merge(v.Left, v.Right);
    if (merged == 0) continue;
    const Range* r = ranges.Data();
    c.ReducedRanges(row, RowOf(pixels, row), r, merged, SamplesOf(row));
    for (int i = 0; i < merged; ++i) Touched(row, r[i].first, r[i].end);
    // A whole view's row starts at column 0.
    if (recording_)
      for (int i = 0; i < merged; ++i) steps_.Wrote(row, r[i].first, r[i].end, RowOf(pixels, row));
    wedgeRows_.push_back(RowExtent{row, static_cast<int32_t>(std::max<int64_t>(r[0].first, 0)),
                                   static_cast<int32_t>(std::min<int64_t>(r[merged - 1].end, key_.width))});
  }
  // A band of rows a part: the first one is the part Carry began for the wedge.
  wedgeBands_.clear();
  CoverRows(wedgeRows_, kWedgeBandWaste, kMaxWedgeBands, wedgeBands_);
  for (std::size_t i = 0; i < wedgeBands_.size(); ++i) {
    if (i > 0) parts_.emplace_back();
    Mark(wedgeBands_[i]);
  }
}

void IncrementalFrame::MakeRowSpans() {
  // The rows of the view alone: a window costs its own rows, whatever the frame's.
  const int32_t frameWidth = 3 * key_.width, first = 3 * key_.view.Top, end = 3 * key_.view.Bottom;
  const EllipseRows outer(key_.recipe.square), disk(key_.recipe.disk);
  outerRows_.resize(static_cast<std::size_t>(end - first));
  diskRows_.resize(static_cast<std::size_t>(end - first));
  for (int32_t y = first; y < end; ++y) {
    outerRows_[static_cast<std::size_t>(y - first)] = outer.Row(y, frameWidth);
    diskRows_[static_cast<std::size_t>(y - first)] = disk.Row(y, frameWidth);
  }
}

bool IncrementalFrame::KeepDonePixels(bool counting, bool same) {
  // Kept only for the geometry of one frame: made anew, and filled by the whole
  // frame that follows.
  if (counting && (!same || !counting_)) done_.Reset(key_.width, key_.height, key_.stride);
  if (!counting) done_.Clear();
  // Samples kept from a frame that did not keep them are none: a whole frame.
  const bool sampled = counting && counting_;
  counting_ = counting;
  return sampled;
}

void IncrementalFrame::PutBackUnderText(const FrameComposer& c, uint32_t* pixels) {
  const TRect a = textArea_;
  if (textOverOne_) {
    // The frame there was one colour under the text, and only the wedges after
    // this can change it: its samples stand, its pixels are that colour again.
    Mark(a);
    for (int32_t y = a.Top; y < a.Bottom; ++y)
      FillPixels(RowOf(pixels, y) + (a.Left - key_.view.Left), static_cast<std::size_t>(a.Right - a.Left), textUnder_);
  } else if (textBaseKept_) {
    // The frame's own pixels there were kept before the text went over them, and
    // as above only the wedges after this can change them.
    Mark(a);
    const int32_t w = a.Right - a.Left;
    const uint32_t* from = textBase_.data();
    for (int32_t y = a.Top; y < a.Bottom; ++y, from += w) std::copy(from, from + w, RowOf(pixels, y) + (a.Left - key_.view.Left));
  } else {
    Rect(c, pixels, a);
  }
}

void IncrementalFrame::Carry(const FramePlan& plan, const FrameComposer& c, uint32_t* pixels) {
  // The old text's place, each wedge and each round end are apart on screen: each
  // is a part of what changed of its own.
  parts_.emplace_back();
  PutBackUnderText(c, pixels);
  for (int i = 0; i < plan.wedges; ++i) {
    parts_.emplace_back();
    Wedge(c, pixels, plan.wedge[i].a, plan.wedge[i].b);
  }
  for (int i = 0; i < plan.rects; ++i) {
    // Frame coordinates to the canvas pixels they meet.
    const TRect& r = plan.rect[i];
    const auto down = [](int32_t v) { return static_cast<int32_t>((int64_t{v} - (v < 0 ? 2 : 0)) / 3); };
    const auto up = [](int32_t v) { return static_cast<int32_t>((int64_t{v} + (v > 0 ? 2 : 0)) / 3); };
    parts_.emplace_back();
    Rect(c, pixels, TRect{down(r.Left), down(r.Top), up(r.Right), up(r.Bottom)});
  }
  if (plan.kind == FramePlan::Kind::kRecolour) {
    done_.Recolour(pixels, key_.recipe.done);
    // A host puts a small frame up as one rectangle whatever its parts.
    if (int64_t{key_.width} * key_.height < kMinBandedPixels) {
      Mark(key_.view);
      return;
    }
    done_.DoneRows(key_.width / 2, doneRows_[0], doneRows_[1]);
    for (const std::vector<RowExtent>& half : doneRows_) {
      wedgeBands_.clear();
      CoverRows(half, kWedgeBandWaste, kMaxDoneBands, wedgeBands_);
      for (const TRect& band : wedgeBands_) {
        parts_.emplace_back();
        Mark(band);
      }
    }
  }
}

void IncrementalFrame::Paint(const Picture& picture, const Ring* ring, QImage& target) {
  Paint(picture, ring, target, Viewport{target.width(), target.height(), TRect{0, 0, target.width(), target.height()}});
}

void IncrementalFrame::Paint(const Picture& picture, const Ring* ring, QImage& target, const Viewport& v) {
  ChangedAll(v.view);
  const TRect& view = v.view;
  if (target.isNull() || target.depth() != 32 || view.Left < 0 || view.Top < 0 || view.Right > v.width ||
      view.Bottom > v.height || target.width() != view.Right - view.Left ||
      target.height() != view.Bottom - view.Top) {
    valid_ = false;
    return;
  }
  // An image written by anyone else since the last call has a new key. Asking
  // for its pixels gives it a new one too: they are asked for before the key is
  // remembered below.
  const bool intact = valid_ && target.cacheKey() == imageKey_;
  uint32_t* const pixels = reinterpret_cast<uint32_t*>(target.bits());
  const Key k = KeyOf(picture, ring, target, v);
  const bool same = intact && SameFrame(k, key_);
  const bool newSpans = !valid_ || k.width != key_.width || k.height != key_.height ||
                        k.view.Top != key_.view.Top || k.view.Bottom != key_.view.Bottom ||
                        k.recipe.square != key_.recipe.square || k.recipe.disk != key_.recipe.disk;
  const FrameRecipe old = key_.recipe;
  key_ = k;
  valid_ = true;
  changed_ = TRect{};
  parts_.clear();
  if (newSpans) MakeRowSpans();
  const bool sampled = KeepDonePixels(k.counting, same);
  // A step of an arc travelling round (its start moved), with nothing else
  // changed and no text to put back: made before, it is put back as it was made.
  const bool noText = textArea_.Left >= textArea_.Right || textArea_.Top >= textArea_.Bottom;
  const bool travels = same && !k.counting && noText && WholeView() && !(old.p0 == k.recipe.p0) &&
                       StepMemo::SameLook(old, k.recipe) && steps_.Use(k.recipe, k.width, k.height, k.view);
  const StepMemo::Ends ends{old.p0, old.p1, k.recipe.p0, k.recipe.p1};
  if (travels) {
    if (const StepMemo::Step* step = steps_.Find(ends)) {
      steps_.Replay(*step, [&](int32_t row) { return RowOf(pixels, row); });
      changed_ = step->changed;
      parts_.assign(steps_.Parts(*step), steps_.Parts(*step) + step->parts);
      Remember(target);
      textArea_ = TRect{};
      textOverOne_ = false;
      textBaseKept_ = false;
      return;
    }
  }
  FrameComposer c(k.recipe, 3 * k.width);
  c.UseRowSpans(outerRows_.data(), diskRows_.data(), 3 * (view.Bottom - view.Top), 3 * view.Top);
  c.OutputFrom(view.Left);
  Remember(target);
  const FramePlan plan =
      same && (!k.counting || sampled) ? PlanFrame(old, k.recipe, k.counting) : FramePlan::Whole();
  if (plan.kind == FramePlan::Kind::kWhole) {
    Whole(c, pixels);
  } else if (travels && plan.kind == FramePlan::Kind::kWedges) {
    steps_.Begin(ends);
    recording_ = true;
    Carry(plan, c, pixels);
    recording_ = false;
    steps_.End(changed_, parts_);
  } else {
    Carry(plan, c, pixels);
  }
  // What lay under the last text is composed again either way: the next text
  // keeps its own.
  textArea_ = TRect{};
  textOverOne_ = false;
  textBaseKept_ = false;
}

void IncrementalFrame::Draw(const Picture& picture, const Ring* ring, QImage& target, int32_t width,
                            int32_t height) {
  Draw(picture, ring, target, Viewport{target.width(), target.height(), TRect{0, 0, target.width(), target.height()}},
       width, height);
}

void IncrementalFrame::Draw(const Picture& picture, const Ring* ring, QImage& target, const Viewport& v,
                            int32_t width, int32_t height) {
  Paint(picture, ring, target, v);
  if (!picture.showText || target.isNull() || width <= 0 || height <= 0) return;
  Text(target, Place(picture, width, height), picture.text, picture.font, picture.textColor);
}

TRect IncrementalFrame::Place(const Picture& picture, int32_t width, int32_t height) {
  const auto [tw, th] = texts_->Measure(picture.font, picture.text);
  return TextRect(width, height, tw, th, picture.innerSize);
}

void IncrementalFrame::KeepUnderText(const uint32_t* pixels, const TRect& a) {
  const int64_t stride = key_.stride;
  const bool areaEmpty = a.Left >= a.Right || a.Top >= a.Bottom;
  // The area in the target's own coordinates.
  const int32_t left = a.Left - key_.view.Left, right = a.Right - key_.view.Left;
  const int32_t top = a.Top - key_.view.Top, bottom = a.Bottom - key_.view.Top;
  bool uniform = !areaEmpty;
  const uint32_t under = uniform ? pixels[top * stride + left] : 0;
  for (int32_t y = top; uniform && y < bottom; ++y) {
    const uint32_t* row = pixels + y * stride;
    uniform = std::all_of(row + left, row + right, [under](uint32_t v) { return v == under; });
  }
  textOverOne_ = uniform;
  textUnder_ = under;
  if (uniform || areaEmpty) return;
  // The next frame puts these pixels back instead of composing them again.
  const int32_t w = right - left;
  textBase_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(bottom - top));
  uint32_t* to = textBase_.data();
  for (int32_t y = top; y < bottom; ++y, to += w)
    std::copy(pixels + y * stride + left, pixels + y * stride + right, to);
  textBaseKept_ = true;
}

void IncrementalFrame::DrawAndKeep(QImage& target, const TextPatches::Place& place, const TRect& r,
                                   const std::string& text, const QFont& font, TColor color, bool overMany) {
  DrawWheelText(target, r, text, font, color);
  const TColor rgb = ColorToRGB(color);
  std::shared_ptr<const TextPatches::Mask> mask;
  std::shared_ptr<const TextPatches::Ink> ink;
  // A colour proved bad before is drawn each time, and not proved again.
  if (overMany && place.MaskFor(rgb) == nullptr)
    mask = TextPatches::Prove(place.area, target, r, text, font, textBase_, rgb);
  if (textOverOne_)
    ink = TextPatches::InkOf(reinterpret_cast<const uint32_t*>(target.constBits()), key_.stride, place.area,
                             textUnder_, rgb);
  if (mask != nullptr || ink != nullptr) texts_->With(place, std::move(ink), std::move(mask), font, text, r, target);
}

void IncrementalFrame::Text(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color) {
  if (target.isNull()) return;
  if (target.depth() != 32 || !valid_ || target.constBits() != key_.bits) {
    // Not over the frame Paint left: drawn as it comes, and the next frame is whole.
    DrawWheelText(target, r, text, font, color);
    valid_ = false;
    ChangedAll(TRect{0, 0, target.width(), target.height()});
    return;
  }
  if (!WholeView()) {
    ViewText(target, r, text, font, color);
    return;
  }
  // Held while it is drawn from, whatever another frame does to the store.
  const std::shared_ptr<const TextPatches::Place> place = texts_->For(font, text, r, target);
  const TRect a = place->area;
  textArea_ = a;
  parts_.emplace_back();
  Mark(a);
  uint32_t* pixels = reinterpret_cast<uint32_t*>(target.bits());
  KeepUnderText(pixels, a);
  // Over many colours the frame's pixels there were kept, and the text is its
  // coverage blended over them where that is proved.
  const bool overMany = !textOverOne_ && a.Left < a.Right && a.Top < a.Bottom;
  const TColor rgb = ColorToRGB(color);
  const TextPatches::Mask* mask = overMany ? place->MaskFor(rgb) : nullptr;
  const TextPatches::Ink* ink = textOverOne_ ? place->InkFor(textUnder_, rgb) : nullptr;
  if (mask != nullptr && mask->ProvedOver(textBase_))
    TextPatches::Blend(mask->coverage.data(), a, RGBToPixel(rgb), pixels, key_.stride);
  else if (ink != nullptr)
    TextPatches::Draw(*ink, pixels, key_.stride);
  else
    DrawAndKeep(target, *place, r, text, font, color, overMany);
  Remember(target);
}

void IncrementalFrame::ViewText(QImage& target, const TRect& r, const std::string& text, const QFont& font,
                                TColor color) {
  // The kept texts are of whole frames; a window is rare and large, and a text
  // drawn into it costs what it would cost on a wheel of the window's size.
  const TRect whole = TextPatches::Area(target.devicePixelRatio(), r, text, font);
  const TRect& v = key_.view;
  const TRect a{std::max(whole.Left, v.Left), std::max(whole.Top, v.Top), std::min(whole.Right, v.Right),
                std::min(whole.Bottom, v.Bottom)};
  if (a.Left >= a.Right || a.Top >= a.Bottom) return;
  textArea_ = a;
  parts_.emplace_back();
  Mark(a);
  KeepUnderText(reinterpret_cast<const uint32_t*>(target.constBits()), a);
  DrawWheelText(target, r, text, font, color, v.Left, v.Top);
  Remember(target);
}

}  // namespace wheel

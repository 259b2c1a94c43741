#include "IncrementalFrame.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Canvas.h"
#include "FillPixels.h"
#include "FramePlan.h"
#include "WheelGeometry.h"
#include "SectorDirection.h"

namespace wheel {
namespace {

using Done = FrameRecipe::Done;

constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
// Antialiased glyphs reach a little past the text's layout box; what they touch
// stays within this many device pixels of it.
constexpr int kTextMargin = 2;
// Sizes kept per font: every percent text of a range and a few more.
constexpr std::size_t kMaxMeasured = 256;

}  // namespace

bool IncrementalFrame::SameFrame(const Key& a, const Key& b) {
  return SameShapes(a.recipe, b.recipe) && a.counting == b.counting && a.ringGeneration == b.ringGeneration &&
         a.bits == b.bits && a.width == b.width && a.height == b.height && a.stride == b.stride && a.ratio == b.ratio;
}

void IncrementalFrame::Reset() { valid_ = false; }

// Per font, its strings' patches (a few places and sizes each) and sizes.
struct IncrementalFrame::SharedTexts {
  struct FontTexts {
    QFont font;
    std::unordered_map<std::string, std::vector<TextPatch>> patches;
    std::unordered_map<std::string, std::pair<int, int>> measured;
  };
  // Fonts kept: a wheel's texts come in one font, or in the few that fitting each
  // string into a small wheel gives; a few wheels of other fonts beside.
  static constexpr std::size_t kMaxFonts = 8;
  // Places of one string kept: one for each size of wheel drawing it.
  static constexpr std::size_t kMaxPlaces = 8;
  // Patches kept in all: past it they start afresh.
  static constexpr std::size_t kMaxPatchCount = 1024;

  std::mutex mutex;
  std::vector<FontTexts> fonts;  // the most recent first
  CompactPixels pixels;
  std::size_t patchCount = 0;

  FontTexts& In(const QFont& font) {
    auto it = std::find_if(fonts.begin(), fonts.end(), [&font](const FontTexts& f) { return f.font == font; });
    if (it == fonts.end()) {
      if (fonts.size() >= kMaxFonts) {
        for (const auto& [text, places] : fonts.back().patches) patchCount -= places.size();
        fonts.pop_back();
      }
      FontTexts f;
      f.font = font;
      fonts.insert(fonts.begin(), std::move(f));
      return fonts.front();
    }
    if (it != fonts.begin()) std::rotate(fonts.begin(), it, it + 1);
    return fonts.front();
  }
  // Every patch goes, with the table their codes name.
  void ClearPatches() {
    for (FontTexts& f : fonts) f.patches.clear();
    patchCount = 0;
    pixels.Clear();
  }
};

IncrementalFrame::SharedTexts& IncrementalFrame::Shared() {
  // Never destroyed: its fonts must not outlive the application's font database
  // at exit.
  static SharedTexts* const texts = new SharedTexts;
  return *texts;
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
  const TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, key_.width), std::min(r.Bottom, key_.height)};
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

void IncrementalFrame::Whole(const FrameComposer& c, uint32_t* pixels, int64_t stride) {
  Mark(TRect{0, 0, key_.width, key_.height});
  for (int32_t row = 0; row < key_.height; ++row) {
    c.ReducedRow(row, pixels + row * stride, 0, key_.width, SamplesOf(row));
    Touched(row, 0, key_.width);
  }
}

void IncrementalFrame::Rect(const FrameComposer& c, uint32_t* pixels, int64_t stride, const TRect& r) {
  const int32_t top = std::max(r.Top, 0), bottom = std::min(r.Bottom, key_.height);
  Mark(r);
  for (int32_t row = top; row < bottom; ++row) {
    c.ReducedRow(row, pixels + row * stride, r.Left, r.Right, SamplesOf(row));
    Touched(row, r.Left, r.Right);
  }
}

void IncrementalFrame::Touched(int32_t row, int64_t first, int64_t end) {
  if (!counting_) return;
  first = std::max<int64_t>(first, 0);
  end = std::min<int64_t>(end, key_.width);
  if (first >= end) return;
  Touch& t = done_.rowTouched[static_cast<std::size_t>(row)];
  t.first = std::min(t.first, static_cast<int32_t>(first));
  t.end = std::max(t.end, static_cast<int32_t>(end));
  done_.anyTouched = true;
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(done_.maskWords);
  const BlockSamples* s = done_.samples.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(key_.width);
  uint64_t* whole = done_.wholeBits.data() + at;
  uint64_t* part = done_.partBits.data() + at;
  // A word's new bits are gathered apart and put in at once.
  for (int64_t x = first; x < end;) {
    const int64_t w = x >> 6, stop = std::min(end, 64 * w + 64);
    uint64_t range = 0, wholly = 0, partly = 0;
    for (; x < stop; ++x) {
      const uint64_t bit = uint64_t{1} << (x & 63);
      const uint8_t done = s[x].done;
      range |= bit;
      wholly |= done == 9 ? bit : 0;
      partly |= done != 0 && done != 9 ? bit : 0;
    }
    whole[w] = (whole[w] & ~range) | wholly;
    part[w] = (part[w] & ~range) | partly;
  }
}

void IncrementalFrame::ListRow(int32_t row, int64_t stride, int64_t lo, int64_t hi) {
  const int64_t words = done_.maskWords;
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(words);
  const uint64_t* whole = done_.wholeBits.data() + at;
  const uint64_t* part = done_.partBits.data() + at;
  const BlockSamples* s = done_.samples.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(key_.width);
  const int64_t origin = row * stride;
  const auto run = [&](int64_t first, int64_t end) {
    done_.newRuns.push_back(DoneRun{static_cast<uint32_t>(origin + first), static_cast<uint32_t>(end - first)});
  };
  // The runs of set bits, which may go on from one word into the next.
  int64_t open = -1;
  for (int64_t w = 0; w < words; ++w) {
    uint64_t b = whole[w];
    const int64_t base = 64 * w;
    if (open >= 0) {
      if (b == ~uint64_t{0}) continue;
      const int end = std::countr_one(b);
      run(open, base + end);
      open = -1;
      b &= ~uint64_t{0} << end;
    }
    while (b != 0) {
      const int first = std::countr_zero(b);
      const int length = std::countr_one(b >> first);
      if (first + length == 64) {
        open = base + first;
        break;
      }
      run(base + first, base + first + length);
      b &= ~(((uint64_t{1} << length) - 1) << first);
    }
  }
  if (open >= 0) run(open, 64 * words);
  const PartPixel* const kept = done_.partials.data() + done_.rowPartials[static_cast<std::size_t>(row)];
  const PartPixel* const keptEnd = done_.partials.data() + done_.rowPartials[static_cast<std::size_t>(row) + 1];
  const PartPixel* k = kept;
  for (; k != keptEnd && k->at < origin + lo; ++k) done_.newPartials.push_back(*k);
  const int64_t loWord = lo >> 6, hiWord = (hi + 63) >> 6;
  for (int64_t w = loWord; w < hiWord; ++w) {
    uint64_t b = part[w];
    if (w == loWord) b &= ~uint64_t{0} << (lo & 63);
    if (w == hiWord - 1 && (hi & 63) != 0) b &= ~(~uint64_t{0} << (hi & 63));
    for (; b != 0; b &= b - 1) {
      const int64_t x = 64 * w + std::countr_zero(b);
      done_.newPartials.push_back(
          PartPixel{static_cast<uint32_t>(origin + x), s[x].rb, (uint32_t{s[x].a} << 16) | s[x].g, s[x].done});
    }
  }
  for (; k != keptEnd; ++k)
    if (k->at >= origin + hi) done_.newPartials.push_back(*k);
}

void IncrementalFrame::UpdateDoneLists(int64_t stride) {
  if (!done_.anyTouched) return;
  done_.anyTouched = false;
  const int32_t height = key_.height;
  done_.newRuns.clear();
  done_.newPartials.clear();
  done_.newRowRuns.resize(static_cast<std::size_t>(height) + 1);
  done_.newRowPartials.resize(static_cast<std::size_t>(height) + 1);
  for (int32_t row = 0; row < height;) {
    const std::size_t r = static_cast<std::size_t>(row);
    if (Touch& t = done_.rowTouched[r]; t.Any()) {
      done_.newRowRuns[r] = static_cast<uint32_t>(done_.newRuns.size());
      done_.newRowPartials[r] = static_cast<uint32_t>(done_.newPartials.size());
      ListRow(row, stride, t.first, t.end);
      t = Touch{};
      ++row;
      continue;
    }
    // Rows untouched since keep their part of the lists, copied at once.
    int32_t end = row + 1;
    while (end < height && !done_.rowTouched[static_cast<std::size_t>(end)].Any()) ++end;
    const std::size_t e = static_cast<std::size_t>(end);
    const uint32_t runShift = static_cast<uint32_t>(done_.newRuns.size()) - done_.rowRuns[r];
    const uint32_t partShift = static_cast<uint32_t>(done_.newPartials.size()) - done_.rowPartials[r];
    for (std::size_t k = r; k < e; ++k) {
      done_.newRowRuns[k] = done_.rowRuns[k] + runShift;
      done_.newRowPartials[k] = done_.rowPartials[k] + partShift;
    }
    done_.newRuns.insert(done_.newRuns.end(), done_.runs.begin() + done_.rowRuns[r],
                         done_.runs.begin() + done_.rowRuns[e]);
    done_.newPartials.insert(done_.newPartials.end(), done_.partials.begin() + done_.rowPartials[r],
                             done_.partials.begin() + done_.rowPartials[e]);
    row = end;
  }
  done_.newRowRuns[static_cast<std::size_t>(height)] = static_cast<uint32_t>(done_.newRuns.size());
  done_.newRowPartials[static_cast<std::size_t>(height)] = static_cast<uint32_t>(done_.newPartials.size());
  done_.runs.swap(done_.newRuns);
  done_.partials.swap(done_.newPartials);
  done_.rowRuns.swap(done_.newRowRuns);
  done_.rowPartials.swap(done_.newRowPartials);
}

void IncrementalFrame::Recolour(uint32_t* pixels, int64_t stride, uint32_t done) {
  Mark(TRect{0, 0, key_.width, key_.height});
  UpdateDoneLists(stride);
  for (const DoneRun& r : done_.runs) FillPixels(pixels + r.at, r.length, done);
  // The done colour's share of a pixel's sums, for each count of done samples.
  uint32_t doneRB[10], doneAG[10];
  for (uint32_t k = 0; k < 10; ++k) {
    doneRB[k] = (done & 0xFF00FFu) * k;
    doneAG[k] = AlphaGreen(done) * k;
  }
#if defined(__SSE2__)
  // Average9 in one register per pixel: each channel's (sum + 4) * 7282 >> 16 is
  // the high half of a 16-bit product, and the sums are the listed pixel's own
  // lanes, 16 bits each.
  static_assert(offsetof(PartPixel, rb) == 4 && offsetof(PartPixel, ag) == 8 && sizeof(PartPixel) == 16);
  __m128i add[10];
  for (uint32_t k = 0; k < 10; ++k)
    add[k] = _mm_set_epi32(0, static_cast<int>(doneAG[k] + 0x40004u), static_cast<int>(doneRB[k] + 0x40004u), 0);
  const __m128i ninth = _mm_set1_epi16(7282);
  for (const PartPixel& p : done_.partials) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&p));
    v = _mm_mulhi_epu16(_mm_add_epi16(v, add[p.done]), ninth);
    // Lanes b, r, g, a to the bytes of a pixel, b, g, r, a.
    v = _mm_shufflelo_epi16(_mm_srli_si128(v, 4), _MM_SHUFFLE(3, 1, 2, 0));
    pixels[p.at] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
  }
#else
  for (const PartPixel& p : done_.partials) pixels[p.at] = Average9(p.rb + doneRB[p.done], p.ag + doneAG[p.done]);
#endif
}

void IncrementalFrame::Wedge(const FrameComposer& c, uint32_t* pixels, int64_t stride, TPoint a, TPoint b) {
  // The inner disk is drawn last: the sector's samples it covers keep its colour,
  // and the rows where the sector lies wholly within it are not looked at.
  const bool hidden = key_.recipe.hasInner;
  PieRows pie(key_.recipe.square, a, b);
  if (hidden) pie.KeepRowsOutside(key_.recipe.disk);
  const int32_t frameRows = 3 * key_.height;
  const int32_t top = std::max(pie.Top(), 0) / 3;
  const int32_t bottom = std::min<int64_t>((static_cast<int64_t>(std::min(pie.Bottom(), frameRows)) + 2) / 3,
                                           key_.height);
  TSpan spans[PieRows::kMaxSpans];
  using Range = FrameComposer::BlockRange;
  Range ranges[3 * PieRows::kMaxSpans * 2];
  int64_t left = INT64_MAX, right = INT64_MIN;
  int32_t first = INT32_MAX, last = INT32_MIN;
  for (int32_t row = top; row < bottom; ++row) {
    int m = 0;
    const auto add = [&](int64_t lo, int64_t hi) {
      if (lo <= hi) ranges[m++] = Range{lo / 3, hi / 3 + 1};
    };
    for (int k = 0; k < 3; ++k) {
      const std::size_t y = static_cast<std::size_t>(3 * row + k);
      const int n = pie.RowWithin(static_cast<int32_t>(y), outerRows_[y], spans);
      const TSpan d = hidden ? diskRows_[y] : TSpan{};
      for (int i = 0; i < n; ++i) {
        const TSpan& sp = spans[i];
        if (sp.Empty()) continue;
        if (d.Empty() || sp.hi < d.lo || sp.lo > d.hi) {
          add(sp.lo, sp.hi);
        } else {
          add(sp.lo, d.lo - 1);
          add(d.hi + 1, sp.hi);
        }
      }
    }
    if (m == 0) continue;
    // A few ranges, mostly in order already: an insertion sort.
    for (int i = 1; i < m; ++i)
      for (int j = i; j > 0 && ranges[j].first < ranges[j - 1].first; --j) std::swap(ranges[j], ranges[j - 1]);
    int merged = 0;
    for (int i = 1; i < m; ++i) {
      if (ranges[i].first <= ranges[merged].end)
        ranges[merged].end = std::max(ranges[merged].end, ranges[i].end);
      else
        ranges[++merged] = ranges[i];
    }
    ++merged;
    c.ReducedRanges(row, pixels + row * stride, ranges, merged, SamplesOf(row));
    for (int i = 0; i < merged; ++i) Touched(row, ranges[i].first, ranges[i].end);
    // The part grows to a rectangle anyway: the wedge is marked as one at the end.
    left = std::min(left, ranges[0].first);
    right = std::max(right, ranges[merged - 1].end);
    first = std::min(first, row);
    last = row;
  }
  if (first <= last)
    Mark(TRect{static_cast<int32_t>(std::max<int64_t>(left, 0)), first,
               static_cast<int32_t>(std::min<int64_t>(right, key_.width)), last + 1});
}

namespace {
FramePlan WholePlan() {
  FramePlan p;
  p.kind = FramePlan::Kind::kWhole;
  return p;
}
}  // namespace

void IncrementalFrame::Paint(const Picture& picture, const Ring* ring, QImage& target) {
  ChangedAll(TRect{0, 0, target.width(), target.height()});
  if (target.isNull() || target.depth() != 32) {
    valid_ = false;
    return;
  }
  // An image written by anyone else since the last call has a new key.
  const bool intact = valid_ && target.cacheKey() == imageKey_;
  Key k;
  k.width = target.width();
  k.height = target.height();
  k.recipe = RecipeFor(picture, ring, k.width, k.height);
  k.ringGeneration = ring != nullptr ? ring->generation : 0;
  uint32_t* pixels = reinterpret_cast<uint32_t*>(target.bits());
  k.bits = target.constBits();
  k.stride = target.bytesPerLine() / 4;
  // The done lists name pixels by 32-bit offsets from the first.
  k.counting = picture.fill == Picture::Fill::kSolid && picture.doneFollowsValue &&
               static_cast<int64_t>(k.width) * k.height <= kMaxCountedPixels &&
               k.stride * k.height <= int64_t{UINT32_MAX};
  k.ratio = target.devicePixelRatio();
  const bool same = intact && SameFrame(k, key_);
  const Key old = key_;
  const bool newSpans = !valid_ || k.width != key_.width || k.height != key_.height ||
                        k.recipe.square != key_.recipe.square || k.recipe.disk != key_.recipe.disk;
  key_ = k;
  valid_ = true;
  changed_ = TRect{};
  parts_.clear();
  const int32_t frameWidth = 3 * k.width, frameRows = 3 * k.height;
  if (newSpans) {
    const EllipseRows outer(k.recipe.square), disk(k.recipe.disk);
    outerRows_.resize(static_cast<std::size_t>(frameRows));
    diskRows_.resize(static_cast<std::size_t>(frameRows));
    for (int32_t y = 0; y < frameRows; ++y) {
      outerRows_[static_cast<std::size_t>(y)] = outer.Row(y, frameWidth);
      diskRows_[static_cast<std::size_t>(y)] = disk.Row(y, frameWidth);
    }
  }
  const bool counting = k.counting;
  if (counting && (!same || !counting_)) {
    // Kept only for the geometry of this frame: made anew by the whole frame below.
    const std::size_t n = static_cast<std::size_t>(k.width) * static_cast<std::size_t>(k.height);
    done_ = Counted{};
    done_.samples.assign(n, BlockSamples{});
    done_.maskWords = (int64_t{k.width} + 63) / 64;
    done_.wholeBits.assign(static_cast<std::size_t>(done_.maskWords * k.height), 0);
    done_.partBits.assign(static_cast<std::size_t>(done_.maskWords * k.height), 0);
    done_.rowRuns.assign(static_cast<std::size_t>(k.height) + 1, 0);
    done_.rowPartials.assign(static_cast<std::size_t>(k.height) + 1, 0);
    done_.rowTouched.assign(static_cast<std::size_t>(k.height), Touch{});
  }
  if (!counting) done_ = Counted{};
  // Samples kept from a frame that did not keep them are none: a whole frame.
  const bool sampled = counting && counting_;
  counting_ = counting;
  FrameComposer c(k.recipe, frameWidth);
  c.UseRowSpans(outerRows_.data(), diskRows_.data(), frameRows);
  const TRect textArea = textArea_;
  const bool textOverOne = textOverOne_;
  const bool textBaseKept = textBaseKept_;
  textArea_ = TRect{};
  textOverOne_ = false;
  textBaseKept_ = false;
  Remember(target);
  const FramePlan plan = same && (!counting || sampled) ? PlanFrame(old.recipe, k.recipe, counting_) : WholePlan();
  if (plan.kind == FramePlan::Kind::kWhole) {
    Whole(c, pixels, k.stride);
    return;
  }
  // The old text's place, each wedge and the new text are apart on screen: each is
  // a part of what changed of its own.
  parts_.emplace_back();
  if (textOverOne) {
    // The frame there was one colour under the text, and only the wedges below can
    // change it: its samples stand, its pixels are that colour again.
    Mark(textArea);
    for (int32_t y = textArea.Top; y < textArea.Bottom; ++y)
      FillPixels(pixels + y * k.stride + textArea.Left, static_cast<std::size_t>(textArea.Right - textArea.Left),
                 textUnder_);
  } else if (textBaseKept) {
    // The frame's own pixels there were kept before the text went over them, and
    // as above only the wedges below can change them.
    Mark(textArea);
    const int32_t w = textArea.Right - textArea.Left;
    const uint32_t* from = textBase_.data();
    for (int32_t y = textArea.Top; y < textArea.Bottom; ++y, from += w)
      std::copy(from, from + w, pixels + y * k.stride + textArea.Left);
  } else {
    Rect(c, pixels, k.stride, textArea);
  }
  for (int i = 0; i < plan.wedges; ++i) {
    parts_.emplace_back();
    Wedge(c, pixels, k.stride, plan.wedge[i].a, plan.wedge[i].b);
  }
  for (int i = 0; i < plan.rects; ++i) {
    // Frame coordinates to the canvas pixels they meet.
    const TRect& r = plan.rect[i];
    const auto down = [](int32_t v) { return static_cast<int32_t>((int64_t{v} - (v < 0 ? 2 : 0)) / 3); };
    const auto up = [](int32_t v) { return static_cast<int32_t>((int64_t{v} + (v > 0 ? 2 : 0)) / 3); };
    parts_.emplace_back();
    Rect(c, pixels, k.stride, TRect{down(r.Left), down(r.Top), up(r.Right), up(r.Bottom)});
  }
  if (plan.kind == FramePlan::Kind::kRecolour) Recolour(pixels, k.stride, k.recipe.done);
}

void IncrementalFrame::Draw(const Picture& picture, const Ring* ring, QImage& target, int32_t width,
                            int32_t height) {
  Paint(picture, ring, target);
  if (!picture.showText || target.isNull() || width <= 0 || height <= 0) return;
  Text(target, Place(picture, width, height), picture.text, picture.font, picture.textColor);
}

TRect IncrementalFrame::Place(const Picture& picture, int32_t width, int32_t height) {
  // Each string is measured once in its font: shaping a text is most of its cost.
  SharedTexts& shared = Shared();
  const std::lock_guard<std::mutex> lock(shared.mutex);
  auto& measured = shared.In(picture.font).measured;
  auto it = measured.find(picture.text);
  if (it == measured.end()) {
    if (measured.size() >= kMaxMeasured) measured.clear();
    int tw = 0, th = 0;
    Canvas::MeasureText(picture.font, picture.text, tw, th);
    it = measured.emplace(picture.text, std::make_pair(tw, th)).first;
  }
  return TextRect(width, height, it->second.first, it->second.second, picture.innerSize);
}

namespace {
// Qt's multiplication of each 8-bit channel of x by a / 255, rounded as it does.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint32_t t = (x & 0xff00ffu) * a;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return x | t;
}
}  // namespace

void IncrementalFrame::BlendCoverage(const uint8_t* coverage, const TRect& a, uint32_t src, uint32_t* pixels,
                                     int64_t stride) {
  // An opaque colour over a pixel by an 8-bit coverage, as the raster engine
  // blends a glyph: src * c + dst * (1 - c), each product rounded alone.
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    uint32_t* row = pixels + y * stride;
    for (int32_t x = a.Left; x < a.Right; ++x, ++coverage) {
      const uint32_t cov = *coverage;
      if (cov == 0) continue;
      const uint32_t s = ByteMul(src, cov);
      row[x] = s + ByteMul(row[x], 255u - (s >> 24));
    }
  }
}

bool IncrementalFrame::LearnCoverage(TextPatch& p, const QImage& target, const TRect& r, const std::string& text,
                                     const QFont& font) {
  // Drawn apart, white on black, moved by whole logical pixels that are whole
  // device pixels too, so every glyph lands on the same subpixel phase.
  const TRect& a = p.area;
  const qreal ratio = target.devicePixelRatio();
  const int32_t left = static_cast<int32_t>(std::floor(a.Left / ratio));
  const int32_t top = static_cast<int32_t>(std::floor(a.Top / ratio));
  const double dx = left * ratio, dy = top * ratio;
  if (dx != std::floor(dx) || dy != std::floor(dy)) return false;
  const int32_t ox = static_cast<int32_t>(dx), oy = static_cast<int32_t>(dy);
  QImage scratch(a.Right - ox, a.Bottom - oy, target.format());
  if (scratch.isNull()) return false;
  scratch.setDevicePixelRatio(ratio);
  scratch.fill(0xff000000u);
  DrawWheelText(scratch, TRect{r.Left - left, r.Top - top, r.Right - left, r.Bottom - top}, text, font, 0xFFFFFF);
  p.coverage.clear();
  p.coverage.reserve(static_cast<std::size_t>(a.Right - a.Left) * static_cast<std::size_t>(a.Bottom - a.Top));
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y - oy));
    for (int32_t x = a.Left; x < a.Right; ++x) {
      const uint32_t v = row[x - ox];
      const uint32_t b = v & 0xffu;
      // One coverage for all three channels, or the glyphs are not one 8-bit mask.
      if (((v >> 8) & 0xffu) != b || ((v >> 16) & 0xffu) != b) return false;
      p.coverage.push_back(static_cast<uint8_t>(b));
    }
  }
  return true;
}

void IncrementalFrame::Text(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color) {
  if (target.isNull()) return;
  if (target.depth() != 32 || !valid_ || target.constBits() != key_.bits) {
    DrawWheelText(target, r, text, font, color);
    valid_ = false;
    ChangedAll(TRect{0, 0, target.width(), target.height()});
    return;
  }
  const qreal ratio = target.devicePixelRatio();
  const TColor rgb = ColorToRGB(color);
  SharedTexts& shared = Shared();
  const std::lock_guard<std::mutex> lock(shared.mutex);
  std::vector<TextPatch>* places = &shared.In(font).patches[text];
  auto it = std::find_if(places->begin(), places->end(), [&](const TextPatch& q) {
    return q.rect == r && q.ratio == ratio && q.width == key_.width && q.height == key_.height &&
           q.format == target.format();
  });
  if (it == places->end()) {
    if (shared.patchCount >= SharedTexts::kMaxPatchCount) {
      shared.ClearPatches();
      places = &shared.In(font).patches[text];
    }
    if (places->size() >= SharedTexts::kMaxPlaces) {
      places->erase(places->begin());
      --shared.patchCount;
    }
    TextPatch p;
    p.rect = r;
    p.ratio = ratio;
    p.width = key_.width;
    p.height = key_.height;
    p.format = target.format();
    const QRect layout = QFontMetrics(font).boundingRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
                                                         kTextFlags, QString::fromStdString(text));
    const auto lo = [ratio](int v) { return static_cast<int32_t>(std::floor(v * ratio)) - kTextMargin; };
    const auto hi = [ratio](int v) { return static_cast<int32_t>(std::ceil(v * ratio)) + kTextMargin; };
    p.area = TRect{std::max(lo(layout.left()), 0), std::max(lo(layout.top()), 0),
                   std::min(hi(layout.left() + layout.width()), key_.width),
                   std::min(hi(layout.top() + layout.height()), key_.height)};
    places->push_back(std::move(p));
    ++shared.patchCount;
    it = places->end() - 1;
  }
  TextPatch& p = *it;
  const TRect a = p.area;
  textArea_ = a;
  parts_.emplace_back();
  Mark(a);
  uint32_t* pixels = reinterpret_cast<uint32_t*>(target.bits());
  const int64_t stride = key_.stride;
  // The frame under the text: one colour throughout, or the text is drawn.
  bool uniform = a.Left < a.Right && a.Top < a.Bottom;
  const uint32_t under = uniform ? pixels[a.Top * stride + a.Left] : 0;
  for (int32_t y = a.Top; uniform && y < a.Bottom; ++y) {
    const uint32_t* row = pixels + y * stride;
    uniform = std::all_of(row + a.Left, row + a.Right, [under](uint32_t v) { return v == under; });
  }
  textOverOne_ = uniform;
  textUnder_ = under;
  const bool fits = uniform && p.under == under && p.rgb == rgb && !p.codes.empty();
  const bool areaEmpty = a.Left >= a.Right || a.Top >= a.Bottom;
  if (!uniform && !areaEmpty) {
    // The next frame puts these pixels back instead of composing them again.
    const int32_t w = a.Right - a.Left;
    textBase_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(a.Bottom - a.Top));
    uint32_t* to = textBase_.data();
    for (int32_t y = a.Top; y < a.Bottom; ++y, to += w)
      std::copy(pixels + y * stride + a.Left, pixels + y * stride + a.Right, to);
    textBaseKept_ = true;
  }
  const uint32_t src = RGBToPixel(rgb);
  if (!uniform && !areaEmpty && p.mask == TextPatch::Mask::kGood && p.maskRgb == rgb) {
    BlendCoverage(p.coverage.data(), a, src, pixels, stride);
    Remember(target);
    return;
  }
  if (fits) {
    // The area is all `under` already: only the text's own pixels are written.
    [[maybe_unused]] const bool drawn = shared.pixels.Draw(p.codes, a.Right - a.Left, a.Bottom - a.Top, pixels,
                                                         key_.width, key_.height, stride, a.Left, a.Top);
    assert(drawn);  // the codes of every patch are of the table as it is
  } else {
    DrawWheelText(target, r, text, font, color);
    p.codes.clear();
    p.codes.shrink_to_fit();
    pixels = reinterpret_cast<uint32_t*>(target.bits());
    if (!uniform && !areaEmpty && (p.mask == TextPatch::Mask::kUnknown || p.maskRgb != rgb)) {
      // Proved on this frame: the coverage blended over the kept pixels must give
      // what was just drawn, pixel for pixel.
      p.mask = TextPatch::Mask::kBad;
      p.maskRgb = rgb;
      if (LearnCoverage(p, target, r, text, font)) {
        std::vector<uint32_t> check = textBase_;
        const TRect local{0, 0, a.Right - a.Left, a.Bottom - a.Top};
        BlendCoverage(p.coverage.data(), local, src, check.data(), local.Right);
        bool same = true;
        const uint32_t* c = check.data();
        for (int32_t y = a.Top; same && y < a.Bottom; ++y, c += local.Right)
          same = std::equal(c, c + local.Right, pixels + y * stride + a.Left);
        if (same) p.mask = TextPatch::Mask::kGood;
      }
      if (p.mask == TextPatch::Mask::kBad) {
        p.coverage.clear();
        p.coverage.shrink_to_fit();
      }
    }
    if (uniform) {
      // Out of colours (texts over many colours): start the patches afresh; this
      // one is kept from its next drawing on.
      if (shared.pixels.Encode(pixels, key_.width, key_.height, stride, a, under, p.codes)) {
        p.under = under;
        p.rgb = rgb;
      } else {
        Remember(target);
        shared.ClearPatches();
        return;
      }
    }
  }
  Remember(target);
}

}  // namespace wheel

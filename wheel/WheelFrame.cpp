#include "WheelFrame.h"

#include <algorithm>
#include <cmath>

#include "FillPixels.h"
#include "Reduce3.h"
#include "SectorDirection.h"
#include "WheelGeometry.h"

namespace wheel {
namespace {

// Channel sums of pixels, red and blue in two 16-bit lanes, alpha and green in
// two more: nine pixels add up to at most 2295 a channel, so no lane carries
// into the next.
struct Sum {
  uint32_t rb = 0, ag = 0;
  void Add(uint32_t p, uint32_t times = 1) {
    rb += (p & 0xFF00FFu) * times;
    ag += AlphaGreen(p) * times;
  }
  // The rounded ninth of each channel, as Reduce3 takes it.
  uint32_t Pixel() const { return Average9(rb, ag); }
};

}  // namespace

FrameComposer::FrameComposer(const FrameRecipe& recipe, int32_t frameWidth)
    : f_(recipe), width_(std::max(frameWidth, 0)), outer_(recipe.square), disk_(recipe.disk) {
  if (f_.doneKind == FrameRecipe::Done::kSolid) pie_.emplace(f_.square, f_.p0, f_.p1);
  if (f_.hasOutside) outside_.emplace(f_.square, f_.q0, f_.q1);
  f_.caps = std::clamp(f_.caps, 0, 2);
  for (int i = 0; i < f_.caps; ++i) capRows_[i].emplace(f_.cap[i]);
  if (f_.doneKind == FrameRecipe::Done::kFromCache) {
    if (!f_.wholeRing) pie_.emplace(f_.square, f_.p1, f_.p0);
    UseRing();
  }
  if (f_.doneKind == FrameRecipe::Done::kFromCache) UseReductionWhereAligned();
}

void FrameComposer::UseRing() {
  // The ring's pixels from its index where it keeps one, else from its slices; a
  // ring with neither has nothing to copy, and only the remaining part shows.
  const bool index = f_.ringIndex != nullptr && !f_.ringIndex->Empty() && f_.slices != nullptr;
  const bool slices = f_.slices != nullptr && !f_.slices->Empty();
  if (index) {
    ringKind_ = RingKind::kIndex;
    ringWidth_ = f_.ringIndex->Width();
    ringHeight_ = f_.ringIndex->Height();
  } else if (slices) {
    ringKind_ = RingKind::kSlices;
    ringWidth_ = ringHeight_ = f_.slices->side;
  } else {
    f_.doneKind = FrameRecipe::Done::kNone;
  }
  // The reduced pixels go with the index, the compact reduction with the slices.
  if (!index) f_.reducedCache = nullptr;
  if (!slices || index || (f_.reducedBlocks != nullptr && f_.reducedBlocks->Empty())) f_.reducedBlocks = nullptr;
  if (index || slices)
    for (int i = 0; i <= RingSlices::kBack; ++i) palette_[i] = f_.slices->Colour(static_cast<uint8_t>(i));
}

void FrameComposer::UseReductionWhereAligned() {
  const int64_t w = static_cast<int64_t>(f_.square.Right) - f_.square.Left;
  const int64_t h = static_cast<int64_t>(f_.square.Bottom) - f_.square.Top;
  cacheSameSize_ = w == RingWidth() && h == RingHeight();
  // The ring's reduction stands for 3 x 3 blocks of the ring only when those
  // blocks are the canvas pixels' blocks, and only a reduction of the ring's size.
  const bool aligned = cacheSameSize_ && f_.square.Left % 3 == 0 && f_.square.Top % 3 == 0;
  const auto reducedSize = [this](int64_t width, int64_t height) {
    return width == RingWidth() / 3 && height == RingHeight() / 3;
  };
  if (!aligned || (f_.reducedCache != nullptr && !reducedSize(f_.reducedCache->Width(), f_.reducedCache->Height())))
    f_.reducedCache = nullptr;
  if (!aligned || (f_.reducedBlocks != nullptr &&
                   !reducedSize(f_.reducedBlocks->cls.Width(), f_.reducedBlocks->cls.Height())))
    f_.reducedBlocks = nullptr;
}

uint32_t FrameComposer::CachePixel(int64_t x, int64_t y) const {
  int slot = -1;
  return CachePixel(x, y, slot);
}

uint32_t FrameComposer::CachePixel(int64_t x, int64_t y, int& slot) const {
  const int64_t i = x - f_.square.Left, j = y - f_.square.Top;
  if (cacheSameSize_) return RingPixel(i, j, slot);
  // As the scaled copy takes it: the source pixel under the centre of the pixel.
  const uint64_t dw = static_cast<uint64_t>(static_cast<int64_t>(f_.square.Right) - f_.square.Left);
  const uint64_t dh = static_cast<uint64_t>(static_cast<int64_t>(f_.square.Bottom) - f_.square.Top);
  const auto sx = static_cast<pw::u128>(2 * static_cast<uint64_t>(i) + 1) * RingWidth() / (2 * dw);
  const auto sy = static_cast<pw::u128>(2 * static_cast<uint64_t>(j) + 1) * RingHeight() / (2 * dh);
  return RingPixel(static_cast<int64_t>(sx), static_cast<int64_t>(sy), slot);
}

void ReducedBlocks::Row(int32_t by, int64_t first, int64_t n, const uint32_t* palette, uint32_t* out) const {
  const uint8_t* c = cls.Row(by);
  const int32_t* xs = mixedX.data();
  // The row's first mixed block at or after `first`.
  std::size_t m = static_cast<std::size_t>(
      std::lower_bound(xs + rowStart[static_cast<std::size_t>(by)], xs + rowStart[static_cast<std::size_t>(by) + 1],
                       first) -
      xs);
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t k = c[first + i];
    out[i] = k != kMixed ? palette[k] : mixedColour[m++];
  }
}

void RingSlices::Locate() {
  rays = 0;
  if (side <= 0) return;
  const auto ray = [this](int i) {
    return sector::MakeDir(2 * static_cast<int64_t>(points[i].x) - side, 2 * static_cast<int64_t>(points[i].y) - side);
  };
  int n = 0;
  for (int i = 0; i < kRingSlices; ++i) {
    const sector::Dir d = ray(i);
    rayX[n] = d.x;
    rayY[n] = d.y;
    rayIndex[n++] = static_cast<uint8_t>(i);
  }
  if (!(points[kRingSlices] == points[0])) {
    const sector::Dir d = ray(kRingSlices);
    rayX[n] = d.x;
    rayY[n] = d.y;
    rayIndex[n++] = kBack;
  }
  // Each ray strictly clockwise of the one before, by less than half a turn, back
  // round to the first: then the rays' angles from the first grow, and a pixel's
  // slice is the last ray at or before its direction.
  for (int k = 0; k < n; ++k) {
    const sector::Dir a{rayX[k], rayY[k]}, b{rayX[(k + 1) % n], rayY[(k + 1) % n]};
    if (sector::Half(a, b) != 0 || (sector::Cross(a, b) == 0 && sector::Dot(a, b) > 0)) return;
  }
  rays = n;
}

uint8_t RingSlices::Index(int64_t x, int64_t y) const {
  int slot = -1;
  return Index(x, y, slot);
}

uint8_t RingSlices::Index(int64_t x, int64_t y, int& slot) const {
  // The disk inscribed in the square, in doubled coordinates: inside when
  // dx^2 + dy^2 <= side^2, as the ellipse's rows take it.
  const int64_t dx = 2 * x + 1 - side, dy = 2 * y + 1 - side;
  if (static_cast<pw::i128>(dx) * dx + static_cast<pw::i128>(dy) * dy > static_cast<pw::i128>(side) * side)
    return kBack;
  const sector::Dir p = sector::MakeDir(dx, dy);
  if (rays > 0) {
    // The last ray whose clockwise angle from the first is not past p's: on a ray
    // belongs to the slice that starts there, as FillPie draws it.
    const sector::Dir zero{rayX[0], rayY[0]};
    // The slot found for a pixel near this one first: at or past its ray, before
    // the next one, it is the one the search finds, as the rays' angles grow.
    if (slot >= 0 && slot < rays && !sector::Before(zero, p, sector::Dir{rayX[slot], rayY[slot]}) &&
        (slot + 1 == rays || sector::Before(zero, p, sector::Dir{rayX[slot + 1], rayY[slot + 1]})))
      return rayIndex[slot];
    int lo = 0, hi = rays;  // ray lo is at or before p; ray hi is past it (or the end)
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      if (sector::Before(zero, p, sector::Dir{rayX[mid], rayY[mid]}))
        hi = mid;
      else
        lo = mid;
    }
    slot = lo;
    return rayIndex[lo];
  }
  const auto dir = [this](int i) { return sector::MakeDir(2 * static_cast<int64_t>(points[i].x) - side,
                                                           2 * static_cast<int64_t>(points[i].y) - side); };
  // The sector rule of the rasteriser: from a's ray (on it included) clockwise to
  // b's (excluded); the same direction is the whole disk. The last slice drawn wins.
  const auto holds = [&](int i) {
    const sector::Dir a = dir(i), b = dir(i + 1);
    if (sector::Cross(a, b) == 0 && sector::Dot(a, b) > 0) return true;
    const bool past = sector::Half(a, p) == 0, before = sector::Cross(p, b) > 0;
    return sector::Half(a, b) == 1 ? past || before : past && before;
  };
  for (int k = 0; k < kRingSlices; ++k) {
    const int i = firstWins ? k : kRingSlices - 1 - k;
    if (holds(i)) return static_cast<uint8_t>(i);
  }
  return kBack;
}

bool RingSlices::RowIndices(int64_t y, int64_t x0, int64_t x1, uint8_t* out) const {
  if (x1 <= x0) return false;
  const int64_t dy = 2 * y + 1 - side;
  const int64_t rest = static_cast<int64_t>(side) * side - dy * dy;
  if (rays == 0 || rest < 0 || y < 0 || y >= side) {
    for (int64_t x = x0; x < x1; ++x) out[x - x0] = Index(x, y);
    return false;
  }
  // The disk's columns on this row: |2x + 1 - side| <= m, m the whole root of rest.
  auto m = static_cast<int64_t>(std::sqrt(static_cast<double>(rest)));
  while (m > 0 && m * m > rest) --m;
  while ((m + 1) * (m + 1) <= rest) ++m;
  const int64_t below = side - 1 - m;  // at least -1: m is at most side
  const int64_t first = std::max(x0, below <= 0 ? int64_t{0} : (below + 1) / 2);
  const int64_t last = std::min(x1 - 1, (side - 1 + m) / 2);
  std::fill(out, out + (x1 - x0), kBack);
  if (first > last) return false;
  // The slot of column x: the last ray at or before its direction, as Index finds it.
  const sector::Dir zero{rayX[0], rayY[0]};
  const auto dir = [&](int64_t x) { return sector::MakeDir(2 * x + 1 - side, dy); };
  const auto slot = [&](int64_t x) {
    const sector::Dir p = dir(x);
    int a = 0, b = rays;
    while (b - a > 1) {
      const int mid = (a + b) / 2;
      if (sector::Before(zero, p, sector::Dir{rayX[mid], rayY[mid]}))
        b = mid;
      else
        a = mid;
    }
    return a;
  };
  // Along a row that misses the centre the direction turns one way by less than
  // half a turn, and every slot is narrower than half a turn (Locate): the
  // columns of one slot are one run, whose end a bisection finds.
  int count = 0;
  const auto runs = [&](int64_t a, int64_t b) {
    for (int64_t x = a; x <= b; ++count) {
      const int s = slot(x);
      // Whether column c lies in slot s: at or past its ray, before the next one.
      const auto within = [&](int64_t c) {
        const sector::Dir p = dir(c);
        return !sector::Before(zero, p, sector::Dir{rayX[s], rayY[s]}) &&
               (s + 1 == rays || sector::Before(zero, p, sector::Dir{rayX[s + 1], rayY[s + 1]}));
      };
      int64_t in = x, past = b + 1;  // slot(in) == s; past lies beyond the run
      // Most rows of a window meet one slice: the last column first.
      if (within(b)) in = b;
      while (past - in > 1) {
        const int64_t mid = in + (past - in) / 2;
        if (within(mid))
          in = mid;
        else
          past = mid;
      }
      std::fill(out + (x - x0), out + (in + 1 - x0), rayIndex[s]);
      x = in + 1;
    }
  };
  // The row through the centre (an odd side) points one way left of it and the
  // other way from it on: two runs as well.
  runs(first, last);
  return count == 1 && first == x0 && last == x1 - 1;
}

void FrameComposer::Paint(RowSegments& row, int64_t lo, int64_t hiExclusive, Source source) {
  lo = std::max<int64_t>(lo, 0);
  hiExclusive = std::min(hiExclusive, row.width);
  if (lo >= hiExclusive) return;
  // At most two segments more per span painted: the back, the outer disk, the
  // ring's square, a sector's four spans, two caps, the outside's four spans and
  // the inner disk make 1 + 2 * 13 = 27, within kMaxSegments.
  Segment* out = row.s == row.a ? row.b : row.a;
  int m = 0;
  const auto push = [&](int64_t start, Source src) {
    if (m > 0 && out[m - 1].source == src) return;  // one segment per run
    out[m++] = Segment{start, src};
  };
  int i = 0;
  for (; i < row.n && row.s[i].start < lo; ++i) push(row.s[i].start, row.s[i].source);
  push(lo, source);
  // The segment that holds hiExclusive goes on from there.
  if (i > 0) --i;
  for (; i < row.n; ++i) {
    const int64_t end = row.End(i);
    if (end <= hiExclusive) continue;
    push(std::max(row.s[i].start, hiExclusive), row.s[i].source);
  }
  row.s = out;
  row.n = m;
}

void FrameComposer::Segments(int32_t y, RowSegments& row, int64_t windowLo, int64_t windowEnd) const {
  row.width = width_;
  row.s = row.a;
  row.n = 0;
  row.s[row.n++] = Segment{0, f_.back};
  // Only the columns windowLo .. windowEnd - 1 are read: the shapes are painted
  // there alone, so the row holds fewer segments to merge.
  const int64_t readEnd = std::min(windowEnd, static_cast<int64_t>(width_));
  const auto paint = [&](int64_t lo, int64_t hiExclusive, Source source) {
    // A shape over all that is read is all the row holds there: a wedge's
    // window lies within the outer disk on most rows.
    if (lo <= windowLo && hiExclusive >= readEnd && windowLo < readEnd) {
      row.s = row.a;
      row.n = 1;
      row.s[0] = Segment{0, source};
      return;
    }
    Paint(row, std::max(lo, windowLo), std::min(hiExclusive, windowEnd), source);
  };
  const bool cached = y >= firstSpanRow_ && y - firstSpanRow_ < spanRows_;
  const TSpan o = cached && outerRows_ != nullptr ? outerRows_[y - firstSpanRow_] : outer_.Row(y, width_);
  if (!o.Empty()) paint(o.lo, o.hi + 1, f_.remain);
  Source pieColour = kDone;
  if (f_.doneKind == FrameRecipe::Done::kFromCache) {
    if (y >= f_.square.Top && y < f_.square.Bottom) paint(f_.square.Left, f_.square.Right, kFromCache);
    pieColour = f_.remain;
  }
  // The outer row within the window: the sectors' rows are found only there.
  const TSpan ow = Intersect(o, TSpan{windowLo, windowEnd - 1});
  if (f_.doneKind != FrameRecipe::Done::kNone && pie_ && !ow.Empty()) {
    TSpan spans[PieRows::kMaxSpans];
    // The sector's ellipse is the remaining disk: its span of this row is o.
    const int n = pie_->RowWithin(y, ow, spans);
    for (int i = 0; i < n; ++i)
      if (!spans[i].Empty()) paint(spans[i].lo, spans[i].hi + 1, pieColour);
  }
  for (int i = 0; i < f_.caps; ++i) {
    // A disk of the ring's width on its middle line touches both its edges; the
    // outer one is kept exactly, the inner disk covers the rest.
    const TSpan c = Intersect(capRows_[i]->Row(y, width_), o);
    if (!c.Empty()) paint(c.lo, c.hi + 1, f_.capDone[i] ? kDone : Source{f_.capPixel[i]});
  }
  if (outside_ && !ow.Empty()) {
    TSpan spans[PieRows::kMaxSpans];
    const int n = outside_->RowWithin(y, ow, spans);
    for (int i = 0; i < n; ++i)
      if (!spans[i].Empty()) paint(spans[i].lo, spans[i].hi + 1, f_.back);
  }
  if (f_.hasInner) {
    const TSpan d = cached && diskRows_ != nullptr ? diskRows_[y - firstSpanRow_] : disk_.Row(y, width_);
    if (!d.Empty()) paint(d.lo, d.hi + 1, f_.inner);
  }
}

void FrameComposer::ReducedRow(int32_t row, uint32_t* out) const { ReducedRow(row, out, 0, width_ / 3); }

void FrameComposer::ReducedRow(int32_t row, uint32_t* out, int64_t firstBlock, int64_t endBlock,
                               BlockSamples* samples) const {
  const BlockRange r{firstBlock, endBlock};
  ReducedRanges(row, out, &r, 1, samples);
}

void FrameComposer::ReducedRanges(int32_t row, uint32_t* out, const BlockRange* ranges, int count,
                                  BlockSamples* samples) const {
  const int64_t blocks = width_ / 3;
  int i = 0;
  while (i < count && (ranges[i].first >= std::min(ranges[i].end, blocks) || ranges[i].end <= 0)) ++i;
  if (i == count || blocks <= 0) return;
  RowSegments rows[3];
  // The blocks of the ranges are all that is read of the three rows.
  int last = count - 1;
  while (last > i && (ranges[last].first >= std::min(ranges[last].end, blocks) || ranges[last].end <= 0)) --last;
  const int64_t windowLo = 3 * std::max<int64_t>(ranges[i].first, 0);
  const int64_t windowEnd = 3 * std::min(ranges[last].end, blocks);
  if (f_.doneKind != FrameRecipe::Done::kFromCache && windowEnd - windowLo <= 3 * kNarrowBlocks) {
    NarrowRanges(row, out, ranges + i, last + 1 - i, windowLo, windowEnd, samples);
    return;
  }
  for (int k = 0; k < 3; ++k) Segments(3 * row + k, rows[k], windowLo, windowEnd);
  int cur[3] = {0, 0, 0};
  for (; i < count; ++i) Reduce(row, rows, cur, out, ranges[i].first, ranges[i].end, samples);
}

// Adds samples to a block's sum, and to its samples when they are kept.
struct FrameComposer::Acc {
  Sum sum, other;
  uint32_t done = 0;
  void Add(Source source, uint32_t pixel, uint32_t times) {
    sum.Add(pixel, times);
    if (source == kDone)
      done += times;
    else
      other.Add(pixel, times);
  }
  BlockSamples Samples() const {
    BlockSamples s;
    s.rb = other.rb;
    s.g = static_cast<uint16_t>(other.ag & 0xFFFFu);
    s.a = static_cast<uint16_t>(other.ag >> 16);
    s.done = static_cast<uint8_t>(done);
    return s;
  }
};

void FrameComposer::Sources(int32_t y, int64_t windowLo, int64_t windowEnd, uint8_t* out) const {
  // Each shape over the ones before it, in Segments' order, clipped to the window.
  const auto paint = [&](int64_t lo, int64_t hiExclusive, uint8_t colour) {
    lo = std::max(lo, windowLo);
    hiExclusive = std::min(hiExclusive, windowEnd);
    if (lo < hiExclusive) std::fill(out + (lo - windowLo), out + (hiExclusive - windowLo), colour);
  };
  std::fill(out, out + (windowEnd - windowLo), uint8_t{kNarrowBack});
  const bool cached = y >= firstSpanRow_ && y - firstSpanRow_ < spanRows_;
  const TSpan o = cached && outerRows_ != nullptr ? outerRows_[y - firstSpanRow_] : outer_.Row(y, width_);
  if (!o.Empty()) paint(o.lo, o.hi + 1, kNarrowRemain);
  const TSpan ow = Intersect(o, TSpan{windowLo, windowEnd - 1});
  TSpan spans[PieRows::kMaxSpans];
  if (f_.doneKind != FrameRecipe::Done::kNone && pie_ && !ow.Empty()) {
    const int n = pie_->RowWithin(y, ow, spans);
    for (int i = 0; i < n; ++i)
      if (!spans[i].Empty()) paint(spans[i].lo, spans[i].hi + 1, kNarrowDone);
  }
  for (int i = 0; i < f_.caps; ++i) {
    const TSpan c = Intersect(capRows_[i]->Row(y, width_), o);
    if (!c.Empty()) paint(c.lo, c.hi + 1, static_cast<uint8_t>(kNarrowCap + i));
  }
  if (outside_ && !ow.Empty()) {
    const int n = outside_->RowWithin(y, ow, spans);
    for (int i = 0; i < n; ++i)
      if (!spans[i].Empty()) paint(spans[i].lo, spans[i].hi + 1, kNarrowBack);
  }
  if (f_.hasInner) {
    const TSpan d = cached && diskRows_ != nullptr ? diskRows_[y - firstSpanRow_] : disk_.Row(y, width_);
    if (!d.Empty()) paint(d.lo, d.hi + 1, kNarrowInner);
  }
}

void FrameComposer::NarrowRanges(int32_t row, uint32_t* out, const BlockRange* ranges, int count, int64_t windowLo,
                                 int64_t windowEnd, BlockSamples* samples) const {
  uint8_t colour[3][3 * kNarrowBlocks];
  for (int k = 0; k < 3; ++k) Sources(3 * row + k, windowLo, windowEnd, colour[k]);
  // The frame's colours by index, and which of them is the solid done colour
  // (a round end's may be, and is then recoloured with the arc).
  const uint32_t pixel[kNarrowColours] = {f_.back, f_.remain, f_.done, f_.inner,
                                          f_.capDone[0] ? f_.done : f_.capPixel[0],
                                          f_.capDone[1] ? f_.done : f_.capPixel[1]};
  const bool done[kNarrowColours] = {false, false, true, false, f_.capDone[0], f_.capDone[1]};
  for (int i = 0; i < count; ++i) {
    const int64_t first = std::max(ranges[i].first, windowLo / 3), end = std::min(ranges[i].end, windowEnd / 3);
    for (int64_t b = first; b < end; ++b) {
      const int64_t at = 3 * b - windowLo;
      // Nine samples of one colour are that colour, (9 v + 4) / 9 = v.
      const uint8_t c0 = colour[0][at];
      const bool one = colour[0][at + 1] == c0 && colour[0][at + 2] == c0 && colour[1][at] == c0 &&
                       colour[1][at + 1] == c0 && colour[1][at + 2] == c0 && colour[2][at] == c0 &&
                       colour[2][at + 1] == c0 && colour[2][at + 2] == c0;
      if (one && samples == nullptr) {
        out[b - origin_] = pixel[c0];
        continue;
      }
      // The nine samples counted by colour, then summed as Reduce adds them.
      uint32_t n[kNarrowColours] = {};
      for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) ++n[colour[k][at + j]];
      Acc acc;
      for (int c = 0; c < kNarrowColours; ++c)
        if (n[c] != 0) acc.Add(done[c] ? kDone : Source{pixel[c]}, pixel[c], n[c]);
      out[b - origin_] = acc.sum.Pixel();
      if (samples != nullptr) samples[b] = acc.Samples();
    }
  }
}

void FrameComposer::Reduce(int32_t row, const RowSegments (&rows)[3], int (&cur)[3], uint32_t* out,
                           int64_t firstBlock, int64_t endBlock, BlockSamples* samples) const {
  const int64_t blocks = std::min<int64_t>(endBlock, width_ / 3);
  if (blocks <= 0 || firstBlock >= blocks) return;
  int64_t bx = std::max<int64_t>(firstBlock, 0);
  while (bx < blocks) {
    // Blocks before the next change of source in any of the three rows are whole.
    int64_t change = width_;
    for (int k = 0; k < 3; ++k) {
      while (rows[k].End(cur[k]) <= 3 * bx) ++cur[k];
      change = std::min(change, rows[k].End(cur[k]));
    }
    const int64_t wholeEnd = std::min(blocks, change / 3);
    if (wholeEnd > bx) {
      const Source sources[3] = {rows[0].s[cur[0]].source, rows[1].s[cur[1]].source, rows[2].s[cur[2]].source};
      UniformBlocks(row, sources, bx, wholeEnd, out, samples);
      bx = wholeEnd;
    } else {
      MixedBlock(row, rows, cur, bx, out, samples);
      ++bx;
    }
  }
}

void FrameComposer::UniformBlocks(int32_t row, const Source (&src)[3], int64_t first, int64_t end, uint32_t* out,
                                  BlockSamples* samples) const {
  const bool cached[3] = {src[0] == kFromCache, src[1] == kFromCache, src[2] == kFromCache};
  if (!cached[0] && !cached[1] && !cached[2]) {
    // One colour a row: every block is the same pixel.
    Acc acc;
    for (int k = 0; k < 3; ++k) acc.Add(src[k], SourcePixel(src[k], 0, 0), 3);
    FillPixels(out + (first - origin_), static_cast<std::size_t>(end - first), acc.sum.Pixel());
    if (samples != nullptr) std::fill(samples + first, samples + end, acc.Samples());
    return;
  }
  const bool allCached = cached[0] && cached[1] && cached[2];
  const int32_t ringRow = row - f_.square.Top / 3;
  const int64_t ringBlock = first - f_.square.Left / 3;
  if (allCached && f_.reducedCache != nullptr) {
    const uint32_t* r = f_.reducedCache->Row(ringRow);
    std::copy(r + ringBlock, r + ringBlock + (end - first), out + (first - origin_));
  } else if (allCached && f_.reducedBlocks != nullptr) {
    f_.reducedBlocks->Row(ringRow, ringBlock, end - first, palette_, out + (first - origin_));
  } else if (ringKind_ == RingKind::kSlices && cacheSameSize_) {
    // A ring kept as its slices alone: the indices of each cached row are found
    // run by run, a chunk of blocks at a time, instead of pixel by pixel.
    constexpr int64_t kChunk = 512;
    uint8_t index[3][3 * kChunk];
    for (int64_t c = first; c < end; c += kChunk) {
      const int64_t n = std::min(kChunk, end - c);
      bool oneSlice = allCached && samples == nullptr;
      for (int k = 0; k < 3; ++k)
        if (cached[k])
          oneSlice &= f_.slices->RowIndices(3 * row + k - f_.square.Top, 3 * c - f_.square.Left,
                                            3 * (c + n) - f_.square.Left, index[k]);
      if (oneSlice && index[0][0] == index[1][0] && index[0][0] == index[2][0]) {
        FillPixels(out + (c - origin_), static_cast<std::size_t>(n), palette_[index[0][0]]);
        continue;
      }
      for (int64_t b = c; b < c + n; ++b) {
        const uint8_t* i0 = index[0] + 3 * (b - c);
        if (allCached && samples == nullptr) {
          // Nine samples of one slice are its colour.
          const uint8_t* i1 = index[1] + 3 * (b - c);
          const uint8_t* i2 = index[2] + 3 * (b - c);
          const uint8_t v = i0[0];
          if (i0[1] == v && i0[2] == v && i1[0] == v && i1[1] == v && i1[2] == v && i2[0] == v && i2[1] == v &&
              i2[2] == v) {
            out[b - origin_] = palette_[v];
            continue;
          }
        }
        Acc acc;
        for (int k = 0; k < 3; ++k) {
          if (!cached[k]) {
            acc.Add(src[k], SourcePixel(src[k], 0, 0), 3);
            continue;
          }
          const uint8_t* i = index[k] + 3 * (b - c);
          for (int j = 0; j < 3; ++j) acc.Add(src[k], palette_[i[j]], 1);
        }
        out[b - origin_] = acc.sum.Pixel();
        if (samples != nullptr) samples[b] = acc.Samples();
      }
    }
  } else {
    for (int64_t b = first; b < end; ++b) {
      Acc acc;
      for (int k = 0; k < 3; ++k)
        for (int64_t x = 3 * b; x < 3 * b + 3; ++x) acc.Add(src[k], SourcePixel(src[k], x, 3 * row + k), 1);
      out[b - origin_] = acc.sum.Pixel();
      if (samples != nullptr) samples[b] = acc.Samples();
    }
  }
}

void FrameComposer::MixedBlock(int32_t row, const RowSegments (&rows)[3], const int (&cur)[3], int64_t bx,
                               uint32_t* out, BlockSamples* samples) const {
  // Run by run within the block, and pixel by pixel only where the ring's pixels
  // are read: most of them in one slice, which is tried first.
  Acc acc;
  int slot = -1;
  for (int k = 0; k < 3; ++k) {
    int i = cur[k];
    const int64_t y = 3 * row + k, blockEnd = 3 * bx + 3;
    for (int64_t x = 3 * bx; x < blockEnd;) {
      while (rows[k].End(i) <= x) ++i;
      const Source src = rows[k].s[i].source;
      const int64_t end = std::min(rows[k].End(i), blockEnd);
      if (src == kFromCache) {
        for (; x < end; ++x) acc.Add(src, CachePixel(x, y, slot), 1);
      } else {
        acc.Add(src, SourcePixel(src, x, y), static_cast<uint32_t>(end - x));
        x = end;
      }
    }
  }
  out[bx - origin_] = acc.sum.Pixel();
  if (samples != nullptr) samples[bx] = acc.Samples();
}

}  // namespace wheel

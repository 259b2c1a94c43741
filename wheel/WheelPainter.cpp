#include "WheelPainter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cassert>
#include <new>
#include <vector>

#include "Canvas.h"
#include "DrawTextOn.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "FillPixels.h"
#include "Reduce3.h"
#include "SectorDirection.h"
#include "ToQColor.h"
#include "WheelFrame.h"
#include "WheelGeometry.h"

namespace wheel {
namespace {

uint64_t NextRingGeneration() {
  static uint64_t last = 0;  // the GUI thread builds every ring
  return ++last;
}

// A run of one colour in a row of the ring: pixels lo .. hi.
struct RingRun {
  int64_t lo, hi;
  uint32_t colour;
};

// One reduced row from a band of three drawn rows whose runs cut each row
// exactly: a block inside one run in each row, all of one colour, is that colour;
// any other block is averaged from its pixels.
void ReduceRuns(const std::vector<RingRun> (&runs)[3], const uint32_t* r0, const uint32_t* r1, const uint32_t* r2,
                uint32_t* out, int32_t blocks) {
  const RingRun *a = runs[0].data(), *b = runs[1].data(), *c = runs[2].data();
  int64_t bx = 0;
  while (bx < blocks) {
    const int64_t x0 = 3 * bx;
    while (a->hi < x0) ++a;
    while (b->hi < x0) ++b;
    while (c->hi < x0) ++c;
    if (a->colour == b->colour && a->colour == c->colour) {
      // Blocks bx .. end - 1 end at or before the shortest of the three runs.
      const int64_t end = std::min<int64_t>((std::min({a->hi, b->hi, c->hi}) + 1) / 3, blocks);
      if (end > bx) {
        FillPixels(out + bx, static_cast<std::size_t>(end - bx), a->colour);
        bx = end;
        continue;
      }
    }
    Reduce3Rows(r0 + x0, r1 + x0, r2 + x0, out + bx, 1);
    ++bx;
  }
}

}  // namespace

int32_t RingSide(int32_t deviceWidth, int32_t deviceHeight) {
  const int64_t shorter = std::max<int64_t>(std::min(deviceWidth, deviceHeight), 0);
  // A device side of a third of the 32-bit range is no real widget; the ring stays a 32-bit size.
  return static_cast<int32_t>(std::min<int64_t>(3 * shorter, INT32_MAX / 3 * 3));
}

Ring BuildRing(const WheelModel& model, uint32_t backPixel, int32_t side) {
  Ring ring;
  BuildRing(model, backPixel, side, ring);
  return ring;
}

bool RingMatches(const Ring& ring, const WheelModel& model, uint32_t backPixel, int32_t side) {
  return ring.generation != 0 && ring.slices.side == std::max(side, 0) && ring.slices.back == backPixel &&
         ring.doneMin == model.ColorDoneMin() && ring.doneMax == model.ColorDoneMax() &&
         ring.startAngle == model.StartAngle();
}

void BuildRing(const WheelModel& model, uint32_t backPixel, int32_t side, Ring& ring, int64_t maxPixels) {
  side = std::max(side, 0);
  ring.doneMin = model.ColorDoneMin();
  ring.doneMax = model.ColorDoneMax();
  ring.startAngle = model.StartAngle();
  ring.generation = NextRingGeneration();
  RingSlices& sl = ring.slices;
  sl.side = side;
  sl.back = backPixel;
  const TRect square{0, 0, side, side};
  // Each boundary point once: slice i runs from point i to point i + 1.
  for (int32_t i = 0; i <= 100; ++i) sl.points[i] = WheelPoint(square, i, 0, 100, model.StartAngle());
  for (int32_t i = 0; i < 100; ++i)
    sl.colours[i] = ColorToPixel(BlendColor(model.ColorDoneMin(), model.ColorDoneMax(), 0, 100, i));
  const int64_t cx2 = side, cy2 = side;
  const auto dir = [&](int i) {
    return sector::MakeDir(2 * static_cast<int64_t>(sl.points[i].x) - cx2, 2 * static_cast<int64_t>(sl.points[i].y) - cy2);
  };
  sl.tiles = sl.points[100] == sl.points[0];
  for (int i = 0; i < 100 && sl.tiles; ++i) {
    const sector::Dir a = dir(i), b = dir(i + 1);
    sl.tiles = sector::Half(a, b) == 0 && !(sector::Cross(a, b) == 0 && sector::Dot(a, b) > 0);
  }
  const int32_t reducedSide = side / 3;
  bool keep = static_cast<int64_t>(side) * side <= maxPixels;
  if (keep) {
    try {
      // Every pixel is written below, so the storage is kept as it is, not filled.
      ring.full.Resize(side, side);
      ring.reduced.Resize(reducedSide, reducedSide);
    } catch (const std::bad_alloc&) {
      keep = false;
    }
  }
  if (!keep) {
    ring.full = Bitmap();
    ring.reduced = Bitmap();
    return;
  }
  // The 100 slices share one disk: its row spans are worked out once, and each
  // slice is filled as FillPie fills it, over the rows it can meet.
  const EllipseRows disk(square);
  std::vector<PieRows> slices;
  slices.reserve(100);
  for (int32_t i = 0; i < 100; ++i) slices.emplace_back(square, sl.points[i], sl.points[i + 1]);
  TSpan spans[PieRows::kMaxSpans];
  // Slice by slice in drawing order over the background: any slices at all.
  const auto drawRowInOrder = [&](int32_t y) {
    uint32_t* row = ring.full.Row(y);
    FillPixels(row, static_cast<std::size_t>(side), backPixel);
    const TSpan d = disk.Row(y, side);
    if (d.Empty()) return;
    for (int32_t i = 0; i < 100; ++i) {
      const PieRows& slice = slices[static_cast<std::size_t>(i)];
      if (y < slice.Top() || y >= slice.Bottom()) continue;
      const int n = slice.RowWithin(y, d, spans);
      for (int k = 0; k < n; ++k) FillPixels(row, spans[k], sl.colours[i]);
    }
  };
  // Slices that tile the disk: the row is cut into runs of one colour each (the
  // corners outside the disk are the background's), every pixel written once.
  // Returns false, having drawn nothing, if the runs do not cut the row exactly.
  const auto rowRuns = [&](int32_t y, std::vector<RingRun>& runs) {
    runs.clear();
    const TSpan d = disk.Row(y, side);
    const int64_t last = side - 1;
    if (d.Empty()) {
      runs.push_back({0, last, backPixel});
    } else {
      if (d.lo > 0) runs.push_back({0, d.lo - 1, backPixel});
      if (d.hi < last) runs.push_back({d.hi + 1, last, backPixel});
      for (int32_t i = 0; i < 100; ++i) {
        const PieRows& slice = slices[static_cast<std::size_t>(i)];
        if (y < slice.Top() || y >= slice.Bottom()) continue;
        const int n = slice.RowWithin(y, d, spans);
        for (int k = 0; k < n; ++k)
          if (!spans[k].Empty()) runs.push_back({spans[k].lo, spans[k].hi, sl.colours[i]});
      }
      std::sort(runs.begin(), runs.end(), [](const RingRun& a, const RingRun& b) { return a.lo < b.lo; });
    }
    // Join neighbours of one colour, so a band sees the longest uniform stretches.
    std::size_t m = 0;
    int64_t next = 0;
    for (const RingRun& r : runs) {
      if (r.lo != next) return false;
      next = r.hi + 1;
      if (m > 0 && runs[m - 1].colour == r.colour)
        runs[m - 1].hi = r.hi;
      else
        runs[m++] = r;
    }
    if (next != side) return false;
    runs.resize(m);
    uint32_t* row = ring.full.Row(y);
    for (const RingRun& r : runs) FillPixels(row + r.lo, static_cast<std::size_t>(r.hi - r.lo + 1), r.colour);
    return true;
  };
  std::vector<RingRun> runs[3];
  for (auto& r : runs) r.reserve(2 * 100 + 8);
  const auto drawRow = [&](int32_t y, std::vector<RingRun>& r) {
    if (sl.tiles && rowRuns(y, r)) return true;
    drawRowInOrder(y);
    return false;
  };
  // A band of three rows is reduced as soon as it is drawn, while it is in cache;
  // where the runs say a block is of one colour, that colour is its average.
  for (int32_t by = 0; by < reducedSide; ++by) {
    const int32_t y = 3 * by;
    bool cut = drawRow(y, runs[0]);
    cut = drawRow(y + 1, runs[1]) && cut;
    cut = drawRow(y + 2, runs[2]) && cut;
    const uint32_t *r0 = ring.full.Row(y), *r1 = ring.full.Row(y + 1), *r2 = ring.full.Row(y + 2);
    uint32_t* out = ring.reduced.Row(by);
    if (cut)
      ReduceRuns(runs, r0, r1, r2, out, reducedSide);
    else
      Reduce3Rows(r0, r1, r2, out, reducedSide);
  }
  for (int32_t y = 3 * reducedSide; y < side; ++y) drawRow(y, runs[0]);
}

FrameColors ResolveFrameColors(const WheelModel& model, TColor back) {
  FrameColors c;
  c.back = ColorToPixel(back);
  c.remain = ColorToPixel(model.ColorRemain());
  c.inner = ColorToPixel(model.ColorInner());
  c.doneMax = ColorToPixel(model.ColorDoneMax());
  return c;
}

FrameRecipe RecipeFor(const WheelModel& m, const FrameColors& colors, const Ring* ring, int32_t dw, int32_t dh) {
  FrameRecipe f;
  f.back = colors.back;
  f.remain = colors.remain;
  f.inner = colors.inner;
  f.square = Scale3(DrawingSquare(dw, dh, m.WheelAlign()));
  f.hasInner = m.InnerSize() > 0;
  f.disk = InnerDisk(f.square, m.InnerSize());
  if (m.Min() < m.Position()) {
    f.p0 = WheelPoint(f.square, m.Min(), m.Min(), m.Max(), m.StartAngle());
    f.p1 = WheelPoint(f.square, m.Position(), m.Min(), m.Max(), m.StartAngle());
    switch (m.GradientMode()) {
      case gmNone:
        f.doneKind = FrameRecipe::Done::kSolid;
        f.done = colors.doneMax;
        break;
      case gmPosition:
        f.doneKind = FrameRecipe::Done::kSolid;
        f.done = ColorToPixel(BlendColor(m.ColorDoneMin(), m.ColorDoneMax(), m.Min(), m.Max(), m.Position()));
        break;
      case gmAngle:
        // Without a ring the copy draws nothing and only the remaining part shows.
        f.doneKind = ring != nullptr ? FrameRecipe::Done::kFromCache : FrameRecipe::Done::kNone;
        if (ring != nullptr) {
          f.cache = &ring->full;
          f.reducedCache = &ring->reduced;
          f.slices = &ring->slices;
        }
        break;
      default:
        break;
    }
  }
  return f;
}

void PaintFrame(const WheelModel& m, const FrameColors& colors, const Ring* ring, const PixelRows& target) {
  const int32_t dw = target.width, dh = target.height;
  if (dw <= 0 || dh <= 0 || target.pixels == nullptr) return;
  assert(target.stride >= dw);  // rows that overlap are a caller's error
  // Composed from the shapes' spans and reduced a target row at a time; where a
  // target pixel lies wholly in one colour no frame pixel of it is ever made.
  const FrameComposer composer(RecipeFor(m, colors, ring, dw, dh), 3 * dw);
  for (int32_t row = 0; row < dh; ++row) composer.ReducedRow(row, target.pixels + row * target.stride);
}

void PaintFrame(const WheelModel& model, const FrameColors& colors, const Ring* ring, QImage& target) {
  if (target.isNull() || target.depth() != 32) return;
  PixelRows rows;
  rows.pixels = reinterpret_cast<uint32_t*>(target.bits());
  rows.stride = target.bytesPerLine() / 4;
  rows.width = target.width();
  rows.height = target.height();
  PaintFrame(model, colors, ring, rows);
}

std::string PercentText(const WheelModel& m) { return PercentText(m.Position(), m.Min(), m.Max()); }

TRect TextPlace(const WheelModel& m, int32_t width, int32_t height, const QFont& font, const std::string& text) {
  int tw = 0, th = 0;
  Canvas::MeasureText(font, text, tw, th);
  return TextRect(width, height, tw, th, m.InnerSize());
}

void DrawWheelText(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color) {
  DrawTextOn(target, r, QString::fromStdString(text), font, ToQColor(color));
}

}  // namespace wheel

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
      ring.full.Reset(side, side, backPixel);
      ring.reduced.Reset(reducedSide, reducedSide);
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
  for (int32_t y = 0; y < side; ++y) {
    uint32_t* row = ring.full.Row(y);
    const TSpan d = disk.Row(y, side);
    for (int32_t i = 0; i < 100; ++i) {
      const PieRows& slice = slices[static_cast<std::size_t>(i)];
      if (y < slice.Top() || y >= slice.Bottom()) continue;
      const int n = slice.RowWithin(y, d, spans);
      for (int k = 0; k < n; ++k)
        if (!spans[k].Empty()) std::fill(row + spans[k].lo, row + spans[k].hi + 1, sl.colours[i]);
    }
  }
  Reduce3(ring.full, ring.reduced.Data(), reducedSide, reducedSide, reducedSide);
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

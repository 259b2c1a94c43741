#include "WheelPainter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cassert>
#include <vector>

#include "Canvas.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"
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
  side = std::max(side, 0);
  ring.full.Reset(side, side, backPixel);
  const TRect square{0, 0, side, side};
  // The 100 slices share one disk: its row spans are worked out once, and each
  // slice is filled as FillPie fills it, over the rows it can meet.
  const EllipseRows disk(square);
  std::vector<TSpan> diskRows(static_cast<std::size_t>(side));
  for (int32_t y = 0; y < side; ++y) diskRows[static_cast<std::size_t>(y)] = disk.Row(y, side);
  TSpan spans[PieRows::kMaxSpans];
  const int32_t start = model.StartAngle();
  for (int32_t i = 0; i < 100; ++i) {
    const PieRows slice(square, WheelPoint(square, i, 0, 100, start), WheelPoint(square, i + 1, 0, 100, start));
    const uint32_t pixel = ColorToPixel(BlendColor(model.ColorDoneMin(), model.ColorDoneMax(), 0, 100, i));
    for (int32_t y = std::max(slice.Top(), 0); y < std::min(slice.Bottom(), side); ++y) {
      uint32_t* row = ring.full.Row(y);
      const int n = slice.RowWithin(y, diskRows[static_cast<std::size_t>(y)], spans);
      for (int k = 0; k < n; ++k)
        if (!spans[k].Empty()) std::fill(row + spans[k].lo, row + spans[k].hi + 1, pixel);
    }
  }
  ring.reduced.Reset(side / 3, side / 3);
  Reduce3(ring.full, ring.reduced.Data(), side / 3, side / 3, side / 3);
  ring.generation = NextRingGeneration();
  return ring;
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
  if (target.isNull()) return;
  QPainter p(&target);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setFont(font);
  const TColor rgb = ColorToRGB(color);
  p.setPen(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  // No mnemonic flag: "&" is drawn as written. Qt clips to the image.
  p.drawText(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, QString::fromStdString(text));
}

}  // namespace wheel

// The frame composer: a canvas row made from the shapes' spans must be exactly the
// 3 x 3 reduction of the same frame rows drawn shape over shape with the drawing
// operations, for every kind of frame the wheel makes and for odd ones it never
// makes (shapes off the frame, a cache of another size, reversed rectangles).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"
#include "WheelFrame.h"
#include "WheelGeometry.h"
#include "WheelPainter.h"
#include "frame_band.h"

namespace {

using wheel::FrameComposer;
using wheel::FrameRecipe;

// The reference: draw the band, reduce it.
std::vector<uint32_t> ByDrawing(const FrameRecipe& f, int32_t row, int32_t width) {
  Bitmap band;
  wheel_test::DrawBand(f, 3 * width, row, band);
  std::vector<uint32_t> out(static_cast<std::size_t>(width), 0);
  Reduce3(band, out.data(), width, 1, width);
  return out;
}

std::vector<uint32_t> BySpans(const FrameComposer& c, int32_t row, int32_t width) {
  std::vector<uint32_t> out(static_cast<std::size_t>(width), 0);
  c.ReducedRow(row, out.data());
  return out;
}

// A ring as the wheel draws one, from a random start and two random colours.
wheel::Ring RandomRing(int32_t side, uint32_t back, std::mt19937& rng) {
  wheel::WheelModel m;
  m.SetStartAngle(static_cast<int32_t>(rng() % 360));
  m.SetColorDoneMin(rng() & 0xFFFFFFu);
  m.SetColorDoneMax(rng() & 0xFFFFFFu);
  return wheel::BuildRing(wheel::RingInputsOf(m, back, side));
}

void ExpectSameRows(const FrameRecipe& f, int32_t w, int32_t h, const char* what, int trial) {
  const FrameComposer c(f, 3 * w);
  for (int32_t row = 0; row < h; ++row) {
    const std::vector<uint32_t> spans = BySpans(c, row, w), drawn = ByDrawing(f, row, w);
    if (spans != drawn) {
      for (int32_t x = 0; x < w; ++x)
        ASSERT_EQ(spans[x], drawn[x]) << what << " trial " << trial << " row " << row << " x " << x;
    }
  }
}

TEST(FrameComposer, WheelFramesEqualTheDrawnAndReducedFrame) {
  std::mt19937 rng(20261222);
  for (int trial = 0; trial < 600; ++trial) {
    const int32_t w = 1 + static_cast<int32_t>(rng() % 60), h = 1 + static_cast<int32_t>(rng() % 60);
    FrameRecipe f;
    f.back = 0xFF000000u | (rng() & 0xFFFFFFu);
    f.remain = 0xFF000000u | (rng() & 0xFFFFFFu);
    f.done = 0xFF000000u | (rng() & 0xFFFFFFu);
    f.inner = 0xFF000000u | (rng() & 0xFFFFFFu);
    f.square = wheel::Scale3(wheel::DrawingSquare(w, h, static_cast<uint8_t>(rng() % 3)));
    const int32_t innerSize = static_cast<int32_t>(rng() % 100);
    f.hasInner = innerSize > 0;
    f.disk = wheel::InnerDisk(f.square, innerSize);
    const int32_t max = 1 + static_cast<int32_t>(rng() % 200), pos = static_cast<int32_t>(rng() % (max + 1));
    const int32_t angle = static_cast<int32_t>(rng() % 360);
    f.p0 = wheel::WheelPoint(f.square, 0, 0, max, angle);
    f.p1 = wheel::WheelPoint(f.square, pos, 0, max, angle);
    wheel::Ring ring;
    switch (rng() % 3) {
      case 0:
        f.doneKind = pos > 0 ? FrameRecipe::Done::kSolid : FrameRecipe::Done::kNone;
        break;
      case 1:
        f.doneKind = FrameRecipe::Done::kSolid;
        break;
      default: {
        f.doneKind = FrameRecipe::Done::kFromCache;
        const int32_t side = f.square.Right - f.square.Left;
        ring = RandomRing(side, f.back, rng);
        f.ringIndex = &ring.index;
        f.slices = &ring.slices;
        if (rng() % 4 != 0) f.reducedCache = &ring.reduced;
        f.wholeRing = rng() % 4 == 0;
        break;
      }
    }
    ExpectSameRows(f, w, h, "wheel frame", trial);
    if (HasFatalFailure()) return;
  }
}

TEST(FrameComposer, OddFramesEqualTheDrawnAndReducedFrame) {
  std::mt19937 rng(7);
  const auto coord = [&rng]() { return static_cast<int32_t>(rng() % 200) - 70; };
  for (int trial = 0; trial < 600; ++trial) {
    const int32_t w = 1 + static_cast<int32_t>(rng() % 40), h = 1 + static_cast<int32_t>(rng() % 40);
    FrameRecipe f;
    f.back = 0xFF102030u;
    f.remain = 0xFF00FF00u;
    f.done = 0xFFFF0000u;
    f.inner = 0xFF0000FFu;
    // Any rectangles, reversed or partly off the frame, and any ray points.
    f.square = TRect{coord(), coord(), coord(), coord()};
    f.disk = TRect{coord(), coord(), coord(), coord()};
    f.hasInner = rng() % 2 == 0;
    f.p0 = TPoint{coord(), coord()};
    f.p1 = rng() % 8 == 0 ? f.p0 : TPoint{coord(), coord()};
    // A ring of any size, scaled onto the square.
    const wheel::Ring ring = RandomRing(1 + static_cast<int32_t>(rng() % 90), 0xFF777777u, rng);
    f.doneKind = static_cast<FrameRecipe::Done>(rng() % 3);
    f.ringIndex = &ring.index;
    f.slices = &ring.slices;
    f.reducedCache = &ring.reduced;
    ExpectSameRows(f, w, h, "odd frame", trial);
    if (HasFatalFailure()) return;
  }
}

}  // namespace

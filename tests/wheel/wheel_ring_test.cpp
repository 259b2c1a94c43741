// The colour ring kept as slices only (huge rings, or no storage for the bitmap)
// holds the same pixels as the drawn ring and gives the same frames; a 20000 px
// wheel builds and paints without allocating its ring.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "Color.h"
#include "WheelFrame.h"
#include "WheelGeometry.h"
#include "WheelPainter.h"
#include "WheelSettings.h"

namespace {

wheel::WheelModel Demo(int32_t startAngle) {
  wheel::WheelModel m;
  wheel::ApplySettings(m, wheel::kDemoWheel, [](wheel::Effect) {});
  m.SetGradientMode(gmAngle);
  m.SetStartAngle(startAngle);
  return m;
}

TEST(RingSlices, HoldEveryPixelOfTheDrawnRing) {
  const uint32_t back = ColorToPixel(clBtnFace);
  for (int32_t side : {1, 2, 5, 9, 30, 31, 100, 345}) {
    for (int32_t angle : {0, 45, 137, 359}) {
      const wheel::WheelModel m = Demo(angle);
      const wheel::Ring drawn = wheel::BuildRing(m, back, side);
      wheel::Ring sliced;
      wheel::BuildRing(m, back, side, sliced, 0);
      ASSERT_TRUE(sliced.full.Empty());
      ASSERT_EQ(drawn.full.Width(), side);
      for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
          ASSERT_EQ(sliced.slices.Pixel(x, y), drawn.full.Pixel(x, y))
              << "side " << side << " angle " << angle << " at " << x << "," << y;
    }
  }
}

TEST(RingSlices, FramesFromSlicesEqualFramesFromTheBitmap) {
  const uint32_t back = ColorToPixel(clBtnFace);
  for (const auto& [w, h] : {std::pair{115, 115}, {100, 60}, {37, 52}}) {
    wheel::WheelModel m = Demo(30);
    const int32_t side = wheel::RingSide(w, h);
    const wheel::Ring drawn = wheel::BuildRing(m, back, side);
    wheel::Ring sliced;
    wheel::BuildRing(m, back, side, sliced, 0);
    for (int32_t pos : {1, 77, 150, 199, 200}) {
      m.SetPosition(pos);
      QImage a(w, h, QImage::Format_RGB32), b(w, h, QImage::Format_RGB32);
      const wheel::FrameColors c = wheel::ResolveFrameColors(m, clBtnFace);
      wheel::PaintFrame(m, c, &drawn, a);
      wheel::PaintFrame(m, c, &sliced, b);
      ASSERT_EQ(a, b) << w << "x" << h << " position " << pos;
    }
  }
}

// A 20000 x 20000 wheel: its ring would be 60000 x 60000 pixels. It is built as
// slices, and a window of its frame is composed from them.
TEST(RingSlices, HugeWheelPaintsWithoutItsBitmap) {
  wheel::WheelModel m = Demo(0);
  m.SetPosition(199);  // all but the last step of the ring is done
  const int32_t size = 20000;
  wheel::Ring ring;
  ASSERT_NO_THROW(wheel::BuildRing(m, ColorToPixel(clBtnFace), wheel::RingSide(size, size), ring));
  EXPECT_TRUE(ring.full.Empty());
  EXPECT_TRUE(ring.reduced.Empty());
  const wheel::FrameColors c = wheel::ResolveFrameColors(m, clBtnFace);
  const wheel::FrameComposer composer(wheel::RecipeFor(m, c, &ring, size, size), 3 * size);
  // Canvas pixels in the ring's middle at 45 degrees (slice 12) and 200 degrees
  // (slice 55), and at the centre (the inner disk).
  const struct {
    int32_t x, y;
    uint32_t want;
  } cases[] = {{10000 + 5303, 10000 - 5303, ring.slices.colours[12]},
               {10000 - 2565, 10000 + 7048, ring.slices.colours[55]},
               {10000, 10000, ColorToPixel(m.ColorInner())}};
  std::vector<uint32_t> row(static_cast<std::size_t>(size), 0);
  for (const auto& k : cases) {
    composer.ReducedRow(k.y, row.data(), k.x - 4, k.x + 5);
    for (int32_t x = k.x - 4; x < k.x + 5; ++x) EXPECT_EQ(row[static_cast<std::size_t>(x)], k.want) << k.x << "," << k.y;
  }
}

}  // namespace

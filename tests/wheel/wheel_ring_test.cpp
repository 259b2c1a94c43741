// The colour ring kept as slices only (huge rings, or no storage for the bitmap)
// holds the same pixels as the drawn ring and gives the same frames; a 20000 px
// wheel builds and paints without allocating its ring. A ring rebuilt in place
// equals the ring drawn slice by slice, and its reduced image is its 3 x 3 average.
// Hosts that share rings get one ring for the same inputs, and a host's new
// inputs leave the ring others hold as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "Color.h"
#include "FillPie.h"
#include "FillRect.h"
#include "Reduce3.h"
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

// The ring as the rasteriser draws it shape by shape: the background, then the
// 100 slices in order, each over what is there.
Bitmap SliceBySlice(const wheel::WheelModel& m, uint32_t back, int32_t side) {
  Bitmap ref(side, side);
  FillRect(ref, TRect{0, 0, side, side}, back);
  const TRect square{0, 0, side, side};
  for (int32_t i = 0; i < 100; ++i)
    FillPie(ref, square, wheel::WheelPoint(square, i, 0, 100, m.StartAngle()),
            wheel::WheelPoint(square, i + 1, 0, 100, m.StartAngle()),
            ColorToPixel(wheel::BlendColor(m.ColorDoneMin(), m.ColorDoneMax(), 0, 100, i)));
  return ref;
}

// One ring object rebuilt again and again, as a wheel's is: its storage keeps the
// previous ring's pixels, which must all be drawn over. Sizes odd and even, tiny
// ones whose slices collapse to whole disks, colours whose neighbouring slices
// are equal (one colour, or two close colours), and any start angle.
TEST(RingRebuild, EqualsTheSliceBySliceDrawingAndItsReduction) {
  std::mt19937 rng(20261222);
  std::vector<int32_t> sides = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 399, 400, 345, 300};
  for (int k = 0; k < 40; ++k) sides.push_back(std::uniform_int_distribution<int32_t>(1, 400)(rng));
  const TColor palette[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0x010203, 0x123456};
  wheel::Ring ring;
  for (std::size_t k = 0; k < sides.size(); ++k) {
    const int32_t side = sides[k];
    wheel::WheelModel m = Demo(std::uniform_int_distribution<int32_t>(-400, 400)(rng));
    TColor lo = 0, hi = 0;
    switch (k % 4) {
      case 0:  // one colour: every neighbour equal
        lo = hi = palette[rng() % 6];
        break;
      case 1:  // close colours: runs of equal neighbours
        lo = palette[rng() % 6];
        hi = lo ^ 0x000003;
        break;
      default:
        lo = rng() & 0xFFFFFF;
        hi = rng() & 0xFFFFFF;
    }
    m.SetColorDoneMin(lo);
    m.SetColorDoneMax(hi);
    const uint32_t back = (k % 3 == 0) ? ColorToPixel(lo) : ColorToPixel(rng() & 0xFFFFFF);
    wheel::BuildRing(wheel::RingInputsOf(m, back, side), ring);
    const Bitmap ref = SliceBySlice(m, back, side);
    ASSERT_EQ(ring.index.Width(), side);
    ASSERT_EQ(ring.index.Height(), side);
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x)
        ASSERT_EQ(ring.Pixel(x, y), ref.Pixel(x, y))
            << "side " << side << " angle " << m.StartAngle() << " at " << x << "," << y;
    const int32_t r = side / 3;
    ASSERT_EQ(ring.reduced.Width(), r);
    ASSERT_EQ(ring.reduced.Height(), r);
    Bitmap reduced(r, r);
    Reduce3(ref, reduced.Data(), r, r, r);
    for (int32_t y = 0; y < r; ++y)
      for (int32_t x = 0; x < r; ++x)
        ASSERT_EQ(ring.reduced.Pixel(x, y), reduced.Pixel(x, y)) << "side " << side << " reduced at " << x << "," << y;
  }
}

// A rebuild in place that changes only colours keeps the ring's geometry; one that
// changes the start angle or the side right after must not draw with the old
// geometry. Each step is checked against the slice-by-slice drawing.
TEST(RingRebuild, ColourOnlyRebuildsThenAngleOrSideChanges) {
  struct Step {
    int32_t side, angle;
    TColor lo, hi;
    uint32_t back;
  };
  const Step steps[] = {
      {345, 0, 0xFF0000, 0x00FF00, 0xFFFFFFFFu},   {345, 0, 0xFF0101, 0x00FF00, 0xFFFFFFFFu},
      {345, 0, 0x102030, 0x405060, 0xFF000000u},   {345, 37, 0x102030, 0x405060, 0xFF000000u},
      {344, 37, 0x102030, 0x405060, 0xFF000000u},  {344, 37, 0x0000FF, 0x0000FF, 0xFF0000FFu},
      {7, 37, 0x0000FF, 0x00FF00, 0xFF123456u},    {7, 300, 0x0000FF, 0x00FF00, 0xFF123456u},
      // Tiny rings, whose slices collapse and are drawn one by one, with new colours.
      {7, 300, 0x00FF00, 0x0000FF, 0xFF123456u},   {12, 90, 0xFF0000, 0x0000FF, 0xFF000000u},
      {12, 90, 0x0000FF, 0xFF0000, 0xFFFFFFFFu},   {5, 0, 0xFF0000, 0x00FF00, 0xFF000000u},
      {5, 0, 0x00FF00, 0xFF0000, 0xFF0000FFu},
      {346, 300, 0xABCDEF, 0x000000, 0xFF654321u}, {346, 300, 0x000000, 0xABCDEF, 0xFF654321u},
  };
  // The same steps into a ring kept compact, rebuilt in place beside it.
  wheel::Ring ring, compact;
  for (const Step& st : steps) {
    wheel::WheelModel m = Demo(st.angle);
    m.SetColorDoneMin(st.lo);
    m.SetColorDoneMax(st.hi);
    wheel::BuildRing(wheel::RingInputsOf(m, st.back, st.side), ring);
    wheel::BuildRing(wheel::RingInputsOf(m, st.back, st.side), compact, 0);
    const Bitmap ref = SliceBySlice(m, st.back, st.side);
    for (int32_t i = 0; i <= 100; ++i) {
      const TPoint p = wheel::WheelPoint(TRect{0, 0, st.side, st.side}, i, 0, 100, m.StartAngle());
      ASSERT_TRUE(ring.slices.points[i] == p) << "side " << st.side << " angle " << st.angle << " point " << i;
    }
    for (int32_t y = 0; y < st.side; ++y)
      for (int32_t x = 0; x < st.side; ++x)
        ASSERT_EQ(ring.Pixel(x, y), ref.Pixel(x, y))
            << "side " << st.side << " angle " << st.angle << " at " << x << "," << y;
    // The reduction too: a colour-only rebuild makes it from the kept indices.
    const int32_t r = st.side / 3;
    Bitmap reduced(r, r);
    Reduce3(ref, reduced.Data(), r, r, r);
    for (int32_t y = 0; y < r; ++y)
      for (int32_t x = 0; x < r; ++x)
        ASSERT_EQ(ring.reduced.Pixel(x, y), reduced.Pixel(x, y))
            << "side " << st.side << " angle " << st.angle << " reduced at " << x << "," << y;
    ASSERT_TRUE(compact.index.Empty());
    uint32_t palette[wheel::RingSlices::kBack + 1];
    for (int i = 0; i <= wheel::RingSlices::kBack; ++i) palette[i] = compact.slices.Colour(static_cast<uint8_t>(i));
    std::vector<uint32_t> row(static_cast<std::size_t>(r) + 1);
    for (int32_t y = 0; y < r; ++y) {
      compact.compact.Row(y, 0, r, palette, row.data());
      for (int32_t x = 0; x < r; ++x)
        ASSERT_EQ(row[static_cast<std::size_t>(x)], reduced.Pixel(x, y))
            << "side " << st.side << " angle " << st.angle << " compact at " << x << "," << y;
    }
  }
}

wheel::RingInputs SharedInputs(int32_t side, TColor from, int32_t startAngle = 0) {
  wheel::RingInputs in;
  in.side = side;
  in.back = 0xFFEEEEEEu;
  in.from = from;
  in.to = 0x0000FF;
  in.startAngle = startAngle;
  return in;
}

TEST(SharedRings, LikeInputsShareOneRingAndNewInputsLeaveTheOthersAlone) {
  const wheel::RingInputs a = SharedInputs(99, 0xFF0000), b = SharedInputs(99, 0x00FF00);
  wheel::RingShelf shelf;
  std::shared_ptr<const wheel::Ring> first, second, third;
  shelf.Ensure(first, a);
  shelf.Ensure(second, a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(wheel::RingMatches(*first, a));
  // A host whose colours change while another holds its ring gets a new one; the
  // other's is still the ring of its inputs, pixel for pixel.
  const wheel::Ring before = *first;
  shelf.Ensure(second, b);
  EXPECT_NE(first, second);
  EXPECT_TRUE(wheel::RingMatches(*first, a));
  EXPECT_TRUE(wheel::RingMatches(*second, b));
  EXPECT_EQ(first->generation, before.generation);
  for (int32_t y = 0; y < 99; ++y)
    for (int32_t x = 0; x < 99; ++x) ASSERT_EQ(first->Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
  // A third host of the new inputs takes the ring there is.
  shelf.Ensure(third, b);
  EXPECT_EQ(third, second);
  // A ring held by one host alone is built into again, not made anew, and every
  // build is a new generation.
  const wheel::Ring* const alone = first.get();
  const uint64_t generation = first->generation;
  shelf.Ensure(first, SharedInputs(99, 0xFF0000, 90));
  EXPECT_EQ(first.get(), alone);
  EXPECT_NE(first->generation, generation);
  EXPECT_TRUE(wheel::RingMatches(*first, SharedInputs(99, 0xFF0000, 90)));
  // Once the other host lets it go, a ring is one host's alone and is built into.
  second.reset();
  const wheel::Ring* const last = third.get();
  shelf.Ensure(third, a);
  EXPECT_EQ(third.get(), last);
  EXPECT_TRUE(wheel::RingMatches(*third, a));
}

// The shelf names a bounded number of rings: past it each host's ring is its
// own, still of its inputs and built into when it alone holds it; once hosts let
// their rings go there is room again, and like inputs share once more.
TEST(SharedRings, PastTheShelfsBoundRingsAreTheirHostsOwn) {
  wheel::RingShelf shelf;
  std::vector<std::shared_ptr<const wheel::Ring>> hosts(wheel::RingShelf::kMaxRings);
  for (std::size_t i = 0; i < hosts.size(); ++i)
    shelf.Ensure(hosts[i], SharedInputs(9, static_cast<TColor>(i)));
  const wheel::RingInputs in = SharedInputs(9, 0xABCDEF), other = SharedInputs(9, 0x123456);
  std::shared_ptr<const wheel::Ring> x, y;
  shelf.Ensure(x, in);
  shelf.Ensure(y, in);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_NE(x, y);
  EXPECT_TRUE(wheel::RingMatches(*x, in));
  EXPECT_TRUE(wheel::RingMatches(*y, in));
  const wheel::Ring* const own = x.get();
  shelf.Ensure(x, other);
  EXPECT_EQ(x.get(), own);
  EXPECT_TRUE(wheel::RingMatches(*x, other));
  EXPECT_TRUE(wheel::RingMatches(*y, in));
  EXPECT_EQ(shelf.Size(), wheel::RingShelf::kMaxRings);
  hosts.clear();
  EXPECT_EQ(shelf.Size(), 0u);
  std::shared_ptr<const wheel::Ring> z, w;
  shelf.Ensure(z, in);
  shelf.Ensure(w, in);
  EXPECT_EQ(z, w);
  EXPECT_TRUE(wheel::RingMatches(*z, in));
}

// Hosts on several threads asking for a few inputs in turn: each gets the ring
// of what it asked for (the sanitizer run checks the sharing itself).
TEST(SharedRings, HostsOnManyThreadsEachGetTheirOwnInputs) {
  constexpr int kThreads = 6, kRounds = 40;
  wheel::RingShelf shelf;
  std::vector<std::thread> threads;
  std::vector<int> wrong(kThreads, 0);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &wrong, &shelf] {
      std::shared_ptr<const wheel::Ring> held;
      for (int i = 0; i < kRounds; ++i) {
        const wheel::RingInputs in = SharedInputs(30 + 3 * ((t + i) % 3), i % 2 == 0 ? 0xFF0000 : 0x00FF00);
        const wheel::Ring& ring = shelf.Ensure(held, in);
        if (!wheel::RingMatches(ring, in) || &ring != held.get()) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

TEST(RingSlices, HoldEveryPixelOfTheDrawnRing) {
  const uint32_t back = ColorToPixel(clBtnFace);
  for (int32_t side : {1, 2, 5, 9, 30, 31, 100, 345, 601, 1003}) {
    for (int32_t angle : {0, 45, 137, 359}) {
      const wheel::WheelModel m = Demo(angle);
      const wheel::Ring drawn = wheel::BuildRing(wheel::RingInputsOf(m, back, side));
      wheel::Ring sliced;
      wheel::BuildRing(wheel::RingInputsOf(m, back, side), sliced, 0);
      ASSERT_TRUE(sliced.index.Empty());
      // Past the tiniest rings a pixel's slice is searched for among the rays.
      if (side >= 100) {
        EXPECT_GT(sliced.slices.rays, 0) << side;
      }
      ASSERT_EQ(drawn.index.Width(), side);
      for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
          ASSERT_EQ(sliced.slices.Pixel(x, y), drawn.Pixel(x, y))
              << "side " << side << " angle " << angle << " at " << x << "," << y;
    }
  }
}

TEST(RingSlices, FramesFromSlicesEqualFramesFromTheBitmap) {
  const uint32_t back = ColorToPixel(clBtnFace);
  for (const auto& [w, h] : {std::pair{115, 115}, {100, 60}, {37, 52}}) {
    wheel::WheelModel m = Demo(30);
    const int32_t side = wheel::RingSide(w, h);
    const wheel::Ring drawn = wheel::BuildRing(wheel::RingInputsOf(m, back, side));
    wheel::Ring sliced;
    wheel::BuildRing(wheel::RingInputsOf(m, back, side), sliced, 0);
    for (int32_t pos : {1, 77, 150, 199, 200}) {
      m.SetPosition(pos);
      QImage a(w, h, QImage::Format_RGB32), b(w, h, QImage::Format_RGB32);
      const wheel::FrameColors c = wheel::ResolveFrameColors(m, clBtnFace);
      wheel::PaintFrame(wheel::PictureOf(m, c), &drawn, a);
      wheel::PaintFrame(wheel::PictureOf(m, c), &sliced, b);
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
  ASSERT_NO_THROW(wheel::BuildRing(wheel::RingInputsOf(m, ColorToPixel(clBtnFace), wheel::RingSide(size, size)), ring));
  EXPECT_TRUE(ring.index.Empty());
  EXPECT_TRUE(ring.reduced.Empty());
  const wheel::FrameColors c = wheel::ResolveFrameColors(m, clBtnFace);
  const wheel::FrameComposer composer(wheel::RecipeFor(wheel::PictureOf(m, c), &ring, size, size), 3 * size);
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

// A row's indices found run by run are the ones Index gives each pixel: rings
// odd and even, small and huge, turning either way, full and gauges (whose gap
// of more than half a turn leaves the rays unlocated), rows and ranges reaching
// past the square.
TEST(RingSlices, RowsFoundRunByRunAreEachPixelsIndex) {
  std::mt19937 rng(777);
  int ones = 0;
  for (const int32_t side : {31, 100, 601, 1003, 60000, 60001}) {
    for (const int32_t span : {360, 271, 200, 90}) {
      for (const bool ccw : {false, true}) {
        wheel::RingInputs in;
        in.side = side;
        in.startAngle = static_cast<int32_t>(rng() % 360);
        in.spanAngle = span;
        in.counterClockwise = ccw;
        wheel::Ring ring;
        wheel::BuildRing(in, ring, 0, 0);
        std::vector<uint8_t> row;
        for (int n = 0; n < 30; ++n) {
          // The centre row too, which passes through the centre.
          const int64_t y = n == 0 ? (side - 1) / 2 : static_cast<int64_t>(rng() % (side + 4)) - 2;
          // Now and then a range across the disk's left edge on that row.
          const double dy = 2.0 * static_cast<double>(y) + 1 - side;
          const double edge = (side - std::sqrt(std::max(0.0, static_cast<double>(side) * side - dy * dy))) / 2;
          const int64_t x0 = n % 3 == 1 ? static_cast<int64_t>(edge) - 300
                                        : static_cast<int64_t>(rng() % (side + 4)) - 2;
          const int64_t x1 = n % 8 == 0 && side < 2000 ? side + 2 : std::min<int64_t>(side + 2, x0 + 1 + rng() % 800);
          row.assign(static_cast<std::size_t>(x1 - x0), 0xEE);
          const bool one = ring.slices.RowIndices(y, x0, x1, row.data());
          // One index throughout when it says so.
          if (one) {
            ASSERT_EQ(std::count(row.begin(), row.end(), row[0]), static_cast<std::ptrdiff_t>(row.size()));
          }
          ones += one;
          for (int64_t x = x0; x < x1; ++x)
            ASSERT_EQ(row[static_cast<std::size_t>(x - x0)], ring.slices.Index(x, y))
                << "side " << side << " span " << span << " ccw " << ccw << " start " << in.startAngle << " at "
                << x << "," << y;
        }
      }
    }
  }
  EXPECT_GT(ones, 50);
}

}  // namespace

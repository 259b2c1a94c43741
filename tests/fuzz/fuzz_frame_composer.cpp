// The frame composer's reduced rows against the plain composition: every shape drawn
// with the drawing operations into a whole frame at three times the size, reduced
// 3 x 3 once.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Bitmap.h"
#include "ByteBitmap.h"
#include "Reduce3.h"
#include "StretchCopy.h"
#include "WheelFrame.h"
#include "fuzz_check.h"

using wheel::FrameRecipe;

// The Consume calls run in a fixed order, so adding or moving one changes the recipe that a stored
// input produces.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int32_t cw = in.ConsumeIntegralInRange<int32_t>(0, 12), ch = in.ConsumeIntegralInRange<int32_t>(0, 12);
  // Seven draws in eight land within 12 of a frame at most 36 wide and high; the eighth may be any
  // 32-bit value.
  auto coordinate = [&in]() {
    return in.ConsumeIntegralInRange<int>(0, 7) != 0 ? in.ConsumeIntegralInRange<int32_t>(-12, 48)
                                                     : in.ConsumeIntegral<int32_t>();
  };
  auto pixel = [&in]() { return 0xFF000000u | in.ConsumeIntegralInRange<uint32_t>(0, 0xFFFFFF); };

  FrameRecipe f;
  f.back = pixel();
  f.remain = pixel();
  f.done = pixel();
  f.inner = pixel();
  // Braces evaluate the four draws from left to right, which keeps an input's meaning the same
  // under every compiler.
  f.square = TRect{coordinate(), coordinate(), coordinate(), coordinate()};
  if (in.ConsumeBool()) {  // the wheel's own shape: a square, often aligned to canvas pixels
    const int32_t side = in.ConsumeIntegralInRange<int32_t>(0, 36);
    // Left and top are multiples of three, but side is not: side 9 puts all four edges on canvas
    // pixel borders, side 10 only two.
    const int32_t left = 3 * in.ConsumeIntegralInRange<int32_t>(-2, 6), top = 3 * in.ConsumeIntegralInRange<int32_t>(-2, 6);
    f.square = TRect{left, top, left + side, top + side};
  }
  f.doneKind = static_cast<FrameRecipe::Done>(in.ConsumeIntegralInRange<int>(0, 2));
  f.p0 = TPoint{coordinate(), coordinate()};
  f.p1 = TPoint{coordinate(), coordinate()};
  // The ring: any indices of any size, in any palette.
  ByteBitmap index;
  // The recipe holds pointers to index, slices and reduced, so they are declared outside the block
  // to outlive the composer.
  Bitmap cache, reduced;
  wheel::RingSlices slices;
  uint32_t palette[wheel::RingSlices::kBack + 1];
  if (f.doneKind == FrameRecipe::Done::kFromCache) {
    const bool sameSize = in.ConsumeBool();
    // The edges may be any 32-bit values, so their difference is taken in 64 bits to avoid
    // overflow.
    const int64_t sw = int64_t{f.square.Right} - f.square.Left, sh = int64_t{f.square.Bottom} - f.square.Top;
    const bool fits = sw > 0 && sh > 0 && sw <= 48 && sh <= 48;
    // An index of the square's own size needs no scaling; any other size makes the ring stretch or
    // shrink.
    const int32_t iw = sameSize && fits ? static_cast<int32_t>(sw) : in.ConsumeIntegralInRange<int32_t>(0, 12);
    const int32_t ih = sameSize && fits ? static_cast<int32_t>(sh) : in.ConsumeIntegralInRange<int32_t>(0, 12);
    index.Resize(iw, ih);
    slices.side = std::max(iw, ih);
    slices.back = pixel();
    for (uint32_t& c : slices.colours) c = pixel();
    for (int i = 0; i <= wheel::RingSlices::kBack; ++i) palette[i] = slices.Colour(static_cast<uint8_t>(i));
    cache = Bitmap(iw, ih);
    for (int32_t y = 0; y < ih; ++y)
      for (int32_t x = 0; x < iw; ++x) {
        // The same ring is stored twice: as indices for the composer and as colours for the plain
        // composition.
        index.Row(y)[x] = in.ConsumeIntegralInRange<uint8_t>(0, wheel::RingSlices::kBack);
        cache.Row(y)[x] = palette[index.Row(y)[x]];
      }
    // An empty ring, or one draw in sixteen, leaves ringIndex null; fromCache below then skips the
    // ring in the plain composition.
    if (in.ConsumeIntegralInRange<int>(0, 15) != 0 && iw > 0 && ih > 0) {
      f.ringIndex = &index;
      f.slices = &slices;
    }
    f.wholeRing = in.ConsumeIntegralInRange<int>(0, 3) == 0;
    // Below 3 pixels the division by three would give an empty bitmap.
    if (in.ConsumeBool() && cache.Width() >= 3 && cache.Height() >= 3) {
      reduced = Bitmap(cache.Width() / 3, cache.Height() / 3);
      Reduce3(cache, reduced.Data(), reduced.Width(), reduced.Height(), reduced.Width());
      f.reducedCache = &reduced;
    }
  }
  f.hasInner = in.ConsumeBool();
  f.disk = TRect{coordinate(), coordinate(), coordinate(), coordinate()};

  // The plain composition.
  Bitmap frame(3 * cw, 3 * ch, f.back);
  // Each shape paints over the earlier ones, so this order decides the result.
  FillEllipse(frame, f.square, f.remain);
  const bool fromCache = f.doneKind == FrameRecipe::Done::kFromCache && f.ringIndex != nullptr;
  if (f.doneKind == FrameRecipe::Done::kSolid) FillPie(frame, f.square, f.p0, f.p1, f.done);
  if (fromCache) {
    StretchCopy(frame, f.square, cache);
    // The points are swapped against the solid pie above, so the remaining part covers the ring
    // and the done sector stays visible.
    if (!f.wholeRing) FillPie(frame, f.square, f.p1, f.p0, f.remain);
  }
  if (f.hasInner) FillEllipse(frame, f.disk, f.inner);
  // The extra element keeps data() pointing at real storage when cw or ch is 0.
  std::vector<uint32_t> want(static_cast<size_t>(cw) * ch + 1);
  Reduce3(frame, want.data(), cw, ch, cw);

  const wheel::FrameComposer composer(f, 3 * cw);
  std::vector<uint32_t> row(static_cast<size_t>(cw) + 1, 0);
  for (int32_t y = 0; y < ch; ++y) {
    composer.ReducedRow(y, row.data());
    for (int32_t x = 0; x < cw; ++x) FUZZ_CHECK(row[x] == want[static_cast<size_t>(y) * cw + x]);
  }
  return 0;
}

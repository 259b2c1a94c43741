#pragma once
// The reference of the frame composer: a frame's shapes drawn one over another
// with the drawing operations, as the wheel's frame is defined.

#include <cstdint>

#include "Bitmap.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "StretchCopy.h"
#include "WheelFrame.h"
#include "WheelGeometry.h"

namespace wheel_test {

// The three frame rows of canvas row `row` of the recipe f, frameWidth wide, drawn
// into band shape over shape; reduced, they give FrameComposer::ReducedRow. A ring
// without its index draws nothing here.
inline void DrawBand(const wheel::FrameRecipe& f, int32_t frameWidth, int32_t row, Bitmap& band) {
  // Every shape moved up by the band's top gives exactly the frame's rows there;
  // frame coordinates wrap like the machine's, so any row of any square has a band.
  const int32_t dy = -3 * row;
  const auto up = [dy](TRect r) { return TRect{r.Left, wheel::WrapAdd(r.Top, dy), r.Right, wheel::WrapAdd(r.Bottom, dy)}; };
  const auto upPoint = [dy](TPoint p) { return TPoint{p.x, wheel::WrapAdd(p.y, dy)}; };
  band.Reset(frameWidth, 3, f.back);
  const TRect s = up(f.square);
  FillEllipse(band, s, f.remain);
  switch (f.doneKind) {
    case wheel::FrameRecipe::Done::kSolid:
      FillPie(band, s, upPoint(f.p0), upPoint(f.p1), f.done);
      break;
    case wheel::FrameRecipe::Done::kFromCache:
      if (f.ringIndex == nullptr || f.ringIndex->Empty() || f.slices == nullptr) break;  // nothing done
      {
        uint32_t palette[wheel::RingSlices::kBack + 1];
        for (int i = 0; i <= wheel::RingSlices::kBack; ++i) palette[i] = f.slices->Colour(static_cast<uint8_t>(i));
        StretchCopy(band, s, *f.ringIndex, palette);
      }
      if (!f.wholeRing) FillPie(band, s, upPoint(f.p1), upPoint(f.p0), f.remain);
      break;
    case wheel::FrameRecipe::Done::kNone:
      break;
  }
  if (f.hasInner) FillEllipse(band, up(f.disk), f.inner);
}

}  // namespace wheel_test

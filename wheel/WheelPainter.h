#pragma once
// The wheel's painting from plain values: the colour ring, a whole frame onto rows
// of 32-bit pixels or a QImage, and the percent text. No control and no widget:
// any host that holds a WheelModel and an image paints the wheel through this.

#include <cstdint>
#include <string>

#include "Bitmap.h"
#include "ByteBitmap.h"
#include "Color.h"
#include "WheelFrame.h"
#include "WheelModel.h"

class QFont;
class QImage;

namespace wheel {

// The colour ring of gmAngle: the 100 slices of the square side x side, and the
// same reduced 3 x 3, which spares every frame the averaging inside the ring.
// Every pixel of the square is one slice's colour or the background, so it is
// kept as the slice's index (RingSlices::kBack for the background): a quarter of
// its 32-bit size, and new colours rewrite none of it.
struct Ring {
  ByteBitmap index;  // empty for a ring past kMaxRingPixels: slices stand for it
  Bitmap reduced;
  // Per block of reduced: the index every pixel of the block has, or kMixed. It
  // depends on the indices alone, so a rebuild for new colours keeps it and makes
  // a block of one index with one lookup.
  ByteBitmap blocks;
  static constexpr uint8_t kMixed = 0xFF;
  RingSlices slices;
  // What the ring was built from.
  TColor doneMin = 0, doneMax = 0;
  int32_t startAngle = 0;
  // Different for every build, so a frame made from an earlier content of the same
  // ring object is told from one made from this content.
  uint64_t generation = 0;
  // The pixel (x, y) of the kept square, which must be there.
  uint32_t Pixel(int32_t x, int32_t y) const { return slices.Colour(index.Pixel(x, y)); }
};

// The ring's side for a target of the given device size: 3 x the shorter side,
// the size the frame is composed at. Negative sizes count as 0.
int32_t RingSide(int32_t deviceWidth, int32_t deviceHeight);

// Slice i of 0..99 from the model's StartAngle, in ColorDoneMin blended towards
// ColorDoneMax by i / 100, over backPixel.
Ring BuildRing(const WheelModel& model, uint32_t backPixel, int32_t side);
// The same into ring, reusing its storage. A ring of more than maxPixels pixels, or
// one whose storage cannot be had, keeps no bitmap: frames then take each pixel
// from its slices, so a huge wheel costs a few hundred bytes and still paints.
constexpr int64_t kMaxRingPixels = int64_t{6000} * 6000;
void BuildRing(const WheelModel& model, uint32_t backPixel, int32_t side, Ring& ring,
               int64_t maxPixels = kMaxRingPixels);
// The kept square of ring onto the rectangle dst of bmp in its colours, as
// StretchCopy scales and clips; a ring with no square kept copies nothing.
void StretchCopy(Bitmap& bmp, const TRect& dst, const Ring& ring);
// Whether ring is what BuildRing would make from these inputs.
bool RingMatches(const Ring& ring, const WheelModel& model, uint32_t backPixel, int32_t side);

// The colours of a frame, resolved to pixels (system colour codes included) at the
// moment of painting. The done colour of gmPosition is blended from the model.
struct FrameColors {
  uint32_t back = 0, remain = 0, inner = 0, doneMax = 0;
};
FrameColors ResolveFrameColors(const WheelModel& model, TColor back);

// Rows of 32-bit pixels (0xFFRRGGBB): row y starts at pixels + y * stride.
struct PixelRows {
  uint32_t* pixels = nullptr;
  int64_t stride = 0;  // in pixels, at least width
  int32_t width = 0, height = 0;
};

// What a frame of a dw x dh target is made of: the shapes, their colours and the
// ring to copy from.
FrameRecipe RecipeFor(const WheelModel& model, const FrameColors& colors, const Ring* ring, int32_t dw, int32_t dh);

// One whole frame over every pixel of the target, composed at 3 x its device size
// and reduced 3 x 3. ring is the model's colour ring or null; without one, gmAngle
// shows only the remaining part. A target of no area is left alone.
void PaintFrame(const WheelModel& model, const FrameColors& colors, const Ring* ring, const PixelRows& target);
// The same onto a 32-bit image (RGB32 or ARGB32); an image of another depth is
// left alone.
void PaintFrame(const WheelModel& model, const FrameColors& colors, const Ring* ring, QImage& target);

// The percent text of the model's position.
std::string PercentText(const WheelModel& model);
// Where text goes in a width x height host (logical pixels) in font: centred and
// lifted by the inner disk.
TRect TextPlace(const WheelModel& model, int32_t width, int32_t height, const QFont& font, const std::string& text);
// text centred at the top of r (logical coordinates of target, which carries its
// device pixel ratio), antialiased, transparent, "&" as written, clipped by target.
void DrawWheelText(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color);

}  // namespace wheel

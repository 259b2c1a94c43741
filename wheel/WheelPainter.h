#pragma once
// The wheel's painting from plain values: the colour ring, a whole frame onto rows
// of 32-bit pixels or a QImage, and the percent text. No control and no widget:
// any host that holds a WheelModel and an image paints the wheel through this.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "ByteBitmap.h"
#include "Color.h"
#include "Picture.h"
#include "PointMemo.h"
#include "WheelFrame.h"
#include "WheelModel.h"

class QFont;
class QImage;

namespace wheel {

// What a colour ring is drawn from: nothing else changes its pixels.
struct RingInputs {
  int32_t side = 0;  // the square's side in frame pixels
  uint32_t back = 0;  // the pixel outside the disk
  TColor from = 0, to = 0;  // slice 0's colour and the colour slice 100 would have
  int32_t startAngle = 0;
  // Slice 0 just counter-clockwise of the start angle, the gradient running
  // counter-clockwise: the same slices in the opposite order of colours.
  bool counterClockwise = false;
  // The slices run over this many degrees from the start angle (1..360),
  // clockwise, or counter-clockwise with counterClockwise; past them the ring is
  // the background.
  int32_t spanAngle = 360;
  // The alpha of from and to, blended as the colours; the slices are premultiplied.
  uint8_t fromAlpha = 255, toAlpha = 255;
  // The ring of the same inputs reflected left to right: its slice i is slice
  // kRingSlices - 1 - i of that ring, its boundary points reflected.
  bool mirrored = false;
  friend bool operator==(const RingInputs&, const RingInputs&) = default;
};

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
  static constexpr uint8_t kMixed = ReducedBlocks::kMixed;
  // A ring past the cap of its index, within the cap of its blocks: no index, no
  // reduced pixels, its reduction kept compact; slices stand for its pixels.
  ReducedBlocks compact;
  RingSlices slices;
  // What the ring was built from.
  RingInputs inputs;
  // Different for every build, so a frame made from an earlier content of the same
  // ring object is told from one made from this content.
  uint64_t generation = 0;
  // The pixel (x, y) of the kept square, which must be there.
  uint32_t Pixel(int32_t x, int32_t y) const { return slices.Colour(index.Pixel(x, y)); }
};

// The ring's side for a target of the given device size: 3 x the shorter side,
// the size the frame is composed at. Negative sizes count as 0.
int32_t RingSide(int32_t deviceWidth, int32_t deviceHeight);

// The ring's inputs for a picture on a target whose ring side is side.
RingInputs RingInputsOf(const Picture& picture, int32_t side);
// The form's ring: from the model's done colours and start angle.
RingInputs RingInputsOf(const WheelModel& model, uint32_t backPixel, int32_t side);

// Slice i of kRingSlices clockwise from the start angle, in `from` blended towards
// `to` by i / kRingSlices (counterClockwise: by (kRingSlices - 1 - i) / kRingSlices),
// over back.
Ring BuildRing(const RingInputs& in);
// The same into ring, reusing its storage. A ring of more than maxPixels pixels
// keeps no index and no reduced pixels: frames then take its pixels from its
// slices, and its reduction is kept compact while it has at most maxBlocks blocks
// (a byte each). Past that, or where the storage cannot be had, it keeps nothing
// but its slices: a huge wheel costs a few hundred bytes and still paints. At the
// defaults a ring stays within about 50 MB at any size, 2.4 MB up to a 512 px wheel.
constexpr int64_t kMaxRingPixels = int64_t{1536} * 1536;
constexpr int64_t kMaxRingBlocks = int64_t{6928} * 6928;
void BuildRing(const RingInputs& in, Ring& ring, int64_t maxPixels = kMaxRingPixels,
               int64_t maxBlocks = kMaxRingBlocks);
// The one rule for a stale ring: whether ring is what BuildRing would make from in.
bool RingMatches(const Ring& ring, const RingInputs& in);
// ring built from in: made when there is none, rebuilt only when it is stale.
// The form's host keeps its ring through this, the public hosts through a
// RingShelf (below): either way RingMatches alone says when it is stale.
Ring& EnsureRing(std::unique_ptr<Ring>& ring, const RingInputs& in);

// The rings hosts share, as long as one holds them: a window of like wheels builds
// and keeps one. The process's shelf is a part of its SharedCache.
//
// It holds none of its rings: a ring lives as long as a host holds it, and no
// longer. The shelf names at most kMaxRings rings (a weak reference each, some 16
// bytes beside the ring's own counts); a ring built while it is full is its host's
// alone, and rings of like inputs built then are not shared. So a process's rings
// take no more than its hosts' own rings would, each within BuildRing's bound.
// Safe from any thread: the lock is held to look and to put a ring on the shelf,
// never while one is built.
class RingShelf {
 public:
  static constexpr std::size_t kMaxRings = 256;

  // held becomes the ring built from in, the one of every host of the shelf that
  // asks for the same inputs. A ring held by this host alone is rebuilt in place
  // when no other has the new inputs, as EnsureRing does.
  const Ring& Ensure(std::shared_ptr<const Ring>& held, const RingInputs& in);
  // The rings named that a host still holds.
  std::size_t Size() const;

 private:
  // The rings no host holds any more leave the shelf.
  void DropExpired();

  mutable std::mutex mutex_;
  // A ring is on the shelf only while no one builds into it.
  std::vector<std::weak_ptr<Ring>> rings_;
};

// The kept square of ring onto the rectangle dst of bmp in its colours, as
// StretchCopy scales and clips; a ring with no square kept copies nothing.
void StretchCopy(Bitmap& bmp, const TRect& dst, const Ring& ring);

// The colours of a frame, resolved to pixels (system colour codes included) at the
// moment of painting. The done colour of gmPosition is blended from the model.
struct FrameColors {
  uint32_t back = 0, remain = 0, inner = 0, doneMax = 0;
};
FrameColors ResolveFrameColors(const WheelModel& model, TColor back);

// Rows of 32-bit pixels (premultiplied 0xAARRGGBB): row y starts at pixels + y * stride.
struct PixelRows {
  uint32_t* pixels = nullptr;
  int64_t stride = 0;  // in pixels, at least width
  int32_t width = 0, height = 0;
};

// The form's picture: its model in the colours resolved for this frame, with the
// percent text. The host sets the font and the text colour.
Picture PictureOf(const WheelModel& model, const FrameColors& colors);

// What a frame of a dw x dh target is made of: the shapes, their colours and the
// ring to copy from.
FrameRecipe RecipeFor(const Picture& picture, const Ring* ring, int32_t dw, int32_t dh);
// The same with the points taken from points, which the caller keeps from frame
// to frame.
FrameRecipe RecipeFor(const Picture& picture, const Ring* ring, int32_t dw, int32_t dh, PointMemo& points);

// One whole frame over every pixel of the target, composed at 3 x its device size
// and reduced 3 x 3, without the text. ring is the picture's colour ring or null;
// without one, a ring fill shows only the remaining part. A target of no area is
// left alone.
void PaintFrame(const Picture& picture, const Ring* ring, const PixelRows& target);
// The same onto a 32-bit image (RGB32 for opaque pictures, or
// ARGB32_Premultiplied); an image of another depth is left alone.
void PaintFrame(const Picture& picture, const Ring* ring, QImage& target);

// The percent text of the model's position.
std::string PercentText(const WheelModel& model);
// Where text goes in a width x height host (logical pixels) in font: centred and
// lifted by the inner disk of innerSize percent.
TRect TextPlace(int32_t innerSize, int32_t width, int32_t height, const QFont& font, const std::string& text);
// text centred at the top of r (logical coordinates of target, which carries its
// device pixel ratio), antialiased, transparent, "&" as written, clipped by target;
// a target holding the window of a frame from device pixel (originX, originY) on
// gets that window of the text.
void DrawWheelText(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color,
                   int32_t originX = 0, int32_t originY = 0);

}  // namespace wheel

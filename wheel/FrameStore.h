#pragma once
// What a painter keeps between two paints: the frame it composed last, the ring
// it was coloured from and the record of how it was made, so that the next
// frame composes only what changed. One store belongs to one painter; what like
// wheels can share (the ring, the fitted texts, the drawn texts) it keeps in a
// SharedCache, the process's unless it is given one.

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "IncrementalFrame.h"
#include "Picture.h"
#include "SharedCache.h"
#include "TextFit.h"
#include "WheelLook.h"
#include "WheelPainter.h"

namespace wheel {

// The side, in device pixels, past which a painter composes its frame smaller
// and lets the target scale it: a frame then costs at most about 64 MB.
constexpr int kMaxFrameSide = 4096;

// The longest side a host's frame has, in logical or device pixels (Qt's widget
// size limit): three times it, the composition's side, is still an int, and any
// area of it a 64-bit number. Past it a host draws the frame of this side.
constexpr int kMaxHostSide = (1 << 24) - 1;

// A frame of more device pixels than this is kept only where it is shown (a
// window of it, Viewport): below it, a host keeps the whole frame and a part that
// comes into view costs nothing to show.
constexpr int64_t kMaxWholeFramePixels = int64_t{2048} * 2048;
// A host composes a window of at most this many device pixels at once (a 4096 px
// square, 64 MB): a paint of more (a render() of a huge wheel) goes in bands.
constexpr int64_t kMaxViewPixels = int64_t{4096} * 4096;

// The device pixels of a logical length at ratio, rounded up: at a fractional
// ratio the last device column or row lies only partly inside, and is painted too.
// NaN, infinite or not positive lengths and ratios give 0; at most kMaxHostSide.
int DeviceLength(double logical, qreal ratio);
// A logical length, rounded up as its device pixels are: 0 for NaN and anything
// not positive, at most kMaxHostSide.
int LogicalLength(double logical);

class FrameStore {
 public:
  FrameStore() : FrameStore(SharedCache::Process()) {}
  // A store that shares with the other stores of cache, which must outlive it.
  explicit FrameStore(SharedCache& cache) : cache_(&cache), frames_(cache.Texts(), cache.Points()), fit_(cache.Fits()) {}

  // The picture of look for a width x height host (logical pixels) whose
  // background is back (composed opaque) or, with alpha, transparent; text is
  // the text shown, fitted into the inner disk (answers shared with the cache's
  // other stores).
  Picture Describe(const WheelLook& look, const QString& text, int width, int height, bool alpha, QRgb back);

  // picture into the kept image of deviceWidth x deviceHeight pixels at ratio,
  // for a width x height host (logical pixels, where the text is placed), 32-bit
  // with alpha or opaque. A frame of more than kMaxWholeFramePixels is kept only
  // within shown (device pixels of the frame; none: all of it): ViewOf says which.
  // Returns the device pixels of the frame that changed (empty when none did).
  QRect Compose(const Picture& picture, int width, int height, int deviceWidth, int deviceHeight, qreal ratio,
                bool alpha, const std::optional<QRect>& shown = std::nullopt);
  // The part of a deviceWidth x deviceHeight frame that is kept when shown is
  // what is shown (none: all): the whole frame, or for a large one the shown
  // part (empty when nothing is), starting at a whole logical pixel of ratio
  // where that is a whole device pixel.
  static QRect ViewOf(int deviceWidth, int deviceHeight, qreal ratio, const std::optional<QRect>& shown);
  // The kept frame, which holds the device pixels of the frame from Origin() on.
  const QImage& Image() const { return image_; }
  QPoint Origin() const { return origin_; }
  // The kept frame's pixels of r (the image's coordinates) into dst (r's first
  // pixel, bytesPerLine a row), as a copy of them, for a host that writes them
  // into its surface itself (IncrementalFrame::CopyTo).
  void CopyTo(const QRect& r, uchar* dst, qsizetype bytesPerLine);
  // The parts of the last change, for a host that repaints a region.
  std::vector<TRect> ChangedParts() const { return frames_.ChangedParts(); }
  // Whether the last Compose was of this picture at this size, ratio and format.
  bool Holds(const Picture& picture, int width, int height, qreal ratio, bool alpha) const;
  // Forget every pixel kept: the next frame is whole.
  void Drop();

 private:
  SharedCache* cache_;
  QImage image_;
  QPoint origin_;
  std::shared_ptr<const Ring> ring_;  // shared with every painter of the same ring inputs
  IncrementalFrame frames_;
  TextFit fit_;
  bool composed_ = false;
  Picture picture_;  // what image_ shows
  int width_ = 0, height_ = 0;
};

}  // namespace wheel

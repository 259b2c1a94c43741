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

// The device pixels of a logical length at ratio, rounded up: at a fractional
// ratio the last device column or row lies only partly inside, and is painted too.
int DeviceLength(int logical, qreal ratio);

class FrameStore {
 public:
  FrameStore() : FrameStore(SharedCache::Process()) {}
  // A store that shares with the other stores of cache, which must outlive it.
  explicit FrameStore(SharedCache& cache) : cache_(&cache), frames_(cache.Texts()), fit_(cache.Fits()) {}

  // The picture of look for a width x height host (logical pixels) whose
  // background is back (composed opaque) or, with alpha, transparent; text is
  // the text shown, fitted into the inner disk (answers shared with the cache's
  // other stores).
  Picture Describe(const WheelLook& look, const QString& text, int width, int height, bool alpha, QRgb back);

  // picture into the kept image of deviceWidth x deviceHeight pixels at ratio,
  // for a width x height host (logical pixels, where the text is placed), 32-bit
  // with alpha or opaque. Returns the device pixels that changed (empty when
  // none did).
  QRect Compose(const Picture& picture, int width, int height, int deviceWidth, int deviceHeight, qreal ratio,
                bool alpha);
  const QImage& Image() const { return image_; }
  // The parts of the last change, for a host that repaints a region.
  std::vector<TRect> ChangedParts() const { return frames_.ChangedParts(); }
  // Whether the last Compose was of this picture at this size, ratio and format.
  bool Holds(const Picture& picture, int width, int height, qreal ratio, bool alpha) const;
  // Forget every pixel kept: the next frame is whole.
  void Drop();

 private:
  SharedCache* cache_;
  QImage image_;
  std::shared_ptr<const Ring> ring_;  // shared with every painter of the same ring inputs
  IncrementalFrame frames_;
  TextFit fit_;
  bool composed_ = false;
  Picture picture_;  // what image_ shows
  int width_ = 0, height_ = 0;
};

}  // namespace wheel

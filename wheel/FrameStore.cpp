/*
 * Keeps the last composed frame of one wheel and brings it up to date for the next. Describe turns
 * a look and a text into a Picture; Compose picks the window to keep through ViewOf, sizes the
 * image, gets the ring if the fill needs one and lets frames_ draw. Holds compares a picture with
 * what Compose recorded, so an unchanged frame can skip composing. Image, ring and frames_'s
 * record belong together, so Drop clears all three.
 */
#include "FrameStore.h"

#include <algorithm>
#include <cmath>

namespace wheel {

int DeviceLength(double logical, qreal ratio) {
  // Rounded up, less a hair for the ratio's own rounding (1.1 x 10 is 11, not 12).
  // NaN fails every comparison: it is taken as 0 before any conversion.
  const double device = std::ceil(logical * ratio - 1e-9);
  if (!(device > 0)) return 0;
  // Limited while still a double: converting a value beyond int's range is undefined.
  return static_cast<int>(std::min(device, static_cast<double>(kMaxHostSide)));
}

int LogicalLength(double logical) { return DeviceLength(logical, 1.0); }

QRect FrameStore::ViewOf(int dw, int dh, qreal ratio, const std::optional<QRect>& shown) {
  const QRect whole(0, 0, std::max(dw, 0), std::max(dh, 0));
  if (!shown || int64_t{whole.width()} * whole.height() <= kMaxWholeFramePixels) return whole;
  QRect v = *shown & whole;
  if (v.isEmpty()) return {};
  // Text is drawn at logical coordinates: a window that starts at a whole logical
  // pixel gets the glyphs at the phase the whole frame has them.
  const auto align = [ratio](int device) {
    const double logical = std::floor(device / ratio);
    const double back = logical * ratio;
    // At ratio 1.5, device 100 moves back to 99 (logical 66), but 101 stays, as logical 67 lies at
    // 100.5.
    return back == std::floor(back) && back >= 0 && back <= device ? static_cast<int>(back) : device;
  };
  // Only the left and top edges move, outwards, so the window still covers all that is shown.
  v.setLeft(align(v.left()));
  v.setTop(align(v.top()));
  return v;
}

Picture FrameStore::Describe(const WheelLook& look, const QString& text, int width, int height, bool alpha, QRgb back) {
  HostColours c;
  c.alpha = alpha;
  // With alpha, back is ignored, so a new background leaves the picture equal.
  c.back = alpha ? 0 : back;
  c.doneStart = look.doneStart;
  c.doneEnd = look.doneEnd;
  c.remaining = look.remaining;
  c.inner = look.inner;
  c.text = look.text;
  return DescribeHost(look.state, c, text, look.font, width, height, fit_);
}

QRect FrameStore::Compose(const Picture& picture, int width, int height, int dw, int dh, qreal ratio, bool alpha,
                          const std::optional<QRect>& shown) {
  const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const QRect view = ViewOf(dw, dh, ratio, shown);
  origin_ = view.topLeft();
  if (image_.size() != view.size() || image_.devicePixelRatio() != ratio || image_.format() != format) {
    image_ = !view.isEmpty() ? QImage(view.size(), format) : QImage();
    if (!image_.isNull()) image_.setDevicePixelRatio(ratio);
  }
  // Recorded even when the view is empty, so Holds can answer true with no image.
  composed_ = true;
  picture_ = picture;
  width_ = width;
  height_ = height;
  if (image_.isNull()) return {};
  if (picture.fill == Picture::Fill::kRing)
    cache_->Rings().Ensure(ring_, RingInputsOf(picture, RingSide(dw, dh)));
  else
    ring_.reset();
  // Right and bottom are exclusive here, unlike QRect's own right() and bottom().
  const IncrementalFrame::Viewport v{dw, dh, TRect{view.left(), view.top(), view.left() + view.width(),
                                                   view.top() + view.height()}};
  frames_.Draw(picture, ring_.get(), image_, v, width, height);
  const TRect& r = frames_.Changed();
  return r.Right > r.Left && r.Bottom > r.Top ? QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top) : QRect();
}

// The window is not compared: a host whose shown part moved must check that itself.
bool FrameStore::Holds(const Picture& picture, int width, int height, qreal ratio, bool alpha) const {
  if (!composed_ || width != width_ || height != height_) return false;
  if (!image_.isNull() && (image_.devicePixelRatio() != ratio ||
                           (image_.format() == QImage::Format_ARGB32_Premultiplied) != alpha))
    return false;
  return picture == picture_;
}

void FrameStore::CopyTo(const QRect& r, uchar* dst, qsizetype bytesPerLine) {
  // The stride is passed in 32-bit pixels, so bytesPerLine must be a multiple of 4.
  frames_.CopyTo(image_, TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                 reinterpret_cast<uint32_t*>(dst), bytesPerLine / 4);
}

// The fitted texts stay, since they don't depend on pixels.
void FrameStore::Drop() {
  image_ = QImage();
  ring_.reset();
  frames_.Reset();
  composed_ = false;
}

}  // namespace wheel

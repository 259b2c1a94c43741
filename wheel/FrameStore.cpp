#include "FrameStore.h"

#include <algorithm>
#include <cmath>

namespace wheel {

int DeviceLength(int logical, qreal ratio) {
  // Rounded up, less a hair for the ratio's own rounding (1.1 x 10 is 11, not 12).
  const double device = std::ceil(static_cast<double>(logical) * ratio - 1e-9);
  return static_cast<int>(std::clamp(device, 0.0, static_cast<double>(INT32_MAX)));
}

Picture FrameStore::Describe(const WheelLook& look, const QString& text, int width, int height, bool alpha, QRgb back) {
  HostColours c;
  c.alpha = alpha;
  c.back = alpha ? 0 : back;
  c.doneStart = look.doneStart;
  c.doneEnd = look.doneEnd;
  c.remaining = look.remaining;
  c.inner = look.inner;
  c.text = look.text;
  return DescribeHost(look.state, c, text, look.font, width, height, fit_);
}

QRect FrameStore::Compose(const Picture& picture, int width, int height, int dw, int dh, qreal ratio, bool alpha) {
  const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  if (image_.width() != dw || image_.height() != dh || image_.devicePixelRatio() != ratio || image_.format() != format) {
    image_ = dw > 0 && dh > 0 ? QImage(dw, dh, format) : QImage();
    if (!image_.isNull()) image_.setDevicePixelRatio(ratio);
  }
  composed_ = true;
  picture_ = picture;
  width_ = width;
  height_ = height;
  if (image_.isNull()) return {};
  if (picture.fill == Picture::Fill::kRing)
    cache_->Rings().Ensure(ring_, RingInputsOf(picture, RingSide(dw, dh)));
  else
    ring_.reset();
  frames_.Draw(picture, ring_.get(), image_, width, height);
  const TRect& r = frames_.Changed();
  return r.Right > r.Left && r.Bottom > r.Top ? QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top) : QRect();
}

bool FrameStore::Holds(const Picture& picture, int width, int height, qreal ratio, bool alpha) const {
  if (!composed_ || width != width_ || height != height_) return false;
  if (!image_.isNull() && (image_.devicePixelRatio() != ratio ||
                           (image_.format() == QImage::Format_ARGB32_Premultiplied) != alpha))
    return false;
  return picture == picture_;
}

void FrameStore::Drop() {
  image_ = QImage();
  ring_.reset();
  frames_.Reset();
  composed_ = false;
}

}  // namespace wheel

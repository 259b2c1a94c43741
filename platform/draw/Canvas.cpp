/*
 * Holds a control's picture at device resolution beside its logical size, and fills it, reduces a
 * larger frame into it or draws text on it. Resize comes first: while the image is null,
 * ReduceFrom, Fill and DrawText do nothing. Text takes logical coordinates, ReduceFrom device
 * pixels.
 */
#include "Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <string>

#include "DrawTextOn.h"
#include "Reduce3.h"
#include "ToQColor.h"

void Canvas::Resize(int width, int height, qreal ratio) {
  // Negated so that a NaN ratio becomes 1 too.
  if (!(ratio > 0)) ratio = 1.0;
  const auto device = [ratio](int v) {
    // Halves round away from zero: 115 at ratio 1.5 is 172.5, which gives 173.
    return static_cast<int>(std::lround(std::max(v, 0) * ratio));
  };
  Resize(width, height, ratio, device(width), device(height));
}

void Canvas::Resize(int width, int height, qreal ratio, int dw, int dh) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!(ratio > 0)) ratio = 1.0;
  // An empty logical size covers nothing, whatever the device edges say.
  dw = width == 0 ? 0 : std::max(dw, 0);
  dh = height == 0 ? 0 : std::max(dh, 0);
  // Unchanged geometry keeps the pixels already drawn; any change replaces the image with a black
  // one.
  if (width != width_ || height != height_ || image_.width() != dw || image_.height() != dh ||
      image_.devicePixelRatio() != ratio) {
    image_ = QImage(dw, dh, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(0xFF000000u);
    width_ = width;
    height_ = height;
  }
}

void Canvas::ReduceFrom(const Bitmap& frame) {
  if (image_.isNull()) return;
  // The stride goes in as four-byte pixels, not bytes.
  Reduce3(frame, reinterpret_cast<uint32_t*>(image_.bits()), image_.width(), image_.height(),
          static_cast<int32_t>(image_.bytesPerLine() / 4));
}

void Canvas::Fill(uint32_t pixel) {
  if (!image_.isNull()) image_.fill(pixel);
}

void Canvas::MeasureText(const QFont& font, const std::string& text, int& width, int& height) {
  const QFontMetrics fm(font);
  height = fm.height();
  width = fm.horizontalAdvance(QString::fromStdString(text));
}

void Canvas::DrawText(const TRect& r, const std::string& text, const QFont& font, TColor color) {
  DrawTextOn(image_, r, QString::fromStdString(text), font, ToQColor(color));
}

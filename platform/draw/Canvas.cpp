#include "Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "DrawTextOn.h"
#include "Reduce3.h"
#include "ToQColor.h"

void Canvas::Resize(int width, int height, qreal ratio) {
  if (!(ratio > 0)) ratio = 1.0;
  const auto device = [ratio](int v) {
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
  Reduce3(frame, reinterpret_cast<uint32_t*>(image_.bits()), image_.width(), image_.height(),
          static_cast<int32_t>(image_.bytesPerLine() / 4));
}

void Canvas::Fill(uint32_t pixel) {
  if (!image_.isNull()) image_.fill(pixel);
}

namespace {

// The extents measured so far in one font, by text. A wheel that follows a timer
// shows the same hundred percent texts over and over, and shaping one costs more
// than the rest of its frame. Past the capacity the texts are dropped rather than
// grow without end.
struct TextExtents {
  static constexpr std::size_t kCapacity = 1024;
  QFont font;
  int height = 0;
  std::unordered_map<std::string, int> widths;
};

// One entry per font in use: two wheels in two fonts painting in turn must not
// throw each other's measurements away at every frame. Fonts past the limit take
// the place of the one measured least recently.
struct FontExtents {
  static constexpr std::size_t kFonts = 8;
  std::vector<TextExtents> fonts;  // the most recently used last

  TextExtents& For(const QFont& font) {
    for (std::size_t i = fonts.size(); i-- > 0;) {
      if (!(fonts[i].font == font)) continue;
      if (i + 1 != fonts.size()) std::rotate(fonts.begin() + static_cast<std::ptrdiff_t>(i),
                                             fonts.begin() + static_cast<std::ptrdiff_t>(i) + 1, fonts.end());
      return fonts.back();
    }
    if (fonts.size() >= kFonts) fonts.erase(fonts.begin());
    TextExtents& e = fonts.emplace_back();
    e.font = font;
    e.height = QFontMetrics(font).height();
    return e;
  }
};

}  // namespace

void Canvas::MeasureText(const QFont& font, const std::string& text, int& width, int& height) {
  thread_local FontExtents cache;
  TextExtents& extents = cache.For(font);
  height = extents.height;
  if (const auto it = extents.widths.find(text); it != extents.widths.end()) {
    width = it->second;
    return;
  }
  if (extents.widths.size() >= TextExtents::kCapacity) extents.widths.clear();
  width = QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
  extents.widths.emplace(text, width);
}

void Canvas::DrawText(const TRect& r, const std::string& text, const QFont& font, TColor color) {
  DrawTextOn(image_, r, QString::fromStdString(text), font, ToQColor(color));
}

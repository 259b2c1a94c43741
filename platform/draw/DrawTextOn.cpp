#include "DrawTextOn.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>

void DrawTextOn(QImage& target, const TRect& r, const QString& text, const QFont& font, const QColor& color,
                int32_t originX, int32_t originY) {
  if (target.isNull()) return;
  QPainter p(&target);
  // Whole device pixels: every glyph keeps the subpixel phase it has on the surface.
  if (originX != 0 || originY != 0) {
    const qreal ratio = target.devicePixelRatio();
    p.translate(-originX / ratio, -originY / ratio);
  }
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setFont(font);
  p.setPen(color);
  // No mnemonic flag: "&" is drawn as written. Qt clips to the image. The width is
  // taken in 64 bits: a rectangle from a wrapped coordinate is no reason to overflow.
  const auto extent = [](int32_t lo, int32_t hi) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{hi} - lo, INT32_MIN, INT32_MAX));
  };
  p.drawText(QRect(r.Left, r.Top, extent(r.Left, r.Right), extent(r.Top, r.Bottom)),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

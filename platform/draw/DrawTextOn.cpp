#include "DrawTextOn.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>

void DrawTextOn(QImage& target, const TRect& r, const QString& text, const QFont& font, const QColor& color) {
  if (target.isNull()) return;
  QPainter p(&target);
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

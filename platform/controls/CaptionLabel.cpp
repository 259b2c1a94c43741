#include "CaptionLabel.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <cmath>

namespace {

// A label rarely needs more than the captions of one counter's range; the byte
// bound keeps a large label from holding many large captions.
constexpr std::size_t kMaxImages = 256;
constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

bool Whole(qreal v) { return v == std::floor(v); }

// Whether the surface the painter draws on keeps an alpha channel, for the 32-bit
// surfaces the copy is made for; false when it is something else.
bool TargetAlpha(const QPainter& painter, bool& alpha) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  const QPaintDevice* device = engine->paintDevice();
  if (device == nullptr) return false;
  if (device->devType() == QInternal::Image) {
    const QImage::Format f = static_cast<const QImage*>(device)->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied) return false;
    alpha = f == QImage::Format_ARGB32_Premultiplied;
    return true;
  }
  if (device->devType() == QInternal::Pixmap) {
    const auto* pixmap = static_cast<const QPixmap*>(device);
    if (pixmap->depth() != 32) return false;
    alpha = pixmap->hasAlphaChannel();
    return true;
  }
  return false;
}

bool Solid(const QBrush& brush) { return brush.style() == Qt::SolidPattern; }

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent), cache_(kMaxImages, kMaxBytes) {}

bool CaptionLabel::CacheKey(const QPainter& painter, LabelImageKey& key) const {
  // What is copied is what QLabel draws for plain text with no frame, margin,
  // indent, buddy or interaction, over the background Qt fills in before.
  if (textFormat() != Qt::PlainText || frameWidth() != 0 || margin() != 0 || indent() > 0) return false;
  if (buddy() != nullptr || textInteractionFlags() != Qt::NoTextInteraction) return false;
  if (!autoFillBackground() || testAttribute(Qt::WA_StyleSheet)) return false;
  key.text = text();
  // Only a label without text can be showing a picture instead.
  if (key.text.isEmpty() && !pixmap().isNull()) return false;

  // The copy lands on whole device pixels only: a device origin between two
  // pixels shifts glyph coverage. The device transform holds where the label is
  // in the surface; the world transform is still the identity here.
  const QTransform t = painter.deviceTransform();
  const qreal ratio = t.m11();
  if (t.type() > QTransform::TxScale || t.m22() != ratio || ratio <= 0) return false;
  if (!Whole(t.dx()) || !Whole(t.dy())) return false;
  // A label too large for the cache is not drawn twice for nothing.
  if (std::ceil(width() * ratio) * std::ceil(height() * ratio) * 4 > static_cast<qreal>(kMaxBytes)) return false;
  // The caption is laid out in the contents rectangle; the key has the size only.
  if (!contentsMargins().isNull()) return false;

  if (!TargetAlpha(painter, key.alphaTarget)) return false;

  const QPalette& pal = palette();
  const QBrush& back = pal.brush(backgroundRole());
  const QBrush& fore = pal.brush(foregroundRole());
  if (!Solid(back) || !back.isOpaque() || !Solid(fore)) return false;

  key.size = size();
  key.font = font();
  // A font given in points is laid out at the label's resolution.
  if (key.font.pixelSize() <= 0) {
    key.dpiX = logicalDpiX();
    key.dpiY = logicalDpiY();
  }
  key.back = back.color().rgba();
  key.fore = fore.color().rgba();
  // A disabled caption may be etched with these.
  key.light = pal.light().color().rgba();
  key.textColor = pal.text().color().rgba();
  key.group = pal.currentColorGroup();
  key.enabled = isEnabled();
  const Qt::LayoutDirection direction = key.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  // alignment() leaves out the flags QLabel keeps beside it: word wrap when set,
  // and tabs expanded, always.
  key.flags = QStyle::visualAlignment(direction, alignment()) | Qt::TextExpandTabs |
              (wordWrap() ? Qt::TextWordWrap : 0) |
              (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
  key.ratio = ratio;
  key.style = style();
  return true;
}

QImage CaptionLabel::Render(const LabelImageKey& key, uint32_t& back) const {
  const qreal ratio = key.ratio;
  QImage image(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)),
               key.alphaTarget ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  if (key.dpiX > 0) {
    image.setDotsPerMeterX(static_cast<int>(std::lround(key.dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(key.dpiY / 0.0254)));
  }
  {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), palette().brush(backgroundRole()));
    // The background as the image holds it, which is what the cache keeps the
    // caption's pixels over.
    back = image.isNull() ? 0 : reinterpret_cast<const uint32_t*>(image.constBits())[0];
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    style()->drawItemText(&p, contentsRect(), key.flags, palette(), key.enabled, key.text, foregroundRole());
  }
  // Stored at one pixel per pixel: it is copied without any scaling.
  image.setDevicePixelRatio(1.0);
  return image;
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  LabelImageKey key;
  if (!CacheKey(painter, key)) {
    painter.end();
    QLabel::paintEvent(event);
    return;
  }
  // The cache keeps a caption's pixels compactly; they are drawn back into a
  // scratch image that every label shares (labels paint one after another on
  // the GUI thread), and copied from there.
  static QImage scratch;
  QSize size = cache_.Find(key, scratch);
  if (size.isEmpty()) {
    // A caption shown for the first time is drawn as QLabel draws it: most labels
    // keep one caption for good, and the window's first paint stays as quick as
    // a plain label's. A caption that comes back is kept from then on.
    if (seen_.size() >= kMaxSeen) seen_.clear();
    if (seen_.insert(LabelImageKeyHash{}(key)).second) {
      painter.end();
      QLabel::paintEvent(event);
      return;
    }
    uint32_t back = 0;
    const QImage image = Render(key, back);
    cache_.Insert(key, image, back);
    size = cache_.Find(key, scratch);
  }
  if (size.isEmpty()) {
    painter.end();
    QLabel::paintEvent(event);
    return;
  }
  // Device pixels onto device pixels: the painter's scale is undone so that the
  // copy is a plain blit at the label's whole-pixel device origin.
  painter.setWorldTransform(QTransform::fromScale(1.0 / key.ratio, 1.0 / key.ratio));
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), scratch, QRect(QPoint(0, 0), size));
}

#pragma once
// The images a label has drawn of its captions, so that a caption shown before is
// put on screen as one image copy instead of being laid out and shaped again. A
// label that follows a counter shows the same few hundred captions over and over.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>
#include <list>
#include <unordered_map>

// Everything that changes a label's pixels: the caption, the size, the font and
// the resolution it is laid out at, the colours the style draws with, the state,
// the text flags, the device pixel ratio and whether the target keeps alpha (which
// decides how glyphs are smoothed).
struct LabelImageKey {
  QString text;
  QSize size;
  QFont font;
  int dpiX = 0, dpiY = 0;
  QRgb back = 0, fore = 0, light = 0, textColor = 0;
  int group = 0;
  bool enabled = true;
  int flags = 0;
  qreal ratio = 1.0;
  bool alphaTarget = false;
  const void* style = nullptr;

  bool operator==(const LabelImageKey& o) const = default;
};

struct LabelImageKeyHash {
  std::size_t operator()(const LabelImageKey& k) const noexcept;
};

class LabelImageCache {
 public:
  // At most maxEntries images of at most maxBytes together.
  LabelImageCache(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

  // The image stored for key, now the most recently used; nullptr when there is none.
  const QImage* Find(const LabelImageKey& key);
  // Stores image for key, dropping the least recently used ones beyond the bounds.
  // An image larger than the whole byte budget is not kept.
  void Insert(const LabelImageKey& key, const QImage& image);

  std::size_t Size() const { return map_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    LabelImageKey key;
    QImage image;
  };
  using List = std::list<Entry>;

  void Drop(List::iterator it);

  std::size_t maxEntries_, maxBytes_;
  std::size_t bytes_ = 0;
  List order_;  // most recently used first
  std::unordered_map<LabelImageKey, List::iterator, LabelImageKeyHash> map_;
};

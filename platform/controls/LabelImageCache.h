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
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "CompactPixels.h"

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

// The images are kept as their background colour and the pixels the caption
// changed (CompactPixels), a tenth of the image or less for a short caption.
class LabelImageCache {
 public:
  // At most maxEntries images of at most maxBytes of pixel codes together.
  LabelImageCache(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

  // Draws the image stored for key, now the most recently used, onto the top left
  // corner of image, which is made anew, large enough for both, where it is
  // smaller or of another format; the rest of its pixels stay as they are.
  // Returns the size drawn; an empty size, with image untouched, when there is none.
  QSize Find(const LabelImageKey& key, QImage& image);
  // Stores image for key, dropping the least recently used ones beyond the bounds.
  // An image of other than 32 bits a pixel, or whose codes are more than the
  // whole byte budget, is not kept.
  // The image is kept as its pixels that differ from back, key.back by default.
  void Insert(const LabelImageKey& key, const QImage& image) { Insert(key, image, key.back); }
  void Insert(const LabelImageKey& key, const QImage& image, uint32_t back);

  std::size_t Size() const { return map_.size(); }
  // Bytes of the stored codes.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    LabelImageKey key;
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    uint32_t back = 0;
    std::vector<uint8_t> codes;  // of pixels_, over back
  };
  using List = std::list<Entry>;
  // The map's keys are those of the list's entries: each key is held once.
  struct KeyHash {
    std::size_t operator()(const LabelImageKey* k) const noexcept { return LabelImageKeyHash{}(*k); }
  };
  struct KeyEqual {
    bool operator()(const LabelImageKey* a, const LabelImageKey* b) const noexcept { return *a == *b; }
  };

  void Drop(List::iterator it);

  std::size_t maxEntries_, maxBytes_;
  std::size_t bytes_ = 0;
  List order_;  // most recently used first
  std::unordered_map<const LabelImageKey*, List::iterator, KeyHash, KeyEqual> map_;
  CompactPixels pixels_;  // the colours of every entry's codes
};

#include "LabelSizeCache.h"

QSize LabelSizeCache::SizeOf(const QFont& font, const std::string& caption) {
  // A size holds for the font it was measured in only.
  if (!(font == font_)) {
    sizes_.clear();
    font_ = font;
  }
  if (const auto it = sizes_.find(caption); it != sizes_.end()) return it->second;
  if (sizes_.size() >= kCapacity) sizes_.clear();
  const QSize size = measure_(font, caption);
  sizes_.emplace(caption, size);
  return size;
}

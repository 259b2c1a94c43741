#include "LabelSizeCache.h"

QSize LabelSizeCache::SizeOf(const QFont& font, const std::string& caption) {
  // Equal fonts measure equally; a font that compares equal under another
  // resolve mask or family substitution still measures the same text the same way.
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

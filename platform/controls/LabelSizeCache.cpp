#include "LabelSizeCache.h"

const LabelSizeCache::Caption& LabelSizeCache::Get(const QFont& font, const std::string& caption, bool measure) {
  // A size holds for the font it was measured in only.
  if (!(font == font_)) {
    captions_.clear();
    font_ = font;
  }
  auto it = captions_.find(caption);
  if (it == captions_.end()) {
    if (captions_.size() >= kCapacity) captions_.clear();
    it = captions_.emplace(caption, Caption{QString::fromStdString(caption), QSize()}).first;
  }
  Caption& c = it->second;
  if (measure && !c.size.isValid()) c.size = measure_(font, caption);
  return c;
}

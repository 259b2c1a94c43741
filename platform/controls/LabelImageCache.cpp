#include "LabelImageCache.h"

#include <QHashFunctions>
#include <algorithm>
#include <cassert>

std::size_t LabelImageKeyHash::operator()(const LabelImageKey& k) const noexcept {
  // The caption and the size tell a label's images apart; the rest is mostly the
  // same for all of them, so it is left to the comparison.
  std::size_t h = qHash(k.text);
  h = qHashMulti(h, k.size.width(), k.size.height(), k.back, k.fore, k.flags, k.enabled, k.ratio);
  return h;
}

QSize LabelImageCache::Find(const LabelImageKey& key, QImage& image) {
  const auto it = map_.find(&key);
  if (it == map_.end()) return {};
  order_.splice(order_.begin(), order_, it->second);
  const Entry& e = *it->second;
  // Grown to hold every size asked for: labels of different sizes take turns.
  if (image.format() != e.format || image.width() < e.size.width() || image.height() < e.size.height())
    image = QImage(std::max(image.width(), e.size.width()), std::max(image.height(), e.size.height()), e.format);
  auto* bits = reinterpret_cast<uint32_t*>(image.bits());
  [[maybe_unused]] const bool drawn = pixels_.Draw(e.codes, e.size.width(), e.size.height(), bits, image.width(),
                                                   image.height(), image.bytesPerLine() / 4, 0, 0, &e.back);
  assert(drawn);  // every entry's codes are of the table as it is
  return e.size;
}

void LabelImageCache::Insert(const LabelImageKey& key, const QImage& image, uint32_t back) {
  if (const auto it = map_.find(&key); it != map_.end()) Drop(it->second);
  if (maxEntries_ == 0 || image.isNull() || image.depth() != 32) return;
  // With no entry left the table's colours name nothing: it starts afresh.
  if (map_.empty()) pixels_.Clear();
  const auto* bits = reinterpret_cast<const uint32_t*>(image.constBits());
  const TRect area{0, 0, image.width(), image.height()};
  const int64_t stride = image.bytesPerLine() / 4;
  std::vector<uint8_t> codes;
  if (!pixels_.Encode(bits, image.width(), image.height(), stride, area, back, codes)) {
    // Out of colours (images over very many colours): start afresh with this one.
    while (!order_.empty()) Drop(std::prev(order_.end()));
    pixels_.Clear();
    if (!pixels_.Encode(bits, image.width(), image.height(), stride, area, back, codes)) return;
  }
  const std::size_t bytes = codes.size();
  if (bytes > maxBytes_) return;
  while (!order_.empty() && (map_.size() >= maxEntries_ || bytes_ + bytes > maxBytes_)) Drop(std::prev(order_.end()));
  order_.push_front(Entry{key, image.size(), image.format(), back, std::move(codes)});
  map_.emplace(&order_.front().key, order_.begin());
  bytes_ += bytes;
}

void LabelImageCache::Drop(List::iterator it) {
  bytes_ -= it->codes.size();
  map_.erase(&it->key);
  order_.erase(it);
}

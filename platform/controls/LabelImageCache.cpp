#include "LabelImageCache.h"

#include <QHashFunctions>

std::size_t LabelImageKeyHash::operator()(const LabelImageKey& k) const noexcept {
  // The caption and the size tell a label's images apart; the rest is mostly the
  // same for all of them, so it is left to the comparison.
  std::size_t h = qHash(k.text);
  h = qHashMulti(h, k.size.width(), k.size.height(), k.back, k.fore, k.flags, k.enabled, k.ratio);
  return h;
}

const QImage* LabelImageCache::Find(const LabelImageKey& key) {
  const auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  order_.splice(order_.begin(), order_, it->second);
  return &it->second->image;
}

void LabelImageCache::Insert(const LabelImageKey& key, const QImage& image) {
  if (const auto it = map_.find(key); it != map_.end()) Drop(it->second);
  const std::size_t bytes = static_cast<std::size_t>(image.sizeInBytes());
  if (bytes > maxBytes_ || maxEntries_ == 0) return;
  while (!order_.empty() && (map_.size() >= maxEntries_ || bytes_ + bytes > maxBytes_)) Drop(std::prev(order_.end()));
  order_.push_front(Entry{key, image});
  map_.emplace(key, order_.begin());
  bytes_ += bytes;
}

void LabelImageCache::Drop(List::iterator it) {
  bytes_ -= static_cast<std::size_t>(it->image.sizeInBytes());
  map_.erase(it->key);
  order_.erase(it);
}

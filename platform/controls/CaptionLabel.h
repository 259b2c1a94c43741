#pragma once
// The label widget of a THILabel: a plain QLabel on screen and to accessibility
// tools, whose caption is drawn once per look and then kept compactly. Repainting
// a caption it has shown before is drawing those pixels back and one image copy
// instead of text layout and shaping.

#include <QLabel>
#include <cstddef>
#include <unordered_set>
#include <cstdint>

#include "LabelImageCache.h"

class QPainter;

class CaptionLabel : public QLabel {
 public:
  explicit CaptionLabel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Fills key for a paint through painter; false where a copied image could not
  // be pixel for pixel what QLabel draws, and the label is drawn as QLabel does.
  bool CacheKey(const QPainter& painter, LabelImageKey& key) const;
  // The label's background and caption, drawn the way QLabel and its style draw
  // them, in device pixels; back is the background's pixel value.
  QImage Render(const LabelImageKey& key, uint32_t& back) const;

  LabelImageCache cache_;
  // The captions painted once and not yet kept, by their keys' hashes.
  static constexpr std::size_t kMaxSeen = 1024;
  std::unordered_set<std::size_t> seen_;
};

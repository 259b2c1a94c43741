#pragma once
// The automatic sizes a label has measured, by caption: a caption seen before in
// the same font is not measured again. A label that follows a counter shows the
// same few hundred captions over and over.

#include <QFont>
#include <QSize>
#include <string>
#include <unordered_map>

class LabelSizeCache {
 public:
  using Measure = QSize (*)(const QFont& font, const std::string& caption);

  explicit LabelSizeCache(Measure measure) : measure_(measure) {}

  // The size of caption in font; measured only when this font has not had it yet.
  // Another font starts the cache afresh.
  QSize SizeOf(const QFont& font, const std::string& caption);

 private:
  // Beyond this many captions the cache starts again rather than grow without end
  // when a label is fed ever new texts.
  static constexpr std::size_t kCapacity = 1024;

  Measure measure_;
  QFont font_;
  std::unordered_map<std::string, QSize> sizes_;
};

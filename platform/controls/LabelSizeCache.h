#pragma once
// The captions a label has shown, by their UTF-8 bytes: the text each one becomes
// and, when asked for, its automatic size, so a caption seen before is neither
// decoded nor measured again. A label that follows a counter shows the same few
// hundred captions over and over.

#include <QFont>
#include <QSize>
#include <QString>
#include <string>
#include <unordered_map>

class LabelSizeCache {
 public:
  using Measure = QSize (*)(const QFont& font, const std::string& caption);

  struct Caption {
    QString text;
    QSize size;  // valid once measured
  };

  explicit LabelSizeCache(Measure measure) : measure_(measure) {}

  // The caption decoded and, with measure, its size in font; each measured only
  // when this font has not had it yet. Another font starts the cache afresh. The
  // reference holds until the next call.
  const Caption& Get(const QFont& font, const std::string& caption, bool measure);

  // The size of caption in font.
  QSize SizeOf(const QFont& font, const std::string& caption) { return Get(font, caption, true).size; }

 private:
  // Beyond this many captions the cache starts again rather than grow without end
  // when a label is fed ever new texts.
  static constexpr std::size_t kCapacity = 1024;

  Measure measure_;
  QFont font_;
  std::unordered_map<std::string, Caption> captions_;
};

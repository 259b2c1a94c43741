#pragma once
// A wheel's text fitted into its inner disk: in the host's font where it fits,
// else in the largest smaller pixel size that does, else elided at the smallest
// size, else not at all. Fitting measures the text a dozen times; a host that
// asks at every paint keeps a TextFit beside its state and asks it instead.

#include <QFont>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wheel {

struct FittedText {
  bool show = false;
  QString text;
  QFont font;
};

// text in the inner disk of diameter d (pixels), lifted by lift as TextRect lifts
// it, with every size it needs measured. hint is a pixel size to try first (the
// size the text before took), 0 for none: it changes how many sizes are
// measured, never the answer.
FittedText FitText(const QString& text, const QFont& font, int64_t d, int64_t lift, int hint = 0);

// The answers FitText gave one host, by text, font and disk. It holds at most
// kMaxEntries answers (each a text, a font and the fitted text: some 100 bytes
// beside the strings) and starts afresh past them; it is freed with its host.
// One host's thread only, as the host itself.
class TextFit {
 public:
  // Every percent text of a range, in the font and a few fitted sizes.
  static constexpr std::size_t kMaxEntries = 256;

  // As FitText, an answer given before taken from the memo.
  FittedText Fit(const QString& text, const QFont& font, int64_t d, int64_t lift);

 private:
  struct Entry {
    QString text;
    QFont font;
    int64_t d = -1, lift = -1;
    FittedText fitted;
  };
  std::unordered_map<QString, std::vector<Entry>> recent_;
  std::size_t entries_ = 0;
  // The last text fitted, whose size the next one (a percent a step on) mostly takes.
  Entry last_;
};

}  // namespace wheel

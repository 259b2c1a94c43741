#pragma once
// A wheel's text fitted into its inner disk: in the host's font where it fits,
// else in the largest smaller pixel size that does, else elided at the smallest
// size, else not at all. Fitting measures the text a dozen times; the answers are
// kept in TextFits, which every host of a process shares (SharedCache), so a
// window of wheels with the same font and disk fits each text once.

#include <QFont>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <shared_mutex>
#include <optional>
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

// A fitting without its font: the text shown, and the pixel size the host's font
// takes for it (0: the font as it is). A host makes the font from its own, so no
// font of one thread is handed to another.
struct FitAnswer {
  bool show = false;
  QString text;
  int pixelSize = 0;
  FittedText In(const QFont& font) const;
};
FitAnswer FitAnswerOf(const QString& text, const QFont& font, int64_t d, int64_t lift, int hint = 0);

// The answers FitText gave, by font, text, disk and lift, for every host of a
// process. It holds at most kMaxEntries answers in at most kMaxFonts fonts, and
// keeps no text longer than kMaxText characters (such a text is fitted anew each
// time): an answer is its key and fitted text, at most some 1.2 KB with the
// map's nodes, so at most about 1.2 MB in all, mostly far less (a percent text
// takes some 190 bytes). Past a bound it starts afresh; a font past kMaxFonts
// takes the place of the one added to least recently, with its answers.
//
// Safe from any thread: the lock is held to look an answer up (shared: hosts on
// several threads look at once) and to put one in (alone), never while a text is
// measured.
class TextFits {
 public:
  // Every percent text of a range in the sizes of a few windows of wheels.
  static constexpr std::size_t kMaxEntries = 1024;
  static constexpr std::size_t kMaxFonts = 8;
  static constexpr qsizetype kMaxText = 256;

  // heldFonts, when given, is called each time a font is put in: the process's
  // cache hooks its clearing to the application's end then.
  explicit TextFits(void (*heldFonts)() = nullptr) : heldFonts_(heldFonts) {}

  std::optional<FitAnswer> Find(const QString& text, const QFont& font, int64_t d, int64_t lift) const;
  void Keep(const QString& text, const QFont& font, int64_t d, int64_t lift, const FitAnswer& answer);
  // Every answer forgotten, with the fonts they were asked in.
  void Clear();

  // The answers kept, and the bytes they take, for a reader of the bounds.
  std::size_t Size() const;
  std::size_t Bytes() const;

 private:
  struct Entry {
    int64_t d = -1, lift = -1;
    FitAnswer answer;
  };
  struct FontAnswers {
    QFont font;
    std::unordered_map<QString, std::vector<Entry>> byText;
  };
  static std::size_t BytesOf(const QString& text, const FitAnswer& answer);

  mutable std::shared_mutex mutex_;
  std::vector<FontAnswers> fonts_;  // the most recent first
  std::size_t entries_ = 0, bytes_ = 0;
  void (*heldFonts_)();
};

// What one host asks of the fitting: the shared answers, and the size its own
// last text took, which the next one (a percent a step on) mostly takes. One
// host's thread only, as the host itself.
class TextFit {
 public:
  // The process's answers.
  TextFit();
  explicit TextFit(TextFits& shared) : shared_(&shared) {}

  // As FitText, an answer given before taken from the shared answers.
  FittedText Fit(const QString& text, const QFont& font, int64_t d, int64_t lift);

 private:
  TextFits* shared_;
  // The last text fitted here.
  QString lastText_;
  QFont lastFont_;
  int64_t lastD_ = -1, lastLift_ = -1;
  FitAnswer last_;
};

}  // namespace wheel

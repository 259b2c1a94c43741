#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "HostPicture.h"
#include "Int128.h"
#include "SharedCache.h"

namespace wheel {
namespace {

// Qt measures text in 26.6 fixed point: a text some 30 million pixels wide wraps.
// A long text is measured in pieces of at most kMeasurePiece characters and about
// kPiecePixels (in characters of the font's height) until it is known to be wider
// than limit, and as a whole only where that whole is far from wrapping.
constexpr qsizetype kMeasurePiece = 1024;
constexpr int64_t kPiecePixels = int64_t{1} << 22;
constexpr int64_t kWholeMeasureLimit = int64_t{1} << 24;

int64_t Advance(const QFontMetrics& fm, const QString& t, int64_t limit) {
  const auto piece = static_cast<qsizetype>(
      std::clamp<int64_t>(kPiecePixels / std::max(fm.height(), 1), 1, kMeasurePiece));
  if (t.size() <= piece) return fm.horizontalAdvance(t);
  int64_t sum = 0;
  for (qsizetype i = 0; i < t.size() && sum <= limit;) {
    qsizetype n = std::min(piece, t.size() - i);
    if (n > 1 && i + n < t.size() && t[i + n - 1].isHighSurrogate()) --n;  // a pair stays whole
    sum += fm.horizontalAdvance(t.mid(i, n));
    i += n;
  }
  return sum > limit || sum > kWholeMeasureLimit ? sum : fm.horizontalAdvance(t);
}

// A box of tw x th, centred and lifted as TextRect places it, inside the inner disk
// of diameter d: its corner farthest from the centre is on the disk or in it.
bool BoxFits(int64_t tw, int64_t th, int64_t lift, int64_t d) {
  const pw::i128 w = std::max<int64_t>(tw, 0), h = std::max<int64_t>(th, 0) + 2 * std::max<int64_t>(lift, 0);
  return w * w + h * h <= static_cast<pw::i128>(d) * d;
}

QFont WithPixelSize(const QFont& font, int pixels) {
  QFont f = font;
  f.setPixelSize(pixels);
  return f;
}

// The fitting in three steps, each asked only when the one before finds nothing:
// the font itself, a smaller size, the text elided at the smallest.
class Fitting {
 public:
  Fitting(const QString& text, const QFont& font, int64_t d, int64_t lift)
      : text_(text), font_(font), d_(d), lift_(lift) {}

  bool Fits(const QFont& f, const QString& t) const {
    const QFontMetrics fm(f);
    return BoxFits(0, fm.height(), lift_, d_) && BoxFits(Advance(fm, t, d_ + 1), fm.height(), lift_, d_);
  }

  // The largest size below own, down to floor, in which the text fits; 0 for none.
  // Widths grow with the size, so halving the interval finds it in a few
  // measurements even from a 500 px font. The hint (the size the last text of this
  // disk took) mostly is it, which two measurements tell.
  int SmallerSize(int own, int floor, int hint) const {
    if (hint >= floor && hint < own && Fits(WithPixelSize(font_, hint), text_) &&
        (hint + 1 == own || !Fits(WithPixelSize(font_, hint + 1), text_)))
      return hint;
    int lo = floor, hi = own - 1, best = 0;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      if (Fits(WithPixelSize(font_, mid), text_)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return best;
  }

  // The text elided at pixel size size (0: the font as it is), in the width the
  // disk has at the text's height.
  FitAnswer Elided(int size) const {
    const QFont small = size > 0 ? WithPixelSize(font_, size) : font_;
    const QFontMetrics fm(small);
    const int64_t h = int64_t{fm.height()} + 2 * std::max<int64_t>(lift_, 0);
    if (h > d_) return {};
    int64_t room = static_cast<int64_t>(std::sqrt(static_cast<double>(d_) * d_ - static_cast<double>(h) * h));
    // The square root's rounding, either way: the widest box that fits, exactly.
    while (room > 0 && !BoxFits(room, fm.height(), lift_, d_)) --room;
    while (room < d_ && BoxFits(room + 1, fm.height(), lift_, d_)) ++room;
    // Only as much of a long text as can show at a pixel a character or more.
    qsizetype keep = static_cast<qsizetype>(std::min<int64_t>(text_.size(), 4 * room + 64));
    if (keep < text_.size() && keep > 0 && text_[keep - 1].isHighSurrogate()) --keep;
    const QString elided =
        fm.elidedText(text_.left(keep), Qt::ElideRight, static_cast<int>(std::min<int64_t>(room, INT32_MAX)));
    // Nothing of the text itself left: the ellipsis alone says nothing.
    if (elided.isEmpty() || elided == QString(QChar(0x2026)) || !Fits(small, elided)) return {};
    return {true, elided, size};
  }

 private:
  const QString& text_;
  const QFont& font_;
  const int64_t d_, lift_;
};

}  // namespace

FitAnswer FitAnswerOf(const QString& text, const QFont& font, int64_t d, int64_t lift, int hint) {
  if (d <= 0) return {};
  const Fitting fitting(text, font, d, lift);
  if (fitting.Fits(font, text)) return {true, text, 0};
  const int own = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  const int floor = std::max(std::min(own, kMinTextPixels), 1);
  if (const int size = fitting.SmallerSize(own, floor, hint); size > 0) return {true, text, size};
  return fitting.Elided(own > floor ? floor : 0);
}

FittedText FitAnswer::In(const QFont& font) const {
  if (!show) return {};
  return {true, text, pixelSize > 0 ? WithPixelSize(font, pixelSize) : font};
}

FittedText FitText(const QString& text, const QFont& font, int64_t d, int64_t lift, int hint) {
  return FitAnswerOf(text, font, d, lift, hint).In(font);
}

std::size_t TextFits::BytesOf(const QString& text, const FitAnswer& answer) {
  // The two strings' characters, an entry and a node of the map with its bucket.
  constexpr std::size_t kEntry = sizeof(Entry) + sizeof(QString) + 4 * sizeof(void*) + 64;
  return kEntry + 2 * static_cast<std::size_t>(text.size() + answer.text.size());
}

std::optional<FitAnswer> TextFits::Find(const QString& text, const QFont& font, int64_t d, int64_t lift) const {
  const std::shared_lock<std::shared_mutex> lock(mutex_);
  for (const FontAnswers& f : fonts_) {
    if (!(f.font == font)) continue;
    const auto it = f.byText.find(text);
    if (it == f.byText.end()) return std::nullopt;
    for (const Entry& e : it->second)
      if (e.d == d && e.lift == lift) return e.answer;
    return std::nullopt;
  }
  return std::nullopt;
}

void TextFits::Keep(const QString& text, const QFont& font, int64_t d, int64_t lift, const FitAnswer& answer) {
  if (text.size() > kMaxText) return;
  const std::size_t bytes = BytesOf(text, answer);
  const std::lock_guard<std::shared_mutex> lock(mutex_);
  if (entries_ >= kMaxEntries) {
    // Start afresh: the fonts stay, their answers go.
    for (FontAnswers& f : fonts_) f.byText.clear();
    entries_ = bytes_ = 0;
  }
  auto it = std::find_if(fonts_.begin(), fonts_.end(), [&font](const FontAnswers& f) { return f.font == font; });
  if (it == fonts_.end()) {
    if (fonts_.size() >= kMaxFonts) {
      for (const auto& [t, entries] : fonts_.back().byText) {
        entries_ -= entries.size();
        for (const Entry& e : entries) bytes_ -= BytesOf(t, e.answer);
      }
      fonts_.pop_back();
    }
    fonts_.insert(fonts_.begin(), FontAnswers{font, {}});
    it = fonts_.begin();
    if (heldFonts_ != nullptr) heldFonts_();
  } else if (it != fonts_.begin()) {
    std::rotate(fonts_.begin(), it, it + 1);
    it = fonts_.begin();
  }
  std::vector<Entry>& entries = it->byText[text];
  // Two hosts that fitted the same text at once keep one answer.
  for (const Entry& e : entries)
    if (e.d == d && e.lift == lift) return;
  entries.push_back(Entry{d, lift, answer});
  ++entries_;
  bytes_ += bytes;
}

void TextFits::Clear() {
  const std::lock_guard<std::shared_mutex> lock(mutex_);
  fonts_.clear();
  entries_ = bytes_ = 0;
}

std::size_t TextFits::Size() const {
  const std::shared_lock<std::shared_mutex> lock(mutex_);
  return entries_;
}

std::size_t TextFits::Bytes() const {
  const std::shared_lock<std::shared_mutex> lock(mutex_);
  return bytes_;
}

TextFit::TextFit() : shared_(&SharedCache::Process().Fits()) {}

FittedText TextFit::Fit(const QString& text, const QFont& font, int64_t d, int64_t lift) {
  std::optional<FitAnswer> answer = shared_->Find(text, font, d, lift);
  if (!answer) {
    // The size the last text of this disk took, when it was not elided.
    const bool lastFitted = last_.show && last_.text == lastText_;
    const int hint = lastFitted && lastD_ == d && lastLift_ == lift && lastFont_ == font
                         ? (last_.pixelSize > 0 ? last_.pixelSize : font.pixelSize())
                         : 0;
    answer = FitAnswerOf(text, font, d, lift, hint);
    shared_->Keep(text, font, d, lift, *answer);
  }
  lastText_ = text;
  lastFont_ = font;
  lastD_ = d;
  lastLift_ = lift;
  last_ = *answer;
  return last_.In(font);
}

}  // namespace wheel

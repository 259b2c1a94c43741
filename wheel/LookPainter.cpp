/*
 * Turns a look (format, locale, own text) and a host's size into a composed frame, and gathers
 * what the host has to repaint. A setter that alters the look calls TextInputsChanged,
 * FormattedText makes the text when asked, and Compose has the store paint it. The changed area
 * builds up over Compose calls until TakeChanged or TakeChangedParts empties it, so a host uses
 * one of the two for each repaint.
 */
#include "LookPainter.h"

namespace wheel {

LookPainter::LookPainter() { look_.state.format = DefaultFormat(look_.locale); }

void LookPainter::Invalidate() {
  store_.Drop();
  dirty_ = true;
}

bool LookPainter::Compose(const QString& text, int width, int height, int deviceWidth, int deviceHeight, qreal ratio,
                          bool alpha, QRgb back, const std::optional<QRect>& shown) {
  const Target target{width,
                      height,
                      deviceWidth,
                      deviceHeight,
                      ratio,
                      alpha,
                      back,
                      FrameStore::ViewOf(deviceWidth, deviceHeight, ratio, shown)};
  if (!dirty_ && target == target_ && text == text_) return false;
  dirty_ = false;
  const Picture picture = store_.Describe(look_, text, width, height, alpha, back);
  // A change that shows nothing new (a text that is hidden, an equal colour).
  const bool same = target == target_ && store_.Holds(picture, width, height, ratio, alpha);
  target_ = target;
  text_ = text;
  if (same) return false;
  const QRect changed = store_.Compose(picture, width, height, deviceWidth, deviceHeight, ratio, alpha, shown);
  if (changed.isEmpty()) return true;
  // Read before changed_ grows: an area pending without parts means an earlier frame had too many,
  // and a list begun now would miss that frame's pixels. Until the area is taken, changed_ alone
  // stands for all of it.
  const bool fewParts = changed_.isEmpty() || !parts_.empty();
  changed_ |= changed;
  if (!fewParts) return true;
  for (const TRect& r : store_.ChangedParts()) parts_.emplace_back(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  if (parts_.size() > kMaxParts) parts_.clear();
  return true;
}

const QString& LookPainter::FormattedText() const {
  if (!textValid_) {
    formatted_ = look_.ownText ? look_.ownTextValue : HostTextIn(look_.state, textLocale_);
    textValid_ = true;
  }
  return formatted_;
}

bool LookPainter::SetLocale(const QLocale& locale) {
  if (locale == look_.locale) return false;
  look_.locale = locale;
  // Making the text locale costs more than the text: once per locale.
  textLocale_ = TextLocale(locale);
  if (look_.defaultFormat) look_.state.format = DefaultFormat(locale);
  TextInputsChanged();
  return true;
}

QString LookPainter::DefaultFormat(const QLocale& locale) { return QStringLiteral("%p") + locale.percent(); }

bool LookPainter::SetFormat(const QString& format) {
  if (format == look_.state.format) return false;
  look_.state.format = format;
  look_.defaultFormat = false;
  TextInputsChanged();
  return true;
}

bool LookPainter::ResetFormat() {
  // Set before the early return: a format that already equals the default must still follow the
  // next SetLocale.
  look_.defaultFormat = true;
  const QString format = DefaultFormat(look_.locale);
  if (format == look_.state.format) return false;
  look_.state.format = format;
  TextInputsChanged();
  return true;
}

QRect LookPainter::TakeChanged() {
  const QRect r = changed_;
  changed_ = QRect();
  parts_.clear();
  return r;
}

std::vector<QRect> LookPainter::TakeChangedParts() {
  std::vector<QRect> parts;
  parts.swap(parts_);
  // Parts dropped for their number come out as the one rectangle that bounds them.
  if (parts.empty() && !changed_.isEmpty()) parts.push_back(changed_);
  changed_ = QRect();
  return parts;
}

}  // namespace wheel

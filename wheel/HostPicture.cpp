#include "HostPicture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Int128.h"
#include "WheelGeometry.h"

namespace wheel {
namespace {

TColor Ref(QRgb c) {
  return static_cast<TColor>(qRed(c)) | (static_cast<TColor>(qGreen(c)) << 8) | (static_cast<TColor>(qBlue(c)) << 16);
}
uint32_t Opaque(QRgb c) { return 0xFF000000u | (c & 0xFFFFFFu); }
// The pixel a colour is drawn as on the host's image.
uint32_t PixelOf(QRgb c, bool alpha) { return alpha ? qPremultiply(c) : Opaque(c); }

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

struct FittedText {
  bool show = false;
  QString text;
  QFont font;
};

FittedText FitUncached(const QString& text, const QFont& font, int64_t d, int64_t lift, int hint) {
  const auto fits = [&](const QFont& f, const QString& t) {
    const QFontMetrics fm(f);
    return BoxFits(0, fm.height(), lift, d) && BoxFits(Advance(fm, t, d + 1), fm.height(), lift, d);
  };
  if (d <= 0) return {};
  if (fits(font, text)) return {true, text, font};
  // The largest smaller size that fits: widths grow with the size, so halving the
  // interval finds it in a few measurements even from a 500 px font.
  const int own = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  const int floor = std::max(std::min(own, kMinTextPixels), 1);
  // The size the last text of this disk took: the next one (a percent a step on)
  // mostly takes it too, which two measurements tell.
  if (hint >= floor && hint < own && fits(WithPixelSize(font, hint), text) &&
      (hint + 1 == own || !fits(WithPixelSize(font, hint + 1), text)))
    return {true, text, WithPixelSize(font, hint)};
  int lo = floor, hi = own - 1, best = 0;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(WithPixelSize(font, mid), text)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (best > 0) return {true, text, WithPixelSize(font, best)};
  // Elided at the floor, in the width the disk has at the text's height.
  const QFont small = own > floor ? WithPixelSize(font, floor) : font;
  const QFontMetrics fm(small);
  const int64_t h = int64_t{fm.height()} + 2 * std::max<int64_t>(lift, 0);
  if (h > d) return {};
  int64_t room = static_cast<int64_t>(std::sqrt(static_cast<long double>(d) * d - static_cast<long double>(h) * h));
  while (room > 0 && !BoxFits(room, fm.height(), lift, d)) --room;  // the square root's rounding
  // Only as much of a long text as can show at a pixel a character or more.
  qsizetype keep = static_cast<qsizetype>(std::min<int64_t>(text.size(), 4 * room + 64));
  if (keep < text.size() && keep > 0 && text[keep - 1].isHighSurrogate()) --keep;
  const QString elided = fm.elidedText(text.left(keep), Qt::ElideRight, static_cast<int>(std::min<int64_t>(room, INT32_MAX)));
  // Nothing of the text itself left: the ellipsis alone says nothing.
  if (elided.isEmpty() || elided == QString(QChar(0x2026)) || !fits(small, elided)) return {};
  return {true, elided, small};
}

// The text in the inner disk of diameter d, with each recent answer kept: a host
// asks again at every paint, and a search over font sizes measures a dozen times.
FittedText Fit(const QString& text, const QFont& font, int64_t d, int64_t lift) {
  struct Entry {
    QString text;
    QFont font;
    int64_t d = -1, lift = -1;
    FittedText fitted;
  };
  // By text, each in the fonts and disks it was asked for: a window of many
  // wheels, each on its own value, finds all of its texts here.
  thread_local std::unordered_map<QString, std::vector<Entry>> recent;
  thread_local std::size_t entries = 0;
  thread_local Entry last;  // the last text fitted, whose size the next one mostly takes
  auto it = recent.find(text);
  if (it != recent.end())
    for (const Entry& e : it->second)
      if (e.d == d && e.lift == lift && e.font == font) return e.fitted;
  const int hint = last.d == d && last.lift == lift && last.fitted.show && last.fitted.text == last.text &&
                           last.font == font
                       ? last.fitted.font.pixelSize()
                       : 0;
  if (entries >= 256) {
    recent.clear();
    entries = 0;
  }
  last = Entry{text, font, d, lift, FitUncached(text, font, d, lift, hint)};
  recent[text].push_back(last);
  ++entries;
  return last.fitted;
}

}  // namespace

long double ValueSweep::ValueFraction(const HostState& s) {
  if (s.Busy() || s.Unset()) return 0;
  if (s.minimum == s.maximum) return 1;
  return static_cast<long double>(int64_t{s.value} - s.minimum) / static_cast<long double>(int64_t{s.maximum} - s.minimum);
}

long double ValueSweep::Shown(const HostState& s) const { return running_ ? now_ : ValueFraction(s); }

bool ValueSweep::Start(long double shown, long double target, int durationMs) {
  if (durationMs <= 0 || shown == target) {
    running_ = false;
    return false;
  }
  from_ = now_ = shown;
  to_ = target;
  duration_ = durationMs;
  clock_.start();
  running_ = true;
  return true;
}

bool ValueSweep::Step(HostState& s) {
  constexpr uint64_t kSteps = uint64_t{1} << 24;
  const long double t = running_ ? static_cast<long double>(clock_.elapsed()) / duration_ : 1;
  if (t >= 1 || s.Busy() || s.minimum == s.maximum) {
    Stop(s);
    return false;
  }
  // Ease out: fast at first, slowing to a stop on the value.
  const long double rest = 1 - t;
  now_ = std::clamp<long double>(from_ + (to_ - from_) * (1 - rest * rest * rest), 0, 1);
  s.sweeping = true;
  s.sweep = Fraction{static_cast<uint64_t>(std::llround(now_ * kSteps)), kSteps};
  return true;
}

int ValueSweep::FrameInterval(qreal refreshRate) {
  return refreshRate >= 1 && refreshRate <= 1000 ? std::max(1, static_cast<int>(std::lround(1000 / refreshRate))) : 16;
}

int64_t HostPercent(const HostState& s) {
  // 64 bits: INT_MIN..INT_MAX has 4294967295 steps, and 100 times that still fits.
  const int64_t steps = int64_t{s.maximum} - s.minimum;
  // One legal value (minimum == maximum) is all there is to do: 100 %, no division.
  return steps == 0 ? 100 : (int64_t{s.value} - s.minimum) * 100 / steps;
}

QString FillFormat(const QString& format, const QString& percent, const QString& value, const QString& steps) {
  QString out;
  out.reserve(format.size() + 8);
  // One pass, so a replacement is never read again as a placeholder.
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == QLatin1Char('%') && i + 1 < format.size()) {
      const QChar k = format[i + 1];
      if (k == QLatin1Char('p') || k == QLatin1Char('v') || k == QLatin1Char('m')) {
        out += k == QLatin1Char('p') ? percent : k == QLatin1Char('v') ? value : steps;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QLocale TextLocale(const QLocale& locale) {
  QLocale loc = locale;
  loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
  return loc;
}

QString HostText(const HostState& s, const QLocale& locale) { return HostTextIn(s, TextLocale(locale)); }

QString HostTextIn(const HostState& s, const QLocale& loc) {
  if (s.Busy() || s.Unset()) return {};
  // Only the numbers the format asks for are written out: this runs at every frame.
  const auto wants = [&s](char k) {
    const char placeholder[] = {'%', k, '\0'};
    return s.format.contains(QLatin1String(placeholder));
  };
  return FillFormat(s.format, wants('p') ? loc.toString(static_cast<qlonglong>(HostPercent(s))) : QString(),
                    wants('v') ? loc.toString(s.value) : QString(),
                    wants('m') ? loc.toString(static_cast<qlonglong>(int64_t{s.maximum} - s.minimum)) : QString());
}

Picture DescribeHost(const HostState& s, const HostColours& c, const QString& text, const QFont& font, int32_t width,
                     int32_t height) {
  Picture p;
  p.startAngle = s.startAngle;
  p.innerSize = s.innerSize;
  const int32_t span = std::clamp(s.spanAngle, 1, 360);
  p.spanAngle = span;
  p.roundCaps = s.roundCaps;
  p.back = PixelOf(c.back, c.alpha);
  p.remain = PixelOf(c.remaining, c.alpha);
  p.inner = PixelOf(c.inner, c.alpha);
  p.ringFrom = Ref(c.doneStart);
  p.ringTo = Ref(c.doneEnd);
  if (c.alpha) {
    p.ringFromAlpha = static_cast<uint8_t>(qAlpha(c.doneStart));
    p.ringToAlpha = static_cast<uint8_t>(qAlpha(c.doneEnd));
  }
  p.fill = s.mode == HostState::kAngle ? Picture::Fill::kRing : Picture::Fill::kSolid;
  p.done = PixelOf(c.doneEnd, c.alpha);
  const bool busy = s.Busy();
  if (busy) {
    // The arc travels over a ring that stays put; a colour that follows the value
    // has no value to follow, and takes the end colour.
    p.extent = Picture::Extent::kArc;
    const auto phase = static_cast<uint64_t>(s.busyPhase % kBusySteps);
    if (span == 360) {
      p.from = Fraction{phase, kBusySteps};
      p.to = Fraction{phase + kBusyArc, kBusySteps};
    } else {
      // A gauge has ends the arc cannot pass round: its head runs from the span's
      // start to a quarter span past its end, 5/4 of a step a step, in fourths of
      // a step, and the arc is the part of head - quarter .. head within the span.
      constexpr int64_t kUnits = 4 * kBusySteps;
      const int64_t head = 5 * static_cast<int64_t>(phase), tail = head - 4 * kBusyArc;
      const int64_t lo = std::max<int64_t>(tail, 0), hi = std::min(head, kUnits);
      if (hi <= lo) {
        p.extent = Picture::Extent::kEmpty;
      } else {
        p.from = Fraction{static_cast<uint64_t>(lo), kUnits};
        p.to = Fraction{static_cast<uint64_t>(hi), kUnits};
      }
    }
  } else if (s.Unset()) {
    p.extent = Picture::Extent::kEmpty;
  } else if (s.minimum == s.maximum) {
    // A one-value range is complete.
    p.extent = Picture::Extent::kWhole;
  } else if (s.value == s.maximum && p.fill == Picture::Fill::kRing) {
    // At the maximum the ring has no remaining part to cut out.
    p.extent = Picture::Extent::kWhole;
  } else if (s.value > s.minimum) {
    p.extent = Picture::Extent::kArc;
    p.from = Fraction::Of(s.minimum, s.minimum, s.maximum);
    p.to = Fraction::Of(s.value, s.minimum, s.maximum);
  }
  if (!busy && s.sweeping && s.minimum < s.maximum) {
    // On the way to the value: as the value at that fraction would be drawn.
    if (s.sweep.part == 0) {
      p.extent = Picture::Extent::kEmpty;
    } else if (s.sweep.part >= s.sweep.whole && p.fill == Picture::Fill::kRing) {
      p.extent = Picture::Extent::kWhole;
    } else {
      p.extent = Picture::Extent::kArc;
      p.from = Fraction{0, s.sweep.whole};
      p.to = Fraction{std::min(s.sweep.part, s.sweep.whole), s.sweep.whole};
    }
  }
  if (p.extent == Picture::Extent::kArc && span < 360) {
    // Fractions of the span to fractions of the turn: exact, part and whole below
    // 2^41 for every int range.
    const auto toTurn = [span](const Fraction& f) {
      return Fraction{f.part * static_cast<uint64_t>(span), f.whole * 360};
    };
    p.from = toTurn(p.from);
    p.to = toTurn(p.to);
  }
  if (s.inverted) {
    p.counterClockwise = true;
    if (p.extent == Picture::Extent::kArc) {
      // The arc mirrored about the start ray: clockwise from 1 - to, as long as it
      // was. from and to share their whole here, and 1 - to is taken within one turn.
      const uint64_t whole = p.to.whole, length = p.to.part - p.from.part;
      const uint64_t start = (whole - p.to.part % whole) % whole;
      p.from = Fraction{start, whole};
      p.to = Fraction{start + length, whole};
    }
  }
  if (s.mode == HostState::kPosition && !busy && s.minimum < s.maximum) {
    p.done = ColorToPixel(BlendColor(Ref(c.doneStart), Ref(c.doneEnd), s.minimum, s.maximum, s.value));
    if (c.alpha) {
      // Alpha moves with the value as the colour channels do.
      const TColor a = BlendColor(static_cast<TColor>(qAlpha(c.doneStart)), static_cast<TColor>(qAlpha(c.doneEnd)),
                                  s.minimum, s.maximum, s.value);
      p.done = qPremultiply((p.done & 0xFFFFFFu) | ((a & 0xFFu) << 24));
    }
    p.doneFollowsValue = true;
  }
  p.showText = s.textVisible && !busy && !text.isEmpty();
  p.text = text.toStdString();
  p.font = font;
  if (p.showText) {
    // The inner disk of the host's square, and the lift TextRect gives the text.
    const int64_t side = std::max<int64_t>(std::min(width, height), 0);
    const FittedText fitted = Fit(text, font, side * s.innerSize / 100, TextLift(s.innerSize, std::max(height, 0)));
    p.showText = fitted.show;
    if (fitted.show) {
      p.text = fitted.text.toStdString();
      p.font = fitted.font;
    }
  }
  p.textColor = Ref(c.text);
  return p;
}

}  // namespace wheel

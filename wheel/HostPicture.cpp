#include "HostPicture.h"

#include <algorithm>
#include <cmath>

#include "TextFit.h"
#include "WheelGeometry.h"

namespace wheel {
namespace {

TColor Ref(QRgb c) {
  return static_cast<TColor>(qRed(c)) | (static_cast<TColor>(qGreen(c)) << 8) | (static_cast<TColor>(qBlue(c)) << 16);
}
uint32_t Opaque(QRgb c) { return 0xFF000000u | (c & 0xFFFFFFu); }
// The pixel a colour is drawn as on the host's image.
uint32_t PixelOf(QRgb c, bool alpha) { return alpha ? qPremultiply(c) : Opaque(c); }

}  // namespace

double ValueSweep::ValueFraction(const HostState& s) {
  if (s.Busy() || s.Unset()) return 0;
  if (s.minimum == s.maximum) return 1;
  return static_cast<double>(int64_t{s.value} - s.minimum) / static_cast<double>(int64_t{s.maximum} - s.minimum);
}

double ValueSweep::Shown(const HostState& s) const { return running_ ? now_ : ValueFraction(s); }

bool ValueSweep::Start(double shown, double target, int durationMs) {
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
  const double t = running_ ? static_cast<double>(clock_.elapsed()) / duration_ : 1;
  if (t >= 1 || s.Busy() || s.minimum == s.maximum) {
    Stop(s);
    return false;
  }
  // Ease out: fast at first, slowing to a stop on the value.
  const double rest = 1 - t;
  now_ = std::clamp<double>(from_ + (to_ - from_) * (1 - rest * rest * rest), 0, 1);
  s.sweeping = true;
  s.sweep = Fraction{static_cast<uint64_t>(std::llround(now_ * kSteps)), kSteps};
  return true;
}

int ValueSweep::FrameInterval(qreal refreshRate) {
  return refreshRate >= 1 && refreshRate <= 1000 ? std::max(1, static_cast<int>(std::lround(1000 / refreshRate))) : 16;
}

double BusyFrameMs(qreal refreshRate) {
  // A frame of 17 ms or less: no tick waits longer than 17 ms.
  constexpr double k60HzMs = 1000.0 / 60, kLongestMs = 17;
  return refreshRate >= 1000 / kLongestMs && refreshRate <= 1000 ? 1000 / refreshRate : k60HzMs;
}

int BusyTickInterval(double frameMs, int64_t tick) {
  // Each tick rounded from the start, not from the tick before, so the rounding
  // never adds up: the ticks keep the screen's rate.
  const auto due = [frameMs](int64_t n) { return std::llround(static_cast<double>(n) * frameMs); };
  return static_cast<int>(std::max<long long>(due(tick) - due(tick - 1), 1));
}

int64_t HostPercent(const HostState& s) {
  return Percent(s.value, s.minimum, s.maximum, OneValueRange::kAllDone);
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

namespace {

Picture Describe(const HostState& s, const HostColours& c, const QString& text, const QFont& font, int32_t width,
                 int32_t height, TextFit* memo) {
  Picture p;
  p.startAngle = s.startAngle;
  p.innerSize = s.innerSize;
  const int32_t span = std::clamp(s.spanAngle, 1, 360);
  p.spanAngle = span;
  p.roundCaps = s.roundCaps;
  p.mirrored = s.mirrored;
  p.back = PixelOf(c.back, c.alpha);
  p.remain = PixelOf(c.remaining, c.alpha);
  p.inner = PixelOf(c.inner, c.alpha);
  p.ringFrom = Ref(c.doneStart);
  p.ringTo = Ref(c.doneEnd);
  if (c.alpha) {
    p.ringFromAlpha = static_cast<uint8_t>(qAlpha(c.doneStart));
    p.ringToAlpha = static_cast<uint8_t>(qAlpha(c.doneEnd));
  }
  p.fill = s.mode == ColourMode::kAngle ? Picture::Fill::kRing : Picture::Fill::kSolid;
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
  } else {
    SetDonePart(p, s.value, s.minimum, s.maximum);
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
  if (s.mode == ColourMode::kPosition && !busy && s.minimum < s.maximum) {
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
    const int64_t d = side * s.innerSize / 100, lift = TextLift(s.innerSize, std::max(height, 0));
    const FittedText fitted = memo != nullptr ? memo->Fit(text, font, d, lift) : FitText(text, font, d, lift);
    p.showText = fitted.show;
    if (fitted.show) {
      p.text = fitted.text.toStdString();
      p.font = fitted.font;
    }
  }
  p.textColor = Ref(c.text);
  return p;
}

}  // namespace

Picture DescribeHost(const HostState& s, const HostColours& c, const QString& text, const QFont& font, int32_t width,
                     int32_t height) {
  return Describe(s, c, text, font, width, height, nullptr);
}

Picture DescribeHost(const HostState& s, const HostColours& c, const QString& text, const QFont& font, int32_t width,
                     int32_t height, TextFit& fit) {
  return Describe(s, c, text, font, width, height, &fit);
}

}  // namespace wheel

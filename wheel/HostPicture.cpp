#include "HostPicture.h"

#include "WheelGeometry.h"

namespace wheel {
namespace {

TColor Ref(QRgb c) {
  return static_cast<TColor>(qRed(c)) | (static_cast<TColor>(qGreen(c)) << 8) | (static_cast<TColor>(qBlue(c)) << 16);
}
uint32_t Opaque(QRgb c) { return 0xFF000000u | (c & 0xFFFFFFu); }

}  // namespace

QString HostText(const HostState& s, const QLocale& locale) {
  if (s.Busy() || s.Unset()) return {};
  // 64 bits: INT_MIN..INT_MAX has 4294967295 steps, and 100 times that still fits.
  const int64_t steps = int64_t{s.maximum} - s.minimum;
  // One legal value (minimum == maximum) is all there is to do: 100 %, no division.
  const int64_t percent = steps == 0 ? 100 : (int64_t{s.value} - s.minimum) * 100 / steps;
  QLocale loc = locale;
  loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
  const QString& f = s.format;
  QString out;
  out.reserve(f.size() + 8);
  // One pass, so a replacement is never read again as a placeholder.
  for (qsizetype i = 0; i < f.size(); ++i) {
    const QChar c = f[i];
    if (c == QLatin1Char('%') && i + 1 < f.size()) {
      const QChar k = f[i + 1];
      if (k == QLatin1Char('p') || k == QLatin1Char('v') || k == QLatin1Char('m')) {
        out += k == QLatin1Char('p')   ? loc.toString(static_cast<qlonglong>(percent))
               : k == QLatin1Char('v') ? loc.toString(s.value)
                                       : loc.toString(static_cast<qlonglong>(steps));
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

Picture DescribeHost(const HostState& s, const HostColours& c, const QString& text, const QFont& font) {
  Picture p;
  p.startAngle = s.startAngle;
  p.innerSize = s.innerSize;
  p.back = Opaque(c.back);
  p.remain = Opaque(c.remaining);
  p.inner = Opaque(c.inner);
  p.ringFrom = Ref(c.doneStart);
  p.ringTo = Ref(c.doneEnd);
  p.fill = s.mode == HostState::kAngle ? Picture::Fill::kRing : Picture::Fill::kSolid;
  p.done = Opaque(c.doneEnd);
  const bool busy = s.Busy();
  if (busy) {
    // The arc travels over a ring that stays put; a colour that follows the value
    // has no value to follow, and takes the end colour.
    p.extent = Picture::Extent::kArc;
    const auto phase = static_cast<uint64_t>(s.busyPhase % kBusySteps);
    p.from = Fraction{phase, kBusySteps};
    p.to = Fraction{phase + kBusyArc, kBusySteps};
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
  if (s.mode == HostState::kPosition && !busy && s.minimum < s.maximum) {
    p.done = ColorToPixel(BlendColor(Ref(c.doneStart), Ref(c.doneEnd), s.minimum, s.maximum, s.value));
    p.doneFollowsValue = true;
  }
  p.showText = s.textVisible && !busy && !text.isEmpty();
  p.text = text.toStdString();
  p.font = font;
  p.textColor = Ref(c.text);
  return p;
}

}  // namespace wheel

// The public widget as a Qt program drives it: any sequence of its setters (range,
// value, reset, format, colours, mode, angle, inner size, text, size, font, layout
// direction, locale) with show, hide, event processing and renders in between.
// After every step:
// - range, value and text are those of a QProgressBar given the same range, value
//   and reset calls (text in the C locale), and the text is what a formatter of its
//   own below makes of the format in the widget's locale;
// - each getter answers what was set, clamped where the property is bounded, and
//   each notify signal fired once if its property changed and never otherwise;
// - a render covers every pixel and is the picture a fresh wheel of the same state
//   renders;
// - a step (a render, a setter that composes a shown wheel) stays within a time per
//   device pixel and a memory budget, so a runaway is caught and a slow machine
//   is not.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/resource.h>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QMetaProperty>
#include <QProgressBar>
#include <QSignalSpy>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProgressWheel/ProgressWheel.h"
#include "fuzz_check.h"

namespace {

// Made once and kept for the process: libFuzzer ends it with exit(), too late for
// Qt's objects to be destroyed in order.
QApplication* g_app = nullptr;
QWidget* g_window = nullptr;

// A step (a render, or a setter that composes a shown wheel's frame) may take this
// long per device pixel, plus a fixed allowance (the text's shaping, the first use
// of a glyph size): far above what a frame costs under the sanitizers, so only a
// runaway fails.
constexpr double kStepMicrosPerPixel = 2.0;
constexpr double kStepFixedMillis = 20.0;
// What one step may add to the process's peak resident memory.
constexpr long kStepPeakGrowthKiB = 256 * 1024;
constexpr int kMaxSteps = 48;

// The digits and the minus sign of a locale's integers, read once from its data;
// how numbers are written with them is the formatter's own.
struct Digits {
  QLocale locale;
  char16_t zero = u'0';
  QString minus = QStringLiteral("-");
};
Digits g_c, g_arabic;

Digits DigitsOf(const QLocale& locale) {
  Digits d;
  d.locale = locale;
  const QString zero = locale.zeroDigit();
  FUZZ_CHECK(zero.size() == 1);  // a locale whose digits are one UTF-16 unit each
  d.zero = zero[0].unicode();
  d.minus = locale.negativeSign();
  return d;
}

QString Number(int64_t v, const Digits& d) {
  QString out;
  for (const char c : std::to_string(v)) out += c == '-' ? d.minus : QString(QChar(d.zero + (c - '0')));
  return out;
}

// The progress text rule as QProgressBar documents it: nothing for the busy range
// 0..0 and for a value below the minimum (at the bottom of the int range the reset
// value is the minimum itself); "%p" the percent done, rounded down, 100 for a
// one-value range; "%v" the value; "%m" the steps, maximum - minimum.
QString ReferenceText(int32_t min, int32_t max, int32_t value, const QString& format, const Digits& d) {
  if ((min == 0 && max == 0) || value < min || (value == INT32_MIN && min == INT32_MIN)) return {};
  const int64_t steps = int64_t{max} - min;
  const int64_t percent = steps == 0 ? 100 : (int64_t{value} - min) * 100 / steps;
  QString out;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const char16_t k = i + 1 < format.size() ? format[i + 1].unicode() : 0;
    if (format[i] == u'%' && (k == u'p' || k == u'v' || k == u'm')) {
      out += Number(k == u'p' ? percent : k == u'v' ? value : steps, d);
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

int32_t AnyInt(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
    case 1: return in.ConsumeIntegralInRange<int32_t>(-3, 103);
    case 2: return in.ConsumeIntegralInRange<int32_t>(-1000, 1000);
    case 3: return in.ConsumeBool() ? INT32_MIN + in.ConsumeIntegralInRange<int32_t>(0, 2)
                                    : INT32_MAX - in.ConsumeIntegralInRange<int32_t>(0, 2);
    case 4: return in.ConsumeIntegralInRange<int32_t>(-400, 800);
    default: return in.ConsumeIntegral<int32_t>();
  }
}

// Placeholders, near misses, lone and paired surrogates, right-to-left and
// combining text, any UTF-16 unit, and long repeats.
QString AnyFormat(FuzzedDataProvider& in) {
  QString f;
  const int n = in.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < n; ++i) {
    switch (in.ConsumeIntegralInRange<int>(0, 11)) {
      case 0: f += QStringLiteral("%p"); break;
      case 1: f += QStringLiteral("%v"); break;
      case 2: f += QStringLiteral("%m"); break;
      case 3: f += u'%'; break;
      case 4: f += QStringLiteral("%%"); break;
      case 5: f += QChar(in.ConsumeIntegralInRange<char16_t>(0xD800, 0xDFFF)); break;
      case 6: f += QChar(in.ConsumeIntegral<char16_t>()); break;
      case 7: f += QChar(in.ConsumeIntegralInRange<char16_t>(0x20, 0x7E)); break;
      case 8: f += QString::fromUcs4(U"\U0001F600\U00010348"); break;
      case 9: f += QString::fromUtf16(u"\u0645\u064B\u200F"); break;  // Arabic letter, a mark, RLM
      case 10: f += u'%' + QString(QChar(in.PickValueInArray({u'P', u'V', u'M', u'x', u'\0', u'\xD83D'}))); break;
      default: {
        const QString chunk = in.ConsumeBool() ? QStringLiteral("%p") : QString(QChar(in.ConsumeIntegral<char16_t>()));
        f += chunk.repeated(in.ConsumeIntegralInRange<int>(1, in.ConsumeIntegralInRange<int>(0, 15) == 0 ? 3000 : 200));
      }
    }
  }
  return f;
}

QColor AnyColor(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: return QColor();                           // invalid: follows the palette
    case 1: return QColor(QStringLiteral("no-such"));  // invalid too
    case 2: return QColor::fromRgba(in.ConsumeIntegral<uint32_t>());
    case 3: return QColor::fromHsv(in.ConsumeIntegralInRange<int>(-1, 359), in.ConsumeIntegralInRange<int>(0, 255),
                                   in.ConsumeIntegralInRange<int>(0, 255), in.ConsumeIntegralInRange<int>(0, 255));
    default: return QColor::fromRgb(in.ConsumeIntegral<uint32_t>() | 0xFF000000u);
  }
}

int AnySide(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 31)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2 * in.ConsumeIntegralInRange<int>(1, 150) + 1;
    case 3: return in.ConsumeIntegralInRange<int>(301, 1000);
    default: return in.ConsumeIntegralInRange<int>(0, 300);
  }
}

// What the harness set: the getters answer it, the bounded ones clamped, whatever
// else was called since. The colours are kept as given (a getter gives the
// palette's colour for an unset one).
struct Model {
  QColor colors[4];
  int32_t startAngle = 0, innerSize = 50;
  int mode = ProgressWheel::NoGradient;
  bool textVisible = true;
  // Until another format is set, the widget's default: "%p" and the percent sign of
  // its locale at the moment, as QProgressBar's.
  bool defaultFormat = true;
  QString format;
  const Digits* digits = &g_c;

  QString Format() const { return defaultFormat ? QStringLiteral("%p") + digits->locale.percent() : format; }
};

enum Colour { kDoneStart, kDoneEnd, kRemaining, kInner };
constexpr QPalette::ColorRole kColourRoles[4] = {QPalette::Highlight, QPalette::Highlight, QPalette::Mid,
                                                  QPalette::Base};

void SetColour(ProgressWheel& w, int which, const QColor& c) {
  switch (which) {
    case kDoneStart: w.setDoneStartColor(c); break;
    case kDoneEnd: w.setDoneEndColor(c); break;
    case kRemaining: w.setRemainingColor(c); break;
    default: w.setInnerColor(c); break;
  }
}

void ResetColour(ProgressWheel& w, int which) {
  switch (which) {
    case kDoneStart: w.resetDoneStartColor(); break;
    case kDoneEnd: w.resetDoneEndColor(); break;
    case kRemaining: w.resetRemainingColor(); break;
    default: w.resetInnerColor(); break;
  }
}

QColor ColourOf(const ProgressWheel& w, int which) {
  switch (which) {
    case kDoneStart: return w.doneStartColor();
    case kDoneEnd: return w.doneEndColor();
    case kRemaining: return w.remainingColor();
    default: return w.innerColor();
  }
}

// Every notifying property of the widget but value (whose signal follows the bar's)
// with a spy on its signal and its value before a step.
struct Notifications {
  struct Watch {
    QMetaProperty property;
    std::unique_ptr<QSignalSpy> spy;
    QVariant before;
  };
  std::vector<Watch> watches;

  explicit Notifications(ProgressWheel& w) {
    const QMetaObject* mo = w.metaObject();
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
      const QMetaProperty p = mo->property(i);
      if (!p.hasNotifySignal() || qstrcmp(p.name(), "value") == 0) continue;
      watches.push_back({p, std::make_unique<QSignalSpy>(&w, p.notifySignal()), p.read(&w)});
    }
  }
  void Check(ProgressWheel& w) {
    for (Watch& watch : watches) {
      const QVariant now = watch.property.read(&w);
      const bool changed = now != watch.before;
      if (watch.spy->count() != (changed ? 1 : 0))
        std::fprintf(stderr, "%s: %lld signals for a %s\n", watch.property.name(),
                     static_cast<long long>(watch.spy->count()), changed ? "change" : "same value");
      FUZZ_CHECK(watch.spy->count() == (changed ? 1 : 0));
      if (changed) FUZZ_CHECK(watch.spy->at(0).value(0) == now);
      watch.spy->clear();
      watch.before = now;
    }
  }
};

void CheckState(ProgressWheel& w, const QProgressBar& bar, const Model& m) {
  FUZZ_CHECK(w.minimum() == bar.minimum());
  FUZZ_CHECK(w.maximum() == bar.maximum());
  FUZZ_CHECK(w.value() == bar.value());
  FUZZ_CHECK(w.isBusy() == (w.minimum() == 0 && w.maximum() == 0));
  const QString barText = bar.text();
  FUZZ_CHECK(barText == ReferenceText(bar.minimum(), bar.maximum(), bar.value(), bar.format(), g_c));
  const QString text = w.text();
  FUZZ_CHECK(text == ReferenceText(w.minimum(), w.maximum(), w.value(), w.format(), *m.digits));
  if (m.digits == &g_c) FUZZ_CHECK(text == barText);

  FUZZ_CHECK(w.startAngle() == std::clamp(m.startAngle, 0, 359));
  FUZZ_CHECK(w.innerSize() == std::clamp(m.innerSize, 0, 99));
  // A value past the modes is brought into range.
  FUZZ_CHECK(w.gradientMode() == std::clamp(m.mode, 0, 2));
  FUZZ_CHECK(w.isTextVisible() == m.textVisible);
  FUZZ_CHECK(w.format() == m.Format());
  for (int i = 0; i < 4; ++i) {
    const QColor want = m.colors[i].isValid() ? m.colors[i] : w.palette().color(kColourRoles[i]);
    FUZZ_CHECK(ColourOf(w, i) == want);
  }
}

// Rounded up, as the widget covers a device pixel it reaches into.
QSize DeviceSize(const QWidget& w) {
  const qreal ratio = w.devicePixelRatioF();
  return {static_cast<int>(std::ceil(w.width() * ratio - 1e-9)), static_cast<int>(std::ceil(w.height() * ratio - 1e-9))};
}

double DevicePixels(const QWidget& w) {
  const QSize s = DeviceSize(w);
  return static_cast<double>(s.width()) * s.height();
}

long PeakKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The widget's device pixels, in an image that starts out transparent; none for an
// empty widget, which Qt gives no painter.
QImage Render(ProgressWheel& w) {
  if (DeviceSize(w).isEmpty()) return {};
  const qreal ratio = w.devicePixelRatioF();
  QImage img(DeviceSize(w), QImage::Format_ARGB32);
  img.setDevicePixelRatio(ratio);
  img.fill(Qt::transparent);
  w.render(&img);
  return img;
}

// The wheel's picture from scratch: a hidden wheel that was only ever given the
// final state of w.
QImage FreshRender(const ProgressWheel& w, const Model& m) {
  ProgressWheel fresh(g_window);
  fresh.resize(w.size());
  fresh.setFont(w.font());
  fresh.setLocale(w.locale());
  fresh.setLayoutDirection(w.layoutDirection());
  fresh.setRange(w.minimum(), w.maximum());
  if (w.value() < w.minimum() || (w.value() == INT32_MIN && w.minimum() == INT32_MIN))
    fresh.reset();
  else
    fresh.setValue(w.value());
  FUZZ_CHECK(fresh.value() == w.value());
  fresh.setStartAngle(w.startAngle());
  fresh.setInnerSize(w.innerSize());
  fresh.setTextVisible(w.isTextVisible());
  fresh.setGradientMode(w.gradientMode());
  fresh.setFormat(w.format());
  for (int i = 0; i < 4; ++i) SetColour(fresh, i, m.colors[i]);
  return Render(fresh);
}

// A rendered frame is opaque and covers the widget, and it is the picture a fresh
// wheel of the same state renders (but for the busy arc, whose place depends on
// the timer ticks that came by).
void CheckRendered(const QImage& img, const ProgressWheel& w, const Model& m) {
  FUZZ_CHECK(img.isNull() == DeviceSize(w).isEmpty());
  if (img.isNull()) return;
  FUZZ_CHECK(img.size() == DeviceSize(w));
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    FUZZ_CHECK(std::all_of(row, row + img.width(), [](QRgb p) { return qAlpha(p) == 255; }));
  }
  if (!w.isBusy()) FUZZ_CHECK(img == FreshRender(w, m));
}

// One call on the wheel (and the same on the bar where it has one); a render
// leaves its image in rendered.
void Step(FuzzedDataProvider& in, ProgressWheel& w, QProgressBar& bar, Model& m, std::optional<QImage>& rendered) {
  switch (in.ConsumeIntegralInRange<int>(0, 19)) {
    case 0: {
      const int32_t lo = AnyInt(in), hi = AnyInt(in);
      w.setRange(lo, hi);
      bar.setRange(lo, hi);
      break;
    }
    case 1: {
      const int32_t v = AnyInt(in);
      w.setMinimum(v);
      bar.setMinimum(v);
      break;
    }
    case 2: {
      const int32_t v = AnyInt(in);
      w.setMaximum(v);
      bar.setMaximum(v);
      break;
    }
    case 3:
    case 4: {
      // Often a value inside the range, which is the one that is kept.
      int32_t v = AnyInt(in);
      if (in.ConsumeBool() && w.minimum() < w.maximum()) {
        const uint64_t values = uint64_t{static_cast<uint32_t>(w.maximum()) - static_cast<uint32_t>(w.minimum())} + 1;
        v = static_cast<int32_t>(w.minimum() + static_cast<int64_t>(static_cast<uint32_t>(v) % values));
      }
      w.setValue(v);
      bar.setValue(v);
      break;
    }
    case 5:
      w.reset();
      bar.reset();
      break;
    case 6: {
      const QString format = AnyFormat(in);
      // The format shown already changes nothing: a default stays the default.
      if (format != m.Format()) {
        m.format = format;
        m.defaultFormat = false;
      }
      w.setFormat(format);
      bar.setFormat(format);
      break;
    }
    case 7:
      w.resetFormat();
      bar.resetFormat();
      m.defaultFormat = true;
      break;
    case 8: {
      const int which = in.ConsumeIntegralInRange<int>(0, 3);
      if (in.ConsumeIntegralInRange<int>(0, 4) == 0) {
        ResetColour(w, which);
        m.colors[which] = QColor();
      } else {
        m.colors[which] = AnyColor(in);
        SetColour(w, which, m.colors[which]);
      }
      break;
    }
    case 9:
      // Directly or as an int through the property system, as Designer and QML give
      // it: any int, which the enum's int type holds and the setter brings into range.
      m.mode = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, 4) : AnyInt(in);
      if (in.ConsumeBool())
        w.setGradientMode(static_cast<ProgressWheel::GradientMode>(m.mode));
      else
        FUZZ_CHECK(w.setProperty("gradientMode", m.mode));
      break;
    case 10:
      m.startAngle = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-10, 370) : AnyInt(in);
      w.setStartAngle(m.startAngle);
      break;
    case 11:
      m.innerSize = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-5, 105) : AnyInt(in);
      w.setInnerSize(m.innerSize);
      break;
    case 12:
      m.textVisible = in.ConsumeBool();
      w.setTextVisible(m.textVisible);
      break;
    case 13: {
      const int width = AnySide(in);
      w.resize(width, in.ConsumeBool() ? width : AnySide(in));
      break;
    }
    case 14: {
      QFont f = g_app->font();
      f.setPixelSize(in.ConsumeIntegralInRange<int>(1, 200));
      f.setBold(in.ConsumeBool());
      w.setFont(f);
      break;
    }
    case 15:
      switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: w.setLayoutDirection(Qt::RightToLeft); break;
        case 1: w.setLayoutDirection(Qt::LeftToRight); break;
        default: w.unsetLayoutDirection();
      }
      break;
    case 16:
      switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
          w.setLocale(g_arabic.locale);
          m.digits = &g_arabic;
          break;
        case 1:
          w.setLocale(g_c.locale);
          m.digits = &g_c;
          break;
        default:
          w.unsetLocale();  // the window's, the default: C
          m.digits = &g_c;
      }
      break;
    case 17:
      if (in.ConsumeBool()) {
        w.show();
        QApplication::processEvents();
      } else {
        w.hide();
      }
      break;
    case 18:
      QApplication::processEvents();
      break;
    default:
      rendered = Render(w);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_app = new QApplication(*argc, *argv);
  QLocale::setDefault(QLocale::c());
  g_c = DigitsOf(QLocale::c());
  g_arabic = DigitsOf(QLocale(QLocale::Arabic, QLocale::Egypt));
  g_window = new QWidget;
  g_window->resize(400, 400);
  g_window->show();
  QApplication::processEvents();
  // The fonts are found and loaded once, before any render is timed.
  ProgressWheel warm(g_window);
  warm.resize(100, 100);
  warm.setValue(50);
  Render(warm);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  auto w = std::make_unique<ProgressWheel>(g_window);
  QProgressBar bar;
  bar.setLocale(QLocale::c());
  QSignalSpy wheelValues(w.get(), &ProgressWheel::valueChanged), barValues(&bar, &QProgressBar::valueChanged);
  Notifications notes(*w);
  Model m;
  w->resize(AnySide(in), AnySide(in));
  if (in.ConsumeBool()) {
    w->show();
    QApplication::processEvents();
  }
  CheckState(*w, bar, m);
  notes.Check(*w);
  for (int step = 0; step < kMaxSteps && in.remaining_bytes() > 0; ++step) {
    // Every step is timed, not only a render: a shown wheel composes its frame in
    // the setter that changed it.
    const double pixels = DevicePixels(*w);
    const long peak = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    std::optional<QImage> rendered;
    Step(in, *w, bar, m, rendered);
    const double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long growth = PeakKiB() - peak;
    const double budget = kStepFixedMillis + kStepMicrosPerPixel * std::max(pixels, DevicePixels(*w)) / 1000.0;
    if (millis > budget || growth > kStepPeakGrowthKiB)
      std::fprintf(stderr, "step at %dx%d: %.1f ms (budget %.1f), peak grew by %ld KiB\n", w->width(), w->height(),
                   millis, budget, growth);
    FUZZ_CHECK(millis <= budget);
    FUZZ_CHECK(growth <= kStepPeakGrowthKiB);
    if (rendered) CheckRendered(*rendered, *w, m);
    CheckState(*w, bar, m);
    notes.Check(*w);
    // valueChanged as the bar sends it: by setValue, never by a reset.
    FUZZ_CHECK(wheelValues == barValues);
  }
  return 0;
}

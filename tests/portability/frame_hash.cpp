// Frames of the core, the public widget and the form's wheel from fixed seeds,
// each composed twice, fresh and incrementally, hashed per group. The output is a
// line per group, "<group> <frames> <hash>", and nothing that depends on the
// machine, so two machines that draw the same pixels print the same text: a build
// for another CPU or compiler compares its output with this one's. A frame whose
// incremental composition differs from its fresh one is named on stderr and makes
// the exit code 1. With --frames it prints a line for each frame too.
//
// Text pixels depend on the font files: every text here is set in DejaVu Sans
// (Debian fonts-dejavu-core), and the run stops with exit code 2 where that face
// is not what the fonts resolve to.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <ProgressWheel/ProgressWheel.h>

#include "Color.h"
#include "HostPicture.h"
#include "IncrementalFrame.h"
#include "WheelGeometry.h"
#include "WheelPainter.h"
#include "WheelSettings.h"
#include "hiProgressWheel.h"

namespace {

const QString kFace = QStringLiteral("DejaVu Sans");

// FNV-1a over each frame's size and pixels, byte by byte from the pixel values,
// so the byte order of the machine does not enter.
class Hash {
 public:
  void Add(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
      h_ ^= (v >> shift) & 0xFFu;
      h_ *= 0x100000001B3ull;
    }
  }
  void Add(const QImage& image) {
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Add(static_cast<uint32_t>(argb.width()));
    Add(static_cast<uint32_t>(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
      for (int x = 0; x < argb.width(); ++x) Add(row[x]);
    }
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// One group's two hashes and its first differing frame.
struct Group {
  explicit Group(const char* n) : name(n) {}
  const char* name;
  bool each = false;
  Hash fresh, incremental;
  int frames = 0, differing = 0;

  void Frame(const QImage& freshImage, const QImage& incrementalImage, const std::string& what) {
    fresh.Add(freshImage);
    incremental.Add(incrementalImage);
    ++frames;
    if (each) {
      // One line per frame, to find the first frame two machines draw apart.
      Hash h;
      h.Add(freshImage);
      std::printf("%s %d %016llx %s\n", name, frames - 1, static_cast<unsigned long long>(h.Value()), what.c_str());
    }
    if (freshImage == incrementalImage) return;
    if (differing++ > 0) return;
    for (int y = 0; y < freshImage.height(); ++y)
      for (int x = 0; x < freshImage.width(); ++x)
        if (freshImage.pixel(x, y) != incrementalImage.pixel(x, y)) {
          std::fprintf(stderr, "%s frame %d (%s): at (%d, %d) incremental %08x, fresh %08x\n", name, frames - 1,
                       what.c_str(), x, y, incrementalImage.pixel(x, y), freshImage.pixel(x, y));
          return;
        }
  }
  bool Print() const {
    std::printf("%s-fresh %d %016llx\n", name, frames, static_cast<unsigned long long>(fresh.Value()));
    std::printf("%s-incremental %d %016llx\n", name, frames, static_cast<unsigned long long>(incremental.Value()));
    if (differing > 0) std::fprintf(stderr, "%s: %d of %d frames differ\n", name, differing, frames);
    return differing == 0;
  }
};

uint32_t Below(std::mt19937& rng, uint32_t n) { return rng() % n; }

TColor RandomColor(std::mt19937& rng) {
  // Now and then a system colour code, resolved at each paint.
  return Below(rng, 8) == 0 ? 0xFF000000u | Below(rng, 25) : rng() & 0xFFFFFFu;
}

int32_t RandomSide(std::mt19937& rng) {
  switch (Below(rng, 4)) {
    case 0: return 1 + static_cast<int32_t>(Below(rng, 8));
    case 1: return 1 + static_cast<int32_t>(Below(rng, 300));
    default: return 90 + static_cast<int32_t>(Below(rng, 40));
  }
}

// The core as the form's host drives it: a model, its ring, frames painted one after
// another into one image against each frame composed whole into a fresh one.
void CoreFrames(Group& g, uint32_t seed, int sequences, int length) {
  std::mt19937 rng(seed);
  for (int seq = 0; seq < sequences; ++seq) {
    wheel::WheelModel m;
    const int32_t w = RandomSide(rng), h = Below(rng, 3) == 0 ? RandomSide(rng) : w;
    QImage live(w, h, QImage::Format_RGB32);
    live.fill(0xFF123456u);
    wheel::IncrementalFrame frames;
    std::optional<wheel::Ring> ring;
    const TColor back = clBtnFace;
    QFont font(kFace);
    font.setPixelSize(6 + static_cast<int>(Below(rng, 20)));
    font.setBold(Below(rng, 3) == 0);
    const TColor textColor = rng() & 0xFFFFFFu;
    const int32_t spans[] = {100, 300, 100000, 7, 1000000};
    m.SetMax(1 + static_cast<int32_t>(Below(rng, spans[Below(rng, 5)])));
    m.SetMin(Below(rng, 4) == 0 ? -static_cast<int32_t>(Below(rng, 50)) : 0);
    m.SetColorDoneMin(RandomColor(rng));
    m.SetColorDoneMax(RandomColor(rng));
    m.SetColorRemain(RandomColor(rng));
    m.SetColorInner(RandomColor(rng));
    m.SetStartAngle(static_cast<int32_t>(Below(rng, 360)));
    m.SetInnerSize(static_cast<int32_t>(Below(rng, 100)));
    m.SetShowText(Below(rng, 4) != 0);
    m.SetWheelAlign(static_cast<uint8_t>(Below(rng, 4)));
    const uint8_t modes[] = {gmNone, gmPosition, gmAngle, gmAngle, 7};
    m.SetGradientMode(modes[Below(rng, 5)]);
    const auto rebuild = [&] {
      ring.reset();
      if (m.GradientMode() == gmAngle)
        ring = wheel::BuildRing(wheel::RingInputsOf(m, ColorToPixel(back), wheel::RingSide(w, h)));
    };
    rebuild();
    const int32_t range = m.Max() - m.Min();
    const int32_t step = 1 + static_cast<int32_t>(Below(rng, static_cast<uint32_t>(std::max(range / 10, 1))));
    for (int f = 0; f < length; ++f) {
      const int32_t pos = m.Position();
      switch (Below(rng, 14)) {
        case 0: m.SetPosition(m.Min() + static_cast<int32_t>(Below(rng, static_cast<uint32_t>(range) + 1))); break;
        case 1: m.SetPosition(pos - step); break;
        case 2: m.SetPosition(pos >= m.Max() ? m.Min() : m.Max()); break;
        case 3: break;
        case 4: m.SetColorDoneMin(RandomColor(rng)); rebuild(); break;
        case 5: m.SetColorRemain(RandomColor(rng)); break;
        case 6: m.SetColorInner(RandomColor(rng)); break;
        case 7: m.SetStartAngle(static_cast<int32_t>(Below(rng, 360))); rebuild(); break;
        case 8: m.SetInnerSize(static_cast<int32_t>(Below(rng, 100))); break;
        case 9: m.SetShowText(!m.ShowText()); break;
        case 10:
          // The host writes over the image: the next frame may not trust it.
          live.fill(0xFF00FF00u);
          break;
        default: m.SetPosition(pos >= m.Max() ? m.Min() : pos + step); break;
      }
      const wheel::Picture p = wheel::PictureOf(m, wheel::ResolveFrameColors(m, back));
      const std::string text = wheel::PercentText(m);
      frames.Paint(p, ring ? &*ring : nullptr, live);
      if (m.ShowText())
        frames.Text(live, wheel::TextPlace(m.InnerSize(), w, h, font, text), text, font, textColor);
      QImage ref(w, h, QImage::Format_RGB32);
      ref.fill(0xFF654321u);
      wheel::PaintFrame(p, ring ? &*ring : nullptr, ref);
      if (m.ShowText()) wheel::DrawWheelText(ref, wheel::TextPlace(m.InnerSize(), w, h, font, text), text, font, textColor);
      g.Frame(ref, live,
              "sequence " + std::to_string(seq) + " step " + std::to_string(f) + " mode " +
                  std::to_string(m.GradientMode()) + " position " + std::to_string(m.Position()));
    }
  }
}

QColor RandomQColor(std::mt19937& rng) {
  // One draw a statement: the order a compiler evaluates arguments in is its own.
  const int alpha = Below(rng, 4) == 0 ? static_cast<int>(Below(rng, 256)) : 255;
  const int red = static_cast<int>(Below(rng, 256));
  const int green = static_cast<int>(Below(rng, 256));
  const int blue = static_cast<int>(Below(rng, 256));
  return QColor(red, green, blue, alpha);
}

// Every property of the public widget, set at random on one widget that paints
// frame after frame, against a new widget given the same properties.
struct WidgetLook {
  int w = 100, h = 100;
  int minimum = 0, maximum = 100, value = 0;
  int startAngle = 0, spanAngle = 360, innerSize = 50;
  bool inverted = false, textVisible = true, rightToLeft = false;
  Qt::PenCapStyle cap = Qt::FlatCap;
  ProgressWheel::GradientMode mode = ProgressWheel::NoGradient;
  QColor doneStart = Qt::green, doneEnd = Qt::red, remaining = Qt::gray, inner = Qt::white;
  QString format = QStringLiteral("%p%");
  int pixelSize = 12;

  void ApplyTo(ProgressWheel& wheel) const {
    wheel.resize(w, h);
    wheel.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QFont font(kFace);
    font.setPixelSize(pixelSize);
    wheel.setFont(font);
    wheel.setRange(minimum, maximum);
    wheel.setValue(value);
    wheel.setStartAngle(startAngle);
    wheel.setSpanAngle(spanAngle);
    wheel.setInnerSize(innerSize);
    wheel.setInvertedAppearance(inverted);
    wheel.setCapStyle(cap);
    wheel.setTextVisible(textVisible);
    wheel.setGradientMode(mode);
    wheel.setDoneStartColor(doneStart);
    wheel.setDoneEndColor(doneEnd);
    wheel.setRemainingColor(remaining);
    wheel.setInnerColor(inner);
    wheel.setFormat(format);
  }
};

QImage Render(ProgressWheel& wheel) {
  QImage image(wheel.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFF336699u);
  wheel.render(&image);
  return image;
}

void WidgetFrames(Group& g, uint32_t seed, int sequences, int length) {
  std::mt19937 rng(seed);
  const ProgressWheel::GradientMode modes[] = {ProgressWheel::NoGradient, ProgressWheel::PositionGradient,
                                               ProgressWheel::AngleGradient};
  const Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
  const QString formats[] = {QStringLiteral("%p%"), QStringLiteral("%v of %m"), QString(), QStringLiteral("%p")};
  for (int seq = 0; seq < sequences; ++seq) {
    WidgetLook look;
    look.w = 8 + static_cast<int>(Below(rng, 140));
    look.h = Below(rng, 3) == 0 ? 8 + static_cast<int>(Below(rng, 140)) : look.w;
    const int maxima[] = {100, 1000000, 7, 360};
    look.maximum = maxima[Below(rng, 4)];
    look.value = static_cast<int>(Below(rng, static_cast<uint32_t>(look.maximum) + 1));
    look.cap = caps[Below(rng, 3)];
    look.mode = modes[Below(rng, 3)];
    look.innerSize = static_cast<int>(Below(rng, 100));
    look.startAngle = static_cast<int>(Below(rng, 360));
    ProgressWheel live;
    live.setAnimationDuration(0);
    look.ApplyTo(live);
    for (int f = 0; f < length; ++f) {
      switch (Below(rng, 20)) {
        case 0: look.inverted = !look.inverted; break;
        case 1: look.mode = modes[Below(rng, 3)]; break;
        case 2: look.cap = caps[Below(rng, 3)]; break;
        case 3: look.spanAngle = Below(rng, 3) == 0 ? 360 : 1 + static_cast<int>(Below(rng, 360)); break;
        case 4: look.startAngle = static_cast<int>(Below(rng, 360)); break;
        case 5: look.innerSize = static_cast<int>(Below(rng, 100)); break;
        case 6: look.textVisible = !look.textVisible; break;
        case 7: look.doneStart = RandomQColor(rng); break;
        case 8: look.doneEnd = RandomQColor(rng); break;
        case 9: look.remaining = RandomQColor(rng); break;
        case 10: look.inner = RandomQColor(rng); break;
        case 11: look.format = formats[Below(rng, 4)]; break;
        case 12: look.rightToLeft = !look.rightToLeft; break;
        case 13: look.pixelSize = 6 + static_cast<int>(Below(rng, 24)); break;
        case 14: look.value = static_cast<int>(Below(rng, static_cast<uint32_t>(look.maximum) + 1)); break;
        default:
          // Forwards, wrapping; the widget ignores a value past its maximum.
          look.value = look.value >= look.maximum
                           ? 0
                           : std::min(look.maximum, look.value + 1 + static_cast<int>(Below(rng, static_cast<uint32_t>(
                                                                         std::max(look.maximum / 20, 1)))));
          break;
      }
      look.ApplyTo(live);
      const QImage incremental = Render(live);
      ProgressWheel fresh;
      fresh.setAnimationDuration(0);
      look.ApplyTo(fresh);
      g.Frame(Render(fresh), incremental,
              "sequence " + std::to_string(seq) + " step " + std::to_string(f) + " value " + std::to_string(look.value));
    }
  }
}

// The form's wheel with the test window's two settings tables, painted by its own
// paint handler: frame after frame on one control against a new wheel each time.
void FormFrames(Group& g, uint32_t seed, int sequences, int length) {
  std::mt19937 rng(seed);
  QWidget parent;
  parent.resize(400, 400);
  struct Look {
    int32_t min, max, position, startAngle, innerSize;
    bool showText;
    uint8_t mode;
    TColor doneMin, doneMax, remain, inner;
  };
  const auto make = [&](const wheel::WheelSettings& s, const Look& l) {
    auto w = std::make_unique<THIProgressWheel>(&parent);
    w->Name = "Wheel";
    w->Width = s.width;
    w->Height = s.height;
    w->Color = clBtnFace;
    w->Font = s.font;
    w->Font.name = kFace.toStdString();
    w->ApplySettings(s);
    w->CreateControlWindow();
    w->AssignMax(l.max);
    w->AssignMin(l.min);
    w->AssignPosition(l.position);
    w->AssignStartAngle(l.startAngle);
    w->AssignInnerSize(l.innerSize);
    w->AssignShowText(l.showText);
    w->AssignGradientMode(l.mode);
    w->AssignColorDoneMin(l.doneMin);
    w->AssignColorDoneMax(l.doneMax);
    w->AssignColorRemain(l.remain);
    w->AssignColorInner(l.inner);
    return w;
  };
  const auto paint = [](THIProgressWheel& w) -> const QImage& {
    TControl* c = w.WheelControl();
    w.PaintWheel(c, c->GetCanvas());
    return c->GetCanvas().Image();
  };
  for (int seq = 0; seq < sequences; ++seq) {
    const wheel::WheelSettings& s = seq % 2 == 0 ? wheel::kDemoWheel : wheel::kTestWheel;
    Look l{s.min, s.max, s.position, s.startAngle, s.innerSize, s.showText, static_cast<uint8_t>(Below(rng, 3)),
           s.doneMin, s.doneMax, s.remain, s.inner};
    auto live = make(s, l);
    for (int f = 0; f < length; ++f) {
      switch (Below(rng, 12)) {
        case 0: l.mode = static_cast<uint8_t>(Below(rng, 3)); break;
        case 1: l.startAngle = static_cast<int32_t>(Below(rng, 360)); break;
        case 2: l.innerSize = static_cast<int32_t>(Below(rng, 100)); break;
        case 3: l.showText = !l.showText; break;
        case 4: l.doneMin = RandomColor(rng); break;
        case 5: l.inner = RandomColor(rng); break;
        case 6: l.max = l.min + 1 + static_cast<int32_t>(Below(rng, 1000)); break;
        case 7: l.position = l.min + static_cast<int32_t>(Below(rng, static_cast<uint32_t>(l.max - l.min) + 1)); break;
        default: l.position = l.position >= l.max ? l.min : l.position + 1; break;
      }
      live->AssignMax(l.max);
      live->AssignPosition(l.position);
      live->AssignStartAngle(l.startAngle);
      live->AssignInnerSize(l.innerSize);
      live->AssignShowText(l.showText);
      live->AssignGradientMode(l.mode);
      live->AssignColorDoneMin(l.doneMin);
      live->AssignColorInner(l.inner);
      const QImage incremental = paint(*live).copy();
      auto fresh = make(s, l);
      g.Frame(paint(*fresh), incremental,
              "sequence " + std::to_string(seq) + " step " + std::to_string(f) + " position " + std::to_string(l.position));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  QFont probe(kFace);
  probe.setPixelSize(12);
  if (QFontInfo(probe).family() != kFace) {
    std::fprintf(stderr, "frame_hash: the font %s is not installed (Debian fonts-dejavu-core)\n", qPrintable(kFace));
    return 2;
  }
  ResetSysColors();
  Group core("core"), widget("widget"), form("form");
  // --frames: a line for each frame as well, with its hash and what it shows.
  const bool each = argc > 1 && std::string(argv[1]) == "--frames";
  core.each = widget.each = form.each = each;
  CoreFrames(core, 20270104, 200, 40);
  WidgetFrames(widget, 26, 100, 40);
  FormFrames(form, 1251, 40, 50);
  bool same = core.Print();
  same = widget.Print() && same;
  same = form.Print() && same;
  return same ? 0 : 1;
}

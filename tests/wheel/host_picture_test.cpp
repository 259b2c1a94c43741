// What a public host's state draws: frames of random state sequences painted one
// after another into the same image equal, every one, the whole composition of
// that state (the busy arc travelling round, ranges, values below the minimum,
// whole wheels, colours, sizes); and the planner's rules on their own.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "FramePlan.h"
#include "HostPicture.h"
#include "IncrementalFrame.h"
#include "TextFit.h"
#include "WheelGeometry.h"
#include "WheelPainter.h"

namespace {

using wheel::ColourMode;
using wheel::HostState;
using wheel::Picture;

std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      // The stored values: pixel() would unpremultiply, and round some apart values together.
      if (reinterpret_cast<const QRgb*>(a.constScanLine(y))[x] != reinterpret_cast<const QRgb*>(b.constScanLine(y))[x])
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

QImage Whole(const Picture& p, int side, QImage::Format format) {
  QImage ref(side, side, format);
  ref.fill(0xFF654321u);
  // The reference ring keeps its index at every size.
  std::unique_ptr<wheel::Ring> ring;
  if (p.fill == Picture::Fill::kRing) {
    ring = std::make_unique<wheel::Ring>();
    wheel::BuildRing(wheel::RingInputsOf(p, wheel::RingSide(side, side)), *ring, INT64_MAX);
  }
  wheel::PaintFrame(p, ring.get(), ref);
  if (p.showText) wheel::DrawWheelText(ref, wheel::TextPlace(p.innerSize, side, side, p.font, p.text), p.text, p.font, p.textColor);
  return ref;
}

TEST(HostPicture, EveryFrameOfARandomSequenceEqualsTheWholeComposition) {
  std::mt19937 rng(20261224);
  const QFont font(QStringLiteral("DejaVu Sans"), 9);
  for (int sequence = 0; sequence < 26; ++sequence) {
    // The last two are past the size whose ring keeps its index: its reduction is
    // kept compact and its pixels come from the slices.
    const bool large = sequence >= 24;
    const int side = large ? 520 + static_cast<int>(rng() % 40)
                     : sequence % 6 == 0 ? 1 + static_cast<int>(rng() % 12)
                                         : 40 + static_cast<int>(rng() % 90);
    // Every third one with colours of any alpha (transparent ones too) over a
    // transparent back, composed premultiplied.
    const bool alpha = sequence % 3 == 1;
    const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage live(side, side, format);
    live.fill(0xFF123456u);
    wheel::IncrementalFrame frames;
    std::unique_ptr<wheel::Ring> ring;
    HostState s;
    wheel::HostColours c{0xFFEFEFEF, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000};
    const auto colour = [&rng, alpha](QRgb rgb) {
      const QRgb a = !alpha ? 0xFFu : rng() % 4 == 0 ? (rng() % 2) * 0xFFu : rng() & 0xFFu;
      return (a << 24) | (rgb & 0xFFFFFFu);
    };
    if (alpha) {
      c.alpha = true;
      c.back = 0;
      for (QRgb* x : {&c.doneStart, &c.doneEnd, &c.remaining, &c.inner}) *x = colour(*x);
    }
    s.mode = static_cast<ColourMode>(rng() % 3);
    for (int step = 0; step < (large ? 12 : 60); ++step) {
      const unsigned action = rng() % 12;
      const HostState before = s;
      switch (action) {
        case 0:  // busy, or back to a range
          if (s.Busy()) {
            s.maximum = 100;
          } else {
            s.minimum = s.maximum = 0;
          }
          break;
        case 1:
          s.busyPhase = (s.busyPhase + wheel::BusyAdvance(17) * static_cast<int>(1 + rng() % 3)) % wheel::kBusySteps;
          break;
        case 2:
          s.value = s.minimum - 1;  // reset
          break;
        case 3:
          s.minimum = static_cast<int>(rng() % 3) - 1;
          s.maximum = s.minimum + static_cast<int>(rng() % 3) * 50;  // one-value ranges too
          s.value = s.maximum;
          break;
        case 4:
          c.doneEnd = colour(rng());
          if (alpha) c.inner = colour(rng());
          break;
        case 5:
          s.mode = static_cast<ColourMode>(rng() % 3);
          break;
        case 7:
          s.roundCaps = !s.roundCaps;
          break;
        case 6:  // a gauge, now and then a sliver or the whole turn
          s.spanAngle = rng() % 4 == 0 ? 360 : rng() % 4 == 0 ? 1 + static_cast<int>(rng() % 5)
                                                                : 1 + static_cast<int>(rng() % 360);
          break;
        case 8:  // on the way to a value: the swept part shown instead
          s.sweeping = rng() % 4 != 0;
          s.sweep = wheel::Fraction{rng() % 1001, 1000};
          break;
        default:
          if (s.maximum > s.minimum) s.value = s.minimum + static_cast<int>(rng() % (s.maximum - s.minimum + 1));
          break;
      }
      if (s.Busy()) s.busyPhase = (s.busyPhase + wheel::BusyAdvance(17)) % wheel::kBusySteps;
      const Picture p = wheel::DescribeHost(s, c, wheel::HostText(s, QLocale::c()), font, side, side);
      if (p.fill == Picture::Fill::kRing) {
        wheel::EnsureRing(ring, wheel::RingInputsOf(p, wheel::RingSide(side, side)));
        ASSERT_EQ(ring->index.Empty(), large);
        ASSERT_EQ(ring->compact.Empty(), !large);
      }
      frames.Draw(p, p.fill == Picture::Fill::kRing ? ring.get() : nullptr, live, side, side);
      const std::string diff = FirstDifference(live, Whole(p, side, format));
      ASSERT_TRUE(diff.empty()) << "sequence " << sequence << " step " << step << " side " << side << " busy "
                                << s.Busy() << " phase " << s.busyPhase << " span " << s.spanAngle << " caps " << s.roundCaps << " mode " << static_cast<int>(s.mode) << " action " << action << " value " << before.value << "->" << s.value << " range " << before.minimum << ".." << before.maximum << "->" << s.minimum << ".." << s.maximum << ": " << diff;
    }
  }
}

TEST(HostPicture, WhatAStateShows) {
  struct Case {
    const char* name;
    int minimum, maximum, value;
    ColourMode mode;
    Picture::Extent extent;
    const char* text;
  };
  const Case cases[] = {
      {"fresh", 0, 100, -1, ColourMode::kOneColour, Picture::Extent::kEmpty, ""},
      {"at_minimum", 0, 100, 0, ColourMode::kOneColour, Picture::Extent::kEmpty, "0%"},
      {"half", 0, 100, 50, ColourMode::kOneColour, Picture::Extent::kArc, "50%"},
      {"solid_maximum_is_an_arc", 0, 100, 100, ColourMode::kOneColour, Picture::Extent::kArc, "100%"},
      {"ring_maximum_is_whole", 0, 100, 100, ColourMode::kAngle, Picture::Extent::kWhole, "100%"},
      {"one_value", 7, 7, 7, ColourMode::kPosition, Picture::Extent::kWhole, "100%"},
      {"busy", 0, 0, 0, ColourMode::kAngle, Picture::Extent::kArc, ""},
      {"reset_at_int_min", INT_MIN, INT_MAX, INT_MIN, ColourMode::kOneColour, Picture::Extent::kEmpty, ""},
  };
  for (const Case& k : cases) {
    HostState s;
    s.minimum = k.minimum;
    s.maximum = k.maximum;
    s.value = k.value;
    s.mode = k.mode;
    const QString text = wheel::HostText(s, QLocale::c());
    const Picture p = wheel::DescribeHost(s, wheel::HostColours{}, text, QFont(), 100, 100);
    EXPECT_EQ(p.extent, k.extent) << k.name;
    EXPECT_EQ(text, QString::fromLatin1(k.text)) << k.name;
    EXPECT_EQ(p.showText, !text.isEmpty()) << k.name;
  }
  // The busy arc is a quarter turn from the phase, past the start where it wraps.
  HostState busy;
  busy.minimum = busy.maximum = 0;
  busy.busyPhase = 4200;
  const Picture p = wheel::DescribeHost(busy, wheel::HostColours{}, {}, QFont(), 100, 100);
  EXPECT_EQ(p.from, (wheel::Fraction{4200, wheel::kBusySteps}));
  EXPECT_EQ(p.to, (wheel::Fraction{4200 + wheel::kBusyArc, wheel::kBusySteps}));
  // On a gauge it is a quarter of the span, entering at its start and leaving at
  // its end: nothing at phase 0, whole at a half turn's phase, cut at the end near
  // the last.
  busy.spanAngle = 180;
  struct Gauge {
    int phase;
    Picture::Extent extent;
    uint64_t from, to;  // in 480ths of the span
  } const gauge[] = {{0, Picture::Extent::kEmpty, 0, 0}, {480, Picture::Extent::kArc, 0, 60},
                     {2400, Picture::Extent::kArc, 180, 300}, {4680, Picture::Extent::kArc, 465, 480}};
  for (const Gauge& g : gauge) {
    busy.busyPhase = g.phase;
    const Picture q = wheel::DescribeHost(busy, wheel::HostColours{}, {}, QFont(), 100, 100);
    EXPECT_EQ(q.extent, g.extent) << g.phase;
    if (g.extent != Picture::Extent::kArc) continue;
    EXPECT_EQ(q.from.Value(), (wheel::Fraction{g.from * 180, 480 * 360}.Value())) << g.phase;
    EXPECT_EQ(q.to.Value(), (wheel::Fraction{g.to * 180, 480 * 360}.Value())) << g.phase;
  }
  // A step at each frame of the screen, never more than 4 degrees, and a turn in
  // 1.6 s whatever the rate; 60 Hz where the screen gives none or one whose frame
  // passes 17 ms.
  struct Rate {
    double hz;
    double ticksASecond;
    int turnPhases;  // the phases a turn comes back to, at most
  } const rates[] = {{0, 60, 96},    {60, 60, 96},      {59.94, 59.94, 4800}, {75, 75, 120}, {120, 120, 192},
                     {144, 144, 4800}, {240, 240, 4800}, {58, 60, 96},        {30, 60, 96},  {-5, 60, 96},
                     {1e9, 60, 96}};
  for (const Rate& r : rates) {
    const double frame = wheel::BusyFrameMs(r.hz);
    EXPECT_DOUBLE_EQ(frame, 1000 / r.ticksASecond) << r.hz;
    int64_t ms = 0, phase = 0;
    std::set<int64_t> phases;
    const int ticks = static_cast<int>(std::lround(8 * r.ticksASecond));  // 8 s, five turns
    for (int t = 1; t <= ticks; ++t) {
      const int interval = wheel::BusyTickInterval(frame, t);
      ASSERT_GE(interval, 1) << r.hz;
      EXPECT_LE(wheel::BusyAdvance(interval) * 360.0 / wheel::kBusySteps, 4.0) << r.hz << " tick " << t;
      ms += interval;
      // Never more than half a millisecond from the screen's frame.
      EXPECT_LE(std::abs(static_cast<double>(ms) - t * frame), 0.5) << r.hz << " tick " << t;
      phase = (phase + wheel::BusyAdvance(interval)) % wheel::kBusySteps;
      phases.insert(phase);
    }
    // Five turns in 8 s, where 8 s is a whole number of frames.
    if (8 * r.ticksASecond == ticks) {
      EXPECT_EQ(phase, 0) << r.hz;
    }
    EXPECT_LE(static_cast<int>(phases.size()), r.turnPhases) << r.hz;
  }
}

// The planner on recipes alone: the work between two frames of one wheel.
class Plan : public ::testing::Test {
 protected:
  wheel::FrameRecipe Frame(int value, uint32_t done = 0xFFFF0000u, int start = 0) {
    wheel::FrameRecipe f;
    f.back = 0xFFEFEFEFu;
    f.remain = 0xFF0000FFu;
    f.square = TRect{0, 0, 300, 300};
    f.doneKind = value > 0 ? wheel::FrameRecipe::Done::kSolid : wheel::FrameRecipe::Done::kNone;
    f.done = done;
    f.p0 = wheel::WheelPoint(f.square, wheel::Fraction{static_cast<uint64_t>(start), 100}, 0);
    f.p1 = wheel::WheelPoint(f.square, wheel::Fraction{static_cast<uint64_t>(start + value), 100}, 0);
    return f;
  }
};

TEST_F(Plan, TheLeastWorkBetweenTwoFrames) {
  using Kind = wheel::FramePlan::Kind;
  struct Case {
    const char* name;
    wheel::FrameRecipe from, to;
    bool samples;
    Kind kind;
    int wedges;
  };
  const Case cases[] = {
      {"same_value", Frame(30), Frame(30), false, Kind::kNothing, 0},
      {"forward", Frame(30), Frame(35), false, Kind::kWedges, 1},
      {"backward", Frame(35), Frame(30), false, Kind::kWedges, 1},
      {"from_nothing", Frame(0), Frame(10), false, Kind::kWedges, 1},
      {"new_colour_recomposes_every_done_pixel", Frame(30), Frame(30, 0xFF00FF00u), false, Kind::kWedges, 1},
      {"new_colour_with_samples_recolours", Frame(30), Frame(31, 0xFF00FF00u), true, Kind::kRecolour, 1},
      {"same_wedge_new_colour_with_samples", Frame(30), Frame(30, 0xFF00FF00u), true, Kind::kRecolour, 0},
      {"arc_travelling_round", Frame(25, 0xFFFF0000u, 10), Frame(25, 0xFFFF0000u, 13), false, Kind::kWedges, 2},
      {"travelling_arc_back", Frame(25, 0xFFFF0000u, 13), Frame(25, 0xFFFF0000u, 10), false, Kind::kWedges, 2},
      {"travelling_arc_and_new_colour", Frame(25, 0xFFFF0000u, 10), Frame(25, 0xFF00FF00u, 13), false, Kind::kWhole, 0},
      // The two ends each moved out: the wedges where only the new arc lies.
      {"arc_of_another_length", Frame(25, 0xFFFF0000u, 10), Frame(40, 0xFFFF0000u, 0), false, Kind::kWedges, 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(wheel::SameShapes(c.from, c.to)) << c.name;
    const wheel::FramePlan p = wheel::PlanFrame(c.from, c.to, c.samples);
    EXPECT_EQ(p.kind, c.kind) << c.name;
    EXPECT_EQ(p.wedges, c.wedges) << c.name;
  }
  // Anything but the done part is no job for the planner.
  wheel::FrameRecipe other = Frame(30);
  other.inner = 0xFF000000u;
  other.hasInner = true;
  EXPECT_FALSE(wheel::SameShapes(Frame(30), other));
  // The wedge of a step forward runs from the old end to the new one.
  const wheel::FramePlan forward = wheel::PlanFrame(Frame(30), Frame(35), false);
  EXPECT_EQ(forward.wedge[0].a, Frame(30).p1);
  EXPECT_EQ(forward.wedge[0].b, Frame(35).p1);
}

}  // namespace

// Two hosts sharing their answers ask for many more texts in fonts, disks and
// lifts that differ in one thing each than the answers keep: each answer is a
// fresh fitting's whatever was asked before, the answers stay within their bound,
// and the size the text before took, which a host tries first, changes none of
// them. A text longer than any kept is answered too, and not kept.
TEST(TextFit, SharedAnswersAreFreshFittingsWithinTheirBound) {
  std::mt19937 rng(77);
  QFont plain;
  plain.setPixelSize(20);
  QFont bold = plain;
  bold.setBold(true);
  const QFont fonts[] = {plain, bold};
  wheel::TextFits answers;
  wheel::TextFit one(answers), other(answers);
  int wrong = 0, shrunk = 0;
  std::size_t most = 0;
  for (int i = 0; i < 3000; ++i) {
    const QString text = QString::number(rng() % 400) + QLatin1Char('%');
    const QFont& font = fonts[rng() % 2];
    const int64_t d = 16 + static_cast<int64_t>(rng() % 4) * 12, lift = rng() % 2;
    const wheel::FittedText want = wheel::FitText(text, font, d, lift);
    const wheel::FittedText got = (rng() % 2 == 0 ? one : other).Fit(text, font, d, lift);
    wrong += got.show != want.show || got.text != want.text || got.font != want.font;
    shrunk += want.show && want.font.pixelSize() < font.pixelSize();
    ASSERT_LE(answers.Size(), wheel::TextFits::kMaxEntries);
    most = std::max(most, answers.Size());
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(shrunk, 100);  // the sizes below the font's own were asked for
  EXPECT_GT(most, wheel::TextFits::kMaxEntries / 2);
  answers.Clear();
  const QString longText(wheel::TextFits::kMaxText + 1, QLatin1Char('8'));
  const wheel::FittedText want = wheel::FitText(longText, plain, 8000, 0);
  const wheel::FittedText got = one.Fit(longText, plain, 8000, 0);
  EXPECT_TRUE(want.show);
  EXPECT_TRUE(got.show == want.show && got.text == want.text && got.font == want.font);
  EXPECT_EQ(answers.Size(), 0u);
}

// A host that keeps a memo draws the picture a host without one draws.
TEST(TextFit, DescribeHostWithAMemoDescribesTheSamePicture) {
  wheel::TextFit memo;
  HostState s;
  wheel::HostColours c;
  QFont font;
  font.setPixelSize(14);
  for (const int side : {12, 40, 115})
    for (int value = 0; value <= 100; value += 7) {
      s.value = value;
      const QString text = wheel::HostText(s, QLocale::c());
      EXPECT_EQ(wheel::DescribeHost(s, c, text, font, side, side, memo), wheel::DescribeHost(s, c, text, font, side, side))
          << side << " " << value;
    }
}


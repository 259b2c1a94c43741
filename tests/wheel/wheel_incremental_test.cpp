// Frames painted one after another into the same image must be, every one of them,
// exactly the frame and text a fresh image gets from the whole composition:
// positions forwards, backwards, wrapping and repeated, settings changed between
// frames, every mode (an invalid one too), sizes 1 to 400, non-square targets, the
// three alignments, start angles and inner sizes.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLocale>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "Color.h"
#include "Font.h"
#include "FramePlan.h"
#include "WheelGeometry.h"
#include "HostPicture.h"
#include "IncrementalFrame.h"
#include "WheelPainter.h"
#include "WheelSettings.h"

namespace {

struct Sequence {
  wheel::WheelModel model;
  QImage live;
  wheel::IncrementalFrame frames;
  std::optional<wheel::Ring> ring;
  TColor back = clBtnFace;
  QFont font = MakeQFont(wheel::kDemoWheel.font);
  TColor textColor = 0x00FFFFFF;

  void Resize(int w, int h) {
    live = QImage(w, h, QImage::Format_RGB32);
    live.fill(0xFF123456u);
  }
  void Rebuild() {
    ring.reset();
    if (model.GradientMode() == gmAngle) ring = wheel::BuildRing(wheel::RingInputsOf(model, ColorToPixel(back), wheel::RingSide(live.width(), live.height())));
  }
  const wheel::Ring* Ring() const { return ring ? &*ring : nullptr; }
  TRect Place(const QImage& image) const {
    return wheel::TextPlace(model.InnerSize(), image.width(), image.height(), font, wheel::PercentText(model));
  }

  void PaintLive() {
    frames.Paint(wheel::PictureOf(model, wheel::ResolveFrameColors(model, back)), Ring(), live);
    if (model.ShowText()) frames.Text(live, Place(live), wheel::PercentText(model), font, textColor);
  }
  QImage Reference() const {
    QImage ref(live.width(), live.height(), QImage::Format_RGB32);
    ref.fill(0xFF654321u);
    wheel::PaintFrame(wheel::PictureOf(model, wheel::ResolveFrameColors(model, back)), Ring(), ref);
    if (model.ShowText()) wheel::DrawWheelText(ref, Place(ref), wheel::PercentText(model), font, textColor);
    return ref;
  }
};

// The first pixel where two images differ, as text, or empty.
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.pixel(x, y)) +
               " instead of " + std::to_string(b.pixel(x, y));
  return {};
}

TColor RandomColor(std::mt19937& rng) {
  // Now and then a system colour code, resolved at each paint.
  return rng() % 8 == 0 ? 0xFF000000u | (rng() % 25) : rng() & 0xFFFFFFu;
}

// Random colours, start angle and inner size, in that order.
void RandomLook(wheel::WheelModel& m, std::mt19937& rng) {
  m.SetColorDoneMin(RandomColor(rng));
  m.SetColorDoneMax(RandomColor(rng));
  m.SetColorRemain(RandomColor(rng));
  m.SetColorInner(RandomColor(rng));
  m.SetStartAngle(static_cast<int32_t>(rng() % 360));
  m.SetInnerSize(static_cast<int32_t>(rng() % 100));
}

int32_t RandomSide(std::mt19937& rng) {
  switch (rng() % 4) {
    case 0: return 1 + static_cast<int32_t>(rng() % 8);
    case 1: return 1 + static_cast<int32_t>(rng() % 400);
    default: return 90 + static_cast<int32_t>(rng() % 40);
  }
}

TEST(IncrementalFrame, EveryFrameEqualsTheWholeComposition) {
  ResetSysColors();
  std::mt19937 rng(20261222);
  int frames = 0;
  for (int seq = 0; seq < 60; ++seq) {
    Sequence s;
    const int32_t w = RandomSide(rng), h = rng() % 3 == 0 ? RandomSide(rng) : w;
    s.Resize(w, h);
    s.model.SetMax(1 + static_cast<int32_t>(rng() % (rng() % 4 == 0 ? 100000 : 300)));
    s.model.SetMin(rng() % 4 == 0 ? -static_cast<int32_t>(rng() % 50) : 0);
    RandomLook(s.model, rng);
    s.model.SetShowText(rng() % 3 != 0);
    s.model.SetWheelAlign(static_cast<uint8_t>(rng() % 4));
    const uint8_t modes[] = {gmNone, gmPosition, gmAngle, gmAngle, 7};
    s.model.SetGradientMode(modes[rng() % 5]);
    s.Rebuild();
    const int32_t range = s.model.Max() - s.model.Min();
    const int32_t step = 1 + static_cast<int32_t>(rng() % std::max(range / 10, 1));
    for (int f = 0; f < 30; ++f, ++frames) {
      const int32_t pos = s.model.Position();
      switch (rng() % 12) {
        case 0: s.model.SetPosition(s.model.Min() + static_cast<int32_t>(rng() % (range + 1))); break;  // jump
        case 1: s.model.SetPosition(pos - step); break;                                                   // back
        case 2: s.model.SetPosition(pos >= s.model.Max() ? s.model.Min() : s.model.Max()); break;         // wrap
        case 3: break;                                                                                    // equal
        case 4: {
          // A setting changes between two frames.
          switch (rng() % 9) {
            case 0: s.model.SetColorDoneMin(RandomColor(rng)); s.Rebuild(); break;
            case 1: s.model.SetColorRemain(RandomColor(rng)); break;
            case 2: s.model.SetColorInner(RandomColor(rng)); break;
            case 3: s.model.SetStartAngle(static_cast<int32_t>(rng() % 360)); s.Rebuild(); break;
            case 4: s.model.SetInnerSize(static_cast<int32_t>(rng() % 100)); break;
            case 5: s.model.SetGradientMode(modes[rng() % 5]); s.Rebuild(); break;
            case 6: s.model.SetWheelAlign(static_cast<uint8_t>(rng() % 3)); break;
            case 7: s.model.SetMax(s.model.Max() + 1 + static_cast<int32_t>(rng() % 50)); break;
            default: SetSysColor(static_cast<int>(rng() % 25), rng() & 0xFFFFFFu); s.Rebuild(); break;
          }
          break;
        }
        case 5:
          // The host writes over the image: the next frame may not trust it.
          if (rng() % 2) s.live.fill(0xFF00FF00u);
          break;
        default: s.model.SetPosition(pos >= s.model.Max() ? s.model.Min() : pos + step); break;  // forwards, wrapping
      }
      s.PaintLive();
      const QImage ref = s.Reference();
      const std::string diff = FirstDifference(s.live, ref);
      ASSERT_TRUE(diff.empty()) << "sequence " << seq << " frame " << f << " size " << w << "x" << h << " mode "
                                << int(s.model.GradientMode()) << " position " << s.model.Position() << " in "
                                << s.model.Min() << ".." << s.model.Max() << " angle " << s.model.StartAngle()
                                << " align " << int(s.model.WheelAlign()) << ": " << diff;
    }
    ResetSysColors();
  }
  EXPECT_EQ(frames, 60 * 30);
}

// gmPosition recolours every done pixel on each step from the samples it keeps: long
// runs of steps forwards, backwards and across the range's ends, with the colours,
// the inner size and the text changing now and then, stay the whole composition.
TEST(IncrementalFrame, PositionGradientStepsEqualTheWholeComposition) {
  ResetSysColors();
  std::mt19937 rng(115);
  for (int seq = 0; seq < 16; ++seq) {
    Sequence s;
    const int32_t w = seq < 4 ? 115 : RandomSide(rng), h = seq % 3 == 0 ? RandomSide(rng) : w;
    s.Resize(w, h);
    s.model.SetMax(1 + static_cast<int32_t>(rng() % 400));
    RandomLook(s.model, rng);
    s.model.SetShowText(seq % 2 == 0);
    s.model.SetGradientMode(gmPosition);
    const int32_t range = s.model.Max() - s.model.Min();
    const int32_t step = 1 + static_cast<int32_t>(rng() % std::max(range / 8, 1));
    for (int f = 0; f < 150; ++f) {
      const int32_t pos = s.model.Position();
      switch (rng() % 16) {
        case 0: s.model.SetPosition(pos - step); break;
        case 1: s.model.SetPosition(s.model.Min() + static_cast<int32_t>(rng() % (range + 1))); break;
        case 2: s.model.SetColorDoneMin(RandomColor(rng)); break;
        case 3: s.model.SetColorRemain(RandomColor(rng)); break;
        case 4: s.model.SetInnerSize(static_cast<int32_t>(rng() % 100)); break;
        default: s.model.SetPosition(pos >= s.model.Max() ? s.model.Min() : pos + step); break;
      }
      s.PaintLive();
      const std::string diff = FirstDifference(s.live, s.Reference());
      ASSERT_TRUE(diff.empty()) << "sequence " << seq << " frame " << f << " size " << w << "x" << h << " position "
                                << s.model.Position() << " of " << s.model.Max() << ": " << diff;
    }
  }
}

// A new ring of the same object (rebuilt in place) or a resized image is a new
// frame, not an update of the old one.
TEST(IncrementalFrame, RebuiltRingAndResizedImageGiveTheirOwnFrame) {
  ResetSysColors();
  Sequence s;
  s.Resize(115, 115);
  wheel::ApplySettings(s.model, wheel::kDemoWheel, [](wheel::Effect) {});
  s.model.SetGradientMode(gmAngle);
  s.Rebuild();
  s.model.SetPosition(60);
  s.PaintLive();
  s.model.SetColorDoneMin(0x00FF00FF);
  *s.ring = wheel::BuildRing(wheel::RingInputsOf(s.model, ColorToPixel(s.back), wheel::RingSide(115, 115)));
  s.PaintLive();
  EXPECT_EQ(FirstDifference(s.live, s.Reference()), "");
  s.Resize(116, 115);
  s.Rebuild();
  s.PaintLive();
  EXPECT_EQ(FirstDifference(s.live, s.Reference()), "");
}

// In gmAngle the frames at and below the minimum show no ring. Going to and from
// them stays incremental only where the ring's corners are the frame's background;
// a ring built over another background, or at another size than the square (as
// until the next rebuild after a resize or a DPI change), shows in its corners.
TEST(IncrementalFrame, AngleFramesAcrossTheMinimumWithAForeignRing) {
  ResetSysColors();
  const struct {
    const char* name;
    TColor ringBack;
    int ringSide;  // 0: the image's own
  } cases[] = {{"own ring", clBtnFace, 0}, {"other background", 0x00336699, 0}, {"larger ring", clBtnFace, 360},
               {"smaller ring", clBtnFace, 300}};
  for (const auto& c : cases) {
    Sequence s;
    s.Resize(115, 115);
    wheel::ApplySettings(s.model, wheel::kDemoWheel, [](wheel::Effect) {});
    s.model.SetGradientMode(gmAngle);
    s.ring = wheel::BuildRing(wheel::RingInputsOf(s.model, ColorToPixel(c.ringBack), c.ringSide > 0 ? c.ringSide : wheel::RingSide(115, 115)));
    for (const int32_t pos : {60, 0, 35, 0, 0, 200, 0, 199, 1, 0}) {
      s.model.SetPosition(pos);
      s.PaintLive();
      ASSERT_EQ(FirstDifference(s.live, s.Reference()), "") << c.name << ", position " << pos;
    }
  }
}

// Near both ends of a wide range the sector's points meet and the fraction decides
// between nothing and everything: frames that step across those ends, and from
// them to arcs one can see, stay the whole composition.
TEST(IncrementalFrame, FramesWhereTheSectorPointsMeet) {
  ResetSysColors();
  struct Range {
    int32_t min, max;
  } const ranges[] = {{0, 1000000}, {INT32_MIN, INT32_MAX}};
  for (const Range& r : ranges)
    for (const uint8_t mode : {gmNone, gmPosition, gmAngle})
      for (const int32_t side : {100, 115, 37}) {
        Sequence s;
        s.Resize(side, side);
        s.model.SetMax(r.max);
        s.model.SetMin(r.min);
        s.model.SetGradientMode(mode);
        s.model.SetShowText(false);
        s.Rebuild();
        const int64_t span = int64_t{r.max} - r.min;
        const auto at = [&](int64_t steps) { return static_cast<int32_t>(r.min + steps); };
        for (const int64_t steps : {int64_t{1}, span - 1, int64_t{2}, span / 3, span - 1, span, int64_t{1}, int64_t{0},
                                    span - 2, span / 2 + 1, int64_t{1}}) {
          s.model.SetPosition(at(steps));
          s.PaintLive();
          ASSERT_EQ(FirstDifference(s.live, s.Reference()), "")
              << "mode " << int{mode} << " side " << side << " position " << s.model.Position() << " in " << r.min
              << ".." << r.max;
        }
      }
}

// A public host's frames: pictures made by the host mapping from random states,
// growing either way round (inverted and not, switched between frames), busy arcs
// travelling both ways, wide ranges, texts fitted to the inner disk; each
// incremental frame is the whole composition of its picture.
TEST(IncrementalFrame, HostFramesBothWaysRoundEqualTheWholeComposition) {
  std::mt19937 rng(31337);
  const QFont font = MakeQFont(wheel::kTestWheel.font);
  int inverted = 0;
  for (int seq = 0; seq < 40; ++seq) {
    const int32_t w = RandomSide(rng), h = rng() % 3 == 0 ? RandomSide(rng) : w;
    QImage live(w, h, QImage::Format_RGB32);
    live.fill(0xFF123456u);
    wheel::IncrementalFrame frames;
    std::unique_ptr<wheel::Ring> ring;
    wheel::HostState s;
    const auto colour = [&rng] { return 0xFF000000u | static_cast<QRgb>(rng() & 0xFFFFFFu); };
    wheel::HostColours c;
    for (QRgb* x : {&c.back, &c.doneStart, &c.doneEnd, &c.remaining, &c.inner, &c.text}) *x = colour();
    const int32_t maxima[] = {100, 1000000, 7};
    s.maximum = maxima[rng() % 3];
    s.mode = static_cast<wheel::ColourMode>(rng() % 3);
    s.inverted = rng() % 2 == 0;
    s.roundCaps = rng() % 2 == 0;
    s.startAngle = static_cast<int32_t>(rng() % 360);
    s.innerSize = static_cast<int32_t>(rng() % 100);
    s.textVisible = rng() % 2 == 0;
    s.value = static_cast<int32_t>(rng() % (s.maximum + 1));
    for (int f = 0; f < 30; ++f) {
      switch (rng() % 12) {
        case 0: s.inverted = !s.inverted; break;
        case 1: s.mode = static_cast<wheel::ColourMode>(rng() % 3); break;
        case 2:
          // Busy (0..0) and back.
          if (s.Busy()) {
            s.maximum = 100;
            s.value = static_cast<int32_t>(rng() % 101);
          } else {
            s.maximum = 0;
            s.value = 0;
          }
          break;
        case 3: s.value = s.Busy() ? 0 : static_cast<int32_t>(rng() % (int64_t{s.maximum} + 1)); break;
        case 4: s.startAngle = static_cast<int32_t>(rng() % 360); break;
        case 6: s.roundCaps = !s.roundCaps; break;
        case 5: s.spanAngle = rng() % 3 == 0 ? 360 : 1 + static_cast<int32_t>(rng() % 360); break;
        default:
          if (s.Busy())
            s.busyPhase = (s.busyPhase + wheel::BusyAdvance(17)) % wheel::kBusySteps;
          else
            s.value = s.value >= s.maximum ? 0 : s.value + 1 + static_cast<int32_t>(rng() % std::max(s.maximum / 20, 1));
          break;
      }
      inverted += s.inverted;
      const wheel::Picture p = wheel::DescribeHost(s, c, wheel::HostText(s, QLocale::c()), font, w, h);
      const wheel::Ring* r = nullptr;
      if (p.fill == wheel::Picture::Fill::kRing)
        r = &wheel::EnsureRing(ring, wheel::RingInputsOf(p, wheel::RingSide(w, h)));
      frames.Draw(p, r, live, w, h);
      QImage ref(w, h, QImage::Format_RGB32);
      ref.fill(0xFF654321u);
      wheel::PaintFrame(p, r, ref);
      if (p.showText)
        wheel::DrawWheelText(ref, wheel::TextPlace(p.innerSize, w, h, p.font, p.text), p.text, p.font, p.textColor);
      const std::string diff = FirstDifference(live, ref);
      ASSERT_TRUE(diff.empty()) << "sequence " << seq << " frame " << f << " size " << w << "x" << h << " mode "
                                << static_cast<int>(s.mode) << " inverted " << s.inverted << " span " << s.spanAngle << " caps " << s.roundCaps << " value " << s.value << " of "
                                << s.maximum << " phase " << s.busyPhase << ": " << diff;
    }
  }
  EXPECT_GT(inverted, 300);
}

// A busy arc at 60 Hz comes back to the same steps at every turn, which are put
// back as they were composed: every frame of three turns still equals the whole
// composition, also after a new colour and a new size (whose steps are not the
// old ones), on an image someone else wrote to, and on a wheel too large for all
// of a turn's steps to be kept.
TEST(IncrementalFrame, BusyTurnsEqualTheWholeCompositionAtEveryStep) {
  struct Case {
    int32_t w, h;
    bool inverted;
    int32_t span, inner;
  } const cases[] = {{115, 115, false, 360, 50}, {37, 52, true, 360, 0}, {90, 90, false, 200, 70},
                     {600, 600, false, 360, 50}};
  const QFont font = MakeQFont(wheel::kTestWheel.font);
  for (const Case& k : cases) {
    QImage live(k.w, k.h, QImage::Format_RGB32);
    live.fill(0xFF123456u);
    wheel::IncrementalFrame frames;
    wheel::HostState s;
    s.minimum = s.maximum = s.value = 0;
    s.inverted = k.inverted;
    s.spanAngle = k.span;
    s.innerSize = k.inner;
    wheel::HostColours c{0xFFEFEFEFu, 0xFFFFFF00u, 0xFFFF0000u, 0xFFA0A0A0u, 0xFFFFFFFFu, 0xFF000000u, false};
    const double frame = wheel::BusyFrameMs(60);
    const int turn = 96, ticks = k.w > 300 ? 2 * turn : 3 * turn;
    for (int t = 1; t <= ticks; ++t) {
      s.busyPhase = (s.busyPhase + wheel::BusyAdvance(wheel::BusyTickInterval(frame, t))) % wheel::kBusySteps;
      if (t == turn + turn / 2) c.remaining = 0xFF3060C0u;
      if (t == 2 * turn + 10) live.setPixel(0, 0, 0xFF000000u);  // written by someone else
      if (t == 2 * turn + 40) {
        live = QImage(k.w + 3, k.h + 3, QImage::Format_RGB32);
        live.fill(0xFF123456u);
      }
      const wheel::Picture p = wheel::DescribeHost(s, c, {}, font, live.width(), live.height());
      frames.Draw(p, nullptr, live, live.width(), live.height());
      QImage ref(live.width(), live.height(), QImage::Format_RGB32);
      ref.fill(0xFF654321u);
      wheel::PaintFrame(p, nullptr, ref);
      const std::string diff = FirstDifference(live, ref);
      ASSERT_TRUE(diff.empty()) << k.w << "x" << k.h << " tick " << t << " phase " << s.busyPhase << ": " << diff;
    }
  }
}

// Where the start ray moves, the plan recomposes the wedges where exactly one of the
// two arcs lies, and no more: one wedge for an arc whose far end stays (growing
// counter-clockwise), two for an arc travelling round, and the right two where an
// end moves past half a turn.
TEST(FramePlan, MovedStartsRecomposeWhereOneArcLies) {
  const TRect sq{0, 0, 300, 300};
  const auto recipe = [&](uint64_t from, uint64_t to) {
    wheel::FrameRecipe f;
    f.square = sq;
    f.doneKind = wheel::FrameRecipe::Done::kSolid;
    f.done = 0xFFFF0000u;
    f.p0 = wheel::WheelPoint(sq, wheel::Fraction{from, 100}, 0);
    f.p1 = wheel::WheelPoint(sq, wheel::Fraction{to, 100}, 0);
    return f;
  };
  const auto at = [&](uint64_t hundredths) { return wheel::WheelPoint(sq, wheel::Fraction{hundredths, 100}, 0); };
  struct Case {
    const char* name;
    uint64_t oldFrom, oldTo, newFrom, newTo;
    std::vector<std::pair<uint64_t, uint64_t>> wedges;  // clockwise, in hundredths
  } const cases[] = {
      {"counter_clockwise_growth", 70, 100, 60, 100, {{60, 70}}},
      {"counter_clockwise_shrink", 40, 100, 55, 100, {{40, 55}}},
      {"travelling", 10, 35, 13, 38, {{10, 13}, {35, 38}}},
      {"end_far_back", 0, 89, 10, 35, {{0, 10}, {35, 89}}},
      // The two changed wedges meet at the start: one wedge across it.
      {"turned_round", 0, 30, 70, 100, {{70, 30}}},
  };
  for (const Case& c : cases) {
    const wheel::FramePlan plan = wheel::PlanFrame(recipe(c.oldFrom, c.oldTo), recipe(c.newFrom, c.newTo), false);
    ASSERT_EQ(plan.kind, wheel::FramePlan::Kind::kWedges) << c.name;
    ASSERT_EQ(plan.wedges, static_cast<int>(c.wedges.size())) << c.name;
    for (std::size_t i = 0; i < c.wedges.size(); ++i) {
      // In either order.
      bool found = false;
      for (int k = 0; k < plan.wedges; ++k)
        found = found || (plan.wedge[k].a == at(c.wedges[i].first) && plan.wedge[k].b == at(c.wedges[i].second));
      EXPECT_TRUE(found) << c.name << " wedge " << c.wedges[i].first << ".." << c.wedges[i].second;
    }
  }
}

// A text over the colour ring and the inner disk, its coverage proved over one
// frame and blended over another at the same place: the raster engine's blend of
// a partly covered pixel differs by one in a channel from the coverage formula
// over some colours (the red of the inner colour 0x7a9a38 under white at a
// coverage of 20, in this 100 % text), so each frame must still be the drawn text.
// Inner sizes below 45 lift the text by nothing at this height: one place for all.
TEST(IncrementalFrame, TextOverOtherColoursThanItsProofEqualsTheDrawnText) {
  ResetSysColors();
  Sequence s;
  s.Resize(134, 134);
  s.model.SetMax(335);
  s.model.SetColorDoneMin(0x009CC118);
  s.model.SetColorDoneMax(0x00916ACE);
  s.model.SetColorRemain(0x0016DDB8);
  s.model.SetColorInner(0x007A9A38);
  s.model.SetStartAngle(141);
  s.model.SetShowText(true);
  s.model.SetGradientMode(gmAngle);
  s.model.SetPosition(335);
  s.Rebuild();
  s.font.setPixelSize(9);
  s.textColor = 0x00FFFFFF;
  for (const int32_t inner : {0, 8, 3, 20, 8, 0, 44, 8, 12, 1, 8}) {
    s.model.SetInnerSize(inner);
    s.PaintLive();
    ASSERT_EQ(FirstDifference(s.live, s.Reference()), "") << "inner size " << inner;
  }
}

// Percent texts kept over one colour, then drawn again over others and in other
// colours, many more colours in all than one byte can name: every text is still
// exactly the drawn one, the first time over a colour and each time after.
TEST(IncrementalFrame, TextsOverManyColoursEqualTheDrawnText) {
  std::mt19937 rng(4242);
  Sequence s;
  s.model.SetMax(100);
  s.model.SetInnerSize(80);
  s.model.SetShowText(true);
  s.Resize(115, 115);
  for (int combo = 0; combo < 24; ++combo) {
    s.model.SetColorInner(rng() & 0xFFFFFFu);
    s.textColor = rng() & 0xFFFFFFu;
    for (int round = 0; round < 2; ++round) {
      for (int32_t pos = combo % 5; pos <= 100; pos += 9) {
        s.model.SetPosition(pos);
        s.PaintLive();
        const std::string diff = FirstDifference(s.live, s.Reference());
        ASSERT_TRUE(diff.empty()) << "combo " << combo << " round " << round << " position " << pos << " at " << diff;
      }
    }
  }
}

// A wheel that shows more texts than its store keeps (every percent at four
// sizes), then the first ones again: every frame is still the whole composition
// as the kept texts start afresh, and the store stays within its bounds.
TEST(IncrementalFrame, MoreTextsThanAreKeptEqualTheDrawnText) {
  wheel::TextPatchLimits limits;
  limits.places = 150;
  limits.bytes = 200 << 10;
  limits.measured = 64;
  wheel::TextPatches texts(limits);
  Sequence s;
  s.frames = wheel::IncrementalFrame(texts);
  s.model.SetMax(100);
  s.model.SetInnerSize(60);
  s.model.SetShowText(true);
  const int sides[] = {56, 60, 64, 68};
  static_assert(std::size(sides) * 101 > 2 * 150);
  std::size_t most = 0;
  for (int round = 0; round < 2; ++round)
    for (const int side : sides) {
      s.Resize(side, side);
      for (int32_t pos = 0; pos <= 100; ++pos) {
        s.model.SetPosition(pos);
        s.PaintLive();
        const std::string diff = FirstDifference(s.live, s.Reference());
        ASSERT_TRUE(diff.empty()) << "round " << round << " side " << side << " position " << pos << " at " << diff;
        ASSERT_LE(texts.Size(), limits.places);
        ASSERT_LE(texts.Bytes(), limits.bytes);
        most = std::max(most, texts.Size());
      }
    }
  EXPECT_GT(most, limits.places / 2);  // the store did keep texts up to near its bound
}

// Wheels of other sizes, fonts, formats and colours drawn in turn, each keeping
// the texts it has drawn: each keeps the pixels of its own whole composition,
// small ones with their text over the ring among them.
TEST(IncrementalFrame, WheelsDrawnInTurnKeepTheirOwnPixels) {
  std::mt19937 rng(2718);
  struct Host {
    int32_t w = 0, h = 0;
    QImage live;
    wheel::IncrementalFrame frames;
    std::unique_ptr<wheel::Ring> ring;
    wheel::HostState s;
    wheel::HostColours c;
    QFont font;
  };
  QFont small = MakeQFont(wheel::kTestWheel.font), large = small;
  large.setPixelSize(21);
  small.setPixelSize(9);
  for (int round = 0; round < 6; ++round) {
    std::vector<Host> hosts(5);
    for (std::size_t i = 0; i < hosts.size(); ++i) {
      Host& h = hosts[i];
      // Two of each size, so that some share their places and some do not.
      const int32_t sides[] = {32, 32, 47, 115, 115};
      h.w = h.h = sides[i];
      const bool alpha = rng() % 3 == 0;
      h.live = QImage(h.w, h.h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      h.live.fill(0xFF123456u);
      for (QRgb* x : {&h.c.back, &h.c.doneStart, &h.c.doneEnd, &h.c.remaining, &h.c.inner, &h.c.text})
        *x = 0xFF000000u | static_cast<QRgb>(rng() & 0xFFFFFFu);
      if (alpha) {
        h.c.alpha = true;
        h.c.back = 0;
        h.c.inner = static_cast<QRgb>(rng() % 256) << 24 | (h.c.inner & 0xFFFFFFu);
      }
      h.s.maximum = 100;
      h.s.value = static_cast<int32_t>(rng() % 101);
      h.s.mode = static_cast<wheel::ColourMode>(rng() % 3);
      h.s.innerSize = static_cast<int32_t>(rng() % 100);
      h.font = rng() % 2 ? small : large;
    }
    for (int f = 0; f < 60; ++f) {
      Host& h = hosts[rng() % hosts.size()];
      if (rng() % 8 == 0) h.c.text = 0xFF000000u | static_cast<QRgb>(rng() & 0xFFFFFFu);
      h.s.value = h.s.value >= 100 ? 0 : h.s.value + 1;
      const wheel::Picture p = wheel::DescribeHost(h.s, h.c, wheel::HostText(h.s, QLocale::c()), h.font, h.w, h.h);
      const wheel::Ring* r = nullptr;
      if (p.fill == wheel::Picture::Fill::kRing)
        r = &wheel::EnsureRing(h.ring, wheel::RingInputsOf(p, wheel::RingSide(h.w, h.h)));
      h.frames.Draw(p, r, h.live, h.w, h.h);
      QImage ref(h.w, h.h, h.live.format());
      ref.fill(0xFF654321u);
      wheel::PaintFrame(p, r, ref);
      if (p.showText)
        wheel::DrawWheelText(ref, wheel::TextPlace(p.innerSize, h.w, h.h, p.font, p.text), p.text, p.font, p.textColor);
      const std::string diff = FirstDifference(h.live, ref);
      ASSERT_TRUE(diff.empty()) << "round " << round << " frame " << f << " side " << h.w << " format "
                                << h.live.format() << " text " << p.text << ": " << diff;
    }
  }
}

// A target that holds a window of a larger frame: every frame, after steps,
// busy ticks, new looks and windows that move, grow, shrink or leave the frame,
// is the window of the whole composition at ratio 1 and 2, text included; and
// each pixel that a frame changed lies in what it says it changed.
TEST(IncrementalFrame, WindowsOfAFrameEqualTheWholeComposition) {
  std::mt19937 rng(4242);
  const QFont font = MakeQFont(wheel::kTestWheel.font);
  for (int seq = 0; seq < 24; ++seq) {
    const int ratio = seq % 3 == 2 ? 2 : 1;
    // Device sides, even at ratio 2 so the host's logical size is whole.
    const int32_t w = ratio * (20 + static_cast<int32_t>(rng() % 200));
    const int32_t h = rng() % 3 == 0 ? ratio * (20 + static_cast<int32_t>(rng() % 200)) : w;
    wheel::IncrementalFrame frames;
    std::unique_ptr<wheel::Ring> ring;
    wheel::HostState s;
    wheel::HostColours c;
    for (QRgb* x : {&c.back, &c.doneStart, &c.doneEnd, &c.remaining, &c.inner, &c.text})
      *x = 0xFF000000u | static_cast<QRgb>(rng() & 0xFFFFFFu);
    s.mode = static_cast<wheel::ColourMode>(rng() % 3);
    s.roundCaps = rng() % 2 == 0;
    s.innerSize = static_cast<int32_t>(rng() % 100);
    s.value = static_cast<int32_t>(rng() % 101);
    // A window at whole logical pixels, as hosts take it; an empty one now and then.
    const auto window = [&] {
      const int32_t left = ratio * static_cast<int32_t>(rng() % (w / ratio));
      const int32_t top = ratio * static_cast<int32_t>(rng() % (h / ratio));
      const int32_t right = std::min(w, left + 1 + static_cast<int32_t>(rng() % w));
      const int32_t bottom = std::min(h, top + 1 + static_cast<int32_t>(rng() % h));
      return TRect{left, top, right, bottom};
    };
    TRect view = window();
    QImage live;
    for (int f = 0; f < 25; ++f) {
      switch (rng() % 10) {
        case 0: view = window(); break;
        case 1: s.mode = static_cast<wheel::ColourMode>(rng() % 3); break;
        case 2: s.maximum = s.Busy() ? 100 : 0; s.value = 0; break;
        case 3: c.remaining = 0xFF000000u | static_cast<QRgb>(rng() & 0xFFFFFFu); break;
        default:
          if (s.Busy())
            s.busyPhase = (s.busyPhase + wheel::BusyAdvance(17)) % wheel::kBusySteps;
          else
            s.value = s.value >= s.maximum ? 0 : s.value + 1 + static_cast<int32_t>(rng() % 4);
          break;
      }
      const int32_t vw = view.Right - view.Left, vh = view.Bottom - view.Top;
      if (live.width() != vw || live.height() != vh) {
        live = QImage(vw, vh, QImage::Format_RGB32);
        live.setDevicePixelRatio(ratio);
        live.fill(0xFF123456u);
      }
      const QImage before = live.copy();
      const wheel::Picture p =
          wheel::DescribeHost(s, c, wheel::HostText(s, QLocale::c()), font, w / ratio, h / ratio);
      const wheel::Ring* r = nullptr;
      if (p.fill == wheel::Picture::Fill::kRing)
        r = &wheel::EnsureRing(ring, wheel::RingInputsOf(p, wheel::RingSide(w, h)));
      frames.Draw(p, r, live, wheel::IncrementalFrame::Viewport{w, h, view}, w / ratio, h / ratio);
      QImage ref(w, h, QImage::Format_RGB32);
      ref.setDevicePixelRatio(ratio);
      ref.fill(0xFF654321u);
      wheel::PaintFrame(p, r, ref);
      if (p.showText)
        wheel::DrawWheelText(ref, wheel::TextPlace(p.innerSize, w / ratio, h / ratio, p.font, p.text), p.text, p.font,
                             p.textColor);
      const std::string diff = FirstDifference(live, ref.copy(view.Left, view.Top, vw, vh));
      ASSERT_TRUE(diff.empty()) << "sequence " << seq << " frame " << f << " size " << w << "x" << h << " window "
                                << view.Left << "," << view.Top << " " << vw << "x" << vh << " mode "
                                << static_cast<int>(s.mode) << " value " << s.value << ": " << diff;
      const TRect& changed = frames.Changed();
      for (int y = 0; y < vh; ++y)
        for (int x = 0; x < vw; ++x) {
          const int32_t fx = view.Left + x, fy = view.Top + y;
          const bool inside = fx >= changed.Left && fx < changed.Right && fy >= changed.Top && fy < changed.Bottom;
          ASSERT_TRUE(inside || live.pixel(x, y) == before.pixel(x, y))
              << "sequence " << seq << " frame " << f << ": (" << fx << ", " << fy << ") changed outside "
              << changed.Left << "," << changed.Top << " .. " << changed.Right << "," << changed.Bottom;
        }
    }
  }
}

// A large wheel's frames say what they changed as parts a host can repaint
// alone: every pixel a step, a jump, a busy tick or a new span changed lies in a
// part, each part within what the frame says it changed; and a one-step wedge
// across the ring is sent as bands of its rows, not as its bounding box.
TEST(IncrementalFrame, EveryChangedPixelLiesInAPart) {
  std::mt19937 rng(8128);
  const QFont font = MakeQFont(wheel::kTestWheel.font);
  constexpr int32_t kSide = 640;
  int banded = 0;
  for (int seq = 0; seq < 6; ++seq) {
    QImage live(kSide, kSide, QImage::Format_RGB32);
    live.fill(0xFF123456u);
    wheel::IncrementalFrame frames;
    std::unique_ptr<wheel::Ring> ring;
    wheel::HostState s;
    wheel::HostColours c;
    for (QRgb* x : {&c.back, &c.doneStart, &c.doneEnd, &c.remaining, &c.inner, &c.text})
      *x = 0xFF000000u | static_cast<QRgb>(rng() & 0xFFFFFFu);
    s.mode = static_cast<wheel::ColourMode>(seq % 3);
    s.roundCaps = seq >= 3;
    s.startAngle = static_cast<int32_t>(rng() % 360);
    s.textVisible = true;
    for (int f = 0; f < 40; ++f) {
      switch (rng() % 8) {
        case 0: s.value = s.Busy() ? 0 : static_cast<int32_t>(rng() % 101); break;
        case 1:
          if (s.Busy()) {
            s.maximum = 100;
          } else {
            s.maximum = 0;
            s.value = 0;
          }
          break;
        case 2: s.spanAngle = 1 + static_cast<int32_t>(rng() % 360); break;
        default:
          if (s.Busy())
            s.busyPhase = (s.busyPhase + wheel::BusyAdvance(17)) % wheel::kBusySteps;
          else
            s.value = s.value >= 100 ? 0 : s.value + 1;
          break;
      }
      const QImage before = live.copy();
      const wheel::Picture p = wheel::DescribeHost(s, c, wheel::HostText(s, QLocale::c()), font, kSide, kSide);
      const wheel::Ring* r = nullptr;
      if (p.fill == wheel::Picture::Fill::kRing)
        r = &wheel::EnsureRing(ring, wheel::RingInputsOf(p, wheel::RingSide(kSide, kSide)));
      frames.Draw(p, r, live, kSide, kSide);
      const TRect& changed = frames.Changed();
      const std::vector<TRect> parts = frames.ChangedParts();
      int64_t area = 0;
      for (const TRect& part : parts) {
        EXPECT_TRUE(part.Left >= changed.Left && part.Top >= changed.Top && part.Right <= changed.Right &&
                    part.Bottom <= changed.Bottom)
            << "sequence " << seq << " frame " << f;
        area += int64_t{part.Right - part.Left} * (part.Bottom - part.Top);
      }
      for (int y = 0; y < kSide; ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(live.constScanLine(y));
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        for (int x = 0; x < kSide; ++x) {
          if (now[x] == was[x]) continue;
          const bool held = std::any_of(parts.begin(), parts.end(), [&](const TRect& part) {
            return x >= part.Left && x < part.Right && y >= part.Top && y < part.Bottom;
          });
          ASSERT_TRUE(held) << "sequence " << seq << " frame " << f << ": (" << x << ", " << y
                            << ") changed outside every part";
        }
      }
      const int64_t box = int64_t{changed.Right - changed.Left} * (changed.Bottom - changed.Top);
      if (parts.size() > 3 && 2 * area < box) ++banded;
    }
  }
  // Most of the frames are steps of one, many of whose wedges run diagonally.
  EXPECT_GT(banded, 25);
}

// A frame copied out rectangle by rectangle is its pixels, also where a
// position-colour frame fills its done pixels instead of reading them: steps,
// jumps and new colours, a text over the done part (no inner disk), rectangles
// across it and partly outside the frame, and a frame written by someone else
// since, whose pixels are read as they are.
TEST(IncrementalFrame, ACopyOfAFrameIsItsPixels) {
  ResetSysColors();
  std::mt19937 rng(4099);
  for (const int32_t side : {115, 400}) {
    Sequence s;
    s.Resize(side, side);
    s.model.SetMax(100);
    s.model.SetGradientMode(gmPosition);
    s.model.SetShowText(true);
    s.model.SetInnerSize(side < 200 ? 0 : 50);
    s.model.SetPosition(60);
    s.font.setPixelSize(side / 4);
    for (int f = 0; f < 30; ++f) {
      const int32_t v = s.model.Position();
      s.model.SetPosition(rng() % 4 == 0 ? static_cast<int32_t>(rng() % 101) : (v >= 100 ? 0 : v + 1));
      if (f % 10 == 9) s.model.SetColorDoneMax(rng() & 0xFFFFFFu);
      s.PaintLive();
      // A done pixel of the ring's top, written over by someone else.
      if (f == 20) s.live.setPixel(side / 2 + 2, side / 30, 0xFF00FF00u);
      const TRect text = s.Place(s.live);
      const int32_t x0 = static_cast<int32_t>(rng() % side), y0 = static_cast<int32_t>(rng() % side);
      const TRect rects[] = {{0, 0, side, side},
                             {x0, y0, x0 + 1 + static_cast<int32_t>(rng() % side), y0 + 1 + static_cast<int32_t>(rng() % side)},
                             {0, text.Top - 3, side, text.Bottom + 3},
                             {-5, side / 2, side / 3, side + 7}};
      for (const TRect& r : rects) {
        const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
        std::vector<uint32_t> out(static_cast<std::size_t>(w) * h, 0xDEADBEEFu);
        s.frames.CopyTo(s.live, r, out.data(), w);
        for (int32_t y = r.Top; y < r.Bottom; ++y)
          for (int32_t x = r.Left; x < r.Right; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < side && y < side;
            const uint32_t want = inside ? s.live.pixel(x, y) : 0xDEADBEEFu;
            ASSERT_EQ(out[static_cast<std::size_t>(y - r.Top) * w + (x - r.Left)], want)
                << "side " << side << " frame " << f << " at (" << x << ", " << y << ")";
          }
      }
    }
  }
}

// The done pixels of a row with more partly done pixels than are gathered at
// once, then a stretch of it no longer done: a new colour makes every wholly done
// pixel that colour and every partly done one its samples' sum with it, and
// leaves the rest alone.
TEST(DonePixels, ALongEdgeIsRecolouredAndAStretchNoLongerDoneIsLeftAlone) {
  constexpr int32_t kWidth = 300;
  wheel::DonePixels done;
  done.Reset(kWidth, 1, kWidth);
  const uint32_t other = 0xFF204060u;
  const auto samples = [&](int64_t x, bool any) {
    wheel::BlockSamples s;
    const uint8_t n = !any || x >= 250 ? 0 : x < 100 ? 9 : static_cast<uint8_t>(1 + x % 8);
    s.done = n;
    s.rb = (other & 0xFF00FFu) * (9u - n);
    s.g = static_cast<uint16_t>(((other >> 8) & 0xFFu) * (9u - n));
    s.a = static_cast<uint16_t>((other >> 24) * (9u - n));
    return s;
  };
  wheel::BlockSamples* row = done.SamplesOf(0);
  for (int64_t x = 0; x < kWidth; ++x) row[x] = samples(x, true);
  done.Touched(0, 0, kWidth);
  // A stretch of partly done pixels done no more.
  for (int64_t x = 120; x < 200; ++x) row[x] = samples(x, false);
  done.Touched(0, 120, 200);
  std::vector<uint32_t> pixels(kWidth, 0xFF00FF00u);
  const uint32_t colour = 0xFFC08010u;
  done.Recolour(pixels.data(), colour);
  for (int64_t x = 0; x < kWidth; ++x) {
    const bool left = x >= 120 && x < 200;
    const uint32_t want = left || x >= 250 ? 0xFF00FF00u : wheel::BlockPixel(samples(x, true), colour);
    ASSERT_EQ(pixels[static_cast<std::size_t>(x)], want) << x;
  }
}

}  // namespace

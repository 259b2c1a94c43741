// What the painter draws, on plain images with no control and no window: pixels
// of the reduced frame for the test window's two wheels, the colouring modes, the
// inner disk, the percent text and its place, the alignment of the square, the
// colour ring and degenerate targets.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <climits>
#include <cmath>
#include <optional>

#include "Font.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"
#include "WheelGeometry.h"
#include "WheelPainter.h"
#include "WheelSettings.h"

namespace {

using wheel::WheelSettings;

constexpr TColor kRed = 0x000000FF, kBlue = 0x00FF0000, kWhite = 0x00FFFFFF;

uint32_t P(TColor c) { return ColorToPixel(c); }

WheelSettings DemoSettings() { return wheel::kDemoWheel; }
WheelSettings TestSettings() { return wheel::kTestWheel; }

// A wheel's model and its target, painted as a host paints them: the ring for the
// target's size in gmAngle, the frame, then the text when it is shown.
struct Painted {
  wheel::WheelModel model;
  WheelSettings s;
  QImage image;
  std::optional<wheel::Ring> ring;

  explicit Painted(const WheelSettings& settings, bool text = false) : s(settings) {
    wheel::ApplySettings(model, s, [](wheel::Effect) {});
    model.SetGradientMode(static_cast<uint8_t>(static_cast<uint32_t>(s.initialGradientMode) & 0xFFu));
    model.SetShowText(text);
    image = QImage(s.width, s.height, QImage::Format_RGB32);
    image.fill(0xFF123456u);  // a frame covers every pixel, so none of this may stay
  }
  QFont Font() const { return MakeQFont(s.font); }
  // Paints at the given position and returns the image.
  const QImage& At(int32_t position) {
    model.SetPosition(position);
    return Paint();
  }
  const QImage& Paint() {
    ring.reset();
    if (model.GradientMode() == gmAngle)
      ring = wheel::BuildRing(wheel::RingInputsOf(model, P(clBtnFace), wheel::RingSide(image.width(), image.height())));
    wheel::PaintFrame(wheel::PictureOf(model, wheel::ResolveFrameColors(model, clBtnFace)), ring ? &*ring : nullptr, image);
    if (model.ShowText()) {
      const std::string text = wheel::PercentText(model);
      wheel::DrawWheelText(image, wheel::TextPlace(model.InnerSize(), image.width(), image.height(), Font(), text), text, Font(),
                           s.font.color);
    }
    return image;
  }
  uint32_t Px(int x, int y) const { return image.pixel(x, y); }
  // The pixel at the given clockwise angle from 12 o'clock and distance from the
  // centre of a square image of the given side.
  uint32_t RingPx(int side, double degrees, double radius) const {
    const double a = degrees * M_PI / 180.0;
    const double c = side / 2.0;
    return Px(static_cast<int>(std::floor(c + radius * std::sin(a))), static_cast<int>(std::floor(c - radius * std::cos(a))));
  }
};

class WheelPainter : public ::testing::Test {
 protected:
  void SetUp() override { ResetSysColors(); }
};

// The ring sampled in the middle of its width at the four diagonals, as a 115 or
// 100 pixel wheel with InnerSize 50 shows it.
struct Diagonals {
  uint32_t ne, se, sw, nw;
};
Diagonals Ring(const Painted& w, int side) {
  const double r = side * 0.375;
  return {w.RingPx(side, 45, r), w.RingPx(side, 135, r), w.RingPx(side, 225, r), w.RingPx(side, 315, r)};
}

TEST_F(WheelPainter, PositionZeroShowsTheRemainingRingAndTheInnerDisk) {
  struct Case {
    const char* name;
    WheelSettings s;
    int side;
  };
  const Case cases[] = {{"demo_115", DemoSettings(), 115}, {"test_100", TestSettings(), 100}};
  for (const Case& c : cases) {
    Painted w(c.s);
    w.At(0);
    const Diagonals d = Ring(w, c.side);
    for (uint32_t px : {d.ne, d.se, d.sw, d.nw}) EXPECT_EQ(px, P(c.s.remain)) << c.name;
    EXPECT_EQ(w.Px(c.side / 2, c.side / 2), P(c.s.inner)) << c.name;
    EXPECT_EQ(w.Px(0, 0), P(clBtnFace)) << c.name;
    EXPECT_EQ(w.Px(c.side - 1, c.side - 1), P(clBtnFace)) << c.name;
  }
}

TEST_F(WheelPainter, DoneSectorColourPerMode) {
  // DemoWheel at 50 of 0..200: the done sector is the upper right quarter.
  struct Case {
    const char* name;
    uint8_t mode;
    TColor done;
  };
  const Case cases[] = {
      {"none_done_max", gmNone, kRed},
      {"position_blend_at_quarter", gmPosition, 0x0000BF40},  // 255 x 0.25 = 63.75 -> 64, 191.25 -> 191
      {"angle_slice_12", gmAngle, 0x0000E01F},                // 45 degrees is in slice 12: 30.6 -> 31, 224.4 -> 224
      {"mode_3_no_sector", 3, kBlue},
      {"mode_255_no_sector", 255, kBlue},
  };
  for (const Case& c : cases) {
    WheelSettings s = DemoSettings();
    s.initialGradientMode = c.mode;
    Painted w(s);
    w.At(50);
    const Diagonals d = Ring(w, 115);
    EXPECT_EQ(d.ne, P(c.done)) << c.name;
    EXPECT_EQ(d.se, P(kBlue)) << c.name;
    EXPECT_EQ(d.sw, P(kBlue)) << c.name;
    EXPECT_EQ(d.nw, P(kBlue)) << c.name;
    EXPECT_EQ(w.Px(57, 57), P(0)) << "inner disk: " << c.name;
  }
}

TEST_F(WheelPainter, QuarterOfA100Wheel) {
  // Frame 300 x 300, P0 (150, 0), P1 (300, 150): the upper right quarter is done;
  // the inner disk (75, 75, 225, 225) begins exactly at pixel 25 of row 50.
  Painted w(TestSettings());
  w.At(25);
  EXPECT_EQ(wheel::PercentText(w.model), "25%");
  const Diagonals d = Ring(w, 100);
  EXPECT_EQ(d.ne, P(kRed));
  EXPECT_EQ(d.se, P(clHighlight));
  EXPECT_EQ(d.nw, P(clHighlight));
  EXPECT_EQ(w.Px(24, 50), P(clHighlight));
  EXPECT_EQ(w.Px(25, 50), P(kWhite));
  EXPECT_EQ(w.Px(74, 50), P(kWhite));
  EXPECT_EQ(w.Px(75, 50), P(clHighlight));
}

TEST_F(WheelPainter, InnerDiskOfA115Wheel) {
  // Inset 345 x 50 div 200 = 86: the disk (86, 86, 259, 259) covers three of the
  // nine frame pixels of pixel 28 in row 57, and all of pixel 29. An inset of 85
  // or 87 would give six or none.
  Painted w(DemoSettings());
  w.At(0);
  EXPECT_EQ(w.Px(28, 57), 0xFF0000AAu);  // (6 x 255 + 4) / 9 = 170 blue
  EXPECT_EQ(w.Px(29, 57), P(0));
  EXPECT_EQ(w.Px(27, 57), P(kBlue));
}

TEST_F(WheelPainter, InnerSizeZeroAndNinetyNine) {
  WheelSettings s = TestSettings();
  s.innerSize = 0;
  Painted w(s);
  w.At(25);
  EXPECT_EQ(w.Px(50, 49), P(kRed)) << "the sector reaches the centre";
  EXPECT_EQ(w.Px(49, 50), P(clHighlight));
  w.model.SetInnerSize(99);
  w.Paint();
  EXPECT_EQ(w.Px(50, 49), P(kWhite));
  EXPECT_EQ(w.Px(80, 20), P(kWhite));
  // The ring is a third of a pixel wide: the outermost pixel row mixes with white.
  EXPECT_NE(w.Px(50, 0), P(kWhite));
}

TEST_F(WheelPainter, AtMaxTheWholeWheelIsDone) {
  // 100 x 100 at Max: P0 = P1 = (150, 0), the whole disk.
  {
    Painted w(TestSettings());
    w.At(100);
    const Diagonals d = Ring(w, 100);
    for (uint32_t px : {d.ne, d.se, d.sw, d.nw}) EXPECT_EQ(px, P(kRed));
    EXPECT_EQ(w.RingPx(100, 0, 37), P(kRed));
  }
  // gmAngle at Max, at 100 (where the points meet) and at 115 (where they fall a
  // pixel apart): the ring in full, every pixel between the inner disk and the edge
  // the colour ring's own.
  for (const WheelSettings& base : {TestSettings(), DemoSettings()}) {
    WheelSettings s = base;
    s.initialGradientMode = gmAngle;
    Painted w(s);
    w.At(s.max);
    ASSERT_TRUE(w.ring.has_value());
    const double c = s.width / 2.0;
    int checked = 0;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        const double r = std::hypot(x + 0.5 - c, y + 0.5 - c);
        if (r < c * 0.5 + 2 || r > c - 2) continue;
        ++checked;
        ASSERT_EQ(w.Px(x, y), w.ring->reduced.Pixel(x, y)) << s.width << " at " << x << "," << y;
      }
    EXPECT_GT(checked, s.width * s.width / 3);
  }
  // 115 x 115 at Max in gmAngle: the slices' own colours.
  {
    Painted w(DemoSettings());
    w.At(200);
    EXPECT_EQ(w.RingPx(115, 5.4, 43), P(0x0000FC03)) << "slice 1";
    EXPECT_EQ(w.RingPx(115, 45, 43), P(0x0000E01F)) << "slice 12";
    EXPECT_EQ(w.RingPx(115, 354.6, 43), P(0x000005FA)) << "slice 98";
  }
}

// Where a sector's two points fall in the same direction the fraction decides:
// past one half the whole wheel is done, otherwise none of it, in every mode.
// Each case is one where the points do meet; its frame must be the frame of the
// same picture with all or nothing done.
TEST_F(WheelPainter, TheFractionDecidesWhereTheSectorPointsMeet) {
  struct Case {
    const char* name;
    int32_t min, max, position;
    bool whole;
  };
  const Case cases[] = {
      {"one_in_a_million", 0, 1000000, 1, false},
      {"all_but_one_in_a_million", 0, 1000000, 999999, true},
      {"one_in_a_hundred_thousand", 0, 100000, 1, false},
      {"full_range_one_above_min", INT32_MIN, INT32_MAX, INT32_MIN + 1, false},
      {"full_range_one_below_max", INT32_MIN, INT32_MAX, INT32_MAX - 1, true},
      {"full_range_at_max", INT32_MIN, INT32_MAX, INT32_MAX, true},
  };
  for (const Case& c : cases)
    for (uint8_t mode : {gmNone, gmPosition, gmAngle}) {
      WheelSettings s = TestSettings();
      s.min = c.min;
      s.max = c.max;
      s.initialGradientMode = mode;
      Painted w(s);
      w.At(c.position);
      const wheel::Picture drawn = wheel::PictureOf(w.model, wheel::ResolveFrameColors(w.model, clBtnFace));
      if (drawn.extent == wheel::Picture::Extent::kArc) {
        const TRect sq = wheel::Scale3(wheel::DrawingSquare(100, 100, 0));
        ASSERT_EQ(wheel::WheelPoint(sq, drawn.from, 0), wheel::WheelPoint(sq, drawn.to, 0)) << c.name;
      }
      wheel::Picture all = drawn;
      all.extent = c.whole ? wheel::Picture::Extent::kWhole : wheel::Picture::Extent::kEmpty;
      QImage expected(100, 100, QImage::Format_RGB32);
      wheel::PaintFrame(all, w.ring ? &*w.ring : nullptr, expected);
      EXPECT_EQ(w.image, expected) << c.name << " mode " << int{mode};
      EXPECT_EQ(w.RingPx(100, 180, 37) == P(clHighlight), !c.whole) << c.name << " mode " << int{mode};
    }
}

TEST_F(WheelPainter, WideRanges) {
  struct Case {
    const char* name;
    int32_t max, position;
    uint8_t mode;
    uint32_t at180;
  };
  const Case cases[] = {
      // One step of 100000 rounds onto the zero point: a sliver too thin to see.
      {"100000_none", 100000, 1, gmNone, P(clHighlight)},
      {"100000_position", 100000, 1, gmPosition, P(clHighlight)},
      {"100000_angle", 100000, 1, gmAngle, P(clHighlight)},
      // One step short of 100000 rounds onto it too: all but a sliver done.
      {"100000_none_one_short", 100000, 99999, gmNone, P(kRed)},
      {"100000_position_one_short", 100000, 99999, gmPosition, P(kRed)},
      // One step of 1000: (150, 0) to (151, 0), a thin sector.
      {"1000_none", 1000, 1, gmNone, P(clHighlight)},
  };
  for (const Case& c : cases) {
    WheelSettings s = TestSettings();
    s.max = c.max;
    s.initialGradientMode = c.mode;
    Painted w(s);
    w.At(c.position);
    EXPECT_EQ(w.RingPx(100, 180, 37), c.at180) << c.name;
    EXPECT_EQ(w.RingPx(100, 90, 37), c.at180) << c.name;
  }
}

TEST_F(WheelPainter, RangesPastThirtyOneBitsShowTheirFraction) {
  struct Case {
    const char* name;
    int32_t min, max, position;
    const char* text;
    enum { kNone, kHalf, kAll } done;  // kHalf: the right half done, the left remaining
  };
  const Case cases[] = {
      {"full_range_one_above_min", INT32_MIN, INT32_MAX, INT32_MIN + 1, "0%", Case::kNone},
      {"full_range_middle", INT32_MIN, INT32_MAX, 0, "50%", Case::kHalf},
      {"full_range_one_below_max", INT32_MIN, INT32_MAX, INT32_MAX - 1, "99%", Case::kAll},
      {"forty_million_at_max", 0, 40000000, 40000000, "100%", Case::kAll},
  };
  for (const Case& c : cases) {
    WheelSettings s = TestSettings();
    s.max = c.max;
    s.min = c.min;
    Painted w(s);
    w.At(c.position);
    EXPECT_EQ(wheel::PercentText(w.model), c.text) << c.name;
    const Diagonals d = Ring(w, 100);
    if (c.done == Case::kHalf) {
      EXPECT_EQ(d.ne, P(kRed)) << c.name;
      EXPECT_EQ(d.se, P(kRed)) << c.name;
      EXPECT_EQ(d.sw, P(clHighlight)) << c.name;
      EXPECT_EQ(d.nw, P(clHighlight)) << c.name;
    } else {
      // One step from either end rounds onto the zero point: the fraction says
      // whether that is nothing or everything.
      for (uint32_t px : {d.ne, d.se, d.sw, d.nw})
        EXPECT_EQ(px, P(c.done == Case::kAll ? kRed : clHighlight)) << c.name;
    }
  }
}

TEST_F(WheelPainter, StartAngleTurnsTheZeroPoint) {
  WheelSettings s = TestSettings();
  s.startAngle = 180;
  Painted w(s);
  w.At(25);  // from 6 o'clock to 9 o'clock
  const Diagonals d = Ring(w, 100);
  EXPECT_EQ(d.sw, P(kRed));
  EXPECT_EQ(d.ne, P(clHighlight));
  EXPECT_EQ(d.se, P(clHighlight));
  EXPECT_EQ(d.nw, P(clHighlight));
}

TEST_F(WheelPainter, SystemColourCodes) {
  // gmNone resolves the code; gmPosition blends its low bytes (red 13, green 0, blue 0).
  WheelSettings s = TestSettings();
  s.doneMin = clHighlight;
  s.doneMax = clHighlight;
  Painted w(s);
  w.At(50);
  EXPECT_EQ(w.RingPx(100, 90, 37), P(GetSysColor(COLOR_HIGHLIGHT)));
  w.model.SetGradientMode(gmPosition);
  w.Paint();
  EXPECT_EQ(w.RingPx(100, 90, 37), P(0x0000000D));
}

// Pixels that differ between two images, and their bounding box.
struct Diff {
  int count = 0;
  QRect box;
  int minLuma = 255, maxLuma = 0;
};
Diff Compare(const QImage& with, const QImage& without) {
  Diff d;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++d.count;
      d.box = d.box.united(QRect(x, y, 1, 1));
      const int luma = qGray(with.pixel(x, y));
      d.minLuma = std::min(d.minLuma, luma);
      d.maxLuma = std::max(d.maxLuma, luma);
    }
  return d;
}

// The text rectangle in image pixels, one pixel of anti-aliasing around it allowed.
QRect TextArea(const Painted& w, const std::string& text) {
  const TRect r = wheel::TextPlace(w.model.InnerSize(), w.image.width(), w.image.height(), w.Font(), text);
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top).adjusted(-1, -1, 1, 1);
}

// A 300 x 300 wheel with InnerSize 99: the text goes up by 99 x 300 div 6000 = 4 pixels.
WheelSettings Lifted() {
  WheelSettings s = TestSettings();
  s.width = s.height = 300;
  s.innerSize = 99;
  return s;
}

TEST_F(WheelPainter, PercentTextIsDrawnInItsRectangleInTheFontColour) {
  struct Case {
    const char* name;
    WheelSettings s;
    int32_t position;
    std::string text;
    bool light;  // white text on black, or black on white
  };
  const Case cases[] = {
      {"demo_0", DemoSettings(), 0, "0%", true},
      {"demo_199", DemoSettings(), 199, "99%", true},
      {"test_100", TestSettings(), 100, "100%", false},
      {"lifted_by_4", Lifted(), 30, "30%", false},
  };
  for (const Case& c : cases) {
    Painted w(c.s, true);
    const QImage with = w.At(c.position).copy();
    EXPECT_EQ(wheel::PercentText(w.model), c.text) << c.name;
    w.model.SetShowText(false);
    w.Paint();
    const Diff d = Compare(with, w.image);
    ASSERT_GT(d.count, 10) << c.name;
    const QRect area = TextArea(w, c.text);
    EXPECT_TRUE(area.contains(d.box)) << c.name;
    // Centred: the ink's middle is within two pixels of the image's middle.
    EXPECT_NEAR(d.box.center().x(), w.image.width() / 2, 2) << c.name;
    if (c.light) {
      EXPECT_GE(d.maxLuma, 200) << c.name;
    } else {
      EXPECT_LE(d.minLuma, 60) << c.name;
    }
  }
}

TEST_F(WheelPainter, WheelAlignPlacesTheSquare) {
  struct Case {
    const char* name;
    int w, h;
    uint8_t align;
    int first, last;  // first and last pixel of the disk across the middle line
    bool across;      // along row h/2 (else along column w/2)
  };
  const Case cases[] = {
      {"wide_centred", 120, 100, 0, 10, 109, true},
      {"wide_near", 120, 100, 1, 0, 99, true},
      {"wide_far", 120, 100, 2, 20, 119, true},
      {"wide_other_byte", 120, 100, 7, 0, 99, true},
      {"tall_far_is_bottom", 100, 160, 2, 60, 159, false},
      {"tall_centred", 100, 160, 0, 30, 129, false},
  };
  for (const Case& c : cases) {
    WheelSettings s = TestSettings();
    s.width = c.w;
    s.height = c.h;
    Painted w(s, true);
    w.model.SetWheelAlign(c.align);
    const QImage with = w.At(0).copy();
    w.model.SetShowText(false);
    w.Paint();
    const int n = c.across ? c.w : c.h;
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
      const uint32_t px = c.across ? w.Px(i, c.h / 2) : w.Px(c.w / 2, i);
      if (px == P(clBtnFace)) continue;
      if (first < 0) first = i;
      last = i;
    }
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
    // The text stays in the middle of the image, not of the square.
    const Diff d = Compare(with, w.image);
    ASSERT_GT(d.count, 0) << c.name;
    EXPECT_TRUE(TextArea(w, "0%").contains(d.box)) << c.name;
  }
}

TEST_F(WheelPainter, RingIsTheHundredSlicesDrawnOneOverAnother) {
  for (const int32_t angle : {0, 37, 359}) {
    WheelSettings s = DemoSettings();
    s.startAngle = angle;
    wheel::WheelModel m;
    wheel::ApplySettings(m, s, [](wheel::Effect) {});
    const int32_t side = wheel::RingSide(115, 115);
    ASSERT_EQ(side, 345);
    const wheel::Ring ring = wheel::BuildRing(wheel::RingInputsOf(m, P(clBtnFace), side));
    // The reference: each slice filled over the last with the drawing operation.
    Bitmap drawn(side, side, P(clBtnFace));
    const TRect square{0, 0, side, side};
    for (int32_t i = 0; i < 100; ++i) {
      FillPie(drawn, square, wheel::WheelPoint(square, i, 0, 100, angle), wheel::WheelPoint(square, i + 1, 0, 100, angle),
              ColorToPixel(wheel::BlendColor(s.doneMin, s.doneMax, 0, 100, i)));
    }
    ASSERT_EQ(ring.index.Width(), side);
    ASSERT_EQ(ring.index.Height(), side);
    for (int32_t y = 0; y < side; ++y) {
      for (int32_t x = 0; x < side; ++x)
        ASSERT_EQ(ring.Pixel(x, y), drawn.Pixel(x, y)) << "angle " << angle << " at " << x << "," << y;
    }
    Bitmap reduced(side / 3, side / 3);
    Reduce3(drawn, reduced.Data(), side / 3, side / 3, side / 3);
    ASSERT_EQ(ring.reduced.Width(), side / 3);
    for (int32_t y = 0; y < side / 3; ++y)
      for (int32_t x = 0; x < side / 3; ++x) ASSERT_EQ(ring.reduced.Pixel(x, y), reduced.Pixel(x, y));
  }
}

TEST_F(WheelPainter, DegenerateTargetsAreLeftAloneOrFullyPainted) {
  wheel::WheelModel m;
  wheel::ApplySettings(m, TestSettings(), [](wheel::Effect) {});
  m.SetPosition(50);
  const wheel::FrameColors colors = wheel::ResolveFrameColors(m, clBtnFace);
  const uint32_t canary = 0xFF123456u;
  // Rows of pixels wider than the target: the pixels past its width stay.
  std::vector<uint32_t> rows(5 * 7, canary);
  wheel::PaintFrame(wheel::PictureOf(m, colors), nullptr, wheel::PixelRows{rows.data(), 7, 5, 5});
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(rows[y * 7 + x] == canary, x >= 5) << x << "," << y;
  // No area, no pixels, another depth: nothing is drawn and nothing breaks.
  wheel::PaintFrame(wheel::PictureOf(m, colors), nullptr, wheel::PixelRows{nullptr, 0, 10, 10});
  wheel::PaintFrame(wheel::PictureOf(m, colors), nullptr, wheel::PixelRows{rows.data(), 7, 0, 5});
  wheel::PaintFrame(wheel::PictureOf(m, colors), nullptr, wheel::PixelRows{rows.data(), 7, -3, -3});
  QImage empty;
  wheel::PaintFrame(wheel::PictureOf(m, colors), nullptr, empty);
  QImage gray(4, 4, QImage::Format_Grayscale8);
  gray.fill(7);
  wheel::PaintFrame(wheel::PictureOf(m, colors), nullptr, gray);
  EXPECT_EQ(gray.constScanLine(0)[0], 7);
  // A ring for a target of no area, and for negative sides, is empty.
  EXPECT_TRUE(wheel::BuildRing(wheel::RingInputsOf(m, 0, wheel::RingSide(0, 40))).index.Empty());
  EXPECT_TRUE(wheel::BuildRing(wheel::RingInputsOf(m, 0, -9)).index.Empty());
  EXPECT_EQ(wheel::RingSide(-5, 100), 0);
  // A one-pixel target in gmAngle with its 3 x 3 ring.
  m.SetGradientMode(gmAngle);
  const wheel::Ring one = wheel::BuildRing(wheel::RingInputsOf(m, colors.back, wheel::RingSide(1, 1)));
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.fill(canary);
  wheel::PaintFrame(wheel::PictureOf(m, colors), &one, pixel);
  EXPECT_NE(pixel.pixel(0, 0), canary);
}

}  // namespace

namespace {

// Round ends never pass the ring's outer edge, cover the inner disk or leave a
// gauge's span: where the done colour is the remaining colour they change no
// pixel at all, at any size, start, span, inner size and fraction.
TEST(RoundEnds, StayInsideTheRingAndTheSpan) {
  int checked = 0;
  for (const int side : {7, 40, 101, 160})
    for (const int inner : {0, 35, 80})
      for (const int span : {360, 270, 45})
        for (const int start : {0, 77, 200})
          for (const uint64_t tenths : {uint64_t{0}, uint64_t{3}, uint64_t{9}, uint64_t{10}})
            for (const bool ccw : {false, true}) {
              wheel::Picture p;
              p.back = 0xFFEEEEEEu;
              p.remain = p.done = 0xFF2040C0u;
              p.inner = 0xFFFFFF00u;
              p.fill = wheel::Picture::Fill::kSolid;
              p.extent = wheel::Picture::Extent::kArc;
              p.startAngle = start;
              p.innerSize = inner;
              p.spanAngle = span;
              p.counterClockwise = ccw;
              // The arc over tenths of the span, clockwise, mirrored when counter-clockwise.
              const uint64_t len = tenths * static_cast<uint64_t>(span), whole = 3600;
              p.from = ccw ? wheel::Fraction{whole - len, whole} : wheel::Fraction{0, whole};
              p.to = ccw ? wheel::Fraction{whole, whole} : wheel::Fraction{len, whole};
              QImage flat(side, side, QImage::Format_RGB32), round(side, side, QImage::Format_RGB32);
              wheel::PaintFrame(p, nullptr, flat);
              p.roundCaps = true;
              wheel::PaintFrame(p, nullptr, round);
              ASSERT_EQ(flat, round) << side << " inner " << inner << " span " << span << " start " << start
                                     << " tenths " << tenths << " ccw " << ccw;
              // And in another colour they show.
              p.done = 0xFFC02020u;
              QImage coloured(side, side, QImage::Format_RGB32);
              wheel::PaintFrame(p, nullptr, coloured);
              checked += side > 7 && tenths > 0 && tenths < 10 && coloured != round;
            }
  EXPECT_GT(checked, 100);
}

}  // namespace

// What the wheel paints: pixels of the reduced frame for the test window's two
// wheels, the colouring modes, the inner disk, the percent text and its place,
// the alignment of the square, high-density canvases and degenerate controls.
#include <gtest/gtest.h>

#include <climits>

#include "WheelGeometry.h"
#include "wheel/wheel_fixture.h"

namespace {

using namespace wheel_test;

constexpr TColor kRed = 0x000000FF, kGreen = 0x0000FF00, kBlue = 0x00FF0000, kWhite = 0x00FFFFFF;

uint32_t P(TColor c) { return ColorToPixel(c); }

class WheelPaint : public WheelWindow {
 protected:
  std::unique_ptr<THIProgressWheel> Make(WheelSettings s, bool text = false) {
    s.showText = text;
    return MakeWheel(Window(), s);
  }
};

// The ring sampled in the middle of its width at the four diagonals, as a 115 or
// 100 pixel wheel with InnerSize 50 shows it.
struct Diagonals {
  uint32_t ne, se, sw, nw;
};
Diagonals Ring(THIProgressWheel& w, int side) {
  const double r = side * 0.375;
  return {RingPx(w, side, 45, r), RingPx(w, side, 135, r), RingPx(w, side, 225, r), RingPx(w, side, 315, r)};
}

TEST_F(WheelPaint, PositionZeroShowsTheRemainingRingAndTheInnerDisk) {
  struct Case {
    const char* name;
    WheelSettings s;
    int side;
  };
  const Case cases[] = {{"demo_115", DemoSettings(), 115}, {"test_100", TestSettings(), 100}};
  for (const Case& c : cases) {
    auto w = Make(c.s);
    SetPos(*w, 0);
    const Diagonals d = Ring(*w, c.side);
    for (uint32_t px : {d.ne, d.se, d.sw, d.nw}) EXPECT_EQ(px, P(c.s.remain)) << c.name;
    EXPECT_EQ(Px(*w, c.side / 2, c.side / 2), P(c.s.inner)) << c.name;
    EXPECT_EQ(Px(*w, 0, 0), P(clBtnFace)) << c.name;
    EXPECT_EQ(Px(*w, c.side - 1, c.side - 1), P(clBtnFace)) << c.name;
  }
}

TEST_F(WheelPaint, DoneSectorColourPerMode) {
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
    s.initialMode = c.mode;
    auto w = Make(s);
    SetPos(*w, 50);
    const Diagonals d = Ring(*w, 115);
    EXPECT_EQ(d.ne, P(c.done)) << c.name;
    EXPECT_EQ(d.se, P(kBlue)) << c.name;
    EXPECT_EQ(d.sw, P(kBlue)) << c.name;
    EXPECT_EQ(d.nw, P(kBlue)) << c.name;
    EXPECT_EQ(Px(*w, 57, 57), P(0)) << "inner disk: " << c.name;
  }
}

TEST_F(WheelPaint, QuarterOfA100Wheel) {
  // Frame 300 x 300, P0 (150, 0), P1 (300, 150): the upper right quarter is done;
  // the inner disk (75, 75, 225, 225) begins exactly at pixel 25 of row 50.
  auto w = Make(TestSettings());
  Recorder text;
  w->OnText = text.Link();
  SetPos(*w, 25);
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"25%"}));
  const Diagonals d = Ring(*w, 100);
  EXPECT_EQ(d.ne, P(kRed));
  EXPECT_EQ(d.se, P(clHighlight));
  EXPECT_EQ(d.nw, P(clHighlight));
  EXPECT_EQ(Px(*w, 24, 50), P(clHighlight));
  EXPECT_EQ(Px(*w, 25, 50), P(kWhite));
  EXPECT_EQ(Px(*w, 74, 50), P(kWhite));
  EXPECT_EQ(Px(*w, 75, 50), P(clHighlight));
}

TEST_F(WheelPaint, InnerDiskOfA115Wheel) {
  // Inset 345 x 50 div 200 = 86: the disk (86, 86, 259, 259) covers three of the
  // nine frame pixels of pixel 28 in row 57, and all of pixel 29. An inset of 85
  // or 87 would give six or none.
  auto w = Make(DemoSettings());
  SetPos(*w, 0);
  EXPECT_EQ(Px(*w, 28, 57), 0xFF0000AAu);  // (6 x 255 + 4) / 9 = 170 blue
  EXPECT_EQ(Px(*w, 29, 57), P(0));
  EXPECT_EQ(Px(*w, 27, 57), P(kBlue));
}

TEST_F(WheelPaint, InnerSizeZeroAndNinetyNine) {
  WheelSettings s = TestSettings();
  s.innerSize = 0;
  auto w = Make(s);
  SetPos(*w, 25);
  EXPECT_EQ(Px(*w, 50, 49), P(kRed)) << "the sector reaches the centre";
  EXPECT_EQ(Px(*w, 49, 50), P(clHighlight));
  w->AssignInnerSize(99);
  EXPECT_EQ(Px(*w, 50, 49), P(kRed)) << "shown only at the next paint";
  SetPos(*w, 25);
  EXPECT_EQ(Px(*w, 50, 49), P(kWhite));
  EXPECT_EQ(Px(*w, 80, 20), P(kWhite));
  // The ring is a third of a pixel wide: the outermost pixel row mixes with white.
  EXPECT_NE(Px(*w, 50, 0), P(kWhite));
}

TEST_F(WheelPaint, FullRangeAndEqualSectorPoints) {
  // 100 x 100 at Max: P0 = P1 = (150, 0), the whole disk.
  {
    auto w = Make(TestSettings());
    SetPos(*w, 100);
    const Diagonals d = Ring(*w, 100);
    for (uint32_t px : {d.ne, d.se, d.sw, d.nw}) EXPECT_EQ(px, P(kRed));
    EXPECT_EQ(RingPx(*w, 100, 0, 37), P(kRed));
  }
  {
    WheelSettings s = TestSettings();
    s.initialMode = gmAngle;
    auto w = Make(s);
    SetPos(*w, 100);
    const Diagonals d = Ring(*w, 100);
    for (uint32_t px : {d.ne, d.se, d.sw, d.nw}) EXPECT_EQ(px, P(clHighlight)) << "the remaining part covers it all";
  }
  // 115 x 115 at Max in gmAngle: P0 (173, 0) and P1 (172, 0), the ring in full.
  {
    auto w = Make(DemoSettings());
    SetPos(*w, 200);
    EXPECT_EQ(RingPx(*w, 115, 5.4, 43), P(0x0000FC03)) << "slice 1";
    EXPECT_EQ(RingPx(*w, 115, 45, 43), P(0x0000E01F)) << "slice 12";
    EXPECT_EQ(RingPx(*w, 115, 354.6, 43), P(0x000005FA)) << "slice 98";
  }
}

TEST_F(WheelPaint, WideRanges) {
  struct Case {
    const char* name;
    int32_t max;
    uint8_t mode;
    uint32_t at180;
  };
  const Case cases[] = {
      // One step of 100000 rounds onto the zero point: the whole disk, or all remaining.
      {"100000_none", 100000, gmNone, P(kRed)},
      {"100000_position", 100000, gmPosition, P(0x0000FFFF)},  // r is 1e-5: still yellow
      {"100000_angle", 100000, gmAngle, P(clHighlight)},
      // One step of 1000: (150, 0) to (151, 0), a thin sector.
      {"1000_none", 1000, gmNone, P(clHighlight)},
  };
  for (const Case& c : cases) {
    WheelSettings s = TestSettings();
    s.max = c.max;
    s.initialMode = c.mode;
    auto w = Make(s);
    SetPos(*w, 1);
    EXPECT_EQ(RingPx(*w, 100, 180, 37), c.at180) << c.name;
    EXPECT_EQ(RingPx(*w, 100, 90, 37), c.at180) << c.name;
  }
}

TEST_F(WheelPaint, StartAngleTurnsTheZeroPoint) {
  WheelSettings s = TestSettings();
  s.startAngle = 180;
  auto w = Make(s);
  SetPos(*w, 25);  // from 6 o'clock to 9 o'clock
  const Diagonals d = Ring(*w, 100);
  EXPECT_EQ(d.sw, P(kRed));
  EXPECT_EQ(d.ne, P(clHighlight));
  EXPECT_EQ(d.se, P(clHighlight));
  EXPECT_EQ(d.nw, P(clHighlight));
}

TEST_F(WheelPaint, SystemColourCodes) {
  // gmNone resolves the code; gmPosition blends its low bytes (red 13, green 0, blue 0).
  WheelSettings s = TestSettings();
  s.doneMin = clHighlight;
  s.doneMax = clHighlight;
  auto w = Make(s);
  SetPos(*w, 50);
  EXPECT_EQ(RingPx(*w, 100, 90, 37), P(GetSysColor(COLOR_HIGHLIGHT)));
  TData mode = TData::Int(gmPosition);
  w->SetGradientMode(mode, 6);
  SetPos(*w, 50);
  EXPECT_EQ(RingPx(*w, 100, 90, 37), P(0x0000000D));
}

// Pixels that differ between two canvases, and their bounding box.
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

// The text rectangle in canvas pixels, one pixel of anti-aliasing around it allowed.
QRect TextArea(THIProgressWheel& w, const std::string& text) {
  int tw = 0, th = 0;
  Canvas::MeasureText(w.WheelControl()->font(), text, tw, th);
  const TRect r = wheel::TextRect(w.WheelControl()->width(), w.WheelControl()->height(), tw, th, w.InnerSize);
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top).adjusted(-1, -1, 1, 1);
}

// A 300 x 300 wheel with InnerSize 99: the text goes up by 99 x 300 div 6000 = 4 pixels.
WheelSettings Lifted() {
  WheelSettings s = TestSettings();
  s.width = s.height = 300;
  s.innerSize = 99;
  return s;
}

TEST_F(WheelPaint, PercentTextIsDrawnInItsRectangleInTheFontColour) {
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
    auto w = Make(c.s, true);
    Recorder got;
    w->OnText = got.Link();
    SetPos(*w, c.position);
    const QImage with = CanvasImage(*w).copy();
    w->AssignShowText(false);
    SetPos(*w, c.position);
    EXPECT_EQ(got.Texts(), (std::vector<std::string>{c.text, c.text})) << "OnText also without text: " << c.name;
    const Diff d = Compare(with, CanvasImage(*w));
    ASSERT_GT(d.count, 10) << c.name;
    const QRect area = TextArea(*w, c.text);
    EXPECT_TRUE(area.contains(d.box)) << c.name;
    // Centred: the ink's middle is within two pixels of the control's middle.
    EXPECT_NEAR(d.box.center().x(), w->WheelControl()->width() / 2, 2) << c.name;
    if (c.light) {
      EXPECT_GE(d.maxLuma, 200) << c.name;
    } else {
      EXPECT_LE(d.minLuma, 60) << c.name;
    }
  }
}

TEST_F(WheelPaint, HandlerTextIsWhatGetsDrawn) {
  auto w = Make(TestSettings(), true);
  SetPos(*w, 0);
  const QImage plain = CanvasImage(*w).copy();
  w->TextHandler = TWheelTextHandler{[](void*, THIProgressWheel*, std::string& t) { t = "WWWW"; }, nullptr};
  SetPos(*w, 0);
  const Diff d = Compare(CanvasImage(*w), plain);
  EXPECT_GT(d.count, 0);
  EXPECT_GT(d.box.width(), 20) << "the handler's wider text";
}

TEST_F(WheelPaint, WheelAlignPlacesTheSquare) {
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
    auto w = Make(s, true);
    w->WheelAlign = c.align;
    SetPos(*w, 0);
    const QImage with = CanvasImage(*w).copy();
    w->AssignShowText(false);
    SetPos(*w, 0);
    const int n = c.across ? c.w : c.h;
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
      const uint32_t px = c.across ? Px(*w, i, c.h / 2) : Px(*w, c.w / 2, i);
      if (px == P(clBtnFace)) continue;
      if (first < 0) first = i;
      last = i;
    }
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
    // The text stays in the middle of the control, not of the square.
    const Diff d = Compare(with, CanvasImage(*w));
    ASSERT_GT(d.count, 0) << c.name;
    EXPECT_TRUE(TextArea(*w, "0%").contains(d.box)) << c.name;
  }
}

TEST_F(WheelPaint, HighDensityCanvasComposesAtThreeTimesTheDeviceSize) {
  // A 100-point wheel on a canvas of ratio 2 must show exactly the wheel of a
  // 200-pixel control at ratio 1: the frame is composed at 600 x 600 and reduced
  // to the 200 x 200 device pixels.
  for (uint8_t mode : {gmNone, gmPosition, uint8_t{3}}) {
    WheelSettings small = TestSettings(), big = TestSettings();
    small.initialMode = big.initialMode = mode;
    big.width = big.height = 200;
    auto w1 = Make(small);
    auto w2 = Make(big);
    Canvas dense;
    dense.Resize(100, 100, 2.0);
    w1->AssignPosition(37);
    w1->PaintWheel(w1->WheelControl(), dense);
    SetPos(*w2, 37);
    ASSERT_EQ(dense.Image().size(), QSize(200, 200));
    EXPECT_EQ(dense.Image().convertToFormat(QImage::Format_RGB32), CanvasImage(*w2)) << int{mode};
  }
}

TEST_F(WheelPaint, DegenerateControlsAndRangesPaintSafely) {
  struct Case {
    const char* name;
    int w, h;
    int32_t max, min, position;
  };
  const Case cases[] = {
      {"zero_size", 0, 0, 100, 0, 50},
      {"zero_width", 0, 40, 100, 0, 50},
      {"one_pixel", 1, 1, 100, 0, 50},
      {"one_by_many", 1, 90, 100, 0, 100},
      {"full_32bit_range_mid", 100, 100, INT32_MAX, INT32_MIN, 0},
      {"full_32bit_range_top", 100, 100, INT32_MAX, INT32_MIN, INT32_MAX},
      {"top_of_range", 100, 100, INT32_MAX, INT32_MAX - 1, INT32_MAX},
      // Max first on a fresh wheel: INT32_MIN + 1 is not above Min 0, so Max is 1.
      {"bottom_of_range", 100, 100, INT32_MIN + 1, INT32_MIN, INT32_MIN + 1},
      {"product_wraps", 100, 100, 40000000, 0, 30000000},
  };
  for (const Case& c : cases) {
    for (uint8_t mode : {gmNone, gmPosition, gmAngle, uint8_t{9}}) {
      WheelSettings s = TestSettings();
      s.width = c.w;
      s.height = c.h;
      s.initialMode = mode;
      s.max = c.max;
      s.min = c.min;
      auto w = MakeWheel(Window(), s);
      Recorder text;
      w->OnText = text.Link();
      SetPos(*w, c.position);
      SetPos(*w, INT32_MIN);
      SetPos(*w, INT32_MAX);
      w->WheelControl()->repaint();
      ASSERT_EQ(text.values.size(), c.w > 0 && c.h > 0 ? 4u : 3u) << c.name;
      for (const std::string& t : text.Texts()) EXPECT_EQ(t.back(), '%') << c.name;
      EXPECT_LT(w->Min, w->Max) << c.name;
      EXPECT_EQ(w->Position, w->Max) << c.name;
    }
  }
}

}  // namespace

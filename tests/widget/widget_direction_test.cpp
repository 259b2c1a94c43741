// invertedAppearance: the done part and the colour ring grow counter-clockwise
// from the start angle, checked against angles worked out per pixel here (a
// right-to-left layout mirrors the wheel: widget_mirror_test).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "WheelGeometry.h"
#include "widget_fixture.h"

namespace {

using widget_test::Render;
using Mode = ProgressWheel::GradientMode;

// The pixel at the given clockwise angle from 12 o'clock, at radiusFraction of
// the side from the centre.
QRgb At(const QImage& img, int side, double degrees, double radiusFraction) {
  const double a = degrees * M_PI / 180.0, c = side / 2.0, r = side * radiusFraction;
  return img.pixel(static_cast<int>(std::floor(c + r * std::sin(a))), static_cast<int>(std::floor(c - r * std::cos(a))));
}

const QColor kDone(200, 0, 0), kRemaining(0, 0, 200);

void Look(ProgressWheel& w, int side) {
  w.resize(side, side);
  w.setTextVisible(false);
  w.setDoneStartColor(QColor(0, 250, 0));
  w.setDoneEndColor(kDone);
  w.setRemainingColor(kRemaining);
}

TEST(WidgetDirection, PropertyNotifiesOncePerChange) {
  ProgressWheel w;
  QSignalSpy spy(&w, &ProgressWheel::invertedAppearanceChanged);
  EXPECT_FALSE(w.invertedAppearance());
  w.setInvertedAppearance(true);
  w.setInvertedAppearance(true);
  w.setProperty("invertedAppearance", false);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_TRUE(spy.at(0).at(0).toBool());
  EXPECT_FALSE(spy.at(1).at(0).toBool());
  // The layout direction mirrors what is drawn, not the property.
  w.setLayoutDirection(Qt::RightToLeft);
  EXPECT_FALSE(w.invertedAppearance());
  EXPECT_EQ(spy.count(), 2);
}

// The done sector of an inverted wheel lies counter-clockwise of the start angle:
// at every sampled angle more than 3 degrees from a ray, the pixel is done exactly
// where the angle, counted counter-clockwise from the start, is below the fraction.
TEST(WidgetDirection, InvertedSectorGrowsCounterClockwise) {
  struct Case {
    const char* name;
    int start, value;
  } const cases[] = {{"quarter_from_noon", 0, 25}, {"sixty_from_30", 30, 60}, {"ten_from_300", 300, 10},
                     {"all_but_one", 90, 99}};
  for (const Case& c : cases)
    for (Mode mode : {ProgressWheel::NoGradient, ProgressWheel::AngleGradient}) {
      ProgressWheel w;
      Look(w, 120);
      w.setGradientMode(mode);
      w.setInvertedAppearance(true);
      w.setStartAngle(c.start);
      w.setValue(c.value);
      const QImage img = Render(w);
      const double end = c.value * 3.6;
      for (double back = 1.5; back < 360; back += 5) {
        if (std::abs(back - end) < 3 || back < 3 || back > 357) continue;
        const double clockwise = std::fmod(c.start - back + 720, 360);
        const QRgb p = At(img, 120, clockwise, 0.375);
        if (back < end)
          EXPECT_NE(p, kRemaining.rgb()) << c.name << " " << static_cast<int>(mode) << " " << back << " back";
        else
          EXPECT_EQ(p, kRemaining.rgb()) << c.name << " " << static_cast<int>(mode) << " " << back << " back";
      }
    }
}

// A full inverted AngleGradient ring: slice k is the k-th hundredth of the turn
// counter-clockwise from the start, in the start colour blended by k / 100.
TEST(WidgetDirection, InvertedGradientRunsCounterClockwise) {
  for (const int start : {0, 45}) {
    ProgressWheel w;
    Look(w, 300);
    w.setInnerSize(0);
    w.setGradientMode(ProgressWheel::AngleGradient);
    w.setInvertedAppearance(true);
    w.setStartAngle(start);
    w.setValue(100);
    const QImage img = Render(w);
    for (int k = 0; k < 100; k += 7) {
      const double back = 3.6 * k + 1.8;  // the slice's middle
      const TColor want = wheel::BlendColor(0x0000FA00, 0x000000C8, 0, 100, k);
      const QColor expected(want & 0xFF, (want >> 8) & 0xFF, (want >> 16) & 0xFF);
      EXPECT_EQ(At(img, 300, std::fmod(start - back + 720, 360), 0.4), expected.rgb()) << start << " slice " << k;
    }
  }
}

}  // namespace

// The wheel on screens of fractional device pixel ratios: its colour ring is drawn
// for the device pixels its canvas really covers, so a frame copies the ring one to
// one instead of stretching a ring a pixel too large, and a move to a place where
// the covered size differs brings a ring of the new size.
//
// The scale factor is read once, when the application starts, so each ratio runs
// the cases of this program in a child process of its own started with
// QT_SCALE_FACTOR set; the cases themselves are disabled in a plain run.
#include <gtest/gtest.h>

#include <algorithm>

#include "scale_child.h"
#include "wheel/wheel_fixture.h"

namespace {

using wheel_test::CanvasImage;
using wheel_test::MakeWheel;
using wheel_test::SetPos;

class WheelAtScale : public wheel_test::WheelWindow {};

// The ring's side is three times the shorter side of the canvas, in device pixels.
void ExpectRingFitsCanvas(THIProgressWheel& w, const char* where) {
  const QImage& canvas = CanvasImage(w);
  ASSERT_NE(w.GradientCache, nullptr) << where;
  EXPECT_EQ(w.GradientCache->index.Width(), 3 * std::min(canvas.width(), canvas.height()))
      << where << ": canvas " << canvas.width() << " x " << canvas.height();
}

TEST_F(WheelAtScale, DISABLED_RingIsDrawnForTheCanvasDevicePixels) {
  // DemoWheel's 115 px at an odd left edge: at 1.5 the control covers 172 device
  // columns, though 115 x 1.5 rounds to 173.
  auto w = MakeWheel(Window(), wheel_test::DemoSettings());
  SetPos(*w, 40);
  ExpectRingFitsCanvas(*w, "created at (5, 5)");
  w->WheelControl()->move(6, 6);
  SetPos(*w, 45);
  ExpectRingFitsCanvas(*w, "moved to (6, 6)");
}

class ScaleFactor : public ::testing::TestWithParam<const char*> {};

TEST_P(ScaleFactor, RingMatchesTheCanvas) {
  scale_child::ExpectPassAtScale(GetParam(), "WheelAtScale.*", "1 test");
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaleFactor, ::testing::Values("1.25", "1.5", "2"),
                         [](const auto& info) { return scale_child::ScaleName(info.param); });

}  // namespace

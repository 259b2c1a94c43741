// The widget on a high-density screen: run once per QT_SCALE_FACTOR. The frame is
// composed at device pixels, every device row and column is painted, and the
// wheel spans the device size of the widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QByteArray>
#include <QPaintEvent>
#include <algorithm>
#include <cstdlib>

#include "widget_fixture.h"

namespace {

using widget_test::kSentinel;
using widget_test::Render;
using widget_test::ShownWindow;

class WidgetHiDpi : public ShownWindow {};

// The done colour's extent along the middle row and column of a full wheel.
struct Extent {
  int columns = 0, rows = 0;
};
Extent DoneExtent(const QImage& img, QRgb done) {
  Extent e;
  for (int x = 0; x < img.width(); ++x) e.columns += img.pixel(x, img.height() / 2) == done;
  for (int y = 0; y < img.height(); ++y) e.rows += img.pixel(img.width() / 2, y) == done;
  return e;
}

TEST_F(WidgetHiDpi, ComposedAtDevicePixelsWithNothingCutOff) {
  const qreal ratio = Window()->devicePixelRatioF();
  const char* asked = std::getenv("QT_SCALE_FACTOR");
  ASSERT_NE(asked, nullptr);
  // Read in the C locale, as Qt reads it: the tests also run under comma-decimal locales.
  ASSERT_DOUBLE_EQ(ratio, QByteArray(asked).toDouble()) << "the scale reached the screen";

  for (const int side : {100, 101, 103}) {
    auto w = Shown(side);
    EXPECT_DOUBLE_EQ(w->devicePixelRatioF(), ratio);
    w->setTextVisible(false);
    w->setInnerSize(0);
    w->setRange(1, 1);  // a full wheel
    w->setValue(1);
    w->setDoneEndColor(QColor(200, 0, 0));
    const QImage img = Render(*w, ratio);
    // Every device pixel wholly inside the widget; Qt clips the one it covers in part.
    const int device = static_cast<int>(std::floor(side * ratio + 1e-9));
    int sentinel = 0;
    for (int y = 0; y < device; ++y)
      for (int x = 0; x < device; ++x) sentinel += img.pixel(x, y) == kSentinel;
    EXPECT_EQ(sentinel, 0) << "side " << side << ": device pixels left unpainted";
    // The disk fills the device square, bar the averaged edge pixels.
    const Extent e = DoneExtent(img, QColor(200, 0, 0).rgb());
    EXPECT_GE(e.columns, device - 2) << side;
    EXPECT_GE(e.rows, device - 2) << side;
    if (ratio == 2.0 && side == 100) {
      EXPECT_EQ(img.width(), 200);
      EXPECT_GE(e.columns, 198);
    }
  }
}

TEST_F(WidgetHiDpi, GrabShowsTheWheelAtDeviceResolution) {
  auto w = Shown(100);
  w->setTextVisible(false);
  w->setValue(50);
  w->setDoneEndColor(QColor(200, 0, 0));
  w->setRemainingColor(QColor(0, 0, 200));
  const QImage img = w->grab().toImage();
  const qreal ratio = w->devicePixelRatioF();
  EXPECT_EQ(img.width(), qRound(100 * ratio));
  // The right half is done, the left half remains, at device resolution.
  const int mid = img.height() / 2, quarter = img.width() / 8;
  EXPECT_EQ(img.pixel(img.width() - quarter, mid), QColor(200, 0, 0).rgb());
  EXPECT_EQ(img.pixel(quarter, mid), QColor(0, 0, 200).rgb());
}

// A large wheel puts a step on screen as the rectangles of its parts, each drawn
// under its own clip: at a fractional ratio too, no device pixel that changed is
// left out, and the window's surface holds what a fresh wheel paints.
TEST(WidgetHiDpiRegions, ALargeWheelsStepsReachEveryDevicePixel) {
  ProgressWheel shown;
  shown.resize(520, 520);
  shown.setValue(10);
  shown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  QTest::qWait(50);
  widget_test::EventCounter paints(&shown, QEvent::Paint);
  int most = 0;
  struct Regions : QObject {
    int* most;
    explicit Regions(int* m) : most(m) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) *most = std::max(*most, static_cast<QPaintEvent*>(e)->region().rectCount());
      return false;
    }
  } regions(&most);
  shown.installEventFilter(&regions);
  ProgressWheel fresh;
  fresh.resize(shown.size());
  // Steps where the wedge runs diagonally, far from the text, and a jump.
  for (const int v : {12, 13, 14, 63, 64, 88}) {
    const int before = paints.count;
    shown.setValue(v);
    fresh.setValue(v);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > before; }, 10000)) << v;
    EXPECT_EQ(widget_test::SurfaceDifferences(shown, fresh), 0) << "at " << v;
  }
  EXPECT_GT(most, 1) << "the steps went on screen as one rectangle each";
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

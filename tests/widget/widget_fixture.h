#pragma once
// Helpers of the widget tests: a shown window to put wheels in, the widget's
// pixels as it paints them, and a filter that counts events of one type.

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <climits>
#include <cmath>
#include <memory>

#include "ProgressWheel/ProgressWheel.h"

namespace widget_test {

// The widget painted into an image at the device pixel ratio it is shown at;
// whatever it leaves unpainted stays in the sentinel colour.
constexpr QRgb kSentinel = 0xFFFF00FFu;
inline QImage Render(QWidget& w, qreal ratio = 1.0) {
  QImage img(static_cast<int>(std::ceil(w.width() * ratio - 1e-9)), static_cast<int>(std::ceil(w.height() * ratio - 1e-9)),
             QImage::Format_RGB32);
  img.setDevicePixelRatio(ratio);
  img.fill(kSentinel);
  w.render(&img);
  return img;
}

// How many pixels of two images differ, compared premultiplied; INT_MAX for
// images of different sizes.
inline int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return INT_MAX;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int n = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) n += x.pixel(col, row) != y.pixel(col, row);
  return n;
}

// How many pixels of a shown widget's window surface differ from fresh rendered
// at the surface's ratio, once the surface holds it or 5 s have passed: on a
// loaded machine another paint (a late expose) may come before the one awaited.
// -1 when the window has no raster surface.
inline int SurfaceDifferences(QWidget& shown, QWidget& fresh) {
  const auto* surface = dynamic_cast<QImage*>(shown.backingStore()->paintDevice());
  if (surface == nullptr) return -1;
  const QImage want = Render(fresh, surface->devicePixelRatio());
  const auto differing = [&] { return DifferentPixels(surface->copy(0, 0, want.width(), want.height()), want); };
  // The count returned says whether the wait ended well.
  static_cast<void>(QTest::qWaitFor([&] { return differing() == 0; }, 5000));
  return differing();
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
 public:
  EventCounter(QObject* target, QEvent::Type type) : type_(type) { target->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == type_) ++count;
    return false;
  }

 private:
  QEvent::Type type_;
};

class ShownWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 300);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override { window_.reset(); }
  QWidget* Window() { return window_.get(); }
  // A wheel of the given side in the shown window, painted once.
  std::unique_ptr<ProgressWheel> Shown(int side = 100) {
    auto w = std::make_unique<ProgressWheel>(Window());
    w->setGeometry(10, 10, side, side);
    w->show();
    QTest::qWait(20);
    return w;
  }

 private:
  std::unique_ptr<QWidget> window_;
};

}  // namespace widget_test

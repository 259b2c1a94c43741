// The wheel's looks against a per-pixel reference worked out here from each
// pixel's angle and distance: a gauge (spanAngle) both ways round.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "widget_fixture.h"

namespace {

using widget_test::Render;

const QColor kBack(240, 240, 240), kDone(200, 0, 0), kRemaining(0, 0, 200), kInner(250, 250, 0);

void Look(ProgressWheel& w, int side) {
  w.resize(side, side);
  w.setTextVisible(false);
  QPalette p = w.palette();
  p.setColor(QPalette::Window, kBack);
  w.setPalette(p);
  w.setDoneEndColor(kDone);
  w.setRemainingColor(kRemaining);
  w.setInnerColor(kInner);
}

// What a pixel centre shows, from its distance and clockwise angle from 12
// o'clock; unknown within margin pixels of an edge, a ray or a span's end.
struct Reference {
  double side, innerSize;  // px, percent
  double start, span, fraction;
  bool inverted;
  double margin = 1.5;
  enum What { kUnknown, kBackground, kInnerDisk, kDoneArc, kRemainingArc };
  What At(int x, int y) const {
    const double c = side / 2, dx = x + 0.5 - c, dy = y + 0.5 - c;
    const double r = std::hypot(dx, dy), outer = side / 2, inner = side * innerSize / 200;
    if (std::abs(r - outer) < margin || (innerSize > 0 && std::abs(r - inner) < margin)) return kUnknown;
    if (r > outer) return kBackground;
    if (r < inner) return kInnerDisk;
    const double theta = std::fmod(std::atan2(dx, -dy) * 180 / M_PI + 360, 360);
    // Degrees from the start in the direction of growth.
    const double a = std::fmod((inverted ? start - theta : theta - start) + 720, 360);
    const auto near = [&](double ray) {
      const double d = std::fmod(std::abs(a - ray) + 360, 360);
      return std::min(d, 360 - d) * M_PI / 180 * r < margin;
    };
    if (near(0) || near(span) || near(span * fraction)) return kUnknown;
    if (a > span) return kBackground;
    return a < span * fraction ? kDoneArc : kRemainingArc;
  }
};

QRgb Colour(Reference::What w) {
  switch (w) {
    case Reference::kBackground: return kBack.rgb();
    case Reference::kInnerDisk: return kInner.rgb();
    case Reference::kDoneArc: return kDone.rgb();
    default: return kRemaining.rgb();
  }
}

// Every pixel away from the edges is what the reference says, and the edge
// pixels are few: the shapes lie where they should, at any start, span and value.
void ExpectLike(const QImage& img, const Reference& ref, const char* name) {
  int wrong = 0, unknown = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Reference::What w = ref.At(x, y);
      if (w == Reference::kUnknown) {
        ++unknown;
        continue;
      }
      if (img.pixel(x, y) != Colour(w) && ++wrong <= 5)
        ADD_FAILURE() << name << ": pixel " << x << ", " << y << " is " << std::hex << img.pixel(x, y)
                      << " instead of " << Colour(w);
    }
  EXPECT_EQ(wrong, 0) << name;
  EXPECT_LT(unknown, img.width() * img.height() / 8) << name;
}

TEST(WidgetLooks, SpanAngleIsClampedAndNotified) {
  ProgressWheel w;
  QSignalSpy spy(&w, &ProgressWheel::spanAngleChanged);
  EXPECT_EQ(w.spanAngle(), 360);
  w.setSpanAngle(270);
  w.setSpanAngle(270);
  w.setSpanAngle(0);
  w.setProperty("spanAngle", 1000);
  EXPECT_EQ(w.spanAngle(), 360);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 270);
  EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
  EXPECT_EQ(spy.at(2).at(0).toInt(), 360);
}

TEST(WidgetLooks, GaugeCoversOnlyItsSpan) {
  struct Case {
    const char* name;
    int start, span, value, inner;
    bool inverted;
  } const cases[] = {
      {"three_quarters_from_225", 225, 270, 40, 60, false}, {"half_from_270_inverted", 270, 180, 75, 50, true},
      {"narrow_from_noon", 0, 40, 50, 0, false},            {"almost_whole", 10, 350, 99, 30, false},
      {"empty_gauge", 135, 270, 0, 50, false},              {"full_gauge_inverted", 90, 200, 100, 40, true},
  };
  for (const Case& c : cases) {
    ProgressWheel w;
    Look(w, 240);
    w.setStartAngle(c.start);
    w.setSpanAngle(c.span);
    w.setInnerSize(c.inner);
    w.setInvertedAppearance(c.inverted);
    w.setValue(c.value);
    ExpectLike(Render(w), Reference{240, double(c.inner), double(c.start), double(c.span), c.value / 100.0, c.inverted},
               c.name);
  }
}

// The gradient's hundred slices run over the span: slice k's middle is in the
// start colour blended by k / 100 towards the end colour.
TEST(WidgetLooks, GaugeGradientRunsOverTheSpan) {
  for (const bool inverted : {false, true}) {
    ProgressWheel w;
    Look(w, 300);
    w.setInnerSize(0);
    w.setGradientMode(ProgressWheel::AngleGradient);
    w.setDoneStartColor(QColor(0, 250, 0));
    w.setStartAngle(200);
    w.setSpanAngle(180);
    w.setInvertedAppearance(inverted);
    w.setValue(100);
    const QImage img = Render(w);
    for (int k = 0; k < 100; k += 9) {
      const double a = 1.8 * k + 0.9, theta = (inverted ? 200 - a : 200 + a) * M_PI / 180;
      const QRgb p = img.pixel(static_cast<int>(150 + 120 * std::sin(theta)), static_cast<int>(150 - 120 * std::cos(theta)));
      const double t = k / 100.0;
      EXPECT_NEAR(qRed(p), 0 + t * 200, 1.01) << inverted << " slice " << k;
      EXPECT_NEAR(qGreen(p), 250 - t * 250, 1.01) << inverted << " slice " << k;
    }
  }
}

// Busy on a gauge: the arc stays inside the span at every phase, and it moves.
TEST(WidgetLooks, BusyArcTravelsWithinTheSpan) {
  ProgressWheel w;
  Look(w, 200);
  w.setStartAngle(90);
  w.setSpanAngle(120);
  w.setRange(0, 0);
  w.show();
  QImage last;
  int changes = 0;
  for (int tick = 0; tick < 12; ++tick) {
    QTest::qWait(45);
    const QImage img = Render(w);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == kDone.rgb()) {
          const double theta = std::fmod(std::atan2(x + 0.5 - 100, 100 - y - 0.5) * 180 / M_PI + 360, 360);
          ASSERT_TRUE(theta > 88 && theta < 212) << x << ", " << y << " at " << theta;
        }
    changes += !last.isNull() && img != last;
    last = img;
  }
  EXPECT_GT(changes, 3);
}

}  // namespace

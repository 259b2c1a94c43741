// The wheel's looks against a per-pixel reference worked out here from each
// pixel's angle and distance: a gauge (spanAngle) both ways round, and round
// ends (capStyle); and colours with alpha over a parent of a known colour.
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
  bool roundCaps = false;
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
    bool inCap = false;
    if (roundCaps && fraction > 0) {
      // Disks of the ring's width on its middle line at both ends of the arc.
      const double middle = (outer + inner) / 2, radius = (outer - inner) / 2;
      for (const double end : {0.0, span * fraction}) {
        const double t = (inverted ? start - end : start + end) * M_PI / 180;
        const double d = std::hypot(dx - middle * std::sin(t), dy + middle * std::cos(t));
        if (std::abs(d - radius) < margin) return kUnknown;
        inCap = inCap || d < radius;
      }
    }
    return inCap || a < span * fraction ? kDoneArc : kRemainingArc;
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

TEST(WidgetLooks, CapStyleIsFlatOrRoundAndNotified) {
  ProgressWheel w;
  QSignalSpy spy(&w, &ProgressWheel::capStyleChanged);
  EXPECT_EQ(w.capStyle(), Qt::FlatCap);
  w.setCapStyle(Qt::RoundCap);
  w.setCapStyle(Qt::RoundCap);
  w.setProperty("capStyle", QVariant::fromValue(Qt::SquareCap));  // drawn flat
  EXPECT_EQ(w.capStyle(), Qt::FlatCap);
  w.setCapStyle(Qt::FlatCap);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0).value<Qt::PenCapStyle>(), Qt::RoundCap);
  EXPECT_EQ(spy.at(1).at(0).value<Qt::PenCapStyle>(), Qt::FlatCap);
}

TEST(WidgetLooks, RoundEndsAreHalfDisksOnTheMiddleLine) {
  struct Case {
    const char* name;
    int start, span, value, inner;
    bool inverted;
  } const cases[] = {
      {"quarter", 0, 360, 25, 60, false},         {"two_thirds_inverted", 40, 360, 66, 50, true},
      {"a_dot_past_the_minimum", 300, 360, 1, 70, false}, {"no_inner_disk", 90, 360, 40, 0, false},
      {"almost_round", 180, 360, 97, 40, false},  {"gauge_ends_stay_in_the_span", 225, 270, 60, 60, false},
      {"full_gauge_inverted", 135, 270, 100, 65, true},
  };
  for (const Case& c : cases) {
    ProgressWheel w;
    Look(w, 240);
    w.setCapStyle(Qt::RoundCap);
    w.setStartAngle(c.start);
    w.setSpanAngle(c.span);
    w.setInnerSize(c.inner);
    w.setInvertedAppearance(c.inverted);
    w.setValue(c.value);
    Reference ref{240, double(c.inner), double(c.start), double(c.span), c.value / 100.0, c.inverted};
    ref.roundCaps = true;
    ExpectLike(Render(w), ref, c.name);
  }
}

// The round ends of a gradient arc take the colours of the arc's own ends: the
// start colour before the start, the last slice's colour past the end.
TEST(WidgetLooks, RoundEndsOfAGradientTakeTheArcsEndColours) {
  for (const bool inverted : {false, true}) {
    ProgressWheel w;
    Look(w, 300);
    w.setInnerSize(50);
    w.setGradientMode(ProgressWheel::AngleGradient);
    w.setDoneStartColor(QColor(0, 250, 0));
    w.setCapStyle(Qt::RoundCap);
    w.setStartAngle(30);
    w.setInvertedAppearance(inverted);
    w.setValue(50);
    const QImage img = Render(w);
    // Middle line at 112.5 px from the centre; the ends' half disks reach about
    // 18 degrees past the rays there.
    const auto at = [&](double growth) {
      const double t = (inverted ? 30 - growth : 30 + growth) * M_PI / 180;
      return img.pixel(static_cast<int>(150 + 112.5 * std::sin(t)), static_cast<int>(150 - 112.5 * std::cos(t)));
    };
    EXPECT_EQ(at(-8), QColor(0, 250, 0).rgb()) << inverted;
    const QRgb last = at(188);
    EXPECT_NEAR(qRed(last), 0.49 * 200, 1.01) << inverted;
    EXPECT_NEAR(qGreen(last), 250 - 0.49 * 250, 1.01) << inverted;
    EXPECT_EQ(at(200), kRemaining.rgb()) << inverted;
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

// A transparent inner colour is a hole and a translucent one blends over the
// parent, as do the corners and a gauge's outside, which are transparent then;
// the getters give the alpha drawn. Opaque colours again paint as before.
TEST(WidgetLooks, ColoursWithAlphaShowWhatIsBehind) {
  const QColor parentColour(30, 160, 90);
  QWidget parent;
  parent.resize(200, 200);
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, parentColour);
  parent.setPalette(pal);
  parent.setAutoFillBackground(true);
  ProgressWheel w(&parent);
  w.setGeometry(0, 0, 200, 200);
  w.setTextVisible(false);
  w.setDoneEndColor(kDone);
  w.setSpanAngle(270);
  w.setValue(25);
  const QImage opaque = Render(w);
  EXPECT_TRUE(w.testAttribute(Qt::WA_OpaquePaintEvent));
  w.setRemainingColor(QColor(0, 0, 200, 128));
  w.setInnerColor(Qt::transparent);
  EXPECT_EQ(w.remainingColor().alpha(), 128);
  EXPECT_EQ(w.innerColor().alpha(), 0);
  EXPECT_FALSE(w.testAttribute(Qt::WA_OpaquePaintEvent));
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(widget_test::kSentinel);
  parent.render(&img);
  const auto at = [&](double degrees, double radius) {
    const double t = degrees * M_PI / 180;
    return img.pixel(static_cast<int>(100 + radius * std::sin(t)), static_cast<int>(100 - radius * std::cos(t)));
  };
  EXPECT_EQ(img.pixel(2, 2), parentColour.rgb());    // a corner
  EXPECT_EQ(img.pixel(100, 100), parentColour.rgb());  // the hole
  EXPECT_EQ(at(315, 80), parentColour.rgb());           // outside the span
  EXPECT_EQ(at(30, 80), kDone.rgb());
  // Remaining, premultiplied, over the parent: src + dst (1 - alpha).
  const QRgb blended = at(180, 80);
  const double keep = 127.0 / 255;
  EXPECT_NEAR(qRed(blended), 30 * keep, 2);
  EXPECT_NEAR(qGreen(blended), 160 * keep, 2);
  EXPECT_NEAR(qBlue(blended), 200 * 128.0 / 255 + 90 * keep, 2);
  w.resetRemainingColor();
  w.resetInnerColor();
  EXPECT_TRUE(w.testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_EQ(Render(w), opaque);
}

}  // namespace

// The public painter: its pixels are the widget's render() over a transparent
// window, a painter that has painted before paints what a fresh one paints, and
// bad input paints nothing or a bounded picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <climits>
#include <cmath>
#include <functional>

#include "ProgressWheel/ProgressWheelPainter.h"
#include "widget_fixture.h"

namespace {

using widget_test::DifferentPixels;

// The widget's picture over a transparent window: every pixel it paints has the
// alpha of its colours.
QImage RenderTransparent(ProgressWheel& w) {
  // The new palette stays on the caller's widget. Only the Window role changes, so the ring, hole
  // and text colours are still the widget's own.
  QPalette p = w.palette();
  p.setColor(QPalette::Window, Qt::transparent);
  w.setPalette(p);
  QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels and render() blends over what is there, so without the
  // fill the comparisons would read garbage.
  img.fill(Qt::transparent);
  w.render(&img);
  return img;
}

// A painter with every setting of the widget, colours as it draws them.
ProgressWheelPainter LookOf(const ProgressWheel& w) {
  ProgressWheelPainter p;
  p.setRange(w.minimum(), w.maximum());
  // The range must be set before the value, because a value outside the current range is ignored:
  // 1234567 would be dropped while the range still ended at 100.
  p.setValue(w.value());
  p.setStartAngle(w.startAngle());
  p.setSpanAngle(w.spanAngle());
  p.setInnerSize(w.innerSize());
  p.setInvertedAppearance(w.invertedAppearance());
  p.setLayoutDirection(w.layoutDirection());
  p.setCapStyle(w.capStyle());
  p.setGradientMode(w.gradientMode());
  p.setDoneStartColor(w.doneStartColor());
  p.setDoneEndColor(w.doneEndColor());
  p.setRemainingColor(w.remainingColor());
  p.setInnerColor(w.innerColor());
  // The text colour is the one setting taken from the palette; color() reads it for the widget's
  // current colour group.
  p.setTextColor(w.palette().color(QPalette::Text));
  p.setFormat(w.format());
  p.setTextVisible(w.isTextVisible());
  p.setFont(w.font());
  p.setLocale(w.locale());
  return p;
}

// One look for both parameterised tests. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores. The size is given to the widget and to the
// painter alike, and set() runs on a widget already resized to it.
struct LookCase {
  const char* name;
  QSize size;
  std::function<void(ProgressWheel&)> set;
};

const LookCase kLooks[] = {
    {"default", {100, 100}, [](ProgressWheel&) {}},
    {"value", {100, 100}, [](ProgressWheel& w) { w.setValue(37); }},
    {"full", {64, 64}, [](ProgressWheel& w) { w.setValue(100); }},
    {"position_colour", {115, 115},
     [](ProgressWheel& w) {
       w.setGradientMode(ProgressWheel::PositionGradient);
       w.setDoneStartColor(Qt::red);
       w.setDoneEndColor(Qt::blue);
       w.setValue(61);
     }},
    {"angle_gradient_full", {90, 90},
     [](ProgressWheel& w) {
       w.setGradientMode(ProgressWheel::AngleGradient);
       w.setDoneStartColor(QColor(0, 200, 0));
       w.setValue(100);
     }},
    {"gauge_round_caps_inverted", {120, 100},
     [](ProgressWheel& w) {
       w.setSpanAngle(270);
       w.setStartAngle(225);
       w.setCapStyle(Qt::RoundCap);
       w.setInvertedAppearance(true);
       w.setValue(40);
     }},
    {"right_to_left", {80, 80},
     [](ProgressWheel& w) {
       w.setLayoutDirection(Qt::RightToLeft);
       w.setStartAngle(90);
       w.setValue(30);
     }},
    {"translucent_hole", {100, 100},
     [](ProgressWheel& w) {
       w.setInnerColor(Qt::transparent);
       w.setRemainingColor(QColor(0, 0, 0, 80));
       w.setValue(55);
     }},
    {"format_and_locale", {140, 140},
     [](ProgressWheel& w) {
       w.setLocale(QLocale(QLocale::German));
       // The range comes before the value here too, or 1234567 would be ignored as outside the
       // default range.
       w.setRange(0, 2000000);
       w.setFormat(QStringLiteral("%v of %m"));
       w.setValue(1234567);
     }},
    {"text_shrunk", {40, 40}, [](ProgressWheel& w) { w.setValue(99); }},
    {"no_inner_disk", {50, 70},
     [](ProgressWheel& w) {
       w.setInnerSize(0);
       w.setValue(12);
     }},
    {"whole_int_range", {100, 100},
     [](ProgressWheel& w) {
       // The span of this range is 4294967295, more than an int holds, so the row fails if either
       // side subtracts the bounds as ints.
       w.setRange(INT_MIN, INT_MAX);
       w.setValue(0);
     }},
    {"busy", {100, 100}, [](ProgressWheel& w) { w.setRange(0, 0); }},
    {"one_pixel", {1, 1}, [](ProgressWheel& w) { w.setValue(50); }},
};

class PainterLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(PainterLooks, ImageIsTheWidgetsRenderOverATransparentWindow) {
  const LookCase& c = GetParam();
  ProgressWheel w;
  w.resize(c.size);
  c.set(w);
  // The look is copied before RenderTransparent() replaces the widget's palette, so it comes from
  // the widget as the row set it up.
  const ProgressWheelPainter p = LookOf(w);
  const QImage widget = RenderTransparent(w);
  const QImage painted = p.toImage(c.size);
  EXPECT_EQ(painted.format(), QImage::Format_ARGB32_Premultiplied);
  // No tolerance: a single pixel that differs fails the row.
  EXPECT_EQ(DifferentPixels(painted, widget), 0);
}

TEST_P(PainterLooks, PaintOverASurfaceIsTheWidgetOverIt) {
  const LookCase& c = GetParam();
  ProgressWheel w;
  w.resize(c.size);
  c.set(w);
  const ProgressWheelPainter p = LookOf(w);
  // A surface that is not one colour, so a painted corner would show.
  QImage surface(c.size.width() + 7, c.size.height() + 5, QImage::Format_ARGB32_Premultiplied);
  // The blue repeats only every 256 rows and the red every 128 columns, so a stray fill in the
  // wheel's corners or around it differs from what lies under it.
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) surface.setPixel(x, y, qRgb(x * 2 % 256, 90, y * 3 % 256));
  QImage expected = surface;
  {
    // The inner scope ends the painter before the image is copied or compared.
    QPainter q(&expected);
    // The surface is 7 wider and 5 higher than the wheel. Placed at (3, 2), the wheel leaves
    // margins of 3 left, 4 right, 2 above and 3 below, so painting outside the rectangle shows on
    // every side.
    q.drawImage(QPoint(3, 2), RenderTransparent(w));
  }
  QImage painted = surface;
  {
    QPainter q(&painted);
    p.paint(&q, QRectF(QPointF(3, 2), QSizeF(c.size)));
  }
  EXPECT_EQ(DifferentPixels(painted, expected), 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, PainterLooks, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Painter, EachFrameIsWhatAFreshPainterComposes) {
  // One painter through a random run of settings: what it keeps from the frame
  // before must never show. A copy keeps the settings but composes afresh.
  QRandomGenerator random(20270104);
  ProgressWheelPainter p;
  const QSize size(97, 97);
  for (int step = 0; step < 400; ++step) {
    // Cases 0 to 5 each come up about once in ten steps; 6 to 9 fall to the default, so the value
    // changes most often, as in real use of a progress display.
    switch (random.bounded(10)) {
      case 0:
        p.setGradientMode(static_cast<ProgressWheel::GradientMode>(random.bounded(3)));
        break;
      case 1:
        p.setStartAngle(random.bounded(360));
        break;
      case 2:
        p.setCapStyle(random.bounded(2) ? Qt::RoundCap : Qt::FlatCap);
        break;
      case 3:
        p.setDoneEndColor(QColor::fromRgb(random.generate() | 0xFF000000u));
        break;
      case 4:
        // Half the draws are the full circle, which a plain draw from 1 to 360 would seldom give.
        p.setSpanAngle(random.bounded(2) ? 360 : 1 + random.bounded(360));
        break;
      case 5:
        p.setInvertedAppearance(random.bounded(2));
        break;
      default:
        // The step is -3 to 8, 2.5 on average, so the value climbs from -1 towards 100. A step
        // past the end is ignored: 98 + 5 leaves 98, and that frame must come out unchanged.
        p.setValue(p.value() + random.bounded(-3, 9));
        break;
    }
    // The copy is made after the change, so both hold the same settings and differ only in what p
    // kept from earlier frames.
    const ProgressWheelPainter fresh(p);
    ASSERT_EQ(DifferentPixels(p.toImage(size), fresh.toImage(size)), 0) << "step " << step;
  }
}

TEST(Painter, KeepsTheWidgetsRulesForRangeAndValue) {
  ProgressWheelPainter p;
  EXPECT_EQ(p.value(), -1);
  EXPECT_TRUE(p.text().isEmpty());
  p.setValue(101);  // outside: ignored
  EXPECT_EQ(p.value(), -1);
  p.setValue(42);
  EXPECT_EQ(p.text(), QStringLiteral("42%"));
  p.setRange(50, 10);  // a maximum below the minimum is the minimum; 42 is outside
  EXPECT_EQ(p.minimum(), 50);
  EXPECT_EQ(p.maximum(), 50);
  // A value that falls outside a new range becomes minimum - 1, here 50 - 1.
  EXPECT_EQ(p.value(), 49);
  p.setRange(INT_MIN, 0);
  p.reset();
  // Minimum - 1 would overflow here, so INT_MIN itself stands for no value, and the text is empty
  // as it is for -1 in the default range.
  EXPECT_EQ(p.value(), INT_MIN);
  EXPECT_TRUE(p.text().isEmpty());
  p.setRange(0, 0);
  EXPECT_TRUE(p.isBusy());
  p.setValue(7);  // any value goes while busy
  EXPECT_EQ(p.value(), 7);
  EXPECT_TRUE(p.text().isEmpty());
  p.setText(QStringLiteral("own"));
  EXPECT_EQ(p.text(), QStringLiteral("own"));
  p.setText(QString());
  EXPECT_TRUE(p.text().isEmpty());
}

TEST(Painter, SettingsAreClampedAsTheWidgetsAre) {
  ProgressWheelPainter p;
  p.setStartAngle(-5);
  EXPECT_EQ(p.startAngle(), 0);
  p.setStartAngle(400);
  // Angles are clamped, not wrapped: 400 gives 359, not 40.
  EXPECT_EQ(p.startAngle(), 359);
  p.setSpanAngle(0);
  EXPECT_EQ(p.spanAngle(), 1);
  p.setSpanAngle(1000);
  EXPECT_EQ(p.spanAngle(), 360);
  p.setInnerSize(100);
  EXPECT_EQ(p.innerSize(), 99);
  p.setInnerSize(INT_MIN);
  EXPECT_EQ(p.innerSize(), 0);
  p.setGradientMode(static_cast<ProgressWheel::GradientMode>(7));
  EXPECT_EQ(p.gradientMode(), ProgressWheel::AngleGradient);
  p.setCapStyle(Qt::SquareCap);
  EXPECT_EQ(p.capStyle(), Qt::FlatCap);
  p.setBusyPhase(-1);
  // Phases wrap, unlike the angles: -1 is the last phase of the cycle.
  EXPECT_EQ(p.busyPhase(), ProgressWheelPainter::BusyPhases - 1);
  p.setBusyPhase(INT_MIN);
  // The % operator keeps the sign of a negative operand, so a bare remainder of INT_MIN could fall
  // below 0.
  EXPECT_GE(p.busyPhase(), 0);
  EXPECT_LT(p.busyPhase(), ProgressWheelPainter::BusyPhases);
  p.setLayoutDirection(Qt::LayoutDirectionAuto);
  EXPECT_EQ(p.layoutDirection(), Qt::LeftToRight);
  p.setDoneEndColor(QColor());
  // An invalid colour counts as transparent.
  EXPECT_EQ(p.doneEndColor(), QColor(Qt::transparent));
}

TEST(Painter, BusyPhaseMovesTheArc) {
  ProgressWheelPainter p;
  p.setRange(0, 0);
  const QImage first = p.toImage(QSize(60, 60));
  p.setBusyPhase(30);
  const QImage quarter = p.toImage(QSize(60, 60));
  EXPECT_GT(DifferentPixels(first, quarter), 100);
  // One whole cycle on from phase 30 is phase 30 again, so the picture must match exactly.
  p.setBusyPhase(30 + ProgressWheelPainter::BusyPhases);
  EXPECT_EQ(DifferentPixels(p.toImage(QSize(60, 60)), quarter), 0);
}

TEST(Painter, CopiesAndMovesKeepTheSettings) {
  ProgressWheelPainter a;
  a.setValue(30);
  a.setDoneEndColor(Qt::red);
  const QImage before = a.toImage(QSize(50, 50));
  ProgressWheelPainter b(a);
  b.setValue(80);
  EXPECT_EQ(a.value(), 30) << "a copy is independent";
  ProgressWheelPainter c(std::move(b));
  EXPECT_EQ(c.value(), 80);
  a = c;
  EXPECT_EQ(a.value(), 80);
  c = ProgressWheelPainter();
  EXPECT_EQ(c.value(), -1);
  // The red end colour came back to a through b and c, so the value, 80 instead of 30, is what
  // changes the picture. A frame kept from before the assignment would show here.
  EXPECT_GT(DifferentPixels(a.toImage(QSize(50, 50)), before), 0);
  // A copy writes its numbers in the locale it was copied with.
  ProgressWheelPainter arabic;
  arabic.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  arabic.setValue(42);
  const ProgressWheelPainter copy(arabic);
  // This shows that the locale really changes the digits; otherwise the next check would pass even
  // if the copy lost it.
  EXPECT_NE(arabic.text(), QStringLiteral("42%"));
  EXPECT_EQ(copy.text(), arabic.text());
}

TEST(Painter, RatioComposesAtDevicePixels) {
  ProgressWheelPainter p;
  p.setValue(50);
  const QImage img = p.toImage(QSize(33, 20), 1.5);
  // 33 * 1.5 is 49.5, which goes up to 50; 20 * 1.5 is exactly 30.
  EXPECT_EQ(img.size(), QSize(50, 30));
  EXPECT_DOUBLE_EQ(img.devicePixelRatio(), 1.5);
  // A ratio that is no ratio counts as 1.
  for (const qreal bad : {0.0, -2.0, std::nan("")}) EXPECT_EQ(p.toImage(QSize(33, 20), bad).size(), QSize(33, 20));
}

TEST(PainterBadInput, NoPainterOrAnInactiveOneIsRefusedWithAWarning) {
  ProgressWheelPainter p;
  // The expected message has to be registered before the call that logs it, and its text must
  // match exactly.
  QTest::ignoreMessage(QtWarningMsg, "ProgressWheelPainter::paint: no painter given");
  p.paint(nullptr, QRectF(0, 0, 10, 10));
  QPainter idle;
  QTest::ignoreMessage(QtWarningMsg, "ProgressWheelPainter::paint: the painter is not active");
  p.paint(&idle, QRectF(0, 0, 10, 10));
}

TEST(PainterBadInput, EmptyNegativeOrNonFiniteRectanglesPaintNothing) {
  ProgressWheelPainter p;
  p.setValue(60);
  QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
  img.fill(qRgb(1, 2, 3));
  const QImage before = img;
  const double nan = std::nan(""), inf = INFINITY;
  {
    QPainter q(&img);
    for (const QRectF& r : {QRectF(0, 0, 0, 0), QRectF(5, 5, -20, 30), QRectF(5, 5, 30, -1), QRectF(0, 0, nan, 20),
                            QRectF(nan, 0, 20, 20), QRectF(-inf, 0, 20, 20), QRectF(0, 0, 20, -inf)})
      p.paint(&q, r);
  }
  EXPECT_EQ(DifferentPixels(img, before), 0);
  // With no area to compose, toImage() returns a null image rather than an empty picture.
  EXPECT_TRUE(p.toImage(QSize(0, 10)).isNull());
  EXPECT_TRUE(p.toImage(QSize(-5, -5)).isNull());
}

TEST(PainterBadInput, HugeRectanglesAreComposedBounded) {
  ProgressWheelPainter p;
  p.setValue(25);
  p.setGradientMode(ProgressWheel::AngleGradient);
  const QImage big = p.toImage(QSize(INT_MAX, INT_MAX));
  // At 4 bytes a pixel, 4096 by 4096 takes 64 MiB at most, where the size asked for could not be
  // allocated.
  EXPECT_LE(big.width(), 4096);
  EXPECT_LE(big.height(), 4096);
  EXPECT_FALSE(big.isNull());
  // Painted into a small target, the scaled frame covers it: the middle of a huge
  // wheel whose inner disk is there.
  QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter q(&img);
    // The centre is -5e8 + (1e9 + 20) / 2 = 10 on both axes, so the 20 by 20 image sees only the
    // middle of the wheel.
    p.paint(&q, QRectF(-5e8, -5e8, 1e9 + 20, 1e9 + 20));
  }
  EXPECT_EQ(img.pixel(10, 10), p.innerColor().rgba());
}

}  // namespace

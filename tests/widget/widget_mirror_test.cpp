// A right-to-left wheel is the mirror of the left-to-right one: its picture is
// the other's reflected left to right, pixel for pixel, in every colouring mode,
// with round ends, on gauges and while busy. The one exception is a tie of the
// sector rule: a frame sample (the wheel is composed at three times its size)
// whose centre lies exactly on a ray, or at the centre, belongs to the ray's
// clockwise side, which the mirror turns about. Those samples are found here
// exactly, from the rays of the left-to-right frame, in integer arithmetic.
#include <gtest/gtest.h>

#include <vector>

#include "HostPicture.h"
#include "ProgressWheel/ProgressWheelPainter.h"
#include "WheelGeometry.h"
#include "WheelPainter.h"
#include "widget_fixture.h"

namespace {

using widget_test::Render;
using Mode = ProgressWheel::GradientMode;

struct Look {
  int side = 90, start = 0, span = 360, value = 37, inner = 50;
  Mode mode = ProgressWheel::NoGradient;
  bool round = false, inverted = false, busy = false;
  int phase = 0;  // the painter's busy phase
};

void Apply(ProgressWheel& w, const Look& k) {
  w.resize(k.side, k.side);
  w.setTextVisible(false);
  w.setDoneStartColor(QColor(0, 250, 0));
  w.setDoneEndColor(QColor(200, 0, 0));
  w.setRemainingColor(QColor(0, 0, 200));
  w.setInnerColor(QColor(250, 250, 250));
  w.setGradientMode(k.mode);
  w.setCapStyle(k.round ? Qt::RoundCap : Qt::FlatCap);
  w.setSpanAngle(k.span);
  w.setStartAngle(k.start);
  w.setInnerSize(k.inner);
  w.setInvertedAppearance(k.inverted);
  if (k.busy) {
    w.setRange(0, 0);
  } else {
    w.setValue(k.value);
  }
}

// The frame samples whose centres lie on a ray of the left-to-right wheel of k,
// or at its centre: the samples where the sector rule's tie decides.
class Ties {
 public:
  explicit Ties(const Look& k) : side_(3 * k.side) {
    wheel::HostState s;
    s.startAngle = k.start;
    s.spanAngle = k.span;
    s.innerSize = k.inner;
    s.roundCaps = k.round;
    s.inverted = k.inverted;
    s.mode = static_cast<wheel::ColourMode>(k.mode);
    if (k.busy) {
      s.minimum = s.maximum = s.value = 0;
      s.busyPhase = k.phase * (wheel::kBusySteps / ProgressWheelPainter::BusyPhases);
    } else {
      s.value = k.value;
    }
    wheel::HostColours c;
    c.doneStart = qRgb(0, 250, 0);
    c.doneEnd = qRgb(200, 0, 0);
    const wheel::Picture p = wheel::DescribeHost(s, c, QString(), QFont(), k.side, k.side);
    const wheel::Ring ring = wheel::BuildRing(wheel::RingInputsOf(p, side_));
    const wheel::FrameRecipe f = wheel::RecipeFor(p, &ring, k.side, k.side);
    EXPECT_EQ(f.square.Left, 0);
    if (f.doneKind != wheel::FrameRecipe::Done::kNone && !(f.p0 == f.p1)) rays_.insert(rays_.end(), {f.p0, f.p1});
    if (f.doneKind == wheel::FrameRecipe::Done::kFromCache)
      rays_.insert(rays_.end(), std::begin(ring.slices.points), std::end(ring.slices.points));
    if (f.hasOutside && !(f.q0 == f.q1)) rays_.insert(rays_.end(), {f.q0, f.q1});
  }

  // Whether a sample of the canvas pixel (x, y) is a tie.
  bool At(int x, int y) const {
    for (int sy = 3 * y; sy < 3 * y + 3; ++sy)
      for (int sx = 3 * x; sx < 3 * x + 3; ++sx) {
        // Doubled coordinates from the centre: all integers.
        const int64_t vx = 2 * sx + 1 - side_, vy = 2 * sy + 1 - side_;
        if (vx == 0 && vy == 0) return true;
        for (const TPoint& r : rays_) {
          const int64_t dx = 2 * int64_t{r.x} - side_, dy = 2 * int64_t{r.y} - side_;
          if (dx * vy - dy * vx == 0 && dx * vx + dy * vy > 0) return true;
        }
      }
    return false;
  }

 private:
  int64_t side_;
  std::vector<TPoint> rays_;
};

// The pixels where rtl is not ltr mirrored; those that are no tie fail.
int CheckMirror(const QImage& ltr, const QImage& rtl, const Ties& ties, const std::string& what) {
  const QImage mirrored = ltr.mirrored(true, false);
  int differ = 0, untied = 0;
  for (int y = 0; y < rtl.height(); ++y)
    for (int x = 0; x < rtl.width(); ++x) {
      if (rtl.pixel(x, y) == mirrored.pixel(x, y)) continue;
      ++differ;
      // The pixel's mirror image in the left-to-right frame.
      if (!ties.At(rtl.width() - 1 - x, y)) {
        ++untied;
        if (untied <= 3) ADD_FAILURE() << what << ": pixel " << x << "," << y << " differs and is no tie";
      }
    }
  EXPECT_EQ(untied, 0) << what;
  return differ;
}

std::vector<Look> Looks() {
  std::vector<Look> looks;
  for (const int start : {0, 20, 30, 45, 90, 225, 300})
    for (const Mode mode : {ProgressWheel::NoGradient, ProgressWheel::PositionGradient, ProgressWheel::AngleGradient})
      for (const int span : {360, 270, 100})
        for (const bool round : {false, true})
          for (const bool inverted : {false, true}) {
            Look k;
            k.start = start;
            k.mode = mode;
            k.span = span;
            k.round = round;
            k.inverted = inverted;
            k.side = 60 + 17 * static_cast<int>(looks.size() % 4);  // odd and even, a centre on a sample or not
            k.value = static_cast<int>(looks.size() * 37 % 101);
            k.inner = looks.size() % 5 == 0 ? 0 : 50;
            looks.push_back(k);
          }
  return looks;
}

TEST(WidgetMirror, RightToLeftIsTheMirrorButForTies) {
  int differ = 0, pixels = 0, asymmetric = 0, ties = 0;
  for (const Look& k : Looks()) {
    ProgressWheel ltr, rtl;
    Apply(ltr, k);
    Apply(rtl, k);
    rtl.setLayoutDirection(Qt::RightToLeft);
    const QImage a = Render(ltr), b = Render(rtl);
    const std::string what = "start " + std::to_string(k.start) + " mode " + std::to_string(k.mode) + " span " +
                             std::to_string(k.span) + " round " + std::to_string(k.round) + " inverted " +
                             std::to_string(k.inverted) + " side " + std::to_string(k.side) + " value " +
                             std::to_string(k.value);
    const Ties tie(k);
    differ += CheckMirror(a, b, tie, what);
    pixels += a.width() * a.height();
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) ties += tie.At(x, y);
    asymmetric += a != a.mirrored(true, false);
  }
  // The exemption is narrow: tie pixels are a few of every hundred, so a wheel
  // that mirrored its start angle alone, or nothing, would fail above (most looks
  // are no mirror of themselves). Some ties do fall the other way.
  EXPECT_LT(ties, pixels / 25);
  EXPECT_GT(differ, 0);
  EXPECT_GT(asymmetric, 200);
}

// The busy arc mirrors too, at phases all round the turn, on a gauge as well:
// drawn by the painter, which takes the phase.
TEST(PainterMirror, TheBusyArcIsMirroredButForTies) {
  for (const int span : {360, 200})
    for (const bool round : {false, true})
      for (int phase = 0; phase < ProgressWheelPainter::BusyPhases; phase += 7) {
        Look k;
        k.busy = true;
        k.span = span;
        k.round = round;
        k.start = 30;
        k.phase = phase;
        ProgressWheelPainter ltr;
        ltr.setRange(0, 0);
        ltr.setBusyPhase(phase);
        ltr.setTextVisible(false);
        ltr.setDoneStartColor(QColor(0, 250, 0));
        ltr.setDoneEndColor(QColor(200, 0, 0));
        ltr.setRemainingColor(QColor(0, 0, 200));
        ltr.setInnerColor(QColor(250, 250, 250));
        ltr.setSpanAngle(span);
        ltr.setStartAngle(k.start);
        ltr.setCapStyle(round ? Qt::RoundCap : Qt::FlatCap);
        ProgressWheelPainter rtl = ltr;
        rtl.setLayoutDirection(Qt::RightToLeft);
        const QImage a = ltr.toImage(QSize(k.side, k.side)), b = rtl.toImage(QSize(k.side, k.side));
        CheckMirror(a, b, Ties(k),
                    "busy span " + std::to_string(span) + " round " + std::to_string(round) + " phase " +
                        std::to_string(phase));
      }
}

// Where the done part lies: right to left it starts at 360 - startAngle and
// grows counter-clockwise; invertedAppearance reverses that on top, as in
// QProgressBar.
TEST(WidgetMirror, StartAndDirectionAreMirrored) {
  const QColor remaining(0, 0, 200);
  struct Case {
    const char* name;
    Qt::LayoutDirection direction;
    bool inverted;
    QPoint done, notDone;  // 45 degrees each side of 9 o'clock
  } const cases[] = {{"rtl", Qt::RightToLeft, false, {28, 92}, {28, 28}},
                     {"rtl_inverted", Qt::RightToLeft, true, {28, 28}, {28, 92}}};
  for (const Case& c : cases) {
    ProgressWheel w;
    Look k;
    k.start = 90;  // 3 o'clock: 9 o'clock right to left
    k.value = 25;
    k.inverted = c.inverted;
    k.side = 120;
    Apply(w, k);
    w.setLayoutDirection(c.direction);
    const QImage img = Render(w);
    EXPECT_NE(QColor(img.pixel(c.done)), remaining) << c.name;
    EXPECT_EQ(QColor(img.pixel(c.notDone)), remaining) << c.name;
    // Nothing done round 3 o'clock, where the left-to-right wheel starts.
    EXPECT_EQ(QColor(img.pixel(92, 28)), remaining) << c.name;
    EXPECT_EQ(QColor(img.pixel(92, 92)), remaining) << c.name;
  }
}

}  // namespace

// What the widget paints: the form's wheel's frame, pixel for pixel, for the same
// settings; colours from the palette while unset and as the palette changes; the
// text in the widget's own font; the full wheel; the busy arc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QPaintEvent>
#include <QBackingStore>
#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "Color.h"
#include "WheelGeometry.h"
#include "wheel/wheel_fixture.h"
#include "widget_fixture.h"

namespace {

using widget_test::Render;
using widget_test::ShownWindow;
using Mode = ProgressWheel::GradientMode;

QColor Ref(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The widget set up as the form's wheel w, in the same colours and font.
void Mirror(ProgressWheel& pw, THIProgressWheel& w, Mode mode) {
  TControl* c = w.WheelControl();
  pw.resize(c->size());
  QPalette pal = pw.palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(ColorToPixel(c->BackColor())));
  pal.setColor(QPalette::Text, Ref(ColorToRGB(c->FontColor())));
  pw.setPalette(pal);
  pw.setFont(c->font());
  pw.setRange(w.Min(), w.Max());
  pw.setValue(w.Position());
  pw.setStartAngle(w.StartAngle());
  pw.setInnerSize(w.InnerSize());
  pw.setTextVisible(w.ShowText());
  pw.setGradientMode(mode);
  pw.setDoneStartColor(Ref(ColorToRGB(w.ColorDoneMin())));
  pw.setDoneEndColor(Ref(ColorToRGB(w.ColorDoneMax())));
  pw.setRemainingColor(Ref(ColorToRGB(w.ColorRemain())));
  pw.setInnerColor(Ref(ColorToRGB(w.ColorInner())));
}

// Pixels where two images differ, with the first for the message.
int Differences(const QImage& a, const QImage& b, QPoint& first) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) first = {x, y};
  return n;
}

class FormWheelMatch : public wheel_test::WheelWindow {};

TEST_F(FormWheelMatch, SameSettingsGiveTheSamePixels) {
  struct Case {
    const char* name;
    wheel_test::WheelSettings s;
    Mode mode;
    int32_t position;
  };
  auto demo = [](int32_t angle, int32_t inner, bool text) {
    auto s = wheel_test::DemoSettings();
    s.startAngle = angle;
    s.innerSize = inner;
    s.showText = text;
    return s;
  };
  auto test = [](int w, int h, bool text) {
    auto s = wheel_test::TestSettings();
    s.remain = 0x00C08040;  // a plain colour: the widget takes no system colour codes
    s.width = w;
    s.height = h;
    s.showText = text;
    return s;
  };
  auto range = [&](int32_t lo, int32_t hi) {
    auto s = test(100, 100, false);
    s.min = lo;
    s.max = hi;
    return s;
  };
  const Case cases[] = {
      // Sector points that meet: the fraction decides, alike in both hosts.
      {"million_one_none", range(0, 1000000), ProgressWheel::NoGradient, 1},
      {"million_one_short_position", range(0, 1000000), ProgressWheel::PositionGradient, 999999},
      {"million_one_short_angle", range(0, 1000000), ProgressWheel::AngleGradient, 999999},
      {"int_range_one_up_angle", range(INT32_MIN, INT32_MAX), ProgressWheel::AngleGradient, INT32_MIN + 1},
      {"int_range_one_short_none", range(INT32_MIN, INT32_MAX), ProgressWheel::NoGradient, INT32_MAX - 1},
      {"demo_angle_at_max", demo(0, 50, false), ProgressWheel::AngleGradient, 200},
      {"demo_angle_quarter", demo(0, 50, true), ProgressWheel::AngleGradient, 50},
      {"demo_angle_start_135", demo(135, 20, false), ProgressWheel::AngleGradient, 130},
      {"demo_angle_just_below_max", demo(0, 50, false), ProgressWheel::AngleGradient, 199},
      {"demo_position", demo(0, 50, true), ProgressWheel::PositionGradient, 77},
      {"test_none", test(100, 100, true), ProgressWheel::NoGradient, 63},
      {"test_none_at_max", test(100, 100, false), ProgressWheel::NoGradient, 100},
      {"test_none_at_min", test(100, 100, true), ProgressWheel::NoGradient, 0},
      {"test_wide_control", test(137, 90, true), ProgressWheel::PositionGradient, 40},
      {"test_tall_control_no_inner", [&] { auto s = test(60, 111, false); s.innerSize = 0; return s; }(), ProgressWheel::NoGradient,
       33},
  };
  for (const Case& c : cases) {
    auto s = c.s;
    s.initialGradientMode = static_cast<int32_t>(c.mode);
    auto wheel = wheel_test::MakeWheel(Window(), s);
    wheel_test::SetPos(*wheel, c.position);
    ProgressWheel pw;
    Mirror(pw, *wheel, c.mode);
    const QImage mine = Render(pw);
    const QImage theirs = wheel_test::CanvasImage(*wheel).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(mine.size(), theirs.size()) << c.name;
    QPoint at;
    EXPECT_EQ(Differences(mine, theirs, at), 0) << c.name << " first at " << at.x() << "," << at.y();
  }
}

class WidgetPaint : public ShownWindow {};

QRgb At(const QImage& img, int side, double degrees, double radiusFraction) {
  const double a = degrees * M_PI / 180.0, c = side / 2.0, r = side * radiusFraction;
  return img.pixel(static_cast<int>(std::floor(c + r * std::sin(a))), static_cast<int>(std::floor(c - r * std::cos(a))));
}

TEST_F(WidgetPaint, UnsetColoursFollowThePaletteAtRunTime) {
  auto w = Shown(100);
  w->setTextVisible(false);
  w->setValue(25);
  QPalette pal;
  pal.setColor(QPalette::Window, QColor(10, 20, 30));
  pal.setColor(QPalette::Highlight, QColor(200, 0, 0));
  pal.setColor(QPalette::Mid, QColor(0, 0, 200));
  pal.setColor(QPalette::Base, QColor(250, 250, 250));
  w->setPalette(pal);
  QImage img = Render(*w);
  EXPECT_EQ(At(img, 100, 45, 0.375), QColor(200, 0, 0).rgb()) << "done";
  EXPECT_EQ(At(img, 100, 200, 0.375), QColor(0, 0, 200).rgb()) << "remaining";
  EXPECT_EQ(img.pixel(50, 50), QColor(250, 250, 250).rgb()) << "inner";
  EXPECT_EQ(img.pixel(0, 0), QColor(10, 20, 30).rgb()) << "background";
  EXPECT_EQ(w->remainingColor(), QColor(0, 0, 200));

  // In the Angle mode the ring is drawn from the palette too, and redrawn when it changes.
  w->setGradientMode(ProgressWheel::AngleGradient);
  pal.setColor(QPalette::Highlight, QColor(0, 150, 0));
  w->setPalette(pal);
  img = Render(*w);
  EXPECT_EQ(At(img, 100, 45, 0.375), QColor(0, 150, 0).rgb()) << "ring after palette change";

  // A colour that is set wins over the palette until it is unset again.
  w->setDoneStartColor(QColor(255, 255, 0));
  w->setDoneEndColor(QColor(255, 255, 0));
  EXPECT_EQ(At(Render(*w), 100, 45, 0.375), QColor(255, 255, 0).rgb());
  w->resetDoneStartColor();
  w->resetDoneEndColor();
  EXPECT_EQ(At(Render(*w), 100, 45, 0.375), QColor(0, 150, 0).rgb());
}

// Rows of the inner disk (white, the middle 60 % of the wheel) with ink on them.
int InkRows(const QImage& img) {
  const int lo = img.width() * 3 / 10, hi = img.width() * 7 / 10;
  int rows = 0;
  for (int y = lo; y < hi; ++y) {
    bool any = false;
    for (int x = lo; x < hi && !any; ++x) any = img.pixel(x, y) != QColor(255, 255, 255).rgb();
    rows += any;
  }
  return rows;
}

TEST_F(WidgetPaint, TextUsesTheWidgetsFontWhichFollowsTheApplicationFont) {
  const QFont saved = QApplication::font();
  auto w = Shown(160);
  w->setValue(88);
  w->setInnerSize(80);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Text, QColor(255, 0, 0));
  pal.setColor(QPalette::Base, QColor(255, 255, 255));
  w->setPalette(pal);
  QFont small = saved;
  small.setPixelSize(10);
  QApplication::setFont(small);
  const int smallRows = InkRows(Render(*w));
  QFont big = saved;
  big.setPixelSize(30);
  QApplication::setFont(big);
  const int bigRows = InkRows(Render(*w));
  QApplication::setFont(saved);
  // A real text, several pixels tall, that grows with the application font.
  EXPECT_GE(smallRows, 5);
  EXPECT_GT(bigRows, 2 * smallRows);
  EXPECT_GT(w->sizeHint().height(), 0);
}

TEST_F(WidgetPaint, OneValueRangeIsAFullWheelInEveryMode) {
  for (Mode mode : {ProgressWheel::NoGradient, ProgressWheel::PositionGradient, ProgressWheel::AngleGradient}) {
    auto w = Shown(100);
    w->setTextVisible(false);
    w->setRange(5, 5);
    w->setValue(5);  // a fresh wheel holds minimum - 1: nothing done
    w->setGradientMode(mode);
    w->setDoneStartColor(QColor(0, 200, 0));
    w->setDoneEndColor(QColor(0, 200, 0));
    w->setRemainingColor(QColor(0, 0, 200));
    const QImage img = Render(*w);
    for (double deg = 0; deg < 360; deg += 10)
      EXPECT_EQ(At(img, 100, deg, 0.375), QColor(0, 200, 0).rgb()) << static_cast<int>(mode) << " at " << deg;
  }
}

TEST_F(WidgetPaint, ExtremeRangeShowsHalfAWheel) {
  auto w = Shown(100);
  w->setTextVisible(false);
  w->setRange(INT_MIN, INT_MAX);
  w->setValue(0);
  w->setDoneEndColor(QColor(200, 0, 0));
  w->setRemainingColor(QColor(0, 0, 200));
  const QImage img = Render(*w);
  EXPECT_EQ(At(img, 100, 90, 0.375), QColor(200, 0, 0).rgb());
  EXPECT_EQ(At(img, 100, 270, 0.375), QColor(0, 0, 200).rgb());
}

TEST_F(WidgetPaint, WideRangesShowTheirTrueFraction) {
  // Spans past INT_MAX included: the sector ends at the value's true fraction.
  struct Case {
    const char* name;
    int lo, hi, value;
    double fraction;
  } const cases[] = {
      {"full_quarter", INT_MIN, INT_MAX, INT_MIN / 2, 0.25},
      {"full_half", INT_MIN, INT_MAX, 0, 0.5},
      {"full_three_quarters", INT_MIN, INT_MAX, INT_MAX / 2, 0.75},
      {"span_two_to_31", -1, INT_MAX, INT_MAX / 3, 1.0 / 3},
      {"negative_half", INT_MIN, 0, INT_MIN / 2, 0.5},
  };
  auto w = Shown(100);
  w->setTextVisible(false);
  w->setDoneEndColor(QColor(200, 0, 0));
  w->setRemainingColor(QColor(0, 0, 200));
  for (const Case& c : cases) {
    w->setRange(c.lo, c.hi);
    w->setValue(c.value);
    const QImage img = Render(*w);
    const double end = c.fraction * 360;
    EXPECT_EQ(At(img, 100, 3, 0.375), QColor(200, 0, 0).rgb()) << c.name;
    EXPECT_EQ(At(img, 100, end - 4, 0.375), QColor(200, 0, 0).rgb()) << c.name;
    EXPECT_EQ(At(img, 100, end + 4, 0.375), QColor(0, 0, 200).rgb()) << c.name;
    EXPECT_EQ(At(img, 100, 357, 0.375), QColor(0, 0, 200).rgb()) << c.name;
  }
}

// Where the sector's two points meet, the fraction decides: the frame is the one
// of the same wheel with all of it done (past one half) or none of it. The wheel
// with all done is the wheel at its maximum, in gmPosition in the colour the
// value blends to; with none done, the wheel at its minimum.
TEST_F(WidgetPaint, TheFractionDecidesWhereTheSectorPointsMeet) {
  struct Case {
    const char* name;
    int lo, hi, value;
    bool whole;
  } const cases[] = {
      {"one_in_a_million", 0, 1000000, 1, false},
      {"all_but_one_in_a_million", 0, 1000000, 999999, true},
      {"int_range_one_above_min", INT_MIN, INT_MAX, INT_MIN + 1, false},
      {"int_range_one_below_max", INT_MIN, INT_MAX, INT_MAX - 1, true},
  };
  const QColor start(0, 200, 0), end(200, 0, 200), remaining(0, 0, 200);
  const auto setUp = [&](ProgressWheel& w, Mode mode, int value, int lo, int hi) {
    w.resize(100, 100);
    w.setTextVisible(false);
    w.setGradientMode(mode);
    w.setDoneStartColor(start);
    w.setDoneEndColor(end);
    w.setRemainingColor(remaining);
    w.setRange(lo, hi);
    w.setValue(value);
  };
  for (const Case& c : cases)
    for (Mode mode : {ProgressWheel::NoGradient, ProgressWheel::PositionGradient, ProgressWheel::AngleGradient}) {
      ProgressWheel w, ref;
      setUp(w, mode, c.value, c.lo, c.hi);
      setUp(ref, mode, c.whole ? c.hi : c.lo, c.lo, c.hi);
      if (c.whole && mode == ProgressWheel::PositionGradient) {
        const TColor blend = wheel::BlendColor(0x0000C800, 0x00C800C8, c.lo, c.hi, c.value);
        ref.setGradientMode(ProgressWheel::NoGradient);
        ref.setDoneEndColor(Ref(blend));
      }
      const QImage mine = Render(w), theirs = Render(ref);
      QPoint at;
      EXPECT_EQ(Differences(mine, theirs, at), 0) << c.name << " mode " << static_cast<int>(mode) << " first at " << at.x()
                                                  << "," << at.y();
      EXPECT_EQ(At(mine, 100, 180, 0.375) == remaining.rgb(), !c.whole) << c.name << " mode " << static_cast<int>(mode);
    }
}

// Wheels of one look share their colour ring: a new colour on one of them gives
// it a ring of its own and leaves the others' pixels as they were; each paints
// what a wheel made afresh with its settings paints.
TEST_F(WidgetPaint, WheelsOfOneLookShareARingAndEachKeepsItsOwnColours) {
  const auto look = [](ProgressWheel& w, const QColor& start) {
    w.setGradientMode(ProgressWheel::AngleGradient);
    w.setDoneStartColor(start);
    w.setDoneEndColor(QColor(250, 0, 0));
    w.setValue(60);
  };
  auto a = Shown(90), b = Shown(90);
  look(*a, QColor(0, 250, 0));
  look(*b, QColor(0, 250, 0));
  const QImage before = Render(*a);
  EXPECT_EQ(Render(*b), before);
  look(*b, QColor(0, 0, 250));
  const QImage afterA = Render(*a), afterB = Render(*b);
  EXPECT_EQ(afterA, before);
  auto fresh = Shown(90);
  look(*fresh, QColor(0, 0, 250));
  EXPECT_EQ(afterB, Render(*fresh));
  EXPECT_NE(afterB, before);
  // Back to the first look, b shares a's ring again and paints as a does.
  look(*b, QColor(0, 250, 0));
  EXPECT_EQ(Render(*b), before);
}

TEST_F(WidgetPaint, BusyArcInAngleModeMovesOverAFixedGradient) {
  auto w = Shown(100);
  w->setTextVisible(false);
  w->setInnerSize(0);
  w->setGradientMode(ProgressWheel::AngleGradient);
  w->setStartAngle(30);
  w->setDoneStartColor(QColor(0, 250, 0));
  w->setDoneEndColor(QColor(250, 0, 0));
  w->setRemainingColor(QColor(0, 0, 200));
  w->setValue(100);
  const QImage ring = Render(*w);
  w->setRange(0, 0);
  for (int frame = 0; frame < 2; ++frame) {
    const QImage img = Render(*w);
    // Under the arc each pixel is the ring's own at that angle, elsewhere the
    // remaining colour: the arc shows the gradient, it does not carry it round.
    // Only the arc's two ends may fall on a pixel averaged from both.
    int onRing = 0, neither = 0;
    for (double deg = 0; deg < 360; deg += 5) {
      const QRgb p = At(img, 100, deg, 0.375);
      if (p == QColor(0, 0, 200).rgb()) continue;
      if (p == At(ring, 100, deg, 0.375)) ++onRing;
      else ++neither;
    }
    EXPECT_GE(onRing, 12) << "frame " << frame;
    EXPECT_LE(onRing + neither, 20) << "frame " << frame;
    EXPECT_LE(neither, 2) << "frame " << frame;
    QTest::qWait(120);
  }
}

TEST_F(WidgetPaint, BusyArcIsAQuarterTurnAndMoves) {
  auto w = Shown(100);
  w->setDoneEndColor(QColor(200, 0, 0));
  w->setRemainingColor(QColor(0, 0, 200));
  w->setRange(0, 0);
  const QImage first = Render(*w);
  // A quarter-turn arc: some of the ring is done, most of it is not.
  int done = 0, remaining = 0;
  for (double deg = 0; deg < 360; deg += 5) {
    const QRgb p = At(first, 100, deg, 0.375);
    done += p == QColor(200, 0, 0).rgb();
    remaining += p == QColor(0, 0, 200).rgb();
  }
  EXPECT_GE(done, 12);
  EXPECT_LE(done, 20);
  EXPECT_EQ(done + remaining, 72);
  QTest::qWait(150);
  QPoint at;
  EXPECT_GT(Differences(first, Render(*w), at), 0) << "the arc travels";
}

// A wheel far larger than its window: what the window shows of it, after steps,
// a whole-picture change, a move that brings another part into view and a new
// mode, is that part of the same wheel painted whole (one that is not shown);
// a render() of more than one window's worth of a wheel, made in bands, is the
// same as its two halves rendered apart.
TEST_F(WidgetPaint, AWheelLargerThanItsWindowShowsWhatAWholeOneShows) {
  constexpr int kSide = 2100;  // past the pixels a wheel keeps whole
  ProgressWheel shown(Window());
  ProgressWheel whole;
  for (ProgressWheel* w : {&shown, &whole}) {
    w->setGeometry(-900, -950, kSide, kSide);
    w->setCapStyle(Qt::RoundCap);
  }
  shown.show();
  const auto check = [&](const char* what) {
    QCoreApplication::processEvents();
    const QImage seen = Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage all = Render(whole);
    const QRect r = Window()->rect().translated(-shown.pos());
    int differences = INT_MAX;
    if (seen.size() == Window()->size()) differences = widget_test::DifferentPixels(seen, all.copy(r));
    EXPECT_EQ(differences, 0) << what << " at " << shown.x() << "," << shown.y();
  };
  for (const Mode mode : {Mode::NoGradient, Mode::PositionGradient, Mode::AngleGradient}) {
    for (ProgressWheel* w : {&shown, &whole}) w->setGradientMode(mode);
    for (int v = 20; v < 60; v += 13) {
      for (ProgressWheel* w : {&shown, &whole}) w->setValue(v);
      check("a step");
    }
    for (ProgressWheel* w : {&shown, &whole}) w->setRemainingColor(QColor(20, 120 + 40 * static_cast<int>(mode), 90));
    check("a new remaining colour");
    shown.move(shown.x() - 700, shown.y() + 400);
    whole.move(shown.pos());
    check("moved");
    shown.move(-900, -950);
    whole.move(shown.pos());
  }
}

TEST(WidgetBands, ARenderOfMoreThanAWindowIsItsHalvesRenderedApart) {
  ProgressWheel w;
  w.resize(4200, 4200);  // more than a window's worth of pixels
  w.setGradientMode(Mode::AngleGradient);
  w.setValue(70);
  const QImage all = Render(w);
  QImage halves(w.size(), QImage::Format_RGB32);
  halves.fill(widget_test::kSentinel);
  for (const QRect r : {QRect(0, 0, 4200, 2100), QRect(0, 2100, 4200, 2100)}) w.render(&halves, r.topLeft(), QRegion(r));
  EXPECT_EQ(widget_test::DifferentPixels(all, halves), 0);
}

// A step of a large wheel puts its parts on screen apart (the wedge at the edge,
// the text in the middle) where they cover less than half of the rectangle that
// holds them, a small wheel's one rectangle; either way the window's surface then
// holds what a fresh wheel of the same state paints.
TEST(WidgetRegions, ALargeWheelPutsItsPartsOnScreenApart) {
  for (const int side : {200, 3000}) {
    ProgressWheel shown;
    shown.resize(side, side);
    shown.setValue(10);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QTest::qWait(50);
    struct Regions : QObject {
      int most = 0, paints = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        most = std::max(most, static_cast<QPaintEvent*>(e)->region().rectCount());
        ++paints;
        return false;
      }
    } regions;
    shown.installEventFilter(&regions);
    ProgressWheel fresh;
    fresh.resize(side, side);
    // Steps at 45 degrees, where the wedge and the text lie far apart, and jumps.
    for (const int v : {12, 13, 14, 37, 88}) {
      const int before = regions.paints;
      shown.setValue(v);
      fresh.setValue(v);
      // The frame is painted on a later turn of the event loop, and on a loaded
      // machine another paint (a late expose) may come first: the surface is
      // compared until it holds the fresh wheel's picture, however slow the build.
      ASSERT_TRUE(QTest::qWaitFor([&] { return regions.paints > before; }, 10000)) << side << " px at " << v;
      EXPECT_EQ(widget_test::SurfaceDifferences(shown, fresh), 0) << side << " px at " << v;
    }
    if (side > 1000)
      EXPECT_GT(regions.most, 1) << side;
    else
      EXPECT_EQ(regions.most, 1) << side;
  }
}

// Where many wheels step together, a small wheel puts its step up as the
// columns it changed, from its top to its bottom, so the steps of wheels side by
// side in a window share their rows; a lone wheel, and a tall one in the crowd,
// put up only the rows that changed.
TEST(WidgetRegions, WheelsSteppingTogetherPutUpTheColumnsOfTheirSteps) {
  struct Asked : QObject {
    std::map<QObject*, std::vector<QRect>> boxes;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint) boxes[o].push_back(static_cast<QPaintEvent*>(e)->region().boundingRect());
      return false;
    }
  };
  // Each wheel of window steps twice; the boxes of the second step are kept: the
  // first frame was composed whole as it was painted, and the first step puts it
  // all up.
  const auto shownAndStepped = [](QWidget& window, std::vector<std::unique_ptr<ProgressWheel>>& wheels,
                                  Asked& asked) {
    for (auto& w : wheels) w->installEventFilter(&asked);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    for (const int v : {13, 14}) {
      asked.boxes.clear();
      for (auto& w : wheels) w->setValue(v);
      ASSERT_TRUE(QTest::qWaitFor([&] { return asked.boxes.size() == wheels.size(); }, 10000)) << v;
      QTest::qWait(20);
    }
  };
  // A step at 13 to 14 % changes the text in the middle and a wedge on the
  // right, from the text to the ring's edge: neither the left nor the top.
  const auto rowsOnly = [](const std::vector<QRect>& boxes, int side) {
    ASSERT_FALSE(boxes.empty()) << side;
    for (const QRect& box : boxes) {
      EXPECT_LT(box.width(), side * 3 / 4) << side;
      EXPECT_LT(box.height(), side * 3 / 4) << side;
    }
  };
  {
    QWidget window;
    std::vector<std::unique_ptr<ProgressWheel>> wheels;
    wheels.push_back(std::make_unique<ProgressWheel>(&window));
    wheels[0]->setGeometry(0, 0, 115, 115);
    wheels[0]->setValue(12);
    window.resize(115, 115);
    Asked asked;
    shownAndStepped(window, wheels, asked);
    rowsOnly(asked.boxes[wheels[0].get()], 115);
  }
  QWidget window;
  std::vector<std::unique_ptr<ProgressWheel>> wheels;
  // Ten rows of twelve small wheels, the tall one under them.
  constexpr int kSmall = 60, kColumns = 12, kCount = 120, kTall = 300;
  for (int i = 0; i < kCount; ++i) {
    wheels.push_back(std::make_unique<ProgressWheel>(&window));
    if (i + 1 < kCount)
      wheels.back()->setGeometry(i % kColumns * kSmall, i / kColumns * kSmall, kSmall, kSmall);
    else
      wheels.back()->setGeometry(0, kCount / kColumns * kSmall, kTall, kTall);
    wheels.back()->setValue(12);
  }
  window.resize(kColumns * kSmall, kCount / kColumns * kSmall + kTall);
  Asked asked;
  shownAndStepped(window, wheels, asked);
  for (int i = 0; i + 1 < kCount; ++i) {
    ASSERT_FALSE(asked.boxes[wheels[i].get()].empty()) << i;
    for (const QRect& box : asked.boxes[wheels[i].get()]) {
      EXPECT_LT(box.width(), kSmall * 3 / 4) << i;
      EXPECT_EQ(QRect(box.left(), 0, box.width(), kSmall), box) << i;
    }
  }
  rowsOnly(asked.boxes[wheels.back().get()], kTall);
}

}  // namespace

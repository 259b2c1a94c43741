// The wheel as a component: setters, signal points, control creation, message hook,
// the life of GradientCache and what the host hands the painter.
#include <gtest/gtest.h>

#include <climits>
#include <QScreen>
#include <functional>
#include <random>

#include "FillPie.h"
#include "MessageScope.h"
#include "WheelGeometry.h"
#include "platform/controls/paint_counter.h"
#include "wheel/wheel_fixture.h"

namespace {

using namespace wheel_test;

// Drives a wheel through two fixtures. The tests on WheelModel build it with a null parent and no
// control, so they look at clamping, conversion and stored values; the tests on WheelComponent
// place it in a widget and watch rebuild counts, paint counts, OnText events and canvas pixels.
// There the Assign setters store a value and may rebuild the ring without painting, a changed
// gradient mode asks for a later paint, and SetPosition paints before it returns. Counters are
// therefore read after Pump has drained waiting paints, and compared once the step under test has
// run.
class WheelModel : public DispatchOn {};

// A wheel with no control: 0..100 at 80, as the setter examples start.
THIProgressWheel* Fresh80(std::unique_ptr<THIProgressWheel>& holder) {
  holder = std::make_unique<THIProgressWheel>(nullptr);
  // Max has to come first: on a fresh wheel it is 0, and AssignMin(0) would be pushed down to -1.
  // Position comes last because it is held inside the range of that moment, so 80 set before Max
  // would end as 0.
  holder->AssignMax(100);
  holder->AssignMin(0);
  holder->AssignPosition(80);
  return holder.get();
}

// The bound being set gives way, never the other one: with 0..100, AssignMin(150) stores 100 - 1 =
// 99 and AssignMax(-10) stores 0 + 1 = 1. The position is then pulled into the new range, so 80
// becomes 99 in the first case and 1 in the second.
TEST_F(WheelModel, RangeSettersKeepMinBelowMaxAndPositionInside) {
  struct Case {
    const char* name;
    std::function<void(THIProgressWheel&)> act;
    int32_t min, max, position;
  };
  const Case cases[] = {
      {"min_above_max", [](THIProgressWheel& w) { w.AssignMin(150); }, 99, 100, 99},
      {"max_below_min", [](THIProgressWheel& w) { w.AssignMax(-10); }, 0, 1, 1},
      {"min_equal_max", [](THIProgressWheel& w) { w.AssignMin(100); }, 99, 100, 99},
      {"max_equal_min", [](THIProgressWheel& w) { w.AssignMax(0); }, 0, 1, 1},
      {"min_below_position_keeps_it", [](THIProgressWheel& w) { w.AssignMin(-50); }, -50, 100, 80},
      {"min_int_max", [](THIProgressWheel& w) { w.AssignMin(INT32_MAX); }, 99, 100, 99},
      {"max_int_min", [](THIProgressWheel& w) { w.AssignMax(INT32_MIN); }, 0, 1, 1},
      {"full_32bit_range",
       [](THIProgressWheel& w) {
         // This range spans 4294967295, which does not fit in int32_t, so a clamp that worked on
         // Max - Min in 32 bits would overflow. The position of 80 has to come through unchanged.
         w.AssignMax(INT32_MAX);
         w.AssignMin(INT32_MIN);
       },
       INT32_MIN, INT32_MAX, 80},
      {"position_below", [](THIProgressWheel& w) { w.AssignPosition(-5); }, 0, 100, 0},
      {"position_above", [](THIProgressWheel& w) { w.AssignPosition(1000); }, 0, 100, 100},
      {"position_int_min", [](THIProgressWheel& w) { w.AssignPosition(INT32_MIN); }, 0, 100, 0},
      {"position_int_max", [](THIProgressWheel& w) { w.AssignPosition(INT32_MAX); }, 0, 100, 100},
  };
  for (const Case& c : cases) {
    std::unique_ptr<THIProgressWheel> holder;
    THIProgressWheel& w = *Fresh80(holder);
    c.act(w);
    EXPECT_EQ(w.Min(), c.min) << c.name;
    EXPECT_EQ(w.Max(), c.max) << c.name;
    EXPECT_EQ(w.Position(), c.position) << c.name;
  }
}

// Both bounds start at 0. Assigning Min the 0 it already holds still moves it to -1, so the clamp
// against Max runs before any test for an unchanged value.
TEST_F(WheelModel, FreshWheelNeedsMaxBeforeMin) {
  THIProgressWheel a(nullptr);
  a.AssignMin(0);  // 0 is not below the fresh Max of 0
  EXPECT_EQ(a.Min(), -1);
  EXPECT_EQ(a.Max(), 0);
  THIProgressWheel b(nullptr);
  b.AssignMax(100);
  b.AssignMin(0);
  EXPECT_EQ(b.Min(), 0);
  EXPECT_EQ(b.Max(), 100);
}

// The start angle is held in 0..359 and the inner size in 0..99. The ends tell clamping from
// wrapping: 720 gives 359 where a wrap would give 0, and -1 gives 0 where a wrap would give 359.
TEST_F(WheelModel, AngleAndInnerSizeAreClampedNotWrapped) {
  struct Case {
    int32_t in, angle, inner;
  };
  const Case cases[] = {{360, 359, 99}, {720, 359, 99}, {-1, 0, 0}, {-3, 0, 0},
                        {100, 100, 99}, {INT32_MIN, 0, 0}, {INT32_MAX, 359, 99}, {45, 45, 45}};
  for (const Case& c : cases) {
    THIProgressWheel w(nullptr);
    // Each setter gets a TData of its own, so nothing one call does to its argument can reach the
    // other.
    TData a = TData::Int(c.in), b = TData::Int(c.in);
    w.SetStartAngle(a, 4);
    w.SetInnerSize(b, 3);
    EXPECT_EQ(w.StartAngle(), c.angle) << c.in;
    EXPECT_EQ(w.InnerSize(), c.inner) << c.in;
  }
}

TEST_F(WheelModel, PointsConvertTheirValue) {
  THIProgressWheel w(nullptr);
  TData max = TData::Str("250 units"), min = TData::Real(10.5), pos = TData::Str(" 7");
  // Max goes before Min here too. The text "250 units" is read up to its first non-digit, which
  // makes room for a Min of 10 without any clamping.
  w.SetMax(max, 2);
  w.SetMin(min, 1);  // 10.5 rounds to the even 10
  EXPECT_EQ(w.Max(), 250);
  EXPECT_EQ(w.Min(), 10);
  // Moves the position away from Min, so that the 10 read back at the end can only come from
  // SetPosition having stored a value.
  w.AssignPosition(100);
  TData got;
  w.GetPosition(got, 0);
  EXPECT_EQ(got.data_type, data_int);
  EXPECT_EQ(got.idata, 100);
  w.SetPosition(pos, 0);  // a leading blank reads 0, clamped to Min; no control, nothing to paint
  w.GetPosition(got, 0);
  EXPECT_EQ(got.idata, 10);
}

// Only the integer 0 switches the text off. The text "0", the real 0 and an empty value all switch
// it on, so the type of the value matters as well as its content.
TEST_F(WheelModel, ShowTextTruthValues) {
  struct Case {
    const char* name;
    TData value;
    bool expected;
  };
  const Case cases[] = {
      {"int_0", TData::Int(0), false}, {"int_2", TData::Int(2), true},    {"text_0", TData::Str("0"), true},
      {"real_0", TData::Real(0), true}, {"empty", TData{}, true},         {"int_minus_1", TData::Int(-1), true},
  };
  for (const Case& c : cases) {
    THIProgressWheel w(nullptr);
    // Starting from the opposite value makes a setter that does nothing fail in each row.
    w.AssignShowText(!c.expected);
    TData v = c.value;
    w.SetShowText(v, 5);
    EXPECT_EQ(w.ShowText(), c.expected) << c.name;
  }
}

// The lines go to ColorDoneMin, ColorDoneMax, ColorRemain and ColorInner in that order. Red sits
// in the low byte of a TColor, so 255 is red and 16711680, which is 0xFF0000, is blue. The
// negative number -16777203 is kept as the 32-bit pattern 0xFF00000D, the clHighlight code.
TEST_F(WheelModel, SetColorsReadsFourLines) {
  struct Case {
    const char* name;
    TData value;
    TColor min, max, remain, inner;
  };
  const Case cases[] = {
      {"crlf_red_green_blue_black", TData::Str("255\r\n65280\r\n16711680\r\n0"), 0x0000FF, 0x00FF00, 0xFF0000, 0},
      {"cr_only", TData::Str("1\r2\r3\r4"), 1, 2, 3, 4},
      {"lf_only_is_one_line", TData::Str("1\n2\n3\n4"), 1, 0, 0, 0},
      {"two_lines", TData::Str("9\r\n8"), 9, 8, 0, 0},
      {"leading_break", TData::Str("\r\n5"), 0, 5, 0, 0},
      {"blank_letters_plus", TData::Str(" 3\r12ab\r+7\r-16777203"), 0, 12, 7, clHighlight},
      {"integer_value", TData::Int(-16777203), clHighlight, 0, 0, 0},
      {"empty_value", TData{}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    THIProgressWheel w(nullptr);
    // Four different non-zero fillers show that a line not given overwrites its colour with 0:
    // "9\r\n8" must leave ColorRemain at 0, not at 0x333333.
    w.AssignColorDoneMin(0x111111);
    w.AssignColorDoneMax(0x222222);
    w.AssignColorRemain(0x333333);
    w.AssignColorInner(0x444444);
    TData v = c.value;
    w.SetColors(v, 7);
    EXPECT_EQ(w.ColorDoneMin(), c.min) << c.name;
    EXPECT_EQ(w.ColorDoneMax(), c.max) << c.name;
    EXPECT_EQ(w.ColorRemain(), c.remain) << c.name;
    EXPECT_EQ(w.ColorInner(), c.inner) << c.name;
  }
}

// The value is cut to eight bits and stored even if it names no mode: 258 is 0x102 and becomes 2,
// which is gmAngle, while -1 becomes 255 and 3 stays 3.
TEST_F(WheelModel, GradientModeTakesTheLowByteUnchecked) {
  struct Case {
    int32_t in;
    uint8_t mode;
  };
  const Case cases[] = {{2, gmAngle}, {1, gmPosition}, {256, gmNone}, {258, gmAngle}, {3, 3}, {-1, 255}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    THIProgressWheel w(nullptr);
    TData v = TData::Int(c.in);
    w.SetGradientMode(v, 6);
    EXPECT_EQ(w.GradientMode(), c.mode) << c.in;
    EXPECT_EQ(w.GradientCache, nullptr) << "no control, no ring: " << c.in;
  }
}

// Windowed wheel ----------------------------------------------------------------

class WheelComponent : public WheelWindow {};

TEST_F(WheelComponent, CreationBuildsTheControlAsDescribed) {
  // 0x102 has the low byte 2 and so must act as gmAngle, ring included; 3 matches none of the
  // named modes and must build no ring.
  for (int32_t mode : {int32_t{gmNone}, int32_t{gmAngle}, 0x102, 3}) {
    WheelSettings s = DemoSettings();
    s.initialGradientMode = mode;
    auto w = MakeWheel(Window(), s, false);
    // Max, ColorDoneMin, ColorDoneMax and ColorRemain change from their zero
    // defaults and each rebuilds, with nothing to build yet.
    EXPECT_EQ(w->rebuilds, 4);
    w->CreateControlWindow();
    TControl* c = w->WheelControl();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ClassName(), "THIProgressWheel");
    EXPECT_EQ(c->Style(), 0x56000000u);
    EXPECT_TRUE(c->DoubleBuffered());
    EXPECT_EQ(c->parentWidget(), Window());
    EXPECT_EQ(c->geometry(), QRect(5, 5, 115, 115));
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(w->GradientMode(), static_cast<uint8_t>(mode & 0xFF)) << mode;
    // The mode setter rebuilds when the mode changes, then one unconditional rebuild.
    const int expected = 4 + ((mode & 0xFF) != gmNone ? 1 : 0) + 1;
    // For gmNone this is 4 + 0 + 1 = 5; the three other values leave a mode different from the
    // initial one and give 4 + 1 + 1 = 6.
    EXPECT_EQ(w->rebuilds, expected) << mode;
    if ((mode & 0xFF) == gmAngle) {
      ASSERT_NE(w->GradientCache, nullptr);
      // The ring is made at three times the control's side: 3 x 115 = 345.
      EXPECT_EQ(w->GradientCache->index.Width(), 345);
      EXPECT_EQ(w->GradientCache->index.Height(), 345);
    } else {
      EXPECT_EQ(w->GradientCache, nullptr) << mode;
    }
  }
}

// A setter first brings its argument into range and then compares it with the stored value, and on
// equality it neither rebuilds nor asks for a paint. This holds for the points as well: SetColors
// with the four current colours changes nothing.
TEST_F(WheelComponent, EqualValuesDoNothingAtAll) {
  auto w = MakeWheel(Window(), DemoSettings());
  TControl* c = w->WheelControl();
  PaintCounter painted(c);
  // Drains the paint of the first show, which would otherwise be counted against the setters
  // below.
  Pump();
  const int rebuilds = w->rebuilds, paints = painted.Count();
  w->AssignColorDoneMin(w->ColorDoneMin());
  w->AssignColorDoneMax(w->ColorDoneMax());
  w->AssignColorRemain(w->ColorRemain());
  w->AssignColorInner(w->ColorInner());
  w->AssignStartAngle(720);  // clamps to 359: a change
  w->AssignStartAngle(359);
  // 1000 also clamps to the stored 359, so the comparison is made on the clamped value and no
  // second rebuild follows.
  w->AssignStartAngle(1000);
  w->AssignMin(0);
  w->AssignMax(200);
  w->AssignInnerSize(50);
  w->AssignShowText(true);
  // 2 + 256 = 258 has the low byte 2, the mode the wheel already has, so the cut to eight bits
  // also comes before the comparison.
  TData mode = TData::Int(gmAngle + 256);
  w->SetGradientMode(mode, 6);
  TData colors = TData::Str("65280\r\n255\r\n16711680\r\n0");
  w->SetColors(colors, 7);
  Pump();
  EXPECT_EQ(w->rebuilds, rebuilds + 1) << "only the one StartAngle change rebuilds";
  EXPECT_NE(w->GradientCache.get(), nullptr);
  EXPECT_EQ(painted.Count(), paints) << "no setter but a changed mode invalidates";
}

// The colours, the start angle and both bounds rebuild the ring on a change; position, inner size
// and text visibility do not. A new setting belongs in this table on the side that matches its
// setter.
TEST_F(WheelComponent, WhichSettersRebuildTheRing) {
  struct Case {
    const char* name;
    std::function<void(THIProgressWheel&)> act;
    int rebuilds;
  };
  const Case cases[] = {
      {"done_min", [](THIProgressWheel& w) { w.AssignColorDoneMin(1); }, 1},
      {"done_max", [](THIProgressWheel& w) { w.AssignColorDoneMax(1); }, 1},
      {"remain", [](THIProgressWheel& w) { w.AssignColorRemain(1); }, 1},
      {"inner", [](THIProgressWheel& w) { w.AssignColorInner(1); }, 1},
      {"start_angle", [](THIProgressWheel& w) { w.AssignStartAngle(90); }, 1},
      {"min", [](THIProgressWheel& w) { w.AssignMin(-1); }, 1},
      {"max", [](THIProgressWheel& w) { w.AssignMax(300); }, 1},
      {"position", [](THIProgressWheel& w) { w.AssignPosition(10); }, 0},
      {"inner_size", [](THIProgressWheel& w) { w.AssignInnerSize(10); }, 0},
      {"show_text", [](THIProgressWheel& w) { w.AssignShowText(false); }, 0},
      {"set_position_point", [](THIProgressWheel& w) { SetPos(w, 10); }, 0},
      {"four_new_colours",
       [](THIProgressWheel& w) {
         // SetColors passes the colours on one at a time, each with its own comparison and
         // rebuild, so four new values cost four rebuilds.
         TData v = TData::Str("1\r2\r3\r4");
         w.SetColors(v, 7);
       },
       4},
      {"one_new_colour_of_four",
       [](THIProgressWheel& w) {
         // The first three lines repeat the current colours; only the inner colour moves, from 0
         // to 5, and so there is a single rebuild.
         TData v = TData::Str("65280\r255\r16711680\r5");
         w.SetColors(v, 7);
       },
       1},
  };
  for (const Case& c : cases) {
    // A new wheel for each row, because a value left by an earlier row could turn a later change
    // into an equal value, which rebuilds nothing.
    auto w = MakeWheel(Window(), DemoSettings());
    const int before = w->rebuilds;
    c.act(*w);
    EXPECT_EQ(w->rebuilds - before, c.rebuilds) << c.name;
    EXPECT_NE(w->GradientCache, nullptr) << c.name;
  }
}

TEST_F(WheelComponent, GradientModeChangeRebuildsAndInvalidates) {
  auto w = MakeWheel(Window(), TestSettings());
  TControl* c = w->WheelControl();
  PaintCounter painted(c);
  Pump();
  struct Step {
    int32_t in;
    bool cache;
    bool paints;
  };
  // 2 builds the ring, 1 releases it, 256 is gmNone, 3 and -1 (255) draw no done sector.
  const Step steps[] = {{2, true, true}, {2, true, false}, {1, false, true}, {256, false, true},
                        {3, false, true}, {-1, false, true}, {255, false, false}, {2, true, true}};
  // All steps run on one wheel, so each expectation depends on the step before it. The second 2
  // paints nothing, and neither does 255 after -1, since both leave the same low byte.
  for (const Step& s : steps) {
    const int paints = painted.Count();
    TData v = TData::Int(s.in);
    w->SetGradientMode(v, 6);
    EXPECT_EQ(w->GradientCache != nullptr, s.cache) << s.in;
    // Checked before Pump: the mode setter only marks the control for repainting, and the handler
    // runs once events are processed.
    EXPECT_EQ(painted.Count(), paints) << "the repaint is asked for, not done: " << s.in;
    Pump();
    EXPECT_EQ(painted.Count() > paints, s.paints) << s.in;
  }
  ASSERT_NE(w->GradientCache, nullptr);
  EXPECT_EQ(w->GradientCache->index.Width(), 300);
}

TEST_F(WheelComponent, SetPositionPaintsAtOnceAndFiresOnText) {
  auto w = MakeWheel(Window(), TestSettings());
  TControl* c = w->WheelControl();
  PaintCounter painted(c);
  Recorder text;
  w->OnText = text.Link();
  Pump();  // the paint of the first show
  text.values.clear();
  const int paints = painted.Count();
  std::vector<uint32_t> pixelAtFire;
  // Samples the canvas from inside the event, which a check after SetPos could not do. At 25% the
  // done sector spans 90 degrees, so the point at 45 lies well inside it.
  text.on_arrival = [&](TData&) { pixelAtFire.push_back(RingPx(*w, 100, 45, 37)); };

  SetPos(*w, 25);
  ASSERT_EQ(text.Texts(), (std::vector<std::string>{"25%"}));
  EXPECT_EQ(text.values[0].data_type, data_str);
  // The frame has reached the canvas by the time OnText fires.
  EXPECT_EQ(pixelAtFire[0], ColorToPixel(0x000000FF));
  // And the new frame is on screen before SetPosition returns.
  const QImage screen = Window()->screen()->grabWindow(Window()->winId(), 5, 5, 100, 100).toImage();
  // No events were processed since SetPos, so the grab shows only what SetPosition itself put up.
  // Both images need the same format, because QImage treats different formats as unequal.
  EXPECT_EQ(screen.convertToFormat(QImage::Format_RGB32), CanvasImage(*w));
  SetPos(*w, 25);  // the same value paints again
  SetPos(*w, -5);
  SetPos(*w, 1000);
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"25%", "25%", "0%", "100%"}));
  TData got;
  w->GetPosition(got, 0);
  EXPECT_EQ(got.idata, 100);
  Pump();
  // Putting the canvas on screen runs no paint handler, and nothing is left to repaint.
  EXPECT_EQ(painted.Count(), paints);
  EXPECT_EQ(text.values.size(), 4u);
}

// A frame puts up only what it changed; what the screen shows must still be the
// whole canvas after every position, in every mode, as settings change between
// frames, inside a tick's message and outside one.
TEST_F(WheelComponent, ScreenHoldsTheWholeFrameAfterEveryPosition) {
  auto w = MakeWheel(Window(), TestSettings());
  Pump();
  // The fixed seed gives the same steps on each run with the same standard library, so a failing
  // step number can be reproduced.
  std::mt19937 rng(7);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int position = 0;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    // Seven of the twenty values change a setting, about a third of the steps; the rest only move
    // the position, which exercises frames that differ little from the one before.
    switch (pick(0, 19)) {
      case 0: w->AssignGradientMode(static_cast<uint8_t>(pick(0, 2))); break;
      case 1: w->AssignColorDoneMin(static_cast<TColor>(pick(0, 0xFFFFFF))); break;
      case 2: w->AssignColorDoneMax(static_cast<TColor>(pick(0, 0xFFFFFF))); break;
      case 3: w->AssignInnerSize(pick(0, 99)); break;
      case 4: w->AssignShowText(pick(0, 1) == 1); break;
      case 5: w->AssignStartAngle(pick(0, 359)); break;
      case 6: w->AssignColorInner(static_cast<TColor>(pick(0, 0xFFFFFF))); break;
      default: break;
    }
    // One step in ten jumps anywhere from -10 to 110; the others drift by -3 to 7, on average
    // forward by 2. The variable itself is not clamped, so runs beyond 100 also test frames where
    // the wheel stays at Max.
    position = pick(0, 9) == 0 ? pick(-10, 110) : position + pick(-3, 7);
    if (pick(0, 1) == 0) {
      // The scope object has to live until SetPos returns, so the whole frame is made inside it.
      const MessageScope tick;
      SetPos(*w, position);
    } else {
      SetPos(*w, position);
    }
    if (pick(0, 9) == 0) Pump();  // an asked-for paint now and then
    const QImage screen = Window()->screen()->grabWindow(Window()->winId(), 5, 5, 100, 100).toImage();
    // Stops at the first mismatch, since later frames build on what is already on screen.
    ASSERT_EQ(screen.convertToFormat(QImage::Format_RGB32), CanvasImage(*w)) << "position " << position;
  }
}

// The parent is never shown, so no paint event arrives and the counter stays 0. SetPosition must
// still compose the canvas and fire OnText. At 50% the done sector covers 0 to 180 degrees: 90
// lies in it, 270 in the remaining part.
TEST_F(WheelComponent, SetPositionPaintsWhileHidden) {
  QWidget hidden;
  hidden.resize(200, 200);
  auto w = MakeWheel(&hidden, TestSettings());
  TControl* c = w->WheelControl();
  PaintCounter painted(c);
  Recorder text;
  w->OnText = text.Link();
  SetPos(*w, 50);
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"50%"}));
  EXPECT_EQ(RingPx(*w, 100, 90, 37), ColorToPixel(0x000000FF));
  EXPECT_EQ(RingPx(*w, 100, 270, 37), ColorToPixel(clHighlight));
  EXPECT_EQ(painted.Count(), 0);
}

TEST_F(WheelComponent, WindowSystemPaintRunsPaintWheel) {
  auto w = MakeWheel(Window(), TestSettings());
  TControl* c = w->WheelControl();
  PaintCounter painted(c);
  Recorder text;
  w->OnText = text.Link();
  Pump();
  text.values.clear();
  w->AssignPosition(50);  // no paint of its own
  EXPECT_TRUE(text.values.empty());
  const int paints = painted.Count();
  // repaint runs the handler before it returns, so no Pump is needed before the counts and pixels
  // are read.
  c->repaint();
  EXPECT_EQ(painted.Count(), paints + 1);
  EXPECT_EQ(text.Texts(), (std::vector<std::string>{"50%"}));
  EXPECT_EQ(RingPx(*w, 100, 90, 37), ColorToPixel(0x000000FF));
  // An unlinked OnText paints as usual.
  w->OnText = TEvent{};
  w->AssignPosition(0);
  c->repaint();
  EXPECT_EQ(RingPx(*w, 100, 90, 37), ColorToPixel(clHighlight));
}

// A hook that stands before the wheel's and records what reaches it.
struct HookProbe {
  CountingWheel* wheel = nullptr;
  bool answer = false;
  std::vector<uint32_t> messages;
  std::vector<intptr_t> results;
  std::vector<int> rebuildsSeen;
  static bool Hook(void* obj, TMsg& msg, intptr_t& result) {
    auto* p = static_cast<HookProbe*>(obj);
    p->messages.push_back(msg.message);
    p->results.push_back(result);
    p->rebuildsSeen.push_back(p->wheel->rebuilds);
    // The mark is added after the incoming value is recorded, so results holds what the wheel left
    // and the caller sees the probe's change: 7 comes back as 107, and the 1 set for WM_ERASEBKGND
    // as 101.
    result += 100;
    return p->answer;
  }
};

// The wheel does its own work first, then hands the message and the result slot to
// PrevMessageHook, whose answer becomes the return value. Handling a size or erase message
// therefore never keeps it from the next hook.
TEST_F(WheelComponent, MessageHookHandlesSizeAndEraseThenPassesOn) {
  auto w = MakeWheel(Window(), DemoSettings());
  TControl* c = w->WheelControl();
  intptr_t result = 0;
  TMsg size{WM_SIZE, 0, 0};
  const int before = w->rebuilds;
  EXPECT_FALSE(c->SendHookMessage(size, result)) << "the base hook leaves messages unhandled";
  EXPECT_EQ(w->rebuilds, before + 1);
  TMsg erase{WM_ERASEBKGND, 0, 0};
  result = 0;
  EXPECT_FALSE(c->SendHookMessage(erase, result));
  EXPECT_EQ(result, 1);

  HookProbe probe;
  probe.wheel = w.get();
  w->PrevMessageHook = TMessageHook{&HookProbe::Hook, &probe};
  for (bool answer : {false, true}) {
    probe.answer = answer;
    for (uint32_t m : {WM_SIZE, WM_ERASEBKGND, uint32_t{15}}) {
      TMsg msg{m, 0, 0};
      // 7 is a value the wheel does not set itself, so a result the wheel left alone can be told
      // from the 1 it writes on an erase.
      result = 7;
      EXPECT_EQ(c->SendHookMessage(msg, result), answer) << m;
      EXPECT_EQ(result, (m == WM_ERASEBKGND ? 1 : 7) + 100) << "the same result slot is passed on: " << m;
    }
  }
  EXPECT_EQ(probe.messages, (std::vector<uint32_t>{5, 20, 15, 5, 20, 15}));
  EXPECT_EQ(probe.results, (std::vector<intptr_t>{7, 1, 7, 7, 1, 7}));
  // On a size message the ring is rebuilt before the message is passed on.
  EXPECT_EQ(probe.rebuildsSeen[0], before + 2);
  // The first direct size message made it before + 1 and the first one in the loop before + 2.
  // Message 15 adds none, and only the size message of the second round brings before + 3.
  EXPECT_EQ(probe.rebuildsSeen[2], before + 2);
  EXPECT_EQ(probe.rebuildsSeen[3], before + 3);
}

// The ring follows the shorter side, so 60 x 90 gives 3 x 60 = 180 both ways. With a width of 0
// the cache object stays but its index is empty, and painting has to cope with that.
TEST_F(WheelComponent, SizeChangeRebuildsTheRingForTheNewSize) {
  auto w = MakeWheel(Window(), DemoSettings());
  TControl* c = w->WheelControl();
  Pump();
  const int before = w->rebuilds;
  c->resize(60, 90);
  Pump();
  // A lower bound, as one resize may reach the wheel as more than one size message.
  EXPECT_GE(w->rebuilds, before + 1);
  ASSERT_NE(w->GradientCache, nullptr);
  EXPECT_EQ(w->GradientCache->index.Width(), 180);
  EXPECT_EQ(w->GradientCache->index.Height(), 180);
  c->resize(0, 40);
  Pump();
  ASSERT_NE(w->GradientCache, nullptr);
  EXPECT_TRUE(w->GradientCache->index.Empty());
  SetPos(*w, 100);  // nothing to compose, and nothing breaks

  // Outside gmAngle a size change builds nothing.
  auto t = MakeWheel(Window(), TestSettings());
  t->WheelControl()->resize(80, 80);
  Pump();
  EXPECT_EQ(t->GradientCache, nullptr);
}

// Qt holds back the resize event of a widget that is not visible, so the ring still has the old
// size when SetPos paints. Painting must notice this and rebuild first; the wheel created at 60 x
// 90 provides the frame to match.
TEST_F(WheelComponent, HiddenResizeRebuildsTheRingForTheNewSize) {
  QWidget hidden;
  hidden.resize(300, 300);
  auto w = MakeWheel(&hidden, DemoSettings());
  w->WheelControl()->resize(60, 90);
  SetPos(*w, 150);
  WheelSettings s = DemoSettings();
  s.width = 60;
  s.height = 90;
  auto fresh = MakeWheel(&hidden, s);
  SetPos(*fresh, 150);
  ASSERT_NE(w->GradientCache, nullptr);
  EXPECT_EQ(w->GradientCache->index.Width(), 180);
  EXPECT_EQ(CanvasImage(*w), CanvasImage(*fresh)) << "painted from a ring of the new size";
  // Once the ring fits, painting builds nothing more.
  const int rebuilds = w->rebuilds;
  SetPos(*w, 20);
  EXPECT_EQ(w->rebuilds, rebuilds);
}

// A canvas other than the control's says nothing about the ring's size: painting
// onto a denser one neither rebuilds the ring nor resizes it, and painting onto
// the control's own canvas again finds the ring fitting.
TEST_F(WheelComponent, ForeignCanvasLeavesTheRingAlone) {
  auto w = MakeWheel(Window(), DemoSettings());
  SetPos(*w, 40);
  ASSERT_NE(w->GradientCache, nullptr);
  const int32_t side = w->GradientCache->slices.side;
  const int rebuilds = w->rebuilds;
  // At ratio 2 the 115-point control covers 230 device pixels, for which a fitting ring would have
  // a side of 690; the ring must stay at 345 all the same.
  for (qreal ratio : {2.0, 0.5}) {
    Canvas other;
    other.Resize(w->WheelControl()->width(), w->WheelControl()->height(), ratio);
    w->PaintWheel(w->WheelControl(), other);
    EXPECT_EQ(w->rebuilds, rebuilds) << ratio;
    EXPECT_EQ(w->GradientCache->slices.side, side) << ratio;
  }
  w->PaintWheel(w->WheelControl(), w->WheelControl()->GetCanvas());
  EXPECT_EQ(w->rebuilds, rebuilds);
}

TEST_F(WheelComponent, DestructionWithTheCacheAndAfterTheParent) {
  auto w = MakeWheel(Window(), DemoSettings());
  ASSERT_NE(w->GradientCache, nullptr);
  // QPointer turns null when its widget is destroyed, which a raw pointer could not show.
  QPointer<QWidget> control = w->WheelControl();
  w.reset();
  EXPECT_TRUE(control.isNull()) << "the control goes with its component";

  auto parent = std::make_unique<QWidget>();
  auto orphan = MakeWheel(parent.get(), DemoSettings());
  // Deleting a QWidget deletes its children, the control among them. The wheel must then report no
  // control, still accept a position, and not delete the control again in its own destructor.
  parent.reset();  // the platform took the control with its parent
  EXPECT_EQ(orphan->WheelControl(), nullptr);
  SetPos(*orphan, 10);
  orphan.reset();
}

// What the host hands the painter ---------------------------------------------

// The bounding box of the pixels that differ between two canvases.
QRect Changed(const QImage& a, const QImage& b) {
  // A default QRect is null, and united with it returns the other rectangle, so the first
  // differing pixel starts the box. Equal images leave it empty. Both images must have the same
  // size, as the loops run over the first one only.
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box = box.united(QRect(x, y, 1, 1));
  return box;
}

TEST_F(WheelComponent, HandlerTextIsWhatGetsDrawn) {
  auto w = MakeWheel(Window(), TestSettings());
  SetPos(*w, 0);
  // A deep copy, because the next SetPos draws over the canvas. Both frames are at position 0, so
  // only the text can differ.
  const QImage plain = CanvasImage(*w).copy();
  w->TextHandler = TWheelTextHandler{[](void*, THIProgressWheel*, std::string& t) { t = "WWWW"; }, nullptr};
  SetPos(*w, 0);
  const QRect box = Changed(CanvasImage(*w), plain);
  EXPECT_FALSE(box.isEmpty());
  EXPECT_GT(box.width(), 20) << "the handler's wider text";
}

TEST_F(WheelComponent, OnTextFiresWithoutShowTextAndSettersWaitForThePaint) {
  WheelSettings s = TestSettings();
  s.innerSize = 0;
  s.showText = false;
  auto w = MakeWheel(Window(), s);
  Recorder got;
  w->OnText = got.Link();
  SetPos(*w, 25);
  // The sector runs clockwise from the top, and pixel (50, 49) lies just above and right of the
  // centre, inside the first quarter. With an inner size of 0 nothing covers it; at 99 the inner
  // disc does.
  EXPECT_EQ(Px(*w, 50, 49), ColorToPixel(0x000000FF)) << "the sector reaches the centre";
  w->AssignInnerSize(99);
  EXPECT_EQ(Px(*w, 50, 49), ColorToPixel(0x000000FF)) << "shown only at the next paint";
  SetPos(*w, 25);
  EXPECT_EQ(Px(*w, 50, 49), ColorToPixel(0x00FFFFFF));
  EXPECT_EQ(got.Texts(), (std::vector<std::string>{"25%", "25%"})) << "OnText also without text";
}

TEST_F(WheelComponent, HighDensityCanvasComposesAtThreeTimesTheDeviceSize) {
  // A 100-point wheel on a canvas of ratio 2 must show exactly the wheel of a
  // 200-pixel control at ratio 1: the frame is composed at 600 x 600 and reduced
  // to the 200 x 200 device pixels.
  for (uint8_t mode : {gmNone, gmPosition, uint8_t{3}}) {
    WheelSettings small = TestSettings(), big = TestSettings();
    small.initialGradientMode = big.initialGradientMode = mode;
    small.showText = big.showText = false;
    big.width = big.height = 200;
    auto w1 = MakeWheel(Window(), small);
    auto w2 = MakeWheel(Window(), big);
    Canvas dense;
    dense.Resize(100, 100, 2.0);
    w1->AssignPosition(37);
    // Painted directly, since SetPos would draw on the control's own canvas. gmAngle is not in the
    // list because its ring keeps the size of that canvas.
    w1->PaintWheel(w1->WheelControl(), dense);
    SetPos(*w2, 37);
    ASSERT_EQ(dense.Image().size(), QSize(200, 200));
    EXPECT_EQ(dense.Image().convertToFormat(QImage::Format_RGB32), CanvasImage(*w2)) << int{mode};
  }
}

TEST_F(WheelComponent, DegenerateControlsAndRangesPaintSafely) {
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
      s.initialGradientMode = mode;
      s.max = c.max;
      s.min = c.min;
      auto w = MakeWheel(Window(), s);
      Recorder text;
      w->OnText = text.Link();
      SetPos(*w, c.position);
      SetPos(*w, INT32_MIN);
      SetPos(*w, INT32_MAX);
      w->WheelControl()->repaint();
      // Three SetPos calls and one repaint make four texts. A control without area gets no paint
      // event from repaint, so only the three direct paints fire, and they do so even with nothing
      // to draw.
      ASSERT_EQ(text.values.size(), c.w > 0 && c.h > 0 ? 4u : 3u) << c.name;
      for (const std::string& t : text.Texts()) EXPECT_EQ(t.back(), '%') << c.name;
      // The bounds can differ from the row's values: bottom_of_range ends as INT32_MIN..1. What
      // has to hold is Min below Max, and the final INT32_MAX held at Max.
      EXPECT_LT(w->Min(), w->Max()) << c.name;
      EXPECT_EQ(w->Position(), w->Max()) << c.name;
    }
  }
}

}  // namespace

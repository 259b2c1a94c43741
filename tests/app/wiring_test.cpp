// The links at work: timer ticks animate both wheels and their labels, and what a
// user types, clicks and picks reaches TestWheel, TestCounter and TestTimer.
// Ticks are fired directly so every step is deterministic; the message loop is not
// run, so no real tick comes in between.
#include <QFontMetrics>
#include <QListView>

#include "form_fixture.h"
#include "platform/controls/paint_counter.h"

namespace {

class WiringTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Start();
  }

  // Typing into a closed colour or mode list picks the first item the typed text begins.
  static void PickByTyping(QComboBox* box, const char* text) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, text);
  }

  static void Click(THICheckBox* c) { QTest::mouseClick(Check(c), Qt::LeftButton, {}, QPoint(6, 10)); }
};

TEST_F(WiringTest, DemoChainStepsByFiveAndWrapsAfterTwoHundred) {
  Tick(f->DemoTimer);
  EXPECT_EQ(f->DemoWheel->Position(), 5);
  EXPECT_EQ(Caption(f->DemoTextLabel), "2%");
  EXPECT_EQ(Caption(f->DemoPositionLabel), "Position - 5");
  // The label grew to its new caption; its corner stayed.
  QLabel* label = Label(f->DemoPositionLabel);
  const QFontMetrics fm(label->font());
  EXPECT_EQ(label->width(), fm.size(0, "Position - 5").width() + 1);
  EXPECT_EQ(label->pos(), QPoint(475, 170));

  Tick(f->DemoTimer, 39);
  EXPECT_EQ(f->DemoCounter->Count, 200);
  EXPECT_EQ(Caption(f->DemoTextLabel), "100%");
  EXPECT_EQ(Caption(f->DemoPositionLabel), "Position - 200");
  Tick(f->DemoTimer);
  EXPECT_EQ(f->DemoWheel->Position(), 0);
  EXPECT_EQ(Caption(f->DemoTextLabel), "0%");
  EXPECT_EQ(Caption(f->DemoPositionLabel), "Position - 0");
  // The demo chain leaves the test wheel alone.
  EXPECT_EQ(f->TestCounter->Count, 0);
}

TEST_F(WiringTest, TestChainCountsToNinetyNineThenZero) {
  Tick(f->TestTimer);
  EXPECT_EQ(f->TestWheel->Position(), 1);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  1");
  Tick(f->TestTimer, 98);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  99");
  Tick(f->TestTimer);
  EXPECT_EQ(f->TestCounter->Count, 0);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  0");
  // Until MaxEdit is used the wheel never reaches its Max of 100.
  EXPECT_EQ(f->TestWheel->Max(), 100);
}

TEST_F(WiringTest, MinAboveCountMaxMakesEveryTickShowTheWheelsMax) {
  TypeAndEnter(f->MinEdit, "150");
  EXPECT_EQ(f->TestCounter->CountMin, 150);
  EXPECT_EQ(f->TestWheel->Min(), 99);  // kept below Max
  EXPECT_EQ(LineEdit(f->MinEdit)->text(), "");
  Tick(f->TestTimer);
  EXPECT_EQ(f->TestCounter->Count, 1);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  99");
  Tick(f->TestTimer, 98);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  99");
  for (int i = 0; i < 3; ++i) {
    Tick(f->TestTimer);
    EXPECT_EQ(f->TestCounter->Count, 150);
    EXPECT_EQ(f->TestWheel->Position(), 100);
    EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  100");
  }
}

TEST_F(WiringTest, MaxBelowTheCountWrapsAtTheNextTick) {
  Tick(f->TestTimer, 50);
  TypeAndEnter(f->MaxEdit, "30");
  EXPECT_EQ(f->TestCounter->CountMax, 30);
  EXPECT_EQ(f->TestWheel->Max(), 30);
  EXPECT_EQ(f->TestWheel->Position(), 30);
  Tick(f->TestTimer);
  EXPECT_EQ(f->TestCounter->Count, 0);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  0");
}

TEST_F(WiringTest, HexadecimalMaxIsSentAsItsValue) {
  TypeAndEnter(f->MaxEdit, "0x1F");
  EXPECT_EQ(f->TestCounter->CountMax, 31);
  EXPECT_EQ(f->TestWheel->Max(), 31);
  TypeAndEnter(f->MaxEdit, "$1f");
  EXPECT_EQ(f->TestWheel->Max(), 31);
  EXPECT_EQ(LineEdit(f->MaxEdit)->text(), "");
}

TEST_F(WiringTest, NegativeMinRunsTheCountFromBelowZero) {
  TypeAndEnter(f->MinEdit, "-10");
  EXPECT_EQ(f->TestWheel->Min(), -10);
  Tick(f->TestTimer, 100);  // 1 .. 99, then the wrap
  EXPECT_EQ(f->TestCounter->Count, -10);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  -10");
  Tick(f->TestTimer);
  EXPECT_EQ(Caption(f->TestPositionLabel), "Position:  -9");
}

TEST_F(WiringTest, EnterInAnEmptyMinEditShowsZeroFirstAndSendsItSecond) {
  TypeAndEnter(f->MinEdit, "5");
  ASSERT_EQ(f->TestCounter->CountMin, 5);
  ASSERT_EQ(LineEdit(f->MinEdit)->text(), "");
  PressEnter(f->MinEdit);
  EXPECT_EQ(LineEdit(f->MinEdit)->text(), "0");
  EXPECT_EQ(f->TestCounter->CountMin, 5);
  PressEnter(f->MinEdit);
  EXPECT_EQ(f->TestCounter->CountMin, 0);
  EXPECT_EQ(f->TestWheel->Min(), 0);
  EXPECT_EQ(LineEdit(f->MinEdit)->text(), "");
}

TEST_F(WiringTest, EnterOnASignAloneSendsNothing) {
  TypeAndEnter(f->MinEdit, "-");
  EXPECT_EQ(LineEdit(f->MinEdit)->text(), "-");
  EXPECT_EQ(f->TestCounter->CountMin, 0);
  EXPECT_EQ(f->TestWheel->Min(), 0);
}

TEST_F(WiringTest, StartAngleIsReadLeniently) {
  struct Row {
    const char* typed;
    int32_t angle;
  };
  const Row rows[] = {{"45xyz", 45}, {" 45", 0}, {"720", 359}, {"abc", 0}, {"-5", 0}, {"+30", 30}, {"", 0}};
  for (const Row& r : rows) {
    TypeAndEnter(f->StartAngleEdit, r.typed);
    EXPECT_EQ(f->TestWheel->StartAngle(), r.angle) << '"' << r.typed << '"';
    EXPECT_EQ(LineEdit(f->StartAngleEdit)->text(), "");
  }
}

TEST_F(WiringTest, InnerSizeIsClampedByTheWheel) {
  TypeAndEnter(f->InnerSizeEdit, "150");
  EXPECT_EQ(f->TestWheel->InnerSize(), 99);
  TypeAndEnter(f->InnerSizeEdit, "20");
  EXPECT_EQ(f->TestWheel->InnerSize(), 20);
}

TEST_F(WiringTest, ZeroIntervalRunsAtTheShortestPeriod) {
  TypeAndEnter(f->IntervalEdit, "0");
  EXPECT_EQ(f->TestTimer->Interval, 0);
  EXPECT_TRUE(f->TestTimer->Running());
  EXPECT_EQ(f->TestTimer->EffectivePeriodMs(), 10);
}

// The program's own 50 and 100 ms wake together on coarse timers; an interval the
// user types keeps its period on a precise one.
TEST_F(WiringTest, AnEnteredIntervalRunsPreciseTheProgramsOwnStayCoarse) {
  EXPECT_TRUE(f->DemoTimer->Coarse());
  EXPECT_TRUE(f->TestTimer->Coarse());
  TypeAndEnter(f->IntervalEdit, "130");
  EXPECT_EQ(f->TestTimer->EffectivePeriodMs(), 130);
  EXPECT_FALSE(f->TestTimer->Coarse());
  EXPECT_TRUE(f->DemoTimer->Coarse());
}

TEST_F(WiringTest, TheSameIntervalDoesNotRestartThePeriod) {
  // Far enough into a period that a restart would show; no tick can come while
  // the keys are sent, as the loop does not run then.
  QTRY_VERIFY_WITH_TIMEOUT(f->TestTimer->RemainingMs() <= 75, 2000);
  const int before = f->TestTimer->RemainingMs();
  TypeAndEnter(f->IntervalEdit, "100");
  EXPECT_LE(f->TestTimer->RemainingMs(), before);
  TypeAndEnter(f->IntervalEdit, "300");
  EXPECT_GT(f->TestTimer->RemainingMs(), 200);
}

TEST_F(WiringTest, StopAndResumeKeepTheCountAndTheNewInterval) {
  Tick(f->TestTimer, 3);
  Click(f->StartStopCheck);
  EXPECT_FALSE(Check(f->StartStopCheck)->isChecked());
  EXPECT_FALSE(f->TestTimer->Running());
  EXPECT_FALSE(f->TestTimer->Enabled);
  TypeAndEnter(f->IntervalEdit, "250");
  EXPECT_EQ(f->TestTimer->Interval, 250);
  EXPECT_FALSE(f->TestTimer->Running());
  Click(f->StartStopCheck);
  EXPECT_TRUE(f->TestTimer->Running());
  EXPECT_EQ(f->TestTimer->EffectivePeriodMs(), 250);
  EXPECT_EQ(f->TestCounter->Count, 3);
  Tick(f->TestTimer);
  EXPECT_EQ(f->TestCounter->Count, 4);
  // The demo timer is not touched by the switch.
  EXPECT_TRUE(f->DemoTimer->Running());
}

TEST_F(WiringTest, ShowTextCheckSwitchesThePercentText) {
  Click(f->ShowTextCheck);
  EXPECT_FALSE(f->TestWheel->ShowText());
  QTest::keyClick(Check(f->ShowTextCheck), Qt::Key_Space);
  EXPECT_TRUE(f->TestWheel->ShowText());
}

TEST_F(WiringTest, ModePickRepaintsTheWheelAlsoWhileStopped) {
  Tick(f->TestTimer, 40);
  Click(f->StartStopCheck);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f->MainWindow->Window()));
  QCoreApplication::processEvents();
  TControl* c = f->TestWheel->WheelControl();
  PaintCounter painted(c);
  const int paints = painted.Count();
  QComboBox* modes = f->GradientModeCombo->ComboBox();
  modes->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(modes, Qt::Key_Down);
  EXPECT_EQ(f->TestWheel->GradientMode(), gmPosition);
  QTest::keyClick(modes, Qt::Key_Down);
  EXPECT_EQ(f->TestWheel->GradientMode(), gmAngle);
  EXPECT_NE(f->TestWheel->GradientCache, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(painted.Count() > paints, 1000);
  // In gmAngle the done sector shows the ring's colours: yellow at the start...
  const QImage img = c->grab().toImage();
  const QColor nearStart = img.pixelColor(53, 5);
  EXPECT_GT(nearStart.green(), 200);
  EXPECT_GT(nearStart.red(), 200);
  // ... and the remaining part still the highlight ring.
  EXPECT_EQ(img.pixelColor(47, 95), QColor(0x00, 0x78, 0xD7));
  EXPECT_EQ(f->TestCounter->Count, 40);
}

TEST_F(WiringTest, ColourPickSendsAllFourColoursInOrder) {
  PickByTyping(f->ColorRemainBox->ComboBox(), "Blue");
  EXPECT_EQ(f->ColorRemainBox->ComboBox()->currentText(), "Blue");
  EXPECT_EQ(f->TestWheel->ColorDoneMin(), 0x0000FFFFu);
  EXPECT_EQ(f->TestWheel->ColorDoneMax(), 0x000000FFu);
  EXPECT_EQ(f->TestWheel->ColorRemain(), 0x00FF0000u);
  EXPECT_EQ(f->TestWheel->ColorInner(), 0x00FFFFFFu);
}

TEST_F(WiringTest, NoneAndDefaultGoToTheWheelUnchanged) {
  PickByTyping(f->ColorDoneMinBox->ComboBox(), "None");
  PickByTyping(f->ColorDoneMaxBox->ComboBox(), "Default");
  EXPECT_EQ(f->TestWheel->ColorDoneMin(), 536870911u);
  EXPECT_EQ(f->TestWheel->ColorDoneMax(), 536870912u);
}

TEST_F(WiringTest, SystemColourEntriesCarryTheirValueFromCreation) {
  // The first pick anywhere replaces the wheel's highlight code by the RGB value
  // stored with ColorRemainBox's entry.
  PickByTyping(f->ColorInnerBox->ComboBox(), "Silver");
  EXPECT_EQ(f->TestWheel->ColorRemain(), 0x00D77800u);
  EXPECT_EQ(f->TestWheel->ColorInner(), 0x00C0C0C0u);
  const TColor btnFaceThen = GetSysColor(COLOR_BTNFACE);
  SetSysColor(COLOR_BTNFACE, 0x00123456);
  PickByTyping(f->ColorDoneMaxBox->ComboBox(), "BtnF");
  EXPECT_EQ(f->ColorDoneMaxBox->ComboBox()->currentText(), "BtnFace");
  EXPECT_EQ(f->TestWheel->ColorDoneMax(), btnFaceThen);
}

}  // namespace

// The test form as built: order of creation, layout, initial states, phases of the
// dispatch switches, closing and teardown.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <string>
#include <vector>

#include "form_fixture.h"

namespace {

// Expected result of InstanceNames(), and in reverse of the FreedHook calls during teardown. An
// instance added to the form must be entered here at its creation position, or both tests fail.
const std::vector<std::string> kCreationOrder = {
    "MainWindow",        "DemoWheel",         "DemoTextLabel",   "DemoPositionLabel", "DemoPositionFormat",
    "DemoCounter",       "DemoHub",           "DemoTimer",       "MinEdit",           "MinLabel",
    "MaxEdit",           "MaxLabel",          "TestWheel",       "InnerSizeEdit",     "InnerSizeLabel",
    "StartAngleEdit",    "StartAngleLabel",   "ShowTextCheck",   "GradientModeCombo", "TestCounter",
    "MinHub",            "MaxHub",            "TestTimer",       "IntervalEdit",      "StartStopCheck",
    "StartStopSwitch",   "ColorDoneMinBox",   "GradientModeLabel", "ColorDoneMinLabel", "ColorDoneMaxBox",
    "ColorDoneMaxLabel", "ColorRemainBox",    "ColorRemainLabel", "ColorInnerBox",    "ColorInnerLabel",
    "ColorsFormat",      "TestPositionLabel", "TestPositionFormat", "TestHub"};

// One expected widget. The name is matched against the Qt object name, and left and top count from
// the main window's client area, since each widget is checked to be its direct child.
struct Placed {
  const char* name;
  int left, top, width, height;  // width 0: a label, sized by its caption
  // May be a system colour such as clBtnFace, so it is resolved with Rgb() when compared, not
  // compared as a raw number.
  TColor back;
};

// Row order is free because each widget is found by name. Instances without a row, such as the
// counters, hubs and timers, are covered by the creation order alone.
const Placed kControls[] = {
    {"DemoWheel", 455, 40, 115, 115, clBtnFace},      {"DemoTextLabel", 495, 15, 0, 0, clBtnFace},
    {"DemoPositionLabel", 475, 170, 0, 0, clBtnFace}, {"MinEdit", 15, 15, 50, 20, clWindow},
    {"MinLabel", 75, 15, 0, 0, clBtnFace},            {"MaxEdit", 15, 50, 50, 20, clWindow},
    {"MaxLabel", 75, 50, 0, 0, clBtnFace},            {"TestWheel", 195, 20, 100, 100, clBtnFace},
    {"InnerSizeEdit", 15, 85, 50, 20, clWindow},      {"InnerSizeLabel", 75, 85, 0, 0, clBtnFace},
    {"StartAngleEdit", 15, 120, 50, 20, clWindow},    {"StartAngleLabel", 75, 120, 0, 0, clBtnFace},
    {"ShowTextCheck", 15, 155, 115, 20, clBtnFace},   {"GradientModeCombo", 15, 190, 85, 24, clWindow},
    {"IntervalEdit", 195, 140, 50, 20, clWindow},     {"StartStopCheck", 260, 140, 100, 20, clBtnFace},
    {"ColorDoneMinBox", 15, 225, 85, 24, clWindow},   {"GradientModeLabel", 115, 190, 0, 0, clBtnFace},
    {"ColorDoneMinLabel", 115, 230, 0, 0, clBtnFace}, {"ColorDoneMaxBox", 15, 260, 85, 24, clWindow},
    {"ColorDoneMaxLabel", 115, 265, 0, 0, clBtnFace}, {"ColorRemainBox", 15, 300, 85, 24, clWindow},
    {"ColorRemainLabel", 115, 305, 0, 0, clBtnFace},  {"ColorInnerBox", 15, 340, 85, 24, clWindow},
    {"ColorInnerLabel", 115, 345, 0, 0, clBtnFace},   {"TestPositionLabel", 250, 190, 0, 0, clBtnFace},
};

// A TColor keeps red in its lowest byte and blue in the third. ColorToRGB has to come first:
// clHighlight is 0xFF00000D, whose low byte is no red value. With the fixture's highlight
// 0x00D77800 the result is red 0, green 120, blue 215.
QColor Rgb(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

}  // namespace

// SetUp has already built the form, so the global pointer must hold the same address as the
// fixture's f.
TEST_F(FormTest, CreatesTheInstancesInOrderAndStoresItselfFirst) {
  EXPECT_EQ(f->InstanceNames(), kCreationOrder);
  EXPECT_EQ(ClassMainForm_40A3440, f);
}

TEST_F(FormTest, TeardownFreesInReverseOrderOfCreation) {
  std::vector<std::string> freed;
  // The hook is static and captures a local vector by reference. It is cleared right after the
  // form is destroyed, so that no later form calls it once the vector is gone.
  TClassMainForm_40A3440::FreedHook = [&](const std::string& name) { freed.push_back(name); };
  // From here on f dangles, so the checks below use only the vector and the global. The fixture's
  // TearDown then resets a pointer that is already empty.
  form_.reset();
  TClassMainForm_40A3440::FreedHook = nullptr;
  std::vector<std::string> expected(kCreationOrder.rbegin(), kCreationOrder.rend());
  EXPECT_EQ(freed, expected);
  EXPECT_EQ(ClassMainForm_40A3440, nullptr);
}

TEST_F(FormTest, MainWindowIsTitledSizedCentredAndHiddenUntilStart) {
  QWidget* w = f->MainWindow->Window();
  EXPECT_EQ(w->windowTitle().toStdString(), "Test ProgressWheel");
  EXPECT_FALSE(w->isVisible());
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // 626 x 439 is the outer size, frame included. On an 800 x 800 screen the integer divisions give
  // (87, 180). The position is checked before and after Start(), so showing the window must not
  // move it.
  const QPoint centre((screen.width() - 626) / 2, (screen.height() - 439) / 2);
  EXPECT_EQ(w->frameGeometry().topLeft(), centre);
  Start();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->frameGeometry().size(), QSize(626, 439));
  EXPECT_EQ(w->frameGeometry().topLeft(), centre);
  // Each bit of the mask has to be set; bits outside it are not examined.
  EXPECT_EQ(f->MainWindow->Style() & 0x00C70000u, 0x00C70000u);
}

// The halves are cut towards zero, not rounded down: 400 - 439 = -39 gives -19, and 625 - 626 = -1
// gives 0. A shift or a floor would give -20 and -1. The function is static, so no form is needed.
TEST(FormCentring, SmallerScreenPutsTheEdgeAtMinusHalfTheShortfall) {
  EXPECT_EQ(THIMainForm::CentredTopLeft(QSize(1024, 768), QSize(626, 439)), QPoint(199, 164));
  EXPECT_EQ(THIMainForm::CentredTopLeft(QSize(600, 400), QSize(626, 439)), QPoint(-13, -19));
  EXPECT_EQ(THIMainForm::CentredTopLeft(QSize(625, 438), QSize(626, 439)), QPoint(0, 0));
}

TEST_F(FormTest, ControlsStandWhereTheLayoutPutsThem) {
  QWidget* window = f->MainWindow->Window();
  for (const Placed& p : kControls) {
    SCOPED_TRACE(p.name);
    // Found by object name, so a control whose object name differs from its instance name fails
    // here.
    auto* c = window->findChild<QWidget*>(p.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parentWidget(), window);
    EXPECT_EQ(c->pos(), QPoint(p.left, p.top));
    // A label's size follows from its font and caption, so only its position is fixed.
    if (p.width > 0) {
      EXPECT_EQ(c->size(), QSize(p.width, p.height));
    }
    EXPECT_EQ(c->palette().color(QPalette::Window), Rgb(p.back));
    // The window is still hidden here, so isVisible() would be false for each control.
    // isVisibleTo() asks whether the control would show along with the window.
    EXPECT_TRUE(c->isVisibleTo(window));
  }
  // Resizing the window moves and stretches nothing.
  Start();
  window->resize(900, 700);
  window->showMaximized();
  for (const Placed& p : kControls) {
    auto* c = window->findChild<QWidget*>(p.name);
    EXPECT_EQ(c->pos(), QPoint(p.left, p.top)) << p.name;
    if (p.width > 0) {
      EXPECT_EQ(c->size(), QSize(p.width, p.height)) << p.name;
    }
  }
}

// Start() is not called, so this is the state the constructor leaves with dispatch off. The three
// captions still reading "Label" show that no wheel has sent them a text or a position.
TEST_F(FormTest, ControlsHoldTheirInitialStatesAndNothingHasFired) {
  EXPECT_EQ(LineEdit(f->MinEdit)->text(), "0");
  EXPECT_EQ(LineEdit(f->MaxEdit)->text(), "100");
  EXPECT_EQ(LineEdit(f->InnerSizeEdit)->text(), "50");
  EXPECT_EQ(LineEdit(f->StartAngleEdit)->text(), "0");
  EXPECT_EQ(LineEdit(f->IntervalEdit)->text(), "100");
  EXPECT_TRUE(Check(f->ShowTextCheck)->isChecked());
  EXPECT_TRUE(Check(f->StartStopCheck)->isChecked());
  EXPECT_EQ(Check(f->ShowTextCheck)->text(), "ShowText");
  EXPECT_EQ(Check(f->StartStopCheck)->text(), "Start/Stop");
  QComboBox* modes = f->GradientModeCombo->ComboBox();
  ASSERT_EQ(modes->count(), 3);
  EXPECT_EQ(modes->currentText(), "gmNone");
  EXPECT_EQ(f->ColorDoneMinBox->ComboBox()->currentText(), "Yellow");
  EXPECT_EQ(f->ColorDoneMaxBox->ComboBox()->currentText(), "Red");
  EXPECT_EQ(f->ColorRemainBox->ComboBox()->currentText(), "Highlight");
  EXPECT_EQ(f->ColorInnerBox->ComboBox()->currentText(), "White");
  for (THILabel* l : {f->DemoTextLabel, f->DemoPositionLabel, f->TestPositionLabel}) EXPECT_EQ(Caption(l), "Label");
  EXPECT_EQ(Caption(f->MinLabel), "Min");
  EXPECT_EQ(Caption(f->ColorDoneMaxLabel), "ColorDoneMax");

  EXPECT_EQ(f->DemoCounter->Count, 0);
  EXPECT_EQ(f->TestCounter->Count, 0);
  EXPECT_EQ(f->TestCounter->CountMax, 99);
  // Both timers run from construction on; until Start() it is the dispatch switch that keeps their
  // ticks without effect.
  EXPECT_TRUE(f->DemoTimer->Running());
  EXPECT_TRUE(f->TestTimer->Running());
  EXPECT_EQ(f->TestTimer->Interval, 100);
  EXPECT_EQ(f->DemoTimer->Interval, 50);
}

TEST_F(FormTest, WheelsHaveTheirSettings) {
  const THIProgressWheel& d = *f->DemoWheel;
  EXPECT_EQ(std::tuple(d.Min(), d.Max(), d.Position(), d.InnerSize(), d.StartAngle(), d.ShowText(), d.GradientMode()),
            std::tuple(0, 200, 0, 50, 0, true, gmAngle));
  // Colours are in 0x00BBGGRR order: done runs from green to red, the remaining part is blue and
  // the inner disk black.
  EXPECT_EQ(std::tuple(d.ColorDoneMin(), d.ColorDoneMax(), d.ColorRemain(), d.ColorInner()),
            std::tuple(0x0000FF00u, 0x000000FFu, 0x00FF0000u, 0x00000000u));
  // The gmAngle wheel holds a gradient cache before it is ever painted, while the gmNone wheel
  // below has none.
  EXPECT_NE(d.GradientCache, nullptr);
  EXPECT_TRUE(d.WheelControl()->font().bold());

  const THIProgressWheel& t = *f->TestWheel;
  EXPECT_EQ(std::tuple(t.Min(), t.Max(), t.Position(), t.InnerSize(), t.StartAngle(), t.ShowText(), t.GradientMode()),
            std::tuple(0, 100, 0, 50, 0, true, gmNone));
  // ColorRemain stays the unresolved system colour 0xFF00000D here; the paint test compares the
  // pixels with its resolved value.
  EXPECT_EQ(std::tuple(t.ColorDoneMin(), t.ColorDoneMax(), t.ColorRemain(), t.ColorInner()),
            std::tuple(0x0000FFFFu, 0x000000FFu, 0xFF00000Du, 0x00FFFFFFu));
  EXPECT_EQ(t.GradientCache, nullptr);
  EXPECT_FALSE(t.WheelControl()->font().bold());
  EXPECT_EQ(d.WheelControl()->ClassName(), "THIProgressWheel");
}

TEST_F(FormTest, WheelsPaintPositionZeroOnTheFirstPaint) {
  // No tick may come while the window is being exposed, however slow the machine.
  TData none;
  // Has to come before Start(), which turns dispatch on: a single tick after that would move
  // DemoWheel from 0 to 5 and change both the ring and the text.
  f->DemoTimer->StopTimer(none, 1);
  f->TestTimer->StopTimer(none, 1);
  Start();
  QWidget* window = f->MainWindow->Window();
  // The grab and the caption check below rely on a first paint having taken place.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QImage shot = window->grab().toImage();
  // DemoWheel at (455, 40), 115 square: blue remaining ring, black inner disk.
  EXPECT_EQ(shot.pixelColor(455 + 57, 40 + 8), QColor(0, 0, 255));
  EXPECT_EQ(shot.pixelColor(455 + 8, 40 + 57), QColor(0, 0, 255));
  // TestWheel at (195, 20), 100 square: highlight ring, white inner disk around the text.
  EXPECT_EQ(shot.pixelColor(195 + 50, 20 + 6), Rgb(clHighlight));
  // 20 pixels left of the centre: inside the inner disk but beside the percent text.
  EXPECT_EQ(shot.pixelColor(195 + 30, 20 + 50), QColor(255, 255, 255));
  // The percent texts: white on DemoWheel's black disk, black on TestWheel's white one.
  auto countNear = [&](QRect r, QColor c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (std::abs(shot.pixelColor(x, y).red() - c.red()) < 40 && std::abs(shot.pixelColor(x, y).green() - c.green()) < 40 &&
            std::abs(shot.pixelColor(x, y).blue() - c.blue()) < 40)
          ++n;
    return n;
  };
  EXPECT_GT(countNear(QRect(455 + 40, 40 + 45, 35, 25), QColor(255, 255, 255)), 5);
  EXPECT_GT(countNear(QRect(195 + 35, 20 + 40, 30, 20), QColor(0, 0, 0)), 5);
  // DemoWheel's first paint has told its percent text to DemoTextLabel.
  EXPECT_EQ(Caption(f->DemoTextLabel), "0%");
  // Unlike the text, the position has not been reported: painting alone leaves this label as
  // built.
  EXPECT_EQ(Caption(f->DemoPositionLabel), "Label");
}

TEST_F(FormTest, DispatchIsOffWhileConstructingOnWhileRunningOffAfterClose) {
  EXPECT_FALSE(dispatch::EventsEnabled());
  EXPECT_FALSE(dispatch::DataEnabled());
  Tick(f->DemoTimer);  // a tick before the start phase carries nothing
  EXPECT_EQ(f->DemoCounter->Count, 0);
  Start();
  EXPECT_TRUE(dispatch::EventsEnabled());
  EXPECT_TRUE(dispatch::DataEnabled());
  EXPECT_TRUE(application::StartPhaseDone());
  EXPECT_EQ(application::StartupListSize(), 0u);
  Tick(f->DemoTimer);
  // One tick adds 5 to the counter, and the wheel's position follows it, as checked after the
  // close.
  EXPECT_EQ(f->DemoCounter->Count, 5);

  // close() does its work before it returns: both switches are off and the termination flag is set
  // when the next lines run.
  EXPECT_TRUE(f->MainWindow->Window()->close());
  EXPECT_FALSE(dispatch::EventsEnabled());
  EXPECT_FALSE(dispatch::DataEnabled());
  EXPECT_TRUE(application::Terminated());
  // Ticks still arriving after the close begins do nothing.
  Tick(f->DemoTimer, 3);
  Tick(f->TestTimer, 3);
  // With dispatch still on, the three late ticks would have brought this to 20.
  EXPECT_EQ(f->DemoCounter->Count, 5);
  EXPECT_EQ(f->TestCounter->Count, 0);
  EXPECT_EQ(f->DemoWheel->Position(), 5);
  // The loop ends at once when it is entered after the close.
  EXPECT_EQ(application::RunMessageLoop(), 0);
}

TEST_F(FormTest, TabVisitsTheControlsInOrderOfCreation) {
  Start();
  QWidget* window = f->MainWindow->Window();
  // focusWidget() returns null while no window of the application is active, so the key presses
  // below need an active window first.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // The twelve tab stops as they follow each other in kCreationOrder; the labels and wheels
  // between them are skipped.
  const std::vector<QWidget*> expected = {
      f->MinEdit->Control(),        f->MaxEdit->Control(),         f->InnerSizeEdit->Control(),
      f->StartAngleEdit->Control(), f->ShowTextCheck->Control(),   f->GradientModeCombo->Control(),
      f->IntervalEdit->Control(),   f->StartStopCheck->Control(),  f->ColorDoneMinBox->Control(),
      f->ColorDoneMaxBox->Control(), f->ColorRemainBox->Control(), f->ColorInnerBox->Control()};
  expected.front()->setFocus(Qt::OtherFocusReason);
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "step " << i;
  }
  // Tab has reached the last stop, ColorInnerBox, so Shift+Tab must lead to the one before it,
  // ColorRemainBox.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), expected[expected.size() - 2]);
  // A check box has no use for the arrow keys: Down goes on, Up goes back.
  f->ShowTextCheck->Control()->setFocus(Qt::OtherFocusReason);
  // ShowTextCheck stands between StartAngleEdit and GradientModeCombo in the tab order, so these
  // are the two places the keys may lead to.
  QTest::keyClick(f->ShowTextCheck->Control(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), f->GradientModeCombo->Control());
  f->ShowTextCheck->Control()->setFocus(Qt::OtherFocusReason);
  // Page Up stands for the keys that go back. Focus was put on the check box again first, because
  // Down had moved it on.
  QTest::keyClick(f->ShowTextCheck->Control(), Qt::Key_PageUp);
  EXPECT_EQ(QApplication::focusWidget(), f->StartAngleEdit->Control());
  // An edit keeps Left and Right for its caret.
  f->StartAngleEdit->Control()->setFocus(Qt::OtherFocusReason);
  // Had Left been treated as a navigation key here too, focus would have gone back to
  // InnerSizeEdit.
  QTest::keyClick(f->StartAngleEdit->Control(), Qt::Key_Left);
  EXPECT_EQ(QApplication::focusWidget(), f->StartAngleEdit->Control());
}

/*
 * Drives a check box component through the QCheckBox it creates and checks which changes reach its
 * OnCheck chain. The fixture links a recorder before the control exists, then hands the Qt widget
 * to the test, which clicks it, types at it or sets it by program and compares the recorded
 * values. The last tests grab the control's pixels and compare them with the system colour table.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include "THICheckBox.h"
#include "platform/controls/control_fixture.h"

namespace {

class CheckBoxTest : public ControlTest {
 protected:
  // OnCheck is linked before CreateControlWindow, so a message sent while the initial state is
  // applied would be recorded too. A second call adds another component; the earlier one lives on
  // until TearDown.
  QCheckBox* MakeBox(bool checked) {
    THICheckBox& c = Make<THICheckBox>("ShowTextCheck", 15, 155, 115, 20, clBtnFace);
    c.Caption = "ShowText";
    c.Checked = checked;
    c.OnCheck = checks.Link();
    c.CreateControlWindow();
    box_ = &c;
    return c.CheckBox();
  }

  // The middle of the box's check mark square, where a user clicks.
  static QPoint Indicator(QCheckBox* box) {
    QStyleOptionButton opt;
    // Copies the widget's rectangle and state into the option; without it the style would place
    // the square in an empty rectangle.
    opt.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box).center();
  }

  THICheckBox& Component() { return *box_; }
  Recorder checks;

 private:
  // Not owned: the base fixture's component list keeps it alive. Null until MakeBox runs, then the
  // latest box.
  THICheckBox* box_ = nullptr;
};

TEST_F(CheckBoxTest, CreatedInItsStateWithoutFiring) {
  for (bool checked : {true, false}) {
    QCheckBox* box = MakeBox(checked);
    EXPECT_EQ(box->isChecked(), checked);
    EXPECT_EQ(box->text(), QStringLiteral("ShowText"));
    EXPECT_FALSE(box->isTristate());
    EXPECT_TRUE(box->isVisible());
  }
  EXPECT_TRUE(checks.values.empty()) << "dispatch is on, yet giving the state sends nothing";
}

TEST_F(CheckBoxTest, EachClickTogglesAndReportsTheNewState) {
  QCheckBox* box = MakeBox(true);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, Indicator(box));
  EXPECT_FALSE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, Indicator(box));
  EXPECT_TRUE(box->isChecked());
  // A click on the caption counts as well.
  const QPoint caption(box->width() / 2, box->height() / 2);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, caption);
  EXPECT_FALSE(box->isChecked());
  // The box starts checked, so three toggles report 0, 1, 0.
  EXPECT_EQ(checks.Ints(), (std::vector<int32_t>{0, 1, 0}));
  for (const TData& d : checks.values) EXPECT_EQ(d.data_type, data_int);
}

TEST_F(CheckBoxTest, SpaceTogglesLikeAClick) {
  QCheckBox* box = MakeBox(true);
  Focus(box);
  QTest::keyClick(box, Qt::Key_Space);
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_EQ(checks.Ints(), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(box->isChecked());
}

// The three calls take the box from checked to unchecked, to checked and back to unchecked. The
// click that follows therefore reports 1, and shows that the recorder was listening all along.
TEST_F(CheckBoxTest, StateSetByProgramFiresNothing) {
  QCheckBox* box = MakeBox(true);
  box->setChecked(false);
  box->toggle();
  box->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(checks.values.empty());
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, Indicator(box));
  EXPECT_EQ(checks.Ints(), (std::vector<int32_t>{1}));
}

TEST_F(CheckBoxTest, ClickWhileDispatchIsOffStillToggles) {
  QCheckBox* box = MakeBox(true);
  // Only the report depends on dispatch; Qt flips the box's state by itself.
  dispatch::SetEventsEnabled(false);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, Indicator(box));
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(checks.values.empty());
}

TEST_F(CheckBoxTest, PaintsItsBackground) {
  QCheckBox* box = MakeBox(true);

  const QImage img = Grab(box);
  // Right of the caption nothing is drawn but the box's own background.
  EXPECT_EQ(PixelAt(img, box->width() - 2, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(PixelAt(img, box->width() - 2, box->height() - 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(CheckBoxTest, SquareIsInTheWindowColourOnTheButtonFace) {
  // A standard check box: the square's inside is the window colour, the control
  // around it keeps its own background.
  UseDistinctSysColors();
  // Unchecked, so no mark covers the probed pixels.
  QCheckBox* box = MakeBox(false);
  const QImage img = Grab(box);
  QStyleOptionButton opt;
  opt.initFrom(box);
  const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
  // The probes lie up to 3 pixels in from the square's edges; in a smaller square they could land
  // on its frame.
  ASSERT_GE(square.width(), 8);
  const QPoint probes[] = {square.center(), square.center() + QPoint(-2, 2),
                           QPoint(square.left() + 3, square.bottom() - 3)};
  for (const QPoint& at : probes)
    EXPECT_EQ(PixelAt(img, at.x(), at.y()), GetSysColor(COLOR_WINDOW))
        << "inside the square at " << at.x() << ", " << at.y();
  EXPECT_EQ(PixelAt(img, square.center().x(), box->height() - 1), GetSysColor(COLOR_BTNFACE))
      << "below the square";
  EXPECT_EQ(PixelAt(img, box->width() - 2, 2), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

/*
 * Runs THIComboBox through a real QComboBox in a shown window: item text goes in as one string, is
 * split into lines and becomes the list, and what the user picks comes back through OnSelect into
 * a recorder. MakeCombo does the set-up, then each test drives the returned box by key, mouse or
 * direct call and compares the box's state with the recorded values. The line splitter is also
 * tested alone, without a window.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include "THIComboBox.h"
#include "platform/controls/control_fixture.h"

namespace {

// A break ends a line and does not open a new one, so a final break adds no empty item, while
// "\r\n" alone gives one empty line and "" gives none. CR LF counts as one break; in "a\n\rb" the
// LF ends "a" and the CR then ends an empty line before "b".
TEST(ComboItemLines, SplitAtLineBreaks) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"form's items", "gmNone\r\ngmPosition\r\ngmAngle\r\n", {"gmNone", "gmPosition", "gmAngle"}},
      {"no final break", "a\r\nb", {"a", "b"}},
      {"bare LF and CR", "a\nb\rc", {"a", "b", "c"}},
      {"empty line kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"break alone", "\r\n", {""}},
      {"empty text", "", {}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLinesAtAnyBreak(c.text), c.lines) << c.name;
}

class ComboBoxTest : public ControlTest {
 protected:
  // The settings and the OnSelect link are in place before CreateControlWindow, so an event fired
  // during creation would be recorded too. The fixture keeps each component until TearDown, so a
  // test may call this more than once and go on using the earlier boxes.
  QComboBox* MakeCombo(const char* items = "gmNone\r\ngmPosition\r\ngmAngle\r\n") {
    THIComboBox& c = Make<THIComboBox>("GradientModeCombo", 15, 190, 85, 24, clWindow);
    c.Strings = items;
    // Item 2 of the default list, so a box that followed this setting would not show item 0.
    c.Text = "gmAngle";
    c.OnSelect = selects.Link();
    c.CreateControlWindow();
    return c.ComboBox();
  }
  Recorder selects;
};

TEST_F(ComboBoxTest, CreatedAsAnUnsortedListShowingTheFirstItem) {
  QComboBox* box = MakeCombo("gmNone\r\ngmPosition\r\ngmAngle\r\nbeta\r\nalpha\r\n");
  ASSERT_EQ(box->count(), 5);
  const char* order[] = {"gmNone", "gmPosition", "gmAngle", "beta", "alpha"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(box->itemText(i).toStdString(), order[i]);
  EXPECT_FALSE(box->isEditable()) << "the user picks, cannot type";
  EXPECT_EQ(box->currentIndex(), 0) << "the text setting gives way to item 0";
  EXPECT_EQ(box->currentText(), QStringLiteral("gmNone"));
  EXPECT_EQ(box->maxVisibleItems(), 8);
  // Qt moves the current index from -1 to 0 when the first item goes in; that change must not
  // count as a selection.
  EXPECT_TRUE(selects.values.empty());
}

// Empty text splits into no lines at all, so there is no item 0 to fall back on and the index
// stays at -1.
TEST_F(ComboBoxTest, WithoutItemsNothingIsSelected) {
  QComboBox* box = MakeCombo("");
  EXPECT_EQ(box->count(), 0);
  EXPECT_EQ(box->currentIndex(), -1);
}

TEST_F(ComboBoxTest, ArrowKeysSelectAndReportTheIndex) {
  QComboBox* box = MakeCombo();
  Focus(box);
  QTest::keyClick(box, Qt::Key_Down);
  QTest::keyClick(box, Qt::Key_Down);
  QTest::keyClick(box, Qt::Key_Down);  // already the last item: no change
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->currentIndex(), 1);
  // From item 0 the keys lead to 1, 2, no move, then 1; the third Down must leave no entry.
  EXPECT_EQ(selects.Ints(), (std::vector<int32_t>{1, 2, 1}));
  for (const TData& d : selects.values) EXPECT_EQ(d.data_type, data_int);
}

TEST_F(ComboBoxTest, MousePickInTheOpenListReportsTheIndex) {
  QComboBox* box = MakeCombo();
  QAbstractItemView* view = OpenPopup(box);
  ASSERT_NE(view, nullptr);
  PickWithMouse(view, 2);
  EXPECT_FALSE(view->isVisible()) << "the list closes on a pick";
  EXPECT_EQ(box->currentIndex(), 2);
  EXPECT_EQ(box->currentText(), QStringLiteral("gmAngle"));
  EXPECT_EQ(selects.Ints(), (std::vector<int32_t>{2}));
}

TEST_F(ComboBoxTest, KeyboardPickInTheOpenListReportsTheIndex) {
  QComboBox* box = MakeCombo();
  QAbstractItemView* view = OpenPopup(box);
  ASSERT_NE(view, nullptr);
  QTest::keyClick(view, Qt::Key_Down);
  // Down moves the open list from item 0 to item 1 and Return takes it; the two keys together make
  // one event.
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(box->currentIndex(), 1);
  EXPECT_EQ(selects.Ints(), (std::vector<int32_t>{1}));
}

TEST_F(ComboBoxTest, SelectionByProgramFiresNothing) {
  QComboBox* box = MakeCombo();
  // Both calls really change the index, 0 to 2 and back, so an event tied to any index change
  // would show up here.
  box->setCurrentIndex(2);
  box->setCurrentIndex(0);
  EXPECT_TRUE(selects.values.empty());
}

TEST_F(ComboBoxTest, OpenListShowsAtMostEightItems) {
  QComboBox* three = MakeCombo();
  QAbstractItemView* view = OpenPopup(three);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(VisibleRows(view), 3);
  EXPECT_FALSE(view->verticalScrollBar()->isVisible()) << "three items need no scrolling";
  three->hidePopup();

  QComboBox* twelve = MakeCombo("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n");
  view = OpenPopup(twelve);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(VisibleRows(view), 8);
  EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << "the rest scroll, with a bar";
  twelve->hidePopup();
}

// The list is built when it first drops, not with the box: until then no list view
// exists, where Qt itself waits that long. A font given before that is the box's all the same: the list shows its
// items in it, and the box's size hint is measured again in it.
TEST_F(ComboBoxTest, TheListIsBuiltAtTheFirstDropInTheBoxsFont) {
  const auto make = [this](const char* name, int top, uint8_t points) {
    THIComboBox& c = Make<THIComboBox>(name, 15, top, 85, 24, clWindow);
    c.Strings = "gmNone\r\ngmAngle\r\n";
    c.Font.size = points;
    c.CreateControlWindow();
    return c.ComboBox();
  };
  QComboBox* small = make("Small", 15, 8);
  QComboBox* dropped = make("Dropped", 60, 20);
  QComboBox* measured = make("Measured", 105, 8);
  // Qt 6.8 builds a box's list when the first item goes in, before anything needs
  // it; where a stock box has no list with its items, this one has none either.
  QComboBox stock;
  stock.addItem(QStringLiteral("gmNone"));
  if (stock.findChildren<QAbstractItemView*>().isEmpty()) {
    EXPECT_TRUE(dropped->findChildren<QAbstractItemView*>().isEmpty()) << "no list before the first drop";
  }

  QAbstractItemView* view = OpenPopup(dropped);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->font().pixelSize(), dropped->font().pixelSize());
  EXPECT_EQ(view->font().family(), dropped->font().family());
  // Size 20 against size 8 is a factor of 2.5, so a row more than twice the small font's height
  // cannot come from a list left in the small font.
  EXPECT_GT(view->visualRect(view->model()->index(0, 0)).height(), QFontMetrics(small->font()).height() * 2);
  dropped->hidePopup();

  // Read before the font changes, so a size hint kept from the old font would show as no growth.
  const int before = measured->sizeHint().height();
  measured->setFont(dropped->font());
  EXPECT_GT(measured->sizeHint().height(), before) << "measured again in the new font";
}

TEST_F(ComboBoxTest, DrawsAFlatOnePixelBorder) {
  // Set before the box is made and drawn; with every system colour different, a border drawn in
  // the wrong one cannot match.
  UseDistinctSysColors();
  QComboBox* box = MakeCombo();
  ExpectFlatBorder(Grab(box), GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOW));
}

}  // namespace

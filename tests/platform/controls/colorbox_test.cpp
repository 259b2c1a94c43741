/*
 * Checks a colour list box from its contents to its pixels: the entries and their resolved
 * colours, the entry selected at creation, the messages a pick sends, and how rows, selection
 * field and open list are drawn. kList is the expected table, and Resolved turns its entries into
 * the colours the box should store. For drawing, ProbeItem tests single pixels against named
 * rules, while ExpectedItem paints a whole row independently for an exact comparison. System
 * colours are set up before a box is made, because the box resolves them at creation.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>

#include "FlatComboBox.h"
#include "ThiColorBox.h"
#include "platform/controls/control_fixture.h"

namespace {

// The list as the box must hold it: name and value, system colours as 0x800000nn.
struct Entry {
  const char* name;
  TColor value;
};
// The position in this table is the item index in the box, and the tests use it directly: 4 is
// Navy, 11 Yellow, 31 Highlight, 40 None. The first sixteen entries are also the whole
// FirstSixteen list, so the order must not change.
constexpr Entry kList[47] = {
    {"Black", 0x00000000},          {"Maroon", 0x00000080},
    {"Green", 0x00008000},          {"Olive", 0x00008080},
    {"Navy", 0x00800000},           {"Purple", 0x00800080},
    {"Teal", 0x00808000},           {"Gray", 0x00808080},
    {"Silver", 0x00C0C0C0},         {"Red", 0x000000FF},
    {"Lime", 0x0000FF00},           {"Yellow", 0x0000FFFF},
    {"Blue", 0x00FF0000},           {"Fuchsia", 0x00FF00FF},
    {"Aqua", 0x00FFFF00},           {"White", 0x00FFFFFF},
    {"MoneyGreen", 0x00C0DCC0},     {"SkyBlue", 0x00F0CAA6},
    {"Cream", 0x00F0FBFF},          {"MedGray", 0x00A4A0A0},
    {"ActiveBorder", 0x8000000A},   {"ActiveCaption", 0x80000002},
    {"AppWorkSpace", 0x8000000C},   {"Background", 0x80000001},
    {"BtnFace", 0x8000000F},        {"BtnHighlight", 0x80000014},
    {"BtnShadow", 0x80000010},      {"BtnText", 0x80000012},
    {"CaptionText", 0x80000009},    {"Default", 0x20000000},
    {"GrayText", 0x80000011},       {"Highlight", 0x8000000D},
    {"HighlightText", 0x8000000E},  {"InactiveBorder", 0x8000000B},
    {"InactiveCaption", 0x80000003}, {"InactiveCaptionText", 0x80000013},
    {"InfoBk", 0x80000018},         {"InfoText", 0x80000017},
    {"Menu", 0x80000004},           {"MenuText", 0x80000007},
    {"None", 0x1FFFFFFF},           {"ScrollBar", 0x80000000},
    {"3DDkShadow", 0x80000015},     {"3DLight", 0x80000016},
    {"Window", 0x80000005},         {"WindowFrame", 0x80000006},
    {"WindowText", 0x80000008},
};

// The top bit marks a system colour and the low byte is its index: 0x8000000D becomes
// GetSysColor(13). Default (0x20000000) and None (0x1FFFFFFF) lack that bit and stay as they are.
TColor Resolved(TColor listed) {
  return (listed & 0x80000000u) ? GetSysColor(static_cast<int>(listed & 0xFF)) : listed;
}

constexpr int kSwatch = 12;
// A 12 pixel swatch in a 20 pixel row leaves 4 rows of fill above it and 4 below.
constexpr int kItemHeight = 20;

class ColorBoxTest : public ControlTest {
 protected:
  // With NameAndColor each pick sends two messages, so the tests count picks in steps of two.
  ThiColorBox& MakeBox(TColor initial, TColorListKind list = TColorListKind::All) {
    ThiColorBox& b = Make<ThiColorBox>("ColorRemainBox", 15, 300, 85, 24, clWindow);
    b.ListKind = list;
    b.Report = TColorReport::NameAndColor;
    b.SwatchSize = kSwatch;
    b.ItemHeight = kItemHeight;
    b.InitialColor = initial;
    b.OnColor = picks.Link();
    b.CreateControlWindow();
    return b;
  }

  // Asks the box for its colour through a data point instead of looking at the recorded picks, so
  // it also works after a selection that fires nothing.
  static TData Read(ThiColorBox& b) {
    return ReadData(MakeDataPoint<&ThiColorBox::GetColor>(&b, 0));
  }

  // The name and the colour as integer, in this order, for one pick.
  void ExpectPick(size_t at, const Entry& e) {
    // One pick fills two slots, so the second pick starts at 2. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_GE(picks.values.size(), at + 2);
    const TData& named = picks.values[at];
    EXPECT_EQ(named.data_type, data_str);
    EXPECT_EQ(named.sdata, e.name);
    // Must come before the next lines, which follow the pointer.
    ASSERT_NE(named.ldata, nullptr) << "the colour rides along with the name";
    EXPECT_EQ(named.ldata->data_type, data_int);
    EXPECT_EQ(static_cast<TColor>(named.ldata->idata), Resolved(e.value));
    const TData& color = picks.values[at + 1];
    EXPECT_EQ(color.data_type, data_int);
    EXPECT_EQ(static_cast<TColor>(color.idata), Resolved(e.value));
  }

  Recorder picks;
};

TEST_F(ColorBoxTest, ListHoldsTheStandardColoursResolvedAtCreation) {
  UseDistinctSysColors();
  ThiColorBox& b = MakeBox(0);
  QComboBox* box = b.ComboBox();
  ASSERT_EQ(box->count(), 47);
  for (int i = 0; i < 47; ++i) {
    EXPECT_EQ(box->itemText(i).toStdString(), kList[i].name) << i;
    EXPECT_EQ(b.ItemColor(i), Resolved(kList[i].value)) << kList[i].name;
  }
  EXPECT_FALSE(box->isEditable());

  // A later change of a system colour does not reach the stored values.
  const TColor before = b.ItemColor(31);
  SetSysColor(COLOR_HIGHLIGHT, 0x00ABCDEF);
  EXPECT_EQ(b.ItemColor(31), before);
  // The selection is made after the change, so a box that looked the colour up on reading would
  // return 0x00ABCDEF here.
  box->setCurrentIndex(31);
  EXPECT_EQ(static_cast<TColor>(Read(b).idata), before);
}

// The initial colour is resolved first and then compared with the stored colours, so a system
// colour can select a plain entry that happens to be equal. A colour that is not in the list falls
// back to item 0.
TEST_F(ColorBoxTest, InitialColourSelectsTheFirstEqualEntry) {
  struct Case {
    const char* name;
    TColor navyHighlight;  // 0: the distinct table; else the highlight colour
    TColor initial;
    TColorListKind list;
    int index;
  } cases[] = {
      {"yellow", 0, 0x0000FFFF, TColorListKind::All, 11},
      {"red", 0, 0x000000FF, TColorListKind::All, 9},
      {"white", 0, 0x00FFFFFF, TColorListKind::All, 15},
      {"black", 0, 0x00000000, TColorListKind::All, 0},
      {"system highlight, settings form", 0, 0xFF00000D, TColorListKind::All, 31},
      {"system highlight, list form", 0, 0x8000000D, TColorListKind::All, 31},
      {"highlight equal to navy", 0x00800000, 0xFF00000D, TColorListKind::All, 4},
      {"highlight equal to navy, navy itself", 0x00800000, 0x00800000, TColorListKind::All, 4},
      {"Default as it stands", 0, 0x20000000, TColorListKind::All, 29},
      {"None as it stands", 0, 0x1FFFFFFF, TColorListKind::All, 40},
      {"not in the list", 0, 0x00123456, TColorListKind::All, 0},
      {"first sixteen lack highlight", 0, 0xFF00000D, TColorListKind::FirstSixteen, 0},
      {"first sixteen hold red", 0, 0x000000FF, TColorListKind::FirstSixteen, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case, so the highlight colour replaced in one case does not carry over into
    // the next.
    UseDistinctSysColors();
    // Has to precede MakeBox. Items 4 and 31 then both hold 0x00800000, and the lower index wins.
    if (c.navyHighlight != 0) SetSysColor(COLOR_HIGHLIGHT, c.navyHighlight);
    ThiColorBox& b = MakeBox(c.initial, c.list);
    QComboBox* box = b.ComboBox();
    EXPECT_EQ(box->currentIndex(), c.index);
    EXPECT_EQ(box->currentText().toStdString(), kList[c.index].name);
    EXPECT_EQ(box->count(), c.list == TColorListKind::All ? 47 : 16);
  }
  EXPECT_TRUE(picks.values.empty()) << "selecting at creation fires nothing";
}

TEST_F(ColorBoxTest, ClassicSchemeHighlightShowsTheEarlierActiveCaption) {
  // In the classic scheme the active caption and the highlight share one colour.
  ASSERT_EQ(GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(MakeBox(0xFF00000D).ComboBox()->currentText(), QStringLiteral("ActiveCaption"));
}

TEST_F(ColorBoxTest, EmptyListGivesTheEmptyValue) {
  ThiColorBox& b = MakeBox(0, TColorListKind::Empty);
  EXPECT_EQ(b.ComboBox()->count(), 0);
  // With no item selected there is no colour to give, and the result is null rather than black,
  // which is a real entry.
  EXPECT_TRUE(Read(b).IsNull());
}

TEST_F(ColorBoxTest, GetColorGivesTheSelectedStoredColour) {
  UseDistinctSysColors();
  ThiColorBox& b = MakeBox(0x000000FF);
  TData v = Read(b);
  EXPECT_EQ(v.data_type, data_int);
  EXPECT_EQ(v.idata, 0x000000FF);
  b.ComboBox()->setCurrentIndex(24);  // BtnFace
  EXPECT_EQ(static_cast<TColor>(Read(b).idata), GetSysColor(COLOR_BTNFACE));
  b.ComboBox()->setCurrentIndex(40);  // None
  // None comes back as its listed value, since it is not a system colour.
  EXPECT_EQ(Read(b).idata, 0x1FFFFFFF);
}

TEST_F(ColorBoxTest, KeyboardPickReportsNameWithColourThenColour) {
  UseDistinctSysColors();
  ThiColorBox& b = MakeBox(0x0000FFFF);
  Focus(b.ComboBox());
  QTest::keyClick(b.ComboBox(), Qt::Key_Down);
  ASSERT_EQ(picks.values.size(), 2u);
  ExpectPick(0, kList[12]);  // Blue
  // Moves to item 30 without a report, so that the next Down lands on 31. Had this line fired, the
  // count below would be more than 4.
  b.ComboBox()->setCurrentIndex(30);
  QTest::keyClick(b.ComboBox(), Qt::Key_Down);
  ASSERT_EQ(picks.values.size(), 4u) << "the program's selection fired nothing";
  ExpectPick(2, kList[31]);  // Highlight, as resolved at creation
}

TEST_F(ColorBoxTest, MousePickInTheOpenListReports) {
  ThiColorBox& b = MakeBox(0x000000FF);
  QAbstractItemView* view = OpenPopup(b.ComboBox());
  ASSERT_NE(view, nullptr);
  // The list opens with Red, item 9, selected, so item 4 may lie above the visible rows where a
  // click could not reach it.
  view->scrollTo(view->model()->index(4, 0));
  PickWithMouse(view, 4);
  EXPECT_EQ(b.ComboBox()->currentText(), QStringLiteral("Navy"));
  ASSERT_EQ(picks.values.size(), 2u);
  ExpectPick(0, kList[4]);
  EXPECT_EQ(Read(b).idata, 0x00800000);
}

// What one item must look like, drawn here from the rules on a blank surface:
// the fill, the swatch frame and its colour, the name at its place.
QImage ExpectedItem(QSize size, const QRect& item, const QString& name, TColor stored,
                    const QFont& font, TColor fill, TColor text, int swatchLeft, int nameShift) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(RGBToPixel(GetSysColor(COLOR_WINDOW))));
  QPainter p(&img);
  // Keeps a long name from running out of the row, as the real row is bounded too.
  p.setClipRect(item);
  p.fillRect(item, QColor::fromRgb(RGBToPixel(fill)));
  const int nameLeft = item.left() + QFontMetrics(font).horizontalAdvance(QLatin1Char('W')) + 24 -
                       nameShift;
  p.setFont(font);
  p.setPen(QColor::fromRgb(RGBToPixel(text)));
  p.drawText(QRect(nameLeft, item.top(), item.right() + 1 - nameLeft, item.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
  // Centres the swatch: in a 20 pixel row it starts 4 pixels below the row's top.
  const int top = item.top() + (item.height() - kSwatch) / 2;
  // The right edge is fixed and only the left one moves: from 6 the swatch is 24 pixels wide, from
  // 7 it is 23, and both end at column 29.
  const QRect swatch(swatchLeft, top, 6 + 2 * kSwatch - swatchLeft, kSwatch);
  p.fillRect(swatch, Qt::black);
  // Inset by one pixel on each side, which leaves the black frame. The mask drops the top byte, so
  // Default (0x20000000) is drawn black.
  p.fillRect(swatch.adjusted(1, 1, -1, -1), QColor::fromRgb(RGBToPixel(stored & 0xFFFFFF)));
  return img;
}

// Probes of the rules at exact pixels, so a failure says which rule broke.
void ProbeItem(const QImage& img, const QRect& item, TColor stored, TColor fill, int swatchLeft) {
  const int t = item.top() + (item.height() - kSwatch) / 2;  // first swatch row
  const int b = t + kSwatch - 1;                              // last swatch row
  const int r = 6 + 2 * kSwatch - 1;                          // last swatch column: 29
  struct Probe {
    const char* name;
    int x, y;
    TColor color;
  } probes[] = {
      {"fill left", item.left() + 1, item.top() + 1, fill},
      {"fill below swatch", 10, b + 1, fill},
      {"fill above swatch", 10, t - 1, fill},
      {"fill left of swatch", swatchLeft - 1, t + 5, fill},
      {"fill right of swatch", r + 1, t + 5, fill},
      {"frame top left", swatchLeft, t, 0},
      {"frame top right", r, t, 0},
      {"frame bottom left", swatchLeft, b, 0},
      {"frame bottom right", r, b, 0},
      {"frame middle left", swatchLeft, t + 6, 0},
      {"colour top left", swatchLeft + 1, t + 1, stored},
      {"colour bottom right", r - 1, b - 1, stored},
      {"colour middle", 18, t + 6, stored},
  };
  // EXPECT rather than ASSERT, so one run lists every rule that broke. The stored colour is
  // compared without a mask, so callers must pass entries whose top byte is zero.
  for (const Probe& p : probes) EXPECT_EQ(PixelAt(img, p.x, p.y), p.color) << p.name;
}

TEST_F(ColorBoxTest, OpenListDrawsEachItemByTheRules) {
  UseDistinctSysColors();
  ThiColorBox& b = MakeBox(0x0000FFFF);  // Yellow, item 11
  QComboBox* box = b.ComboBox();
  QAbstractItemView* view = OpenPopup(box);
  ASSERT_NE(view, nullptr);
  // The viewport is grabbed, not the whole view, so that pixel positions match those visualRect
  // returns.
  const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

  struct Row {
    const char* name;
    int index;
    bool selected;
  } rows[] = {{"selected", 11, true}, {"plain", 10, false}, {"plain, two above", 9, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QRect item = view->visualRect(view->model()->index(row.index, 0));
    EXPECT_EQ(item.height(), kItemHeight);
    // A row scrolled out above would put the probes outside the image.
    ASSERT_TRUE(view->viewport()->rect().contains(item.topLeft()));
    const TColor fill = GetSysColor(row.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const TColor text = row.selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : 0;
    ProbeItem(shown, item, b.ItemColor(row.index), fill, 6);

    // A row may reach beyond the viewport; only the part that shows can be compared.
    const QRect visible = item.intersected(view->viewport()->rect());
    const QImage expected = ExpectedItem(shown.size(), visible, box->itemText(row.index),
                                         b.ItemColor(row.index), box->font(), fill, text, 6, 0);
    // Compares the row alone, because the rest of the expected image is blank while the real one
    // holds other items.
    EXPECT_EQ(shown.copy(visible), expected.copy(visible));
  }
  box->hidePopup();
}

TEST_F(ColorBoxTest, SelectionFieldDrawsTheItemShiftedByOne) {
  UseDistinctSysColors();
  ThiColorBox& b = MakeBox(0x8000000D);  // Highlight, item 31
  // FieldRect belongs to TFlatComboBox, so the cast relies on the component creating that type.
  auto* box = static_cast<TFlatComboBox*>(b.ComboBox());
  const QImage shown = Grab(box);
  const QRect field = box->FieldRect();
  ASSERT_EQ(field.topLeft(), QPoint(1, 1));
  // The field begins at column 1, inside the border, and its swatch at 7 instead of 6. The fill is
  // the window colour although this item is the selected one.
  ProbeItem(shown, field, b.ItemColor(31), GetSysColor(COLOR_WINDOW), 7);
  // In the field the item is never drawn highlighted, and the name starts 2
  // pixels further left.
  const QImage expected = ExpectedItem(shown.size(), field, QStringLiteral("Highlight"),
                                       b.ItemColor(31), box->font(), GetSysColor(COLOR_WINDOW),
                                       0, 7, 2);
  EXPECT_EQ(shown.copy(field), expected.copy(field));
}

TEST_F(ColorBoxTest, OpenListIsAsWideAsItsLongestName) {
  struct Case {
    const char* name;
    TColorListKind list;
    std::vector<ThiColorBox::CustomColor> custom;
  } cases[] = {
      {"47 colours, scrolled", TColorListKind::All, {}},
      {"16 colours and a long one", TColorListKind::FirstSixteen,
       {{"A colour with a rather long name", 0x00123456}}},
      {"short names only", TColorListKind::Empty, {{"Red", 0x000000FF}, {"Tan", 0x008CB4D2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThiColorBox& b = Make<ThiColorBox>("ColorRemainBox", 15, 300, 85, 24, clWindow);
    // No OnColor or Report is set: only widths matter here.
    b.ListKind = c.list;
    b.CustomColors = c.custom;
    b.SwatchSize = kSwatch;
    b.ItemHeight = kItemHeight;
    b.CreateControlWindow();
    QComboBox* box = b.ComboBox();
    QAbstractItemView* view = OpenPopup(box);
    ASSERT_NE(view, nullptr);
    // Every name ends inside the visible part of its row, clear of the scroll bar.
    const QFontMetrics fm(box->font());
    // The same name position as in ExpectedItem without a shift; the two must change together.
    const int nameLeft = fm.horizontalAdvance(QLatin1Char('W')) + 24;
    const int visible = view->viewport()->width();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
      const int end = nameLeft + fm.horizontalAdvance(box->itemText(i));
      widest = std::max(widest, end);
      EXPECT_GE(visible, end) << box->itemText(i).toStdString() << " is cut";
      EXPECT_GE(view->visualRect(view->model()->index(i, 0)).width(), end);
    }
    // 85 is the box's width, less one border pixel on each side.
    EXPECT_GE(visible, 85 - 2) << "never narrower than the box";
    // Allows 8 pixels of slack after the longest name. With short names the box's own width is the
    // limit instead.
    EXPECT_LE(visible, std::max(85, widest + 8)) << "no wider than the longest name needs";
    // The closed box keeps its place and size.
    EXPECT_EQ(box->geometry(), QRect(15, 300, 85, 24));
    box->hidePopup();
    EXPECT_EQ(box->geometry(), QRect(15, 300, 85, 24));
  }
}

TEST_F(ColorBoxTest, DrawsAFlatOnePixelBorder) {
  // The frame and window colours differ in this table, so one used in place of the other would
  // show.
  UseDistinctSysColors();
  ThiColorBox& b = MakeBox(0);
  ExpectFlatBorder(Grab(b.ComboBox()), GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOW));
}

}  // namespace

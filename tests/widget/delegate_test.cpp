// The item delegate in a real table view: each cell is the style's panel with the
// painter's wheel of the cell's value over it, pixel for pixel; values it cannot
// show leave an empty wheel, whatever the cell showed before; the cell's role,
// selection, font and size are the view's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "ProgressWheel/ProgressWheelDelegate.h"
#include "ProgressWheel/ProgressWheelPainter.h"
#include "widget_fixture.h"

namespace {

using widget_test::DifferentPixels;

constexpr int kWheelColumn = 1;
constexpr int kRowHeight = 40;
constexpr int kColumnWidth = 90;

// The cell as the style draws it with no text and no icon: what the wheel
// delegate must draw under its wheel.
class PanelDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text.clear();
    option->icon = QIcon();
    option->features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
  }
};

class DelegateView : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = std::make_unique<QStandardItemModel>(300, 2);
    view_ = std::make_unique<QTableView>();
    view_->setModel(model_.get());
    // No focus frame: the pixel cases compare the panel and the wheel alone.
    view_->setFocusPolicy(Qt::NoFocus);
    // One colour per role in every group, so the window's active state does not
    // choose the text colour.
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Base, QColor(250, 247, 238));
    palette.setColor(QPalette::Text, QColor(20, 30, 90));
    palette.setColor(QPalette::Highlight, QColor(40, 110, 200));
    palette.setColor(QPalette::HighlightedText, QColor(255, 250, 120));
    view_->setPalette(palette);
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    delegate_ = new ProgressWheelDelegate(view_.get());
    delegate_->setLook(LookWith([](ProgressWheelPainter&) {}));
    view_->setItemDelegateForColumn(kWheelColumn, delegate_);
    view_->resize(400, 300);
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  }

  // A look in the view's font; set changes the rest.
  template <class Set>
  ProgressWheelPainter LookWith(Set set) const {
    ProgressWheelPainter look;
    look.setFont(view_->font());
    set(look);
    return look;
  }

  // The wheel's distance from the cell's edges.
  int Margin() const { return view_->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, view_.get()); }

  QModelIndex Index(int row, int column = kWheelColumn) const { return model_->index(row, column); }
  void SetValue(int row, const QVariant& value, int role = Qt::DisplayRole) {
    model_->setData(Index(row), value, role);
  }

  // The cell as the view paints it.
  QImage Cell(int row) const { return view_->viewport()->grab(view_->visualRect(Index(row))).toImage(); }
  QImage PanelCell(int row) {
    PanelDelegate panel;
    view_->setItemDelegateForColumn(kWheelColumn, &panel);
    const QImage image = Cell(row);
    view_->setItemDelegateForColumn(kWheelColumn, delegate_);
    return image;
  }
  // The cell's panel with wheel's picture over it: a square of the cell's height
  // within the margin, at left.
  QImage Expected(int row, ProgressWheelPainter wheel, std::optional<int> value, bool selected = false) {
    QImage image = PanelCell(row);
    const int side = std::min(image.width(), image.height()) - 2 * Margin();
    if (value) wheel.setValue(*value);
    wheel.setTextColor(selected ? QColor(255, 250, 120) : QColor(20, 30, 90));
    if (selected) wheel.setInnerColor(Qt::transparent);
    QPainter p(&image);
    p.drawImage(QPoint(Margin(), Margin()), wheel.toImage(QSize(side, side)));
    return image;
  }

  std::unique_ptr<QStandardItemModel> model_;
  std::unique_ptr<QTableView> view_;
  ProgressWheelDelegate* delegate_ = nullptr;
};

struct LookCase {
  const char* name;
  QVariant value;
  int shows;
  void (*set)(ProgressWheelPainter&);
};

const LookCase kLooks[] = {
    {"nothing_done", 0, 0, [](ProgressWheelPainter&) {}},
    {"part_done", 37, 37, [](ProgressWheelPainter&) {}},
    {"full", 100, 100, [](ProgressWheelPainter&) {}},
    {"angle_gradient_value_text", 61, 61,
     [](ProgressWheelPainter& w) {
       w.setGradientMode(ProgressWheel::AngleGradient);
       w.setDoneStartColor(QColor(255, 200, 0));
       w.setDoneEndColor(QColor(200, 0, 0));
       w.setFormat(QStringLiteral("%v"));
     }},
    {"range_and_thin_ring", 1500, 1500,
     [](ProgressWheelPainter& w) {
       w.setRange(1000, 3000);
       w.setInnerSize(80);
       w.setRemainingColor(QColor(0, 0, 0, 60));
     }},
    {"gauge_round_caps_no_text", 70, 70,
     [](ProgressWheelPainter& w) {
       w.setSpanAngle(270);
       w.setStartAngle(225);
       w.setCapStyle(Qt::RoundCap);
       w.setTextVisible(false);
     }},
    // The value itself does not matter while busy.
    {"busy", 7, 7,
     [](ProgressWheelPainter& w) {
       w.setRange(0, 0);
       w.setBusyPhase(30);
     }},
};

class DelegateLooks : public DelegateView, public ::testing::WithParamInterface<LookCase> {};

TEST_P(DelegateLooks, CellIsThePanelWithThePaintersImageOfItsSquare) {
  const LookCase& c = GetParam();
  const ProgressWheelPainter look = LookWith(c.set);
  delegate_->setLook(look);
  SetValue(3, c.value);
  const QImage cell = Cell(3);
  ASSERT_EQ(cell.size(), view_->visualRect(Index(3)).size());
  EXPECT_EQ(DifferentPixels(cell, Expected(3, look, c.shows)), 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, DelegateLooks, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
  const char* name;
  QVariant value;
  std::optional<int> shows;  // none: the empty wheel
};

const ValueCase kValues[] = {
    {"no_value", QVariant(), std::nullopt},
    {"words", QStringLiteral("ready"), std::nullopt},
    {"below_range", -1, std::nullopt},
    {"above_range", 101, std::nullopt},
    {"int_min", INT_MIN, std::nullopt},
    {"bool", true, std::nullopt},
    {"nan", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    {"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
    {"real_past_int", 1e12, std::nullopt},
    {"integer_past_int", QVariant::fromValue(qlonglong{1} << 40), std::nullopt},
    {"unsigned_past_int", QVariant::fromValue(UINT_MAX), std::nullopt},
    {"real_just_below_range", -0.5, std::nullopt},
    {"real_taken_down", 42.9, 42},
    {"real_below_full", 99.99, 99},
    {"text_of_an_integer", QStringLiteral(" 42 "), 42},
    {"text_of_a_real", QStringLiteral("12.5"), 12},
    {"unsigned", QVariant::fromValue(64u), 64},
    {"long_long", QVariant::fromValue(qlonglong{100}), 100},
    {"short", QVariant::fromValue(short{5}), 5},
};

class DelegateValues : public DelegateView, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(DelegateValues, ShowTheirNumberOrTheEmptyWheelWhateverTheCellShowedBefore) {
  const ValueCase& c = GetParam();
  const ProgressWheelPainter look = delegate_->look();
  // The cell showed a value first, so what its painter drew last must not stay.
  SetValue(5, 50);
  ASSERT_EQ(DifferentPixels(Cell(5), Expected(5, look, 50)), 0);
  SetValue(5, c.value);
  EXPECT_EQ(DifferentPixels(Cell(5), Expected(5, look, c.shows)), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, DelegateValues, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelegateView, ShowsTheValueRoleAlone) {
  const ProgressWheelPainter look = delegate_->look();
  delegate_->setValueRole(Qt::UserRole + 1);
  SetValue(2, 10);
  SetValue(2, 80, Qt::UserRole + 1);
  EXPECT_EQ(DifferentPixels(Cell(2), Expected(2, look, 80)), 0);
  // The display role's number is not a fallback.
  SetValue(4, 10);
  EXPECT_EQ(DifferentPixels(Cell(4), Expected(4, look, std::nullopt)), 0);
}

TEST_F(DelegateView, SelectedCellIsTheStylesHighlightUnderTheWheelWithHighlightedText) {
  ProgressWheelPainter look = delegate_->look();
  look.setInnerColor(QColor(200, 255, 200));
  delegate_->setLook(look);
  SetValue(1, 45);
  const QImage unselected = PanelCell(1);
  view_->selectionModel()->select(Index(1), QItemSelectionModel::Select);
  const QImage selected = PanelCell(1);
  // The style draws the selection: a corner outside the wheel and the middle of
  // the inner disk, above the text, show it.
  const QPoint corner(1, 1), inner(unselected.height() / 2, unselected.height() / 3);
  ASSERT_NE(selected.pixel(corner), unselected.pixel(corner));
  const QImage cell = Cell(1);
  EXPECT_EQ(cell.pixel(corner), selected.pixel(corner));
  EXPECT_EQ(cell.pixel(inner), selected.pixel(inner));
  EXPECT_EQ(DifferentPixels(cell, Expected(1, look, 45, true)), 0);
  // Unselected again, the cell has its look's inner disk back.
  view_->selectionModel()->clearSelection();
  EXPECT_EQ(DifferentPixels(Cell(1), Expected(1, look, 45)), 0);
}

TEST_F(DelegateView, WheelIsPlacedByTheCellsAlignment) {
  const ProgressWheelPainter look = delegate_->look();
  SetValue(6, 30);
  const QSize cell = view_->visualRect(Index(6)).size();
  const int m = Margin(), side = cell.height() - 2 * m, room = cell.width() - 2 * m;
  ASSERT_LT(side, room);
  const struct {
    Qt::Alignment alignment;
    int x;
  } kPlaces[] = {{Qt::AlignLeft, m}, {Qt::AlignHCenter, m + (room - side) / 2}, {Qt::AlignRight, m + room - side}};
  for (const auto& place : kPlaces) {
    SetValue(6, QVariant::fromValue(int(place.alignment | Qt::AlignVCenter)), Qt::TextAlignmentRole);
    QImage expected = PanelCell(6);
    ProgressWheelPainter wheel = look;
    wheel.setValue(30);
    wheel.setTextColor(QColor(20, 30, 90));
    {
      QPainter p(&expected);
      p.drawImage(QPoint(place.x, m), wheel.toImage(QSize(side, side)));
    }
    EXPECT_EQ(DifferentPixels(Cell(6), expected), 0) << "x " << place.x;
  }
}

TEST_F(DelegateView, KeptPaintersNeverShowAnOldValueOrLook) {
  ProgressWheelPainter look = delegate_->look();
  for (int row = 0; row < 5; ++row) SetValue(row, 20 + row);
  for (int row = 0; row < 5; ++row) ASSERT_EQ(DifferentPixels(Cell(row), Expected(row, look, 20 + row)), 0);
  // One step, and a row set back to what another row shows.
  SetValue(2, 23);
  SetValue(3, 20);
  EXPECT_EQ(DifferentPixels(Cell(2), Expected(2, look, 23)), 0);
  EXPECT_EQ(DifferentPixels(Cell(3), Expected(3, look, 20)), 0);
  EXPECT_EQ(DifferentPixels(Cell(4), Expected(4, look, 24)), 0);
  // A new look reaches every cell, those painted before it too.
  look.setGradientMode(ProgressWheel::PositionGradient);
  look.setDoneStartColor(Qt::green);
  look.setFormat(QStringLiteral("%v!"));
  delegate_->setLook(look);
  for (int row = 0; row < 5; ++row) {
    const QImage cell = Cell(row);
    EXPECT_EQ(DifferentPixels(cell, Expected(row, look, row == 2 ? 23 : row == 3 ? 20 : 20 + row)), 0) << "row " << row;
  }
}

TEST_F(DelegateView, CellsThatMayShareAPainterEachShowTheirOwn) {
  // Painted straight into an image, in turns: near values, equal values, a
  // selected cell among them, and cells with nothing to show.
  const ProgressWheelPainter look = delegate_->look();
  const QSize cell(30, 30);
  const QColor text = view_->palette().color(QPalette::Text), highlighted = view_->palette().color(QPalette::HighlightedText);
  const struct {
    int row;
    QVariant value;
    bool selected;
  } kTurns[] = {{0, 40, false}, {1, 41, false}, {2, 40, true},  {3, 40, false}, {4, QVariant(), false},
                {5, 42, false}, {6, 500, false}, {0, 40, false}, {2, 40, true},  {1, 41, false}};
  for (const auto& turn : kTurns) SetValue(turn.row, turn.value);
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& turn : kTurns) {
      QImage image(cell, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QImage expected = image;
      {
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.initFrom(view_.get());
        option.rect = QRect(QPoint(0, 0), cell);
        option.widget = view_.get();
        option.state.setFlag(QStyle::State_Selected, turn.selected);
        delegate_->paint(&p, option, Index(turn.row));
      }
      // The style's panel under the wheel, as it draws it for the same option.
      {
        QPainter p(&expected);
        QStyleOptionViewItem option;
        option.initFrom(view_.get());
        option.rect = QRect(QPoint(0, 0), cell);
        option.widget = view_.get();
        option.state.setFlag(QStyle::State_Selected, turn.selected);
        PanelDelegate().paint(&p, option, Index(turn.row));
        ProgressWheelPainter wheel = look;
        if (turn.value.isValid()) wheel.setValue(turn.value.toInt());
        wheel.setTextColor(turn.selected ? highlighted : text);
        if (turn.selected) wheel.setInnerColor(Qt::transparent);
        p.drawImage(QPoint(Margin(), Margin()), wheel.toImage(cell - 2 * QSize(Margin(), Margin())));
      }
      ASSERT_EQ(DifferentPixels(image, expected), 0) << "row " << turn.row << " pass " << pass;
    }
  }
}

TEST_F(DelegateView, CellAtTwiceTheDensityIsThePaintersImageAtThatRatio) {
  const ProgressWheelPainter look = delegate_->look();
  SetValue(0, 58);
  QImage image(QSize(120, 60), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  image.fill(Qt::white);
  QImage expected = image;
  {
    QPainter p(&image);
    QStyleOptionViewItem option;
    option.initFrom(view_.get());
    option.rect = QRect(0, 0, 60, 30);
    option.widget = view_.get();
    delegate_->paint(&p, option, Index(0));
  }
  ProgressWheelPainter wheel = look;
  wheel.setValue(58);
  wheel.setTextColor(view_->palette().color(QPalette::Text));
  {
    QPainter p(&expected);
    p.drawImage(QPointF(Margin(), Margin()), wheel.toImage(QSize(30, 30) - 2 * QSize(Margin(), Margin()), 2));
  }
  EXPECT_EQ(DifferentPixels(image, expected), 0);
}

TEST_F(DelegateView, SizeHintIsASquareAsTallAsALineOfTextInTheCellsFont) {
  QStyleOptionViewItem option;
  option.initFrom(view_.get());
  option.widget = view_.get();
  const QStyledItemDelegate plain;
  model_->setData(Index(0, 0), QStringLiteral("archive.tar"));
  const int textHeight = plain.sizeHint(option, Index(0, 0)).height();
  ASSERT_GT(textHeight, 0);
  for (const QVariant& value : {QVariant(), QVariant(42), QVariant(QStringLiteral("a long line of words")),
                               QVariant(QStringLiteral("two\nlines")), QVariant(-5)}) {
    SetValue(0, value);
    EXPECT_EQ(delegate_->sizeHint(option, Index(0)), QSize(textHeight, textHeight)) << value.toString().toStdString();
  }
  // A larger font in the cell: a larger square, a text row's height in it.
  QFont big = view_->font();
  big.setPixelSize(40);
  SetValue(0, big, Qt::FontRole);
  model_->setData(Index(0, 0), big, Qt::FontRole);
  const int bigHeight = plain.sizeHint(option, Index(0, 0)).height();
  ASSERT_GT(bigHeight, textHeight);
  EXPECT_EQ(delegate_->sizeHint(option, Index(0)), QSize(bigHeight, bigHeight));
}

}  // namespace

#include "ProgressWheel/ProgressWheelDelegate.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The painters a delegate keeps: one for the empty wheel and one for each of at
// most kMaxBands bands of the range, twice (unselected and selected cells), and
// no more than kFramePixels device pixels of frames between them (at 24 px
// cells the bands are the bound, 66 painters of some 2.3 kB frames; at 300 px
// the pixels: 22 bands, 46 painters, some 16 MB of frames when all are used).
// The fewest bands is kMinBands, whatever the size of a cell.
constexpr int64_t kMaxBands = 32;
constexpr int64_t kMinBands = 3;
constexpr double kFramePixels = 4 * 1024 * 1024;

// The number a cell shows: an integer, a floating-point number taken down to the
// integer below it (so the wheel is full only once the value reaches the
// maximum), or text that reads as either. Anything else (no value, a bool, a
// date, a number no int holds) is none.
std::optional<int> ValueOf(const QVariant& data) {
  const auto fromReal = [](double v) -> std::optional<int> {
    // NaN fails both comparisons.
    if (!(v >= INT_MIN && v < INT_MAX + 1.0)) return std::nullopt;
    return static_cast<int>(std::floor(v));
  };
  const auto fromInteger = [](qlonglong v) -> std::optional<int> {
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
  };
  switch (data.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::UInt:
      return fromInteger(data.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong v = data.toULongLong();
      return v > INT_MAX ? std::nullopt : std::optional<int>(static_cast<int>(v));
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return fromReal(data.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const QString text = data.toString().trimmed();
      bool ok = false;
      const qlonglong integer = text.toLongLong(&ok);
      if (ok) return fromInteger(integer);
      const double real = text.toDouble(&ok);
      return ok ? fromReal(real) : std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

class ProgressWheelDelegatePrivate {
 public:
  // The painter for a cell that shows value (none: the empty wheel) at side
  // device pixels a side. Cells share painters by the band of the range their
  // value lies in: a painter then goes from one value to a near one, so a step
  // or another cell of the band composes only a thin wedge, and it shows the
  // same few texts again and again, which it keeps fitted and drawn. A painter
  // for each cell composes each new text of its cell afresh, and one painter for
  // all goes between unrelated values, a wedge up to the whole ring each; in a
  // table of 30 cells stepped at 10 Hz (bench/delegate_cpu.sh) each of the two
  // cost about twice the bands' CPU time. Cells of equal pictures (the empty
  // wheels, a busy look, equal values) are copies of one frame. Each paint sets
  // the cell's own value, font and colours, so a shared painter never shows
  // another cell's.
  ProgressWheelPainter& PainterFor(std::optional<int> value, bool selected, double side) {
    // The bands follow the largest cell drawn since the look was set, so cells
    // of two sizes do not take turns dropping each other's painters; larger
    // cells than before drop the painters past the new count, and their frames,
    // at once.
    if (side > largestSide) {
      largestSide = side;
      const double fit = kFramePixels / std::max(1.0, side * side) / 2 - 1;
      bands = fit >= kMaxBands ? kMaxBands : std::max(kMinBands, static_cast<int64_t>(fit));
      painters.resize(static_cast<size_t>(2 * (bands + 1)));
    }
    int64_t slot = 0;
    if (value && !look.isBusy()) {
      // In 64 bits: the range may span every int.
      const int64_t min = look.minimum(), steps = int64_t{look.maximum()} - min + 1;
      slot = 1 + (*value - min) * bands / steps;
    }
    if (selected) slot += bands + 1;
    std::optional<ProgressWheelPainter>& painter = painters[static_cast<size_t>(slot)];
    if (!painter) painter.emplace(look);
    return *painter;
  }

  int role = Qt::DisplayRole;
  ProgressWheelPainter look;
  std::vector<std::optional<ProgressWheelPainter>> painters;
  int64_t bands = 0;
  double largestSide = 0;
};

ProgressWheelDelegate::ProgressWheelDelegate(QObject* parent)
    : QStyledItemDelegate(parent), d(std::make_unique<ProgressWheelDelegatePrivate>()) {}
ProgressWheelDelegate::~ProgressWheelDelegate() = default;

int ProgressWheelDelegate::valueRole() const { return d->role; }
void ProgressWheelDelegate::setValueRole(int role) { d->role = role; }
ProgressWheelPainter ProgressWheelDelegate::look() const { return d->look; }
void ProgressWheelDelegate::setLook(const ProgressWheelPainter& look) {
  d->look = look;
  // Every kept painter holds the old look; the next paints make new ones.
  d->painters.clear();
  d->bands = 0;
  d->largestSide = 0;
}

void ProgressWheelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  if (painter == nullptr) return;
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // The wheel takes the place of the text and the icon; the focus frame is drawn
  // over it, after it.
  opt.text.clear();
  opt.icon = QIcon();
  opt.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
  const bool focus = opt.state & QStyle::State_HasFocus;
  opt.state &= ~QStyle::State_HasFocus;
  const QWidget* widget = opt.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  opt.state.setFlag(QStyle::State_HasFocus, focus);

  // A check box of the cell keeps its place; the wheel goes beside it. The
  // wheel keeps the style's focus frame margin from the cell's edges, as its
  // text would, so the wheels of two rows do not touch and the frame stays off it.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameVMargin, &opt, widget);
  const QRect area = (opt.features & QStyleOptionViewItem::HasCheckIndicator
                          ? style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                          : opt.rect)
                         .adjusted(margin, margin, -margin, -margin);
  const int side = std::min(area.width(), area.height());
  if (side > 0) {
    const QRect square = QStyle::alignedRect(opt.direction, opt.displayAlignment, QSize(side, side), area);
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    std::optional<int> value = ValueOf(index.data(d->role));
    if (value && (*value < d->look.minimum() || *value > d->look.maximum())) value.reset();
    const bool selected = opt.state & QStyle::State_Selected;
    ProgressWheelPainter& wheel = d->PainterFor(value, selected, side * std::max<qreal>(ratio, 1.0));
    // The painter ignores a value outside its range: such a cell shows nothing
    // done, whatever its painter drew before.
    if (value)
      wheel.setValue(*value);
    else
      wheel.reset();
    wheel.setFont(opt.font);
    wheel.setLayoutDirection(opt.direction);
    QPalette::ColorGroup group = QPalette::Disabled;
    if (opt.state & QStyle::State_Enabled) group = opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    // A selected cell's text stands on the selection, as the text of the cells
    // beside it does: the inner disk lets it show through (the highlighted text
    // on the look's inner colour, the base colour by default, could not be read).
    wheel.setTextColor(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    wheel.setInnerColor(selected ? QColor(Qt::transparent) : d->look.innerColor());
    wheel.paint(painter, square);
  }

  if (focus) {
    // As the style frames a focused cell of its own.
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(opt);
    frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor =
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, widget);
  }
}

QSize ProgressWheelDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // As tall as a cell of one line of text in the cell's font, whatever the value
  // (none, or one whose text is long): the wheel's text is one line, fitted in.
  opt.text = QStringLiteral("0");
  opt.icon = QIcon();
  opt.features = QStyleOptionViewItem::HasDisplay;
  const QWidget* widget = opt.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  const int h = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget).height();
  return {h, h};
}

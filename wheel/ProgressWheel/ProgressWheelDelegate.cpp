#include "ProgressWheel/ProgressWheelDelegate.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The painters a delegate keeps: at most kMaxPainters, and no more than
// kFramePixels device pixels of frames between them (at 24 px cells the count
// is the bound, at 300 px the pixels: 46 painters, some 16 MB of frames).
// The fewest it keeps is kMinPainters, whatever the size of a cell.
constexpr size_t kMaxPainters = 256;
constexpr size_t kMinPainters = 8;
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
  // A painter for the cell at index whose wheel is side device pixels a side.
  // Cells map onto the kept painters by row and column, so the cells a view
  // shows at once, consecutive rows, each have one of their own: repainting a
  // cell whose value did not change is then a copy of its last frame, and a
  // stepped value composes only the step. Two cells that share a painter are
  // drawn right all the same, as each paint sets the cell's own value, font and
  // colour; they only cost a fuller frame.
  ProgressWheelPainter& PainterFor(const QModelIndex& index, double side) {
    // The count follows the largest cell drawn since the look was set, so cells
    // of two sizes do not take turns dropping each other's painters; larger
    // cells than before drop the painters past the new count, and their frames,
    // at once.
    if (side > largestSide) {
      largestSide = side;
      const double fit = kFramePixels / std::max(1.0, side * side);
      painters.resize(fit >= kMaxPainters ? kMaxPainters : std::max(kMinPainters, static_cast<size_t>(fit)));
    }
    const size_t count = painters.size();
    // Unsigned: a row or column of an invalid index is -1, and the sum may wrap.
    // The internal id tells apart cells of one row and column under two parents
    // in a tree; in a table it is the same for every cell.
    const size_t slot = (static_cast<size_t>(static_cast<unsigned>(index.row())) +
                         static_cast<size_t>(static_cast<unsigned>(index.column())) * 97u +
                         static_cast<size_t>(qHash(index.internalId()))) %
                        count;
    std::optional<ProgressWheelPainter>& painter = painters[slot];
    if (!painter) painter.emplace(look);
    return *painter;
  }

  int role = Qt::DisplayRole;
  ProgressWheelPainter look;
  std::vector<std::optional<ProgressWheelPainter>> painters;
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
    ProgressWheelPainter& wheel = d->PainterFor(index, side * std::max<qreal>(ratio, 1.0));
    const std::optional<int> value = ValueOf(index.data(d->role));
    // The painter ignores a value outside its range and would keep the one it
    // drew last, another cell's perhaps: such a cell shows nothing done instead.
    if (value && *value >= wheel.minimum() && *value <= wheel.maximum())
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
    const bool selected = opt.state & QStyle::State_Selected;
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

#include "ProgressWheel/ProgressWheelDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

class ProgressWheelDelegatePrivate {
 public:
  int role = Qt::DisplayRole;
  ProgressWheelPainter look;
  // Painted with: the look and a cell's value, colour and font.
  mutable ProgressWheelPainter cell;
};

ProgressWheelDelegate::ProgressWheelDelegate(QObject* parent)
    : QStyledItemDelegate(parent), d(std::make_unique<ProgressWheelDelegatePrivate>()) {}
ProgressWheelDelegate::~ProgressWheelDelegate() = default;

int ProgressWheelDelegate::valueRole() const { return d->role; }
void ProgressWheelDelegate::setValueRole(int role) { d->role = role; }
ProgressWheelPainter ProgressWheelDelegate::look() const { return d->look; }
void ProgressWheelDelegate::setLook(const ProgressWheelPainter& look) {
  d->look = look;
  d->cell = look;
}

void ProgressWheelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  opt.text.clear();
  opt.icon = QIcon();
  const QWidget* widget = opt.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  ProgressWheelPainter& wheel = d->cell;
  bool ok = false;
  const int value = index.data(d->role).toInt(&ok);
  wheel.reset();
  if (ok) wheel.setValue(value);
  wheel.setFont(opt.font);
  const bool selected = opt.state & QStyle::State_Selected;
  wheel.setTextColor(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const int side = std::min(opt.rect.width(), opt.rect.height());
  wheel.paint(painter, QRectF(opt.rect.left(), opt.rect.top(), side, side));
}

QSize ProgressWheelDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int h = QStyledItemDelegate::sizeHint(option, index).height();
  return {h, h};
}

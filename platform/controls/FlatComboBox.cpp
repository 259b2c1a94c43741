#include "FlatComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <QStyle>
#include <algorithm>

#include "ToQColor.h"

namespace {
constexpr TColor SysColor(int index) { return 0xFF000000u | static_cast<TColor>(index); }

// Some styles open a list the user cannot type into as a menu over the current
// item, which ignores the visible item count. A drop-down list opens below the box
// and shows at most that many items, scrolling the rest.
class DropDownListStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};
}  // namespace

TFlatComboBox::TFlatComboBox(QWidget* parent) : QComboBox(parent) {
  // setStyle does not hand over the style: the box owns it as a child object.
  auto* style = new DropDownListStyle;
  style->setParent(this);
  setStyle(style);
  setEditable(false);
}

int TFlatComboBox::ButtonWidth() const {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return std::clamp(extent, 12, std::max(12, width() / 2));
}

QRect TFlatComboBox::ButtonRect() const {
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  return QRect(inner.right() - ButtonWidth() + 1, inner.top(), ButtonWidth(), inner.height());
}

QRect TFlatComboBox::FieldRect() const {
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  return QRect(inner.left(), inner.top(), std::max(0, inner.width() - ButtonWidth()),
               inner.height());
}

void TFlatComboBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect all = rect();
  p.fillRect(all, ToQColor(back_));

  const QRect field = FieldRect();
  p.save();
  p.setClipRect(field);
  PaintField(p, field);
  p.restore();

  // The button: face colour, a separating line, a small arrow that sinks while
  // the list is open.
  const QRect button = ButtonRect();
  p.fillRect(button, ToQColor(SysColor(COLOR_BTNFACE)));
  p.fillRect(QRect(button.left(), button.top(), 1, button.height()),
             ToQColor(SysColor(COLOR_BTNSHADOW)));
  const bool open = view() != nullptr && view()->isVisible();
  const QPoint c = button.center() + (open ? QPoint(1, 1) : QPoint(0, 0));
  QPolygon arrow;
  arrow << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2);
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(SysColor(isEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
  p.drawPolygon(arrow);

  // The flat border, in the colour of window frames.
  p.setBrush(Qt::NoBrush);
  p.setPen(ToQColor(SysColor(COLOR_WINDOWFRAME)));
  p.drawRect(all.adjusted(0, 0, -1, -1));
}

void TFlatComboBox::PaintField(QPainter& p, const QRect& field) {
  const bool open = view() != nullptr && view()->isVisible();
  TColor text = isEnabled() ? font_ : SysColor(COLOR_GRAYTEXT);
  // A focused closed list shows its selection highlighted, as a list box would.
  if (hasFocus() && !open && isEnabled()) {
    p.fillRect(field.adjusted(1, 1, -1, -1), ToQColor(SysColor(COLOR_HIGHLIGHT)));
    text = SysColor(COLOR_HIGHLIGHTTEXT);
  }
  p.setFont(font());
  p.setPen(ToQColor(text));
  p.drawText(field.adjusted(3, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             currentText());
}

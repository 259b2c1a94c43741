#include "FlatComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <QStyle>
#include <algorithm>

#include "Control.h"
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

TFlatComboBox::TFlatComboBox(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void TFlatComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && !listBuilt_) {
    fontPending_ = true;
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

void TFlatComboBox::ApplyPendingFont() {
  if (!fontPending_) return;
  fontPending_ = false;
  // The box's own handling of the font: the list takes it, the size hint is
  // measured again.
  QEvent fontChange(QEvent::FontChange);
  QComboBox::changeEvent(&fontChange);
}

void TFlatComboBox::BuildList() {
  if (listBuilt_) return;
  listBuilt_ = true;
  // The style decides how the list drops; setting it has the box build the list.
  // setStyle does not hand over the style: the box owns it as a child object.
  auto* style = new DropDownListStyle;
  style->setParent(this);
  setStyle(style);
  // A list the box built before (Qt 6.8 builds it with the first item) took the
  // scroll bar policy of the style it had then, whose menu-like popup scrolls
  // without a bar; this drop-down list shows one when it scrolls.
  if (QAbstractItemView* list = view()) list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ApplyPendingFont();
  PrepareList();
}

void TFlatComboBox::showPopup() {
  BuildList();
  FitList();
  QComboBox::showPopup();
}

bool TFlatComboBox::ListOpen() const { return listBuilt_ && view() != nullptr && view()->isVisible(); }

// The box's size hint is measured in its font, so a font still pending goes to the
// box's handling first.
QSize TFlatComboBox::sizeHint() const {
  const_cast<TFlatComboBox*>(this)->ApplyPendingFont();
  return QComboBox::sizeHint();
}

QSize TFlatComboBox::minimumSizeHint() const {
  const_cast<TFlatComboBox*>(this)->ApplyPendingFont();
  return QComboBox::minimumSizeHint();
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
  // the list is open. Face and lines are laid on device pixels, up to the border:
  // at a fractional ratio a logical pixel is one device pixel here and two there,
  // and a drawn outline lands beside the control's edge.
  const QRect button = ButtonRect();
  const DeviceGeometry device(this);
  const QRect covered = device.Covered();
  const QRect inside = covered.adjusted(1, 1, -1, -1);
  const int separator = device.Covered(QRect(button.left(), 0, 1, 1)).left();
  const QRect face(separator, inside.top(), inside.right() + 1 - separator, inside.height());
  if (!face.isEmpty()) {
    p.fillRect(device.ToWidget(face), ToQColor(SysColor(COLOR_BTNFACE)));
    p.fillRect(device.ToWidget(QRect(separator, inside.top(), 1, inside.height())),
               ToQColor(SysColor(COLOR_BTNSHADOW)));
  }
  const bool open = ListOpen();
  const QPoint c = button.center() + (open ? QPoint(1, 1) : QPoint(0, 0));
  QPolygon arrow;
  arrow << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2);
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(SysColor(isEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
  p.drawPolygon(arrow);

  // The flat border, in the colour of window frames.
  device.FillFrame(p, device.Covered(), ToQColor(SysColor(COLOR_WINDOWFRAME)));
}

void TFlatComboBox::PaintField(QPainter& p, const QRect& field) {
  const bool open = ListOpen();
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

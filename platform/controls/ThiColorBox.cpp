/*
 * Fills a combo box with named colours and reports the user's picks. CreateControlWindow builds
 * the box, turns every listed colour into its stored value and keeps that value as item data
 * beside the name; painting, picking and GetColor all read it back from there. The open list is
 * painted through the delegate and the closed box through PaintField, and both end in
 * DrawColorItem, so an item looks nearly the same in either place.
 */
#include "ThiColorBox.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVariant>
#include <algorithm>

#include "FlatComboBox.h"
#include "ToQColor.h"

// The order matters: FirstSixteen takes the leading 16 entries, Black to White, so a new colour
// belongs after those.
const std::array<TNamedColor, 47> kStandardColors = {{
    {"Black", 0x00000000},
    {"Maroon", 0x00000080},
    {"Green", 0x00008000},
    {"Olive", 0x00008080},
    {"Navy", 0x00800000},
    {"Purple", 0x00800080},
    {"Teal", 0x00808000},
    {"Gray", 0x00808080},
    {"Silver", 0x00C0C0C0},
    {"Red", 0x000000FF},
    {"Lime", 0x0000FF00},
    {"Yellow", 0x0000FFFF},
    {"Blue", 0x00FF0000},
    {"Fuchsia", 0x00FF00FF},
    {"Aqua", 0x00FFFF00},
    {"White", 0x00FFFFFF},
    {"MoneyGreen", 0x00C0DCC0},
    {"SkyBlue", 0x00F0CAA6},
    {"Cream", 0x00F0FBFF},
    {"MedGray", 0x00A4A0A0},
    {"ActiveBorder", 0x8000000A},
    {"ActiveCaption", 0x80000002},
    {"AppWorkSpace", 0x8000000C},
    {"Background", 0x80000001},
    {"BtnFace", 0x8000000F},
    {"BtnHighlight", 0x80000014},
    {"BtnShadow", 0x80000010},
    {"BtnText", 0x80000012},
    {"CaptionText", 0x80000009},
    {"Default", clDefault},
    {"GrayText", 0x80000011},
    {"Highlight", 0x8000000D},
    {"HighlightText", 0x8000000E},
    {"InactiveBorder", 0x8000000B},
    {"InactiveCaption", 0x80000003},
    {"InactiveCaptionText", 0x80000013},
    {"InfoBk", 0x80000018},
    {"InfoText", 0x80000017},
    {"Menu", 0x80000004},
    {"MenuText", 0x80000007},
    {"None", clNone},
    {"ScrollBar", 0x80000000},
    {"3DDkShadow", 0x80000015},
    {"3DLight", 0x80000016},
    {"Window", 0x80000005},
    {"WindowFrame", 0x80000006},
    {"WindowText", 0x80000008},
}};

// With the classic table 0x8000000F reads index 15 and gives 0x00C8D0D4. clDefault and clNone lack
// the top bit and pass through unchanged.
TColor ResolveListColor(TColor value) {
  return IsSysColor(value) ? GetSysColor(static_cast<int>(value & 0xFFu)) : value;
}

namespace {

constexpr int kColorRole = Qt::UserRole;

struct ItemLook {
  int swatchSize;
  TColor back;  // the box's background
  TColor text;  // the box's font colour
};

// One item, the same in the open list and in the selection field (inField). The
// swatch stands at fixed x positions of the surface; the name follows the item's
// left edge.
void DrawColorItem(QPainter& p, const QRect& item, const QString& name, TColor stored,
                   const QFont& font, const ItemLook& look, bool selectedInList, bool inField) {
  p.fillRect(item, selectedInList ? ToQColor(clHighlight) : ToQColor(look.back));

  const QFontMetrics fm(font);
  // The name starts one "W" plus 24 pixels in, so the gap grows with the font. With a "W" of 11
  // pixels and an item at 0 that is 35 in the list and 33 in the field.
  const int textLeft = item.left() + fm.horizontalAdvance(QLatin1Char('W')) + 24 - (inField ? 2 : 0);
  const QRect textRect(textLeft, item.top(), std::max(0, item.right() + 1 - textLeft),
                       item.height());
  p.setFont(font);
  p.setPen(selectedInList ? ToQColor(0xFF000000u | COLOR_HIGHLIGHTTEXT) : ToQColor(look.text));
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);

  // A swatch is twice as wide as high. Size 9 spans x 6 to 24 in the list, 18 pixels, and 7 to 24
  // in the field, 17 pixels. Size 0 leaves no width and draws nothing.
  const int left = inField ? 7 : 6;
  const int right = 6 + 2 * look.swatchSize;  // exclusive
  const int top = item.top() + (item.height() - look.swatchSize) / 2;
  const QRect swatch(left, top, right - left, look.swatchSize);
  if (swatch.width() <= 0 || swatch.height() <= 0) return;
  p.fillRect(swatch, Qt::black);
  // The black fill stays visible as a one-pixel frame. A swatch of size 1 or 2 has no inside and
  // is all black.
  const QRect inside = swatch.adjusted(1, 1, -1, -1);
  // Default and None have no top bit: their low 24 bits are what is shown.
  if (inside.width() > 0 && inside.height() > 0) p.fillRect(inside, ToQColor(stored));
}

class ColorComboControl;

// Paints the rows of the open list. Font and colours are asked of the box at each paint, so a
// change there needs no new delegate; only the row height is fixed at construction.
class ColorItemDelegate final : public QAbstractItemDelegate {
 public:
  ColorItemDelegate(ColorComboControl* box, int itemHeight);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  ColorComboControl* box_;
  int itemHeight_;
};

class ColorComboControl final : public TFlatComboBox {
 public:
  ColorComboControl(QWidget* parent, int swatchSize, int itemHeight)
      : TFlatComboBox(parent), swatchSize_(swatchSize), itemHeight_(itemHeight) {}

  ItemLook Look() const { return ItemLook{swatchSize_, BackColor(), FontColor()}; }

 protected:
  // The delegate is owned by the box.
  void PrepareList() override { setItemDelegate(new ColorItemDelegate(this, itemHeight_)); }

  // The list drops as wide as its longest entry needs (swatch, name, margins and
  // the scroll bar when not every item fits), never narrower than the box; the
  // closed box keeps its own size.
  void FitList() override {
    QAbstractItemView* list = view();
    int widest = 0;
    // The hint comes from the delegate's sizeHint, so the names are measured in the box's font.
    for (int i = 0; i < count(); ++i)
      widest = std::max(widest, list->sizeHintForIndex(model()->index(i, modelColumn())).width());
    int needed = widest + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) {
      needed += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    }
    // A minimum rather than a fixed width, so the list can still be wider, as when the box itself
    // is.
    list->setMinimumWidth(std::max(needed, 0));
  }

  void PaintField(QPainter& p, const QRect& field) override {
    const int i = currentIndex();
    // With no current item, as in an empty box, the field gets no swatch or name.
    if (i < 0) return;
    DrawColorItem(p, field, itemText(i), itemData(i, kColorRole).toUInt(), font(), Look(),
                  false, true);
  }

 private:
  int swatchSize_;
  int itemHeight_;
};

ColorItemDelegate::ColorItemDelegate(ColorComboControl* box, int itemHeight)
    : QAbstractItemDelegate(box), box_(box), itemHeight_(itemHeight) {}

void ColorItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // The view goes on using this painter for other rows, so the clip, font, pen and background mode
  // set below must be undone.
  painter->save();
  painter->setClipRect(option.rect);
  DrawColorItem(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
                index.data(kColorRole).toUInt(), box_->font(), box_->Look(),
                (option.state & QStyle::State_Selected) != 0, false);
  painter->restore();
}

QSize ColorItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const QFontMetrics fm(box_->font());
  // The first part repeats the name's offset in DrawColorItem and must change with it, or long
  // names are cut off. A "W" of 11 and a name of 40 pixels give 11 + 24 + 40 + 2 = 77.
  const int width = fm.horizontalAdvance(QLatin1Char('W')) + 24 +
                    fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2;
  return QSize(width, itemHeight_);
}

}  // namespace

ThiColorBox::ThiColorBox(QWidget* parent) : THIWin(parent) {}

// Null until CreateControlWindow has run. The cast holds because the control handed to SetControl
// there is a combo box.
QComboBox* ThiColorBox::ComboBox() const { return static_cast<QComboBox*>(Control()); }

// The 0 for a missing box or a bad index is also the value of black, so callers that must tell
// them apart check the index first.
TColor ThiColorBox::ItemColor(int index) const {
  const QComboBox* box = ComboBox();
  if (box == nullptr || index < 0 || index >= box->count()) return 0;
  return box->itemData(index, kColorRole).toUInt();
}

void ThiColorBox::CreateControlWindow() {
  // A list row must have some height and a swatch cannot be negative; the list
  // control's own limit for a row is 255 pixels.
  const int itemHeight = std::clamp<int32_t>(ItemHeight, 1, 255);
  const int swatchSize = std::clamp<int32_t>(SwatchSize, 0, 255);
  auto* box = new ColorComboControl(ParentControl(), swatchSize, itemHeight);
  SetControl(box);
  Init();
  box->SetColors(Color, Font.color);

  box->clear();
  std::size_t standard = kStandardColors.size();
  if (ListKind == TColorListKind::FirstSixteen) standard = 16;
  if (ListKind == TColorListKind::Empty) standard = 0;
  // Each item keeps the RGB value of the moment of filling, so a later change of a
  // system colour does not reach the list.
  for (std::size_t i = 0; i < standard; ++i) {
    box->addItem(QString::fromUtf8(kStandardColors[i].name),
                 QVariant::fromValue<uint>(ResolveListColor(kStandardColors[i].value)));
  }
  for (const CustomColor& c : CustomColors) {
    box->addItem(QString::fromStdString(c.name),
                 QVariant::fromValue<uint>(ResolveListColor(c.value)));
  }
  // The first item is the fallback when no item holds the initial colour.
  if (box->count() > 0) box->setCurrentIndex(0);
  // Items hold resolved values, so the wanted colour must be resolved too before comparing.
  // Several names can share one value and the first wins: with the classic table and the full
  // list, 0x8000000F selects "ActiveBorder", which comes before "BtnFace".
  const TColor initial = ResolveListColor(InitialColor);
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemData(i, kColorRole).toUInt() == initial) {
      box->setCurrentIndex(i);
      break;
    }
  }

  // The activated signal comes from the user's choice, not from setCurrentIndex, so the selection
  // made above fires no event. It also comes when the same item is picked again.
  QObject::connect(box, &QComboBox::activated, box, [this](int index) { Picked(index); });
  FinishCreate();
}

void ThiColorBox::Picked(int index) {
  const QComboBox* box = ComboBox();
  if (box == nullptr || index < 0 || index >= box->count()) return;
  const TColor stored = ItemColor(index);
  // Stored values are RGB references or the two special values: all below 2^31.
  const auto asInt = static_cast<int32_t>(stored);
  const std::string name = box->itemText(index).toStdString();
  // NameAndColor passes both tests and fires OnColor twice: first the name with the colour chained
  // to it, then the colour alone.
  if (Report == TColorReport::Name || Report == TColorReport::NameAndColor) {
    TData value = TData::Str(name);
    value.Append(TData::Int(asInt));
    Fire(OnColor, value);
  }
  if (Report == TColorReport::Color || Report == TColorReport::NameAndColor) {
    FireInt(OnColor, asInt);
  }
}

void ThiColorBox::GetColor(TData& data, uint16_t) {
  const QComboBox* box = ComboBox();
  // Without a selected item data is left as the caller passed it.
  if (box == nullptr || box->currentIndex() < 0) return;
  data = TData::Int(static_cast<int32_t>(ItemColor(box->currentIndex())));
}

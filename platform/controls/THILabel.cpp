#include "THILabel.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include "CaptionLabel.h"

QSize LabelAutoSize(const QFont& font, const std::string& caption) {
  if (caption.empty()) return QSize(1, 1);
  QString text = QString::fromStdString(caption);
  if (font.italic()) text += QLatin1Char(' ');
  const QSize extent = QFontMetrics(font).size(0, text);
  return QSize(extent.width() + 1, extent.height() + 1);
}

THILabel::THILabel(QWidget* parent) : THIWin(parent), sizes_(&LabelAutoSize) {}

QLabel* THILabel::Label() const { return static_cast<QLabel*>(Control()); }

void THILabel::CreateControlWindow() {
  auto* label = new CaptionLabel(ParentControl());
  SetControl(label);
  // The base settings first: the automatic size is measured in the final font.
  Init();
  label->setTextFormat(Qt::PlainText);  // "&" and "<" are shown as written
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  label->setMargin(0);
  label->setIndent(0);
  label->setContentsMargins(0, 0, 0, 0);
  label->setAutoFillBackground(true);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  ShowCaption(Caption);
  // No layout places the label: its size is its own, fixed where it stands, so a
  // new caption does not ask the form to lay its children out again.
  label->setFixedSize(label->size());
  FinishCreate();
}

void THILabel::SetText(TData& data, uint16_t) {
  Caption = ToText(data);
  ShowCaption(Caption);
}

void THILabel::ShowCaption(const std::string& caption) {
  QLabel* label = Label();
  if (label == nullptr) return;
  // The same caption again changes neither the text nor the size (the font is not
  // a setting that changes after creation), so the control is not touched at all.
  if (shownOnce_ && caption == shown_) return;
  shown_ = caption;
  shownOnce_ = true;
  // The decoded caption comes from the cache, so a caption shown before is
  // neither decoded nor allocated again: the label shares the cached text.
  const LabelSizeCache::Caption& c = sizes_.Get(label->font(), caption, AutoSize);
  const QString text = c.text;
  const QSize size = c.size;
  label->setText(text);
  // Only the size follows the caption; the left and top edges stay where they are.
  if (AutoSize) label->setFixedSize(size);
}

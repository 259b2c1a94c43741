#include "THIComboBox.h"

#include "FlatComboBox.h"

std::vector<std::string> SplitLinesAtAnyBreak(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

THIComboBox::THIComboBox(QWidget* parent) : THIWin(parent) {}

QComboBox* THIComboBox::ComboBox() const { return static_cast<QComboBox*>(Control()); }

void THIComboBox::CreateControlWindow() {
  auto* box = new TFlatComboBox(ParentControl());
  SetControl(box);
  Init();
  box->SetColors(Color, Font.color);
  box->setMaxVisibleItems(8);
  for (const std::string& line : SplitLinesAtAnyBreak(Strings)) {
    box->addItem(QString::fromStdString(line));
    if (box->currentIndex() < 0) box->setCurrentIndex(0);
  }
  // A list the user cannot type into has no free text to show: the Text setting
  // ends in the first item being selected.
  if (box->isEditable()) {
    box->setEditText(QString::fromStdString(Text));
  } else if (box->count() > 0) {
    box->setCurrentIndex(0);
  }
  // activated comes from the user only; selections made by program pass silently.
  QObject::connect(box, &QComboBox::activated, box,
                   [this](int index) { FireInt(OnSelect, index); });
  FinishCreate();
}

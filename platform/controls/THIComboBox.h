#pragma once
// Drop-down list of text lines: the user picks an item, cannot type.

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "Events.h"
#include "THIWin.h"

class QComboBox;

class THIComboBox : public THIWin {
 public:
  explicit THIComboBox(QWidget* parent);

  // Settings, applied in this order.
  std::string Strings;  // the items, one a line
  std::string Text;     // shown in the field where the list is editable; this one is not

  // The user picked an item: its index, 0 for the first line.
  TEvent OnSelect;

  void CreateControlWindow() override;

  QComboBox* ComboBox() const;
};

// The lines of a text: breaks are CR LF, LF or CR; a break at the very end adds
// no empty line, and an empty text has none.
std::vector<std::string> SplitLinesAtAnyBreak(std::string_view text);

#pragma once
// Single-line edit box: checks what the user types against its input kind and
// sends its value when Enter is pressed.

#include <QWidget>
#include <cstdint>
#include <string>

#include "EditInput.h"
#include "Events.h"
#include "THIWin.h"

class QLineEdit;

class THIEdit : public THIWin {
 public:
  explicit THIEdit(QWidget* parent);
  ~THIEdit() override;

  // Settings.
  std::string Text;  // initial text
  TEditInput Input = TEditInput::FreeText;
  bool ClearAfterEnter = false;

  // Enter on a valid text: the integer value (numeric kinds) or the text (free text).
  TEvent OnEnter;
  // A change by the user that leaves a valid text: the text.
  TEvent OnChange;

  void CreateControlWindow() override;

  QLineEdit* Edit() const;
  // The text that a rejected change puts back, and the caret that goes with it.
  const std::string& LastValidText() const { return lastValidText_; }
  int LastValidCaret() const { return lastValidCaret_; }

 private:
  class Widget;
  friend class Widget;

  // The typing rule, run after a change by the user and on Enter; true when the
  // text is valid.
  bool CheckAndRepair();
  void UserChangedText();
  void EnterPressed();

  std::string lastValidText_;
  int lastValidCaret_ = 0;
};

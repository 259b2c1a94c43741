#pragma once
// Two-state check box that reports each click by the user.

#include <QWidget>
#include <string>

#include "Events.h"
#include "THIWin.h"

class QCheckBox;

class THICheckBox : public THIWin {
 public:
  explicit THICheckBox(QWidget* parent);

  // Settings.
  std::string Caption;
  bool Checked = false;  // initial state; giving it sends nothing

  // After each click (mouse or Space): 1 checked, 0 unchecked.
  TEvent OnCheck;

  void CreateControlWindow() override;

  QCheckBox* CheckBox() const;
};

#pragma once
// The windowed component base: owns the component's Qt control and applies the
// base settings (position, size, background colour, font) to it.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "Color.h"
#include "Control.h"
#include "Font.h"

class THIWin {
 public:
  // parent is the control of the component this one lives in (none for a form).
  explicit THIWin(QWidget* parent);
  virtual ~THIWin();
  THIWin(const THIWin&) = delete;
  THIWin& operator=(const THIWin&) = delete;

  // Base settings, given before the control is created.
  std::string Name;  // instance name; becomes the control's objectName
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  TColor Color = clBtnFace;
  TFontSetting Font;
  bool Visible = true;
  bool Enabled = true;

  // Creates the control hidden, applies every setting, then shows it.
  virtual void CreateControlWindow() = 0;

  QWidget* Control() const { return control_; }
  QWidget* ParentControl() const { return parent_; }

 protected:
  // Takes ownership of a freshly created control and hides it until set-up ends.
  void SetControl(QWidget* control);
  // The base's window initialisation: applies position, size, background colour and
  // font, and installs the base's message hook on a self-drawn control.
  void Init();
  // Last step of control creation: the control becomes visible (when its setting says so).
  void FinishCreate();

  // The base's message hook: the default handling of the platform for every message.
  static bool BaseMessageHook(void* obj, TMsg& msg, intptr_t& result);

 private:
  QWidget* parent_;
  QPointer<QWidget> control_;
};

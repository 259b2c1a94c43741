#pragma once
// The main form: the program's top-level window. The first one constructed owns the
// application; its start phase switches dispatch on and shows it, and closing it
// switches dispatch off and ends the message loop.

#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "Events.h"
#include "THIWin.h"

class THIMainForm : public THIWin {
 public:
  // Window style bits of border style 2: caption, system menu, sizeable frame,
  // minimise and maximise boxes.
  static constexpr uint32_t WS_CAPTION = 0x00C00000, WS_SYSMENU = 0x00080000,
                            WS_THICKFRAME = 0x00040000, WS_MINIMIZEBOX = 0x00020000,
                            WS_MAXIMIZEBOX = 0x00010000;

  THIMainForm();
  ~THIMainForm() override;

  // Settings, in the order the creator gives them (Left..Height, Color and Font are
  // the base's; Width and Height are the outer size, frame included).
  uint8_t AlphaBlendValue = 255;  // 255: fully opaque
  std::string Caption;            // UTF-8
  int32_t BorderStyle = 2;        // 2: sizeable frame with caption and all boxes
  int32_t WindowState = 0;        // 0 normal, 1 minimised, 2 maximised
  QIcon Icon;
  bool ToolWindow = false;
  bool DragForm = false;
  std::string SavePosName;        // empty: position and size are never kept
  bool CenterOnScreen = true;

  TEvent OnCreate;
  TEvent OnClose;
  TDataPoint CloseQuery;  // asked before a close; an answer of integer 0 refuses it

  void CreateControlWindow() override;
  // The start phase: application window visibility, dispatch on, start-up list.
  void Start();
  // Tab, Shift+Tab, the arrow keys and Page Up/Down move the focus through these
  // controls in this order; arrows and Page keys only where the control has no use
  // for them.
  void EnableKeyboardNavigation(const std::vector<QWidget*>& order);

  QWidget* Window() const { return Control(); }
  uint32_t Style() const;
  // Where the window goes on a screen of this size: the integer centre.
  static QPoint CentredTopLeft(const QSize& screen, const QSize& outer);

 private:
  class FormWindow;
  class NavigationFilter;
  friend class FormWindow;

  static void StartupAction(void* obj);
  // Close of the window: true when it goes ahead.
  bool QueryClose();
  void Closed();
  void FitOuterSize();
  // The main form that owns the application (this one, for the program's window).
  THIMainForm* Application() const;
  bool MoveFocus(QWidget* from, int step);

  NavigationFilter* navigation_ = nullptr;
  std::vector<QWidget*> navOrder_;
  bool fitted_ = false;
};

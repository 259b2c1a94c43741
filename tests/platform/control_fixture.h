#pragma once
// Test helpers for the windowed controls: a shown parent window, components made
// with the form's base settings, dispatch on for the test and a known system colour
// table, and pixel probes on what a control draws.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "Font.h"
#include "THIWin.h"
#include "platform/recording_target.h"

// The font every control of the test form uses.
inline TFontSetting FormFont() { return TFontSetting{"MS Sans Serif", 8, 0, 0x00000000, 1}; }

// The control's pixels as they show in its window, over whatever the parent
// paints, at one device pixel per pixel.
inline QImage Grab(QWidget* w) {
  QWidget* parent = w->parentWidget();
  const QPixmap shot = parent != nullptr ? parent->grab(w->geometry()) : w->grab();
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The RGB reference (0x00BBGGRR) of one pixel.
inline TColor PixelAt(const QImage& image, int x, int y) {
  return PixelToRGB(static_cast<uint32_t>(image.pixel(x, y)));
}

// Every system colour different from every other and from the plain colours of
// the colour list, so a probe cannot pass by accident.
inline void UseDistinctSysColors() {
  for (int i = 0; i < SYS_COLOR_COUNT; ++i) {
    SetSysColor(i, 0x00102030u + static_cast<TColor>(i) * 0x00040506u);
  }
}

class ControlTest : public DispatchOn {
 protected:
  void SetUp() override {
    DispatchOn::SetUp();
    ResetSysColors();
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("MainWindow"));
    // A parent colour that no control uses, so a control that leaves its
    // background unpainted shows it.
    QPalette pal = window_->palette();
    pal.setColor(QPalette::Window, QColor(0x12, 0xED, 0x34));
    window_->setPalette(pal);
    window_->setAutoFillBackground(true);
    window_->resize(626, 439);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void TearDown() override {
    components_.clear();
    window_.reset();
    ResetSysColors();
    DispatchOn::TearDown();
  }

  // A component with its base settings; the caller gives the kind-specific ones
  // and creates the control.
  template <class T>
  T& Make(const std::string& name, int left, int top, int width, int height, TColor back) {
    auto owned = std::make_unique<T>(window_.get());
    T& c = *owned;
    c.Name = name;
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.Color = back;
    c.Font = FormFont();
    components_.push_back(std::move(owned));
    return c;
  }

  // Gives the keyboard focus to a control, as a click or Tab would.
  static void Focus(QWidget* w) {
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }

  QWidget* Window() const { return window_.get(); }

 private:
  std::unique_ptr<QWidget> window_;
  std::vector<std::unique_ptr<THIWin>> components_;
};

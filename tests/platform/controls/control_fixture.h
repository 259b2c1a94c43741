#pragma once
// Test helpers for the windowed controls: a shown parent window, components made
// with the form's base settings, dispatch on for the test and a known system colour
// table, and pixel probes on what a control draws.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

// A one-pixel border all round in the frame colour, the inside next to it in the
// field colour.
inline void ExpectFlatBorder(const QImage& img, TColor frame, TColor inside) {
  const int w = img.width(), h = img.height();
  ASSERT_GE(w, 4);
  ASSERT_GE(h, 4);
  int wrong = 0;
  for (int x = 0; x < w; ++x) {
    wrong += PixelAt(img, x, 0) != frame;
    wrong += PixelAt(img, x, h - 1) != frame;
  }
  for (int y = 0; y < h; ++y) {
    wrong += PixelAt(img, 0, y) != frame;
    wrong += PixelAt(img, w - 1, y) != frame;
  }
  EXPECT_EQ(wrong, 0) << "border pixels not in the frame colour";
  EXPECT_EQ(PixelAt(img, 1, 1), inside);
  EXPECT_EQ(PixelAt(img, 1, h / 2), inside);
  EXPECT_EQ(PixelAt(img, 1, h - 2), inside);
}

// Drops the list of a combo box as the user would and waits until it shows.
inline QAbstractItemView* OpenPopup(QComboBox* box) {
  box->showPopup();
  QAbstractItemView* view = box->view();
  if (!QTest::qWaitFor([&] { return view->isVisible(); }, 2000)) return nullptr;
  if (!QTest::qWaitForWindowExposed(view->window())) return nullptr;
  return view;
}

// Points at an item of the open list and clicks it. The list ignores a release
// that comes too soon after it opened (the release of the click that opened it),
// so the pick waits that long first.
inline void PickWithMouse(QAbstractItemView* view, int row) {
  QTest::qWait(QApplication::doubleClickInterval() + 20);
  const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Items of the open list that show whole, without scrolling.
inline int VisibleRows(QAbstractItemView* view) {
  const QRect area = view->viewport()->rect();
  int rows = 0;
  for (int i = 0; i < view->model()->rowCount(); ++i) {
    if (area.contains(view->visualRect(view->model()->index(i, 0)))) ++rows;
  }
  return rows;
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

// A label's pixels on screen are exactly those of a stock QLabel set up the same
// way, whether its caption is drawn afresh or copied from what it drew before, at
// whole and fractional device pixel ratios, and after a colour, font or state
// change that must not show an old image.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <string>

#include "THILabel.h"
#include "platform/controls/control_fixture.h"
#include "scale_child.h"

namespace {

// The window's pixels as the screen shows them, one image pixel per device pixel.
QImage ScreenShot(QWidget* window) {
  QApplication::processEvents();
  QImage img = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  img.setDevicePixelRatio(1.0);
  return img;
}

// The same window rendered into an image (the path of QWidget::grab).
QImage Rendered(QWidget* window) {
  QImage img = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  img.setDevicePixelRatio(1.0);
  return img;
}

// Where two shots first differ, and how many pixels do.
std::string Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int count = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first.x()) + ", " +
         std::to_string(first.y()) + ")";
}

// A stock QLabel with the settings a THILabel gives its control, then the
// change made to the label.
QLabel* StockLike(const QLabel* label, const std::function<void(QLabel*)>& change) {
  auto* stock = new QLabel(label->parentWidget());
  stock->setGeometry(label->geometry());
  stock->setPalette(label->palette());
  stock->setFont(label->font());
  stock->setEnabled(label->isEnabled());
  stock->setTextFormat(Qt::PlainText);
  stock->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  stock->setWordWrap(true);
  stock->setMargin(0);
  stock->setIndent(0);
  stock->setContentsMargins(0, 0, 0, 0);
  stock->setAutoFillBackground(true);
  stock->setTextInteractionFlags(Qt::NoTextInteraction);
  stock->setText(label->text());
  if (change) change(stock);
  return stock;
}

struct Look {
  const char* name;
  std::string caption;
  uint8_t style = 0;  // 1 bold, 2 italic
  TColor back = clBtnFace;
  TColor text = 0x00000000;
  bool autoSize = true;
  int width = 50, height = 15;
  // A change made to the label after it has shown its caption once.
  std::function<void(QLabel*)> change = nullptr;
};

const Look kLooks[] = {
    {"empty", ""},
    {"short", "0%"},
    {"counter caption", "Position - 150"},
    {"long", "ColorDoneMax and ColorDoneMin with GradientMode"},
    {"ampersand", "&"},
    {"ampersands", "A && B & C&"},
    {"italic", "InnerSize", 2},
    {"bold", "StartAngle", 1},
    {"bold italic", "Position:  42", 3},
    {"colours", "ColorRemain", 0, 0x0000FFFF, 0x000000C0},
    {"wrapped in a fixed size", "ColorDoneMax ColorDoneMin GradientMode", 0, clBtnFace, 0, false, 60, 40},
    {"wider than a fixed size", "ColorDoneMaxColorDoneMin", 0, clWindow, 0x00FF0000, false, 40, 30},
    {"two lines", "Min\nMax"},
    {"tab", "Min\tMax"},
    {"disabled", "Max", 0, clBtnFace, 0, true, 50, 15, [](QLabel* l) { l->setEnabled(false); }},
    {"new text colour", "Position - 7", 0, clBtnFace, 0, true, 50, 15,
     [](QLabel* l) {
       QPalette pal = l->palette();
       pal.setColor(QPalette::WindowText, QColor(200, 20, 90));
       l->setPalette(pal);
     }},
    {"new background", "Position - 7", 0, clBtnFace, 0, true, 50, 15,
     [](QLabel* l) {
       QPalette pal = l->palette();
       pal.setColor(QPalette::Window, QColor(20, 120, 200));
       l->setPalette(pal);
     }},
    {"new font", "Position - 7", 0, clBtnFace, 0, true, 50, 15,
     [](QLabel* l) {
       QFont f = l->font();
       f.setPixelSize(15);
       l->setFont(f);
     }},
    {"style sheet", "Position - 9", 0, clBtnFace, 0, true, 50, 15,
     [](QLabel* l) { l->setStyleSheet(QStringLiteral("QLabel { color: #c03010; background: #f0e0a0; }")); }},
    {"contents margins", "Position - 9", 0, clBtnFace, 0, true, 50, 15,
     [](QLabel* l) { l->setContentsMargins(3, 2, 0, 0); }},
    {"right aligned", "12%", 0, clBtnFace, 0, false, 60, 20,
     [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
};

class LabelPixels : public ControlTest {
 protected:
  // Shows each look at a place and compares the screen with a stock QLabel there:
  // drawn the first time, copied after another caption in between, and after the
  // look's change.
  void ExpectStockPixels(const QPoint& at) {
    for (const Look& look : kLooks) {
      SCOPED_TRACE(look.name);
      THILabel& l = Make<THILabel>("Label", at.x(), at.y(), look.width, look.height, look.back);
      l.Font.style = look.style;
      l.Font.color = look.text;
      l.Caption = look.caption;
      l.AutoSize = look.autoSize;
      l.CreateControlWindow();
      QLabel* label = l.Label();
      ExpectAsStock(label, "first paint", nullptr);

      TData other = TData::Str("Label");
      l.SetText(other, 0);
      ScreenShot(Window());
      TData back = TData::Str(look.caption);
      l.SetText(back, 0);
      ExpectAsStock(label, "copied", nullptr);

      if (look.change) {
        look.change(label);
        ExpectAsStock(label, "after the change", look.change);
      }
      label->hide();
    }
  }

  void ExpectAsStock(QLabel* label, const char* when, const std::function<void(QLabel*)>& change) {
    SCOPED_TRACE(when);
    label->update();
    const QImage screen = ScreenShot(Window());
    const QImage rendered = Rendered(Window());
    label->hide();
    QLabel* stock = StockLike(label, change);
    stock->show();
    const QImage stockScreen = ScreenShot(Window());
    const QImage stockRendered = Rendered(Window());
    delete stock;
    label->show();
    EXPECT_TRUE(screen == stockScreen) << "on screen: " << Difference(screen, stockScreen);
    EXPECT_TRUE(rendered == stockRendered) << "rendered: " << Difference(rendered, stockRendered);
  }
};

TEST_F(LabelPixels, SameAsAStockLabel) { ExpectStockPixels(QPoint(75, 15)); }

// At a ratio: one place whose edges fall on whole device pixels at every ratio
// tested, and the demo caption's place, whose edges fall between pixels at 1.5.
TEST_F(LabelPixels, DISABLED_SameAsAStockLabelAtScale) {
  ASSERT_FALSE(qgetenv("QT_SCALE_FACTOR").isEmpty()) << "run by the ratio cases with a scale factor";
  for (const QPoint at : {QPoint(20, 20), QPoint(495, 15), QPoint(475, 171)}) {
    SCOPED_TRACE(std::to_string(at.x()) + ", " + std::to_string(at.y()));
    ExpectStockPixels(at);
  }
}

class LabelScale : public ::testing::TestWithParam<const char*> {};

TEST_P(LabelScale, SameAsAStockLabel) {
  scale_child::ExpectPassAtScale(GetParam(), "LabelPixels.DISABLED_SameAsAStockLabelAtScale", "1 test");
}

INSTANTIATE_TEST_SUITE_P(Ratios, LabelScale, ::testing::Values("1", "2", "1.5", "1.25"),
                         [](const auto& info) { return scale_child::ScaleName(info.param); });

}  // namespace

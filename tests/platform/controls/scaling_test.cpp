// The controls' pixels on screens of fractional (and whole) device pixel ratios:
// a self-drawn control's canvas covers exactly the device pixels the control
// covers in its window, and the flat lists keep a whole one-device-pixel border.
//
// The scale factor is read once, when the application starts, so each ratio runs
// the cases of this program in a child process of its own started with
// QT_SCALE_FACTOR set; the cases themselves are disabled in a plain run.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWindow>
#include <cmath>

#include "Control.h"
#include "FlatComboBox.h"
#include "THIComboBox.h"
#include "ThiColorBox.h"
#include "platform/controls/control_fixture.h"
#include "scale_child.h"

namespace {

// Device pixel edges of a logical edge of the window: what the window's backing
// store shows of a control at that edge.
int DeviceEdge(int logical, qreal ratio) {
  return static_cast<int>(std::floor(logical * ratio + 0.5));
}

// The device rectangle a widget covers in its window, [left, right) x [top, bottom).
QRect DeviceRect(const QWidget* w) {
  const qreal ratio = w->devicePixelRatioF();
  const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
  const int left = DeviceEdge(at.x(), ratio), right = DeviceEdge(at.x() + w->width(), ratio);
  const int top = DeviceEdge(at.y(), ratio), bottom = DeviceEdge(at.y() + w->height(), ratio);
  return QRect(left, top, right - left, bottom - top);
}

// The window as its backing store holds it, one image pixel per device pixel.
QImage DeviceShot(QWidget* window) {
  QApplication::processEvents();
  const QPixmap shot = window->grab();
  QImage img = shot.toImage().convertToFormat(QImage::Format_RGB32);
  img.setDevicePixelRatio(1.0);
  return img;
}

// The pixels of a ring of a device rectangle that differ from a colour, with
// where the first one is.
struct RingCheck {
  int wrong = 0;
  QPoint first;
  TColor seen = 0;
};
RingCheck CheckRing(const QImage& img, const QRect& r, TColor color) {
  RingCheck c;
  const auto probe = [&](int x, int y) {
    const TColor p = PixelAt(img, x, y);
    if (p == color) return;
    if (c.wrong++ == 0) {
      c.first = QPoint(x, y);
      c.seen = p;
    }
  };
  for (int x = r.left(); x <= r.right(); ++x) {
    probe(x, r.top());
    probe(x, r.bottom());
  }
  for (int y = r.top() + 1; y < r.bottom(); ++y) {
    probe(r.left(), y);
    probe(r.right(), y);
  }
  return c;
}

std::string Describe(const RingCheck& c) {
  return std::to_string(c.wrong) + " pixels off, first at (" + std::to_string(c.first.x()) + ", " +
         std::to_string(c.first.y()) + ") showing " + std::to_string(c.seen);
}

class AtScale : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    UseDistinctSysColors();
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    ASSERT_FALSE(factor.isEmpty()) << "run by the ratio cases with a scale factor";
    ratio_ = factor.toDouble();
    ASSERT_DOUBLE_EQ(Window()->devicePixelRatioF(), ratio_);
  }

  // A flat list's border is one device pixel all round in the frame colour, and
  // the device ring inside it is the field colour where it meets the field: no
  // stray line, nothing of the parent showing through.
  void ExpectWholeBorder(TFlatComboBox* box) {
    const QImage shot = DeviceShot(Window());
    const QRect dev = DeviceRect(box);
    SCOPED_TRACE(box->objectName().toStdString());
    const RingCheck border = CheckRing(shot, dev, GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(border.wrong, 0) << "border: " << Describe(border);

    // The field's part of the inner ring: left column and the top and bottom rows
    // up to the button, which starts ButtonRect().left() logical pixels in.
    const QRect inner = dev.adjusted(1, 1, -1, -1);
    const int buttonLeft = DeviceEdge(box->mapTo(Window(), box->ButtonRect().topLeft()).x(), ratio_);
    const TColor field = GetSysColor(COLOR_WINDOW);
    int wrong = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y) wrong += PixelAt(shot, inner.left(), y) != field;
    for (int x = inner.left(); x < buttonLeft - 1; ++x) {
      wrong += PixelAt(shot, x, inner.top()) != field;
      wrong += PixelAt(shot, x, inner.bottom()) != field;
    }
    EXPECT_EQ(wrong, 0) << "field pixels next to the border not in the field colour";
    // Next to the button the border meets the button face.
    EXPECT_EQ(PixelAt(shot, inner.right(), inner.center().y() - 4), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(shot, inner.right() - 1, inner.top()), GetSysColor(COLOR_BTNFACE));
  }

  qreal ratio_ = 1.0;
};

constexpr uint32_t kPaint = 0xFFC81E64u;

// The wheel's way of painting: the whole canvas from the paint handler.
void FillCanvas(void*, TControl*, Canvas& dc) { dc.Fill(kPaint); }

// At 1.5 the wheel's left edge 455 falls on device 682.5: the control covers
// device columns 683 to 854.
TEST_F(AtScale, DISABLED_SelfDrawnControlCoversItsWholeDeviceRectangle) {
  struct Place {
    const char* name;
    QRect geometry;
  } places[] = {{"demo wheel", {455, 40, 115, 115}},
                {"test wheel", {195, 20, 100, 100}},
                {"odd edges", {15, 155, 115, 21}}};
  std::vector<TControl*> controls;
  for (const Place& p : places) {
    auto* c = new TControl(Window(), "THIProgressWheel", TControl::WS_CHILD | TControl::WS_VISIBLE);
    c->setGeometry(p.geometry);
    c->SetPaintHandler(TPaintHandler{&FillCanvas, nullptr});
    c->show();
    controls.push_back(c);
  }
  const QImage shot = DeviceShot(Window());
  const TColor paint = PixelToRGB(kPaint), parent = 0x0034ED12;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(places[i].name);
    TControl* c = controls[i];
    const QRect dev = DeviceRect(c);
    EXPECT_EQ(c->GetCanvas().Image().size(), dev.size()) << "the canvas is the device rectangle";
    EXPECT_EQ(c->GetCanvas().Width(), c->width());
    int wrong = 0;
    for (int y = dev.top(); y <= dev.bottom(); ++y)
      for (int x = dev.left(); x <= dev.right(); ++x) wrong += PixelAt(shot, x, y) != paint;
    EXPECT_EQ(wrong, 0) << "device pixels of the control not from its canvas";
    // Nothing spills into the neighbours' pixels.
    for (int y : {dev.top(), dev.center().y(), dev.bottom()}) {
      EXPECT_EQ(PixelAt(shot, dev.left() - 1, y), parent);
      EXPECT_EQ(PixelAt(shot, dev.right() + 1, y), parent);
    }
    for (int x : {dev.left(), dev.center().x(), dev.right()}) {
      EXPECT_EQ(PixelAt(shot, x, dev.top() - 1), parent);
      EXPECT_EQ(PixelAt(shot, x, dev.bottom() + 1), parent);
    }
  }
}

TEST_F(AtScale, DISABLED_ComboBoxBorderIsWhole) {
  THIComboBox& c = Make<THIComboBox>("GradientModeCombo", 15, 190, 85, 24, clWindow);
  c.Strings = "gmNone\r\ngmPosition\r\ngmAngle\r\n";
  c.CreateControlWindow();
  ExpectWholeBorder(static_cast<TFlatComboBox*>(c.ComboBox()));
}

TEST_F(AtScale, DISABLED_ColorBoxBordersAreWhole) {
  // The form's four colour boxes: their tops fall on whole and half device pixels.
  const int tops[] = {225, 260, 300, 340};
  std::vector<ThiColorBox*> boxes;
  for (int top : tops) {
    ThiColorBox& b = Make<ThiColorBox>("ColorBox" + std::to_string(top), 15, top, 85, 24, clWindow);
    b.SwatchSize = 12;
    b.ItemHeight = 20;
    b.InitialColor = 0x000000FF;
    b.CreateControlWindow();
    boxes.push_back(&b);
  }
  for (ThiColorBox* b : boxes) ExpectWholeBorder(static_cast<TFlatComboBox*>(b->ComboBox()));
}

// Each ratio: this program again, running the cases above at that scale factor.
class ScaleFactor : public ::testing::TestWithParam<const char*> {};

TEST_P(ScaleFactor, ControlsKeepTheirDevicePixels) {
  scale_child::ExpectPassAtScale(GetParam(), "AtScale.*", "3 tests");
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaleFactor, ::testing::Values("1.25", "1.5", "2"),
                         [](const auto& info) { return scale_child::ScaleName(info.param); });

}  // namespace

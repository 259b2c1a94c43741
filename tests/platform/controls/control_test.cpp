// The self-drawn child control: its message hook, its paint handler, and what
// reaches the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Control.h"
#include "MessageScope.h"
#include "platform/controls/paint_counter.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kSentinel = 0xFF123456u;

// Records the hook's messages and the paint handler's runs in one log, and plays
// the part of a component's hook (answers and result slot set per test).
struct Probe {
  std::vector<std::string> log;
  std::vector<TMsg> messages;
  bool handled = false;
  intptr_t eraseResult = 0;
  uint32_t seenAtPaint = 0;  // canvas pixel (0, 0) when the paint handler started
  uint32_t paintWith = kBlue;

  static bool Hook(void* obj, TMsg& msg, intptr_t& result) {
    auto* self = static_cast<Probe*>(obj);
    self->messages.push_back(msg);
    self->log.push_back(std::to_string(msg.message));
    if (msg.message == WM_ERASEBKGND) result = self->eraseResult;
    return self->handled;
  }
  static void Paint(void* obj, TControl*, Canvas& dc) {
    auto* self = static_cast<Probe*>(obj);
    self->log.push_back("paint");
    self->seenAtPaint = dc.Image().pixel(0, 0);
    dc.Fill(self->paintWith);
  }
};

// The rectangles of the paint events that reach a widget, seen from outside it.
class PaintRects : public QObject {
 public:
  explicit PaintRects(QWidget* w) { w->installEventFilter(this); }
  std::vector<QRect> rects;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
    return false;
  }
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(100, 80);
    control_ = new TControl(window_.get(), "TestControl", TControl::WS_CHILD | TControl::WS_VISIBLE);
    control_->setGeometry(10, 20, 30, 25);
    control_->SetBackColor(0x0000FF00u);  // green
    control_->SetMessageHook(TMessageHook{&Probe::Hook, &probe_});
    control_->SetPaintHandler(TPaintHandler{&Probe::Paint, &probe_});
    paints_ = std::make_unique<PaintCounter>(control_);
    window_->show();
    QApplication::processEvents();
    probe_.log.clear();
    probe_.messages.clear();
  }

  // What the screen shows at a point of the control.
  uint32_t OnScreen(int x, int y) {
    const QPoint p = control_->mapTo(window_.get(), QPoint(x, y));
    const QImage img = window_->screen()->grabWindow(window_->winId(), p.x(), p.y(), 1, 1).toImage();
    return img.isNull() ? 0u : img.pixel(0, 0);
  }

  std::unique_ptr<QWidget> window_;
  TControl* control_ = nullptr;  // owned by the window
  Probe probe_;
  std::unique_ptr<PaintCounter> paints_;
};

TEST_F(ControlTest, ResizeReachesTheHookAsMessage5WithTheNewSize) {
  control_->resize(47, 33);
  ASSERT_FALSE(probe_.messages.empty());
  EXPECT_EQ(probe_.messages.back().message, WM_SIZE);
  EXPECT_EQ(probe_.messages.back().lParam, 47 | (33 << 16));
}

TEST_F(ControlTest, EraseMessageReachesTheHookBeforeEveryPaint) {
  control_->repaint();
  control_->repaint();
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"20", "paint", "20", "paint"}));
}

TEST_F(ControlTest, AControlThatSaysItsBackgroundIsErasedIsNeverFilled) {
  // The wheel's answer: result 1, passed on as not handled.
  probe_.eraseResult = 1;
  probe_.handled = false;
  control_->GetCanvas().Fill(kSentinel);
  control_->repaint();
  EXPECT_EQ(probe_.seenAtPaint, kSentinel);
  EXPECT_TRUE(control_->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_TRUE(control_->testAttribute(Qt::WA_NoSystemBackground));

  // A hook that handles the message itself leaves the background alone too.
  probe_.eraseResult = 0;
  probe_.handled = true;
  control_->GetCanvas().Fill(kSentinel);
  control_->repaint();
  EXPECT_EQ(probe_.seenAtPaint, kSentinel);
}

TEST_F(ControlTest, WithoutAnAnswerTheBackgroundColourIsFilledFirst) {
  control_->GetCanvas().Fill(kSentinel);
  control_->repaint();
  EXPECT_EQ(probe_.seenAtPaint, 0xFF00FF00u);
}

TEST_F(ControlTest, PresentShowsTheCanvasWithoutRunningThePaintHandler) {
  const int before = paints_->Count();
  Canvas& dc = control_->GetCanvas();
  EXPECT_EQ(dc.Width(), 30);
  EXPECT_EQ(dc.Height(), 25);
  dc.Fill(kRed);
  control_->Present();
  EXPECT_EQ(paints_->Count(), before);
  EXPECT_TRUE(probe_.log.empty());
  EXPECT_EQ(OnScreen(0, 0), kRed);
  EXPECT_EQ(OnScreen(29, 24), kRed);
}

TEST_F(ControlTest, PaintRequestRunsTheHandlerAndShowsWhatItDrew) {
  control_->GetCanvas().Fill(kRed);
  control_->Present();
  ASSERT_EQ(OnScreen(5, 5), kRed);
  const int before = paints_->Count();
  control_->Invalidate(true);
  EXPECT_EQ(paints_->Count(), before) << "a request is served by the event loop, not at once";
  QApplication::processEvents();
  EXPECT_EQ(paints_->Count(), before + 1);
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"20", "paint"}));
  EXPECT_EQ(OnScreen(5, 5), kBlue);
}

TEST_F(ControlTest, PresentOfAChangedRectangleShowsThatPartAlone) {
  control_->GetCanvas().Fill(kBlue);
  control_->Present();
  ASSERT_EQ(OnScreen(20, 20), kBlue);
  // The whole canvas changes, but only the part said to have changed goes up.
  control_->GetCanvas().Fill(kRed);
  PaintRects seen(control_);
  control_->Present(QRect(3, 4, 5, 6));
  EXPECT_EQ(seen.rects, (std::vector<QRect>{QRect(3, 4, 5, 6)})) << "painted at once, that rectangle only";
  EXPECT_TRUE(probe_.log.empty());
  EXPECT_EQ(OnScreen(3, 4), kRed);
  EXPECT_EQ(OnScreen(7, 9), kRed);
  EXPECT_EQ(OnScreen(8, 9), kBlue);
  EXPECT_EQ(OnScreen(7, 10), kBlue);
  EXPECT_EQ(OnScreen(20, 20), kBlue);
}

// Inside a message (a timer's tick) the canvas goes up when the message has been
// handled, in the same pass as whatever else the message changed, and still without
// running the paint handler.
TEST_F(ControlTest, PresentInsideAMessageGoesUpWithTheRestAtItsEnd) {
  control_->GetCanvas().Fill(kBlue);
  control_->Present();
  auto* sibling = new QWidget(window_.get());
  sibling->setGeometry(60, 20, 20, 20);
  sibling->setAutoFillBackground(true);
  QPalette blue = sibling->palette();
  blue.setColor(QPalette::Window, QColor(kBlue));
  sibling->setPalette(blue);
  sibling->show();
  sibling->repaint();
  const auto siblingOnScreen = [&] {
    const QPoint p = sibling->mapTo(window_.get(), QPoint(5, 5));
    return window_->screen()->grabWindow(window_->winId(), p.x(), p.y(), 1, 1).toImage().pixel(0, 0);
  };
  ASSERT_EQ(siblingOnScreen(), kBlue);
  const int before = paints_->Count();
  {
    const MessageScope tick;
    control_->GetCanvas().Fill(kRed);
    control_->Present(QRect(0, 0, 10, 10));
    QPalette red = sibling->palette();
    red.setColor(QPalette::Window, QColor(kRed));
    sibling->setPalette(red);  // asks for its own repaint, after the present
    EXPECT_EQ(OnScreen(5, 5), kBlue) << "not before the message has been handled";
    EXPECT_EQ(siblingOnScreen(), kBlue);
  }
  EXPECT_EQ(OnScreen(5, 5), kRed);
  EXPECT_EQ(OnScreen(9, 9), kRed);
  EXPECT_EQ(OnScreen(10, 10), kBlue) << "only the presented part";
  EXPECT_EQ(siblingOnScreen(), kRed);
  EXPECT_EQ(paints_->Count(), before);
  EXPECT_TRUE(probe_.log.empty());
}

// A paint asked for in the same message is a real paint: the handler runs at the
// message's end, over the presented part too.
TEST_F(ControlTest, PaintAskedForInTheSameMessageRunsTheHandler) {
  const int before = paints_->Count();
  {
    const MessageScope tick;
    control_->GetCanvas().Fill(kRed);
    control_->Present();
    control_->Invalidate(true);
  }
  EXPECT_EQ(paints_->Count(), before + 1);
  EXPECT_EQ(probe_.log, (std::vector<std::string>{"20", "paint"}));
  EXPECT_EQ(OnScreen(5, 5), kBlue);
}

// The changed rectangle is in the canvas's device pixels; the control repaints the
// logical pixels that show any of them, and nothing outside itself.
TEST_F(ControlTest, ChangedDevicePixelsAreCoveredAtEveryRatio) {
  struct Case {
    const char* name;
    qreal ratio;
    QRect changed;
    std::vector<QRect> painted;
  } cases[] = {
      {"whole pixels", 1.0, QRect(3, 4, 5, 6), {QRect(3, 4, 5, 6)}},
      {"1.5: one device pixel inside a logical one", 1.5, QRect(3, 3, 1, 1), {QRect(2, 2, 1, 1)}},
      {"1.5: device pixels across a logical edge", 1.5, QRect(4, 4, 2, 2), {QRect(2, 2, 2, 2)}},
      {"1.25: five device pixels are four logical", 1.25, QRect(0, 0, 5, 5), {QRect(0, 0, 4, 4)}},
      {"1.25: a pixel spanning two logical ones", 1.25, QRect(6, 1, 1, 1), {QRect(4, 0, 2, 2)}},
      {"2: the bottom right device pixel", 2.0, QRect(59, 49, 1, 1), {QRect(29, 24, 1, 1)}},
      {"partly outside", 1.0, QRect(-5, 20, 10, 100), {QRect(0, 20, 5, 5)}},
      {"huge", 1.0, QRect(-1000000, -1000000, 2000000000, 2000000000), {QRect(0, 0, 30, 25)}},
      {"wholly outside", 1.0, QRect(30, 0, 4, 4), {}},
      {"empty", 1.0, QRect(5, 5, 0, 3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control_->GetCanvas().Resize(30, 25, c.ratio);
    PaintRects seen(control_);
    control_->Present(c.changed);
    EXPECT_EQ(seen.rects, c.painted);
  }
  EXPECT_TRUE(probe_.log.empty());
}

TEST_F(ControlTest, PresentOnAHiddenControlDoesNothing) {
  control_->hide();
  control_->GetCanvas().Fill(kRed);
  control_->Present();
  PaintRects seen(control_);
  control_->Present(QRect(0, 0, 30, 25));
  EXPECT_TRUE(seen.rects.empty());
  EXPECT_TRUE(probe_.log.empty());
}

}  // namespace

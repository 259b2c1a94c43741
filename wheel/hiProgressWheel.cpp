#include "hiProgressWheel.h"

#include <QCoreApplication>
#include <QFont>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ColorLines.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"
#include "WheelFrame.h"
#include "WheelGeometry.h"

using wheel::BlendColor;
using wheel::WheelPoint;

THIProgressWheel::THIProgressWheel(QWidget* parent) : THIWin(parent) {}

// The cache goes first; the base then destroys the control, and the hook chain with it.
THIProgressWheel::~THIProgressWheel() { GradientCache.reset(); }

TControl* THIProgressWheel::WheelControl() const { return qobject_cast<TControl*>(Control()); }

// Setters ------------------------------------------------------------------

void THIProgressWheel::AssignColorDoneMin(TColor value) {
  if (value == ColorDoneMin) return;
  ColorDoneMin = value;
  RebuildGradientCache();
}

void THIProgressWheel::AssignColorDoneMax(TColor value) {
  if (value == ColorDoneMax) return;
  ColorDoneMax = value;
  RebuildGradientCache();
}

void THIProgressWheel::AssignColorRemain(TColor value) {
  if (value == ColorRemain) return;
  ColorRemain = value;
  RebuildGradientCache();
}

void THIProgressWheel::AssignColorInner(TColor value) {
  if (value == ColorInner) return;
  ColorInner = value;
  RebuildGradientCache();
}

void THIProgressWheel::AssignStartAngle(int32_t value) {
  value = std::clamp(value, 0, 359);  // clamped, not wrapped: 720 is 359
  if (value == StartAngle) return;
  StartAngle = value;
  RebuildGradientCache();
}

void THIProgressWheel::AssignMin(int32_t value) {
  // Max - 1 cannot overflow while Min < Max; on a fresh wheel (Max 0) it is -1.
  if (value >= Max) value = Max - 1;
  if (value == Min) return;
  Min = value;
  if (Position < Min) Position = Min;
  RebuildGradientCache();
}

void THIProgressWheel::AssignMax(int32_t value) {
  if (value <= Min) value = Min + 1;
  if (value == Max) return;
  Max = value;
  if (Position > Max) Position = Max;
  RebuildGradientCache();
}

void THIProgressWheel::AssignPosition(int32_t value) {
  if (value < Min) value = Min;
  if (value > Max) value = Max;
  if (value == Position) return;
  Position = value;
}

void THIProgressWheel::AssignInnerSize(int32_t value) {
  value = std::clamp(value, 0, 99);
  if (value == InnerSize) return;
  InnerSize = value;
}

void THIProgressWheel::AssignShowText(bool value) {
  if (value == ShowText) return;
  ShowText = value;
}

void THIProgressWheel::AssignGradientMode(uint8_t value) {
  if (value == GradientMode) return;
  GradientMode = value;
  RebuildGradientCache();
  if (TControl* c = WheelControl()) c->Invalidate(true);
}

// Signal points --------------------------------------------------------------

void THIProgressWheel::SetPosition(TData& data, uint16_t) {
  AssignPosition(ToInteger(data));
  // Painted at once, not through a paint message: OnText must have fired when this
  // returns, and the timer-driven wheel must not wait for the event loop.
  TControl* control = WheelControl();
  if (control == nullptr) return;
  Canvas& dc = control->GetCanvas();
  PaintWheel(control, dc);
  control->Present(dc.Image().rect());
}

void THIProgressWheel::SetMin(TData& data, uint16_t) { AssignMin(ToInteger(data)); }
void THIProgressWheel::SetMax(TData& data, uint16_t) { AssignMax(ToInteger(data)); }
void THIProgressWheel::SetInnerSize(TData& data, uint16_t) { AssignInnerSize(ToInteger(data)); }
void THIProgressWheel::SetStartAngle(TData& data, uint16_t) { AssignStartAngle(ToInteger(data)); }
void THIProgressWheel::SetShowText(TData& data, uint16_t) { AssignShowText(ToBool(data)); }

void THIProgressWheel::SetGradientMode(TData& data, uint16_t) {
  AssignGradientMode(static_cast<uint8_t>(static_cast<uint32_t>(ToInteger(data)) & 0xFFu));
}

void THIProgressWheel::SetColors(TData& data, uint16_t) {
  const std::array<TColor, 4> c = wheel::ParseColorLines(ToText(data));
  AssignColorDoneMin(c[0]);
  AssignColorDoneMax(c[1]);
  AssignColorRemain(c[2]);
  AssignColorInner(c[3]);
}

void THIProgressWheel::GetPosition(TData& data, uint16_t) { data = TData::Int(Position); }

// Control window -------------------------------------------------------------

void THIProgressWheel::CreateControlWindow() {
  auto* control = new TControl(ParentControl(), "THIProgressWheel", TControl::WS_CHILD | TControl::WS_VISIBLE);
  SetControl(control);
  control->SetPaintHandler(TPaintHandler{&THIProgressWheel::PaintThunk, this});
  control->SetDoubleBuffered(true);
  Init();
  // Qt holds the resize of a hidden widget back until it is shown, where it would
  // reach the wheel's hook. Deliver it now, while only the base's hook listens.
  if (control->testAttribute(Qt::WA_PendingResizeEvent)) {
    QResizeEvent resize(control->size(), QSize());
    QCoreApplication::sendEvent(control, &resize);
    control->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
  PrevMessageHook = control->MessageHook();
  control->SetMessageHook(TMessageHook{&THIProgressWheel::WheelMessageHook, this});
  TextHandler = TWheelTextHandler{&THIProgressWheel::FireTextHandler, this};
  control->SetDoubleBuffered(true);
  AssignGradientMode(static_cast<uint8_t>(static_cast<uint32_t>(InitialGradientMode) & 0xFFu));
  // Size changes made by Init reached no wheel hook: build the cache for the final size.
  RebuildGradientCache();
  FinishCreate();
}

void THIProgressWheel::PaintThunk(void* obj, TControl* sender, Canvas& dc) {
  static_cast<THIProgressWheel*>(obj)->PaintWheel(sender, dc);
}

bool THIProgressWheel::WheelMessageHook(void* obj, TMsg& msg, intptr_t& result) {
  auto* self = static_cast<THIProgressWheel*>(obj);
  if (msg.message == WM_SIZE) self->RebuildGradientCache();
  // Every frame covers the whole control, so the background is never erased.
  if (msg.message == WM_ERASEBKGND) result = 1;
  if (self->PrevMessageHook) return self->PrevMessageHook.fn(self->PrevMessageHook.obj, msg, result);
  return false;
}

void THIProgressWheel::FireTextHandler(void* obj, THIProgressWheel*, std::string& text) {
  FireStr(static_cast<THIProgressWheel*>(obj)->OnText, text);
}

// Painting -------------------------------------------------------------------

void THIProgressWheel::RebuildGradientCache() {
  ++rebuildCount_;
  GradientCache.reset();
  reducedCache_.Reset(0, 0);
  if (GradientMode != gmAngle) return;
  TControl* control = WheelControl();
  if (control == nullptr) return;
  // On a high-density screen the ring is drawn at the device resolution the frame
  // is composed at; at ratio 1 this is 3 x the shorter client side.
  const qreal ratio = control->devicePixelRatioF();
  const auto device = [ratio](int v) { return static_cast<int32_t>(std::lround(std::max(v, 0) * ratio)); };
  const int32_t side = 3 * std::min(device(control->ClientWidth()), device(control->ClientHeight()));
  GradientCache = std::make_unique<Bitmap>(side, side, ColorToPixel(control->BackColor()));
  const TRect square{0, 0, side, side};
  // The 100 slices share one disk: its row spans are worked out once, and each
  // slice is filled as FillPie fills it, over the rows it can meet.
  const EllipseRows disk(square);
  std::vector<TSpan> diskRows(static_cast<std::size_t>(side));
  for (int32_t y = 0; y < side; ++y) diskRows[static_cast<std::size_t>(y)] = disk.Row(y, side);
  TSpan spans[PieRows::kMaxSpans];
  for (int32_t i = 0; i < 100; ++i) {
    const PieRows slice(square, WheelPoint(square, i, 0, 100, StartAngle), WheelPoint(square, i + 1, 0, 100, StartAngle));
    const uint32_t pixel = ColorToPixel(BlendColor(ColorDoneMin, ColorDoneMax, 0, 100, i));
    for (int32_t y = std::max(slice.Top(), 0); y < std::min(slice.Bottom(), side); ++y) {
      uint32_t* row = GradientCache->Row(y);
      const int n = slice.RowWithin(y, diskRows[static_cast<std::size_t>(y)], spans);
      for (int k = 0; k < n; ++k)
        if (!spans[k].Empty()) std::fill(row + spans[k].lo, row + spans[k].hi + 1, pixel);
    }
  }
  // The ring reduced once here spares every paint the averaging inside it.
  reducedCache_.Reset(side / 3, side / 3);
  Reduce3(*GradientCache, reducedCache_.Data(), side / 3, side / 3, side / 3);
}

void THIProgressWheel::PaintWheel(TControl* control, Canvas& dc) {
  const int32_t width = control->width(), height = control->height();
  // The frame is composed at 3 x the canvas' device size: the logical size at ratio 1.
  const int32_t dw = dc.Image().width(), dh = dc.Image().height();
  std::string text = wheel::PercentText(Position, Min, Max);

  // A control of no area has no frame to compose; the text is still made and
  // handed on, so OnText fires at every paint.
  if (dw > 0 && dh > 0) {
    wheel::FrameRecipe f;
    f.back = ColorToPixel(control->BackColor());
    f.remain = ColorToPixel(ColorRemain);
    f.inner = ColorToPixel(ColorInner);
    f.square = wheel::Scale3(wheel::DrawingSquare(dw, dh, WheelAlign));
    f.hasInner = InnerSize > 0;
    f.disk = wheel::InnerDisk(f.square, InnerSize);
    if (Min < Position) {
      f.p0 = WheelPoint(f.square, Min, Min, Max, StartAngle);
      f.p1 = WheelPoint(f.square, Position, Min, Max, StartAngle);
      switch (GradientMode) {
        case gmNone:
          f.doneKind = wheel::FrameRecipe::Done::kSolid;
          f.done = ColorToPixel(ColorDoneMax);
          break;
        case gmPosition:
          f.doneKind = wheel::FrameRecipe::Done::kSolid;
          f.done = ColorToPixel(BlendColor(ColorDoneMin, ColorDoneMax, Min, Max, Position));
          break;
        case gmAngle:
          // Without a ring the copy draws nothing and only the remaining part shows.
          f.doneKind = GradientCache ? wheel::FrameRecipe::Done::kFromCache : wheel::FrameRecipe::Done::kNone;
          f.cache = GradientCache.get();
          f.reducedCache = &reducedCache_;
          break;
        default:
          break;
      }
    }
    // The frame at 3 x the canvas size is composed from the shapes' spans and
    // reduced a canvas row at a time; where a canvas pixel lies wholly in one
    // colour no frame pixel of it is ever made.
    const wheel::FrameComposer composer(f, 3 * dw);
    for (int32_t row = 0; row < dh; ++row) composer.ReducedRow(row, dc.Row(row));
  }

  if (TextHandler) TextHandler.fn(TextHandler.obj, this, text);

  if (ShowText && width > 0 && height > 0) {
    const QFont font = control->font();
    int tw = 0, th = 0;
    Canvas::MeasureText(font, text, tw, th);
    dc.DrawText(wheel::TextRect(width, height, tw, th, InnerSize), text, font, control->FontColor());
  }
}

#include "hiProgressWheel.h"

#include <QCoreApplication>
#include <QFont>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "ColorLines.h"
#include "WheelControlAccessible.h"
#include "WheelSettings.h"

THIProgressWheel::THIProgressWheel(QWidget* parent) : THIWin(parent) {}

// The cache goes first; the base then destroys the control, and the hook chain with it.
// The control outlives this part of the wheel, so it no longer leads here.
THIProgressWheel::~THIProgressWheel() {
  GradientCache.reset();
  if (TControl* c = WheelControl()) c->SetPaintHandler(TPaintHandler{});
}

TControl* THIProgressWheel::WheelControl() const { return qobject_cast<TControl*>(Control()); }

THIProgressWheel* THIProgressWheel::FromControl(const TControl* control) {
  // Only a wheel paints with this handler, and it hands itself as the handler's object.
  if (control == nullptr || control->PaintHandler().fn != &THIProgressWheel::PaintThunk) return nullptr;
  return static_cast<THIProgressWheel*>(control->PaintHandler().obj);
}

// Setters ------------------------------------------------------------------

void THIProgressWheel::Act(wheel::Effect e) {
  if (e.rebuildRing) RebuildGradientCache();
  if (e.invalidate)
    if (TControl* c = WheelControl()) c->Invalidate(true);
}

void THIProgressWheel::ActOnPosition(wheel::Effect (wheel::WheelModel::*set)(int32_t), int32_t value) {
  const int32_t before = Position();
  Act((model_.*set)(value));
  if (Position() != before) WheelControlAccessible::PositionChanged(Control(), Position());
}

void THIProgressWheel::AssignColorDoneMin(TColor value) { Act(model_.SetColorDoneMin(value)); }
void THIProgressWheel::AssignColorDoneMax(TColor value) { Act(model_.SetColorDoneMax(value)); }
void THIProgressWheel::AssignColorRemain(TColor value) { Act(model_.SetColorRemain(value)); }
void THIProgressWheel::AssignColorInner(TColor value) { Act(model_.SetColorInner(value)); }
void THIProgressWheel::AssignStartAngle(int32_t value) { Act(model_.SetStartAngle(value)); }
void THIProgressWheel::AssignMin(int32_t value) { ActOnPosition(&wheel::WheelModel::SetMin, value); }
void THIProgressWheel::AssignMax(int32_t value) { ActOnPosition(&wheel::WheelModel::SetMax, value); }
void THIProgressWheel::AssignPosition(int32_t value) { ActOnPosition(&wheel::WheelModel::SetPosition, value); }
void THIProgressWheel::AssignInnerSize(int32_t value) { Act(model_.SetInnerSize(value)); }
void THIProgressWheel::AssignShowText(bool value) { Act(model_.SetShowText(value)); }
void THIProgressWheel::AssignGradientMode(uint8_t value) { Act(model_.SetGradientMode(value)); }

void THIProgressWheel::ApplySettings(const wheel::WheelSettings& s) {
  wheel::ApplySettings(model_, s, [this](wheel::Effect e) { Act(e); });
  InitialGradientMode = s.initialGradientMode;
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
  // Only what this frame changed goes up: the rest of the canvas is on screen already.
  const TRect changed = frames_.Changed();
  control->Present(QRect(changed.Left, changed.Top, changed.Right - changed.Left, changed.Bottom - changed.Top));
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

void THIProgressWheel::GetPosition(TData& data, uint16_t) { data = TData::Int(model_.Position()); }

// Control window -------------------------------------------------------------

void THIProgressWheel::CreateControlWindow() {
  // Before the control exists: Qt keeps the first interface it makes for an object.
  WheelControlAccessible::InstallFactory();
  auto* control = new TControl(ParentControl(), kControlClassName, TControl::WS_CHILD | TControl::WS_VISIBLE);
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

int32_t THIProgressWheel::RingSideOf(const TControl& control) {
  // The ring is drawn at the device resolution the frame is composed at: the device
  // pixels the client area covers on screen (at a fractional ratio they follow
  // where its edges fall, so moving the control can change them). At ratio 1 this
  // is 3 x the shorter client side.
  const QRect device =
      DeviceGeometry(&control).Covered(QRect(0, 0, std::max(control.ClientWidth(), 0), std::max(control.ClientHeight(), 0)));
  return wheel::RingSide(device.width(), device.height());
}

void THIProgressWheel::RebuildGradientCache() {
  if (model_.GradientMode() != gmAngle) {
    GradientCache.reset();
    return;
  }
  TControl* control = WheelControl();
  if (control == nullptr) {
    GradientCache.reset();
    return;
  }
  const uint32_t back = ColorToPixel(control->BackColor());
  const int32_t side = RingSideOf(*control);
  // A rebuild from the inputs the ring already has would draw the same image.
  if (GradientCache != nullptr && wheel::RingMatches(*GradientCache, model_, back, side)) return;
  if (GradientCache == nullptr) GradientCache = std::make_unique<wheel::Ring>();
  wheel::BuildRing(model_, back, side, *GradientCache);
}

void THIProgressWheel::PaintWheel(TControl* control, Canvas& dc) {
  // Qt holds the resize of a hidden control back until it is shown, so no size
  // message has reached the hook: a ring of another size than the control's is
  // rebuilt here, before it is painted from. The control's own canvas is sized to
  // the device pixels it covers whenever it is handed out, so its image gives the
  // ring's side without asking the screen again; any other canvas says nothing
  // about the control.
  if (model_.GradientMode() == gmAngle && control == WheelControl()) {
    const auto side = [&] {
      return control->IsOwnCanvas(dc) ? wheel::RingSide(dc.Image().width(), dc.Image().height())
                                      : RingSideOf(*control);
    };
    if (GradientCache == nullptr || GradientCache->slices.side != side()) RebuildGradientCache();
  }
  // The frame covers the canvas' device pixels: the logical size at ratio 1.
  frames_.Paint(model_, wheel::ResolveFrameColors(model_, control->BackColor()), GradientCache.get(), dc.Image());
  // The text is made and handed on even for a control of no area, so OnText
  // fires at every paint.
  std::string text = wheel::PercentText(model_);
  if (TextHandler) TextHandler.fn(TextHandler.obj, this, text);
  const int32_t width = control->width(), height = control->height();
  if (model_.ShowText() && width > 0 && height > 0) {
    const QFont font = control->font();
    frames_.Text(dc.Image(), wheel::TextPlace(model_, width, height, font, text), text, font, control->FontColor());
  }
}

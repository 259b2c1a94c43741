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

void THIProgressWheel::Act(wheel::Effect e, bool tableRebuilds) {
  // The form's setter table rebuilds the ring after a change of the range and of
  // the remaining and inner colours too; the ring depends on none of them, so such
  // a rebuild finds its ring up to date and keeps it.
  if (e.rebuildRing || (e.changed && tableRebuilds)) RebuildGradientCache();
  if (e.invalidate)
    if (TControl* c = WheelControl()) c->Invalidate(true);
}

void THIProgressWheel::ActOnPosition(wheel::Effect (wheel::WheelModel::*set)(int32_t), int32_t value,
                                     bool tableRebuilds) {
  const int32_t before = Position();
  Act((model_.*set)(value), tableRebuilds);
  if (Position() != before) WheelControlAccessible::PositionChanged(Control(), Position());
}

void THIProgressWheel::AssignColorDoneMin(TColor value) { Act(model_.SetColorDoneMin(value)); }
void THIProgressWheel::AssignColorDoneMax(TColor value) { Act(model_.SetColorDoneMax(value)); }
void THIProgressWheel::AssignColorRemain(TColor value) { Act(model_.SetColorRemain(value), true); }
void THIProgressWheel::AssignColorInner(TColor value) { Act(model_.SetColorInner(value), true); }
void THIProgressWheel::AssignStartAngle(int32_t value) { Act(model_.SetStartAngle(value)); }
void THIProgressWheel::AssignMin(int32_t value) { ActOnPosition(&wheel::WheelModel::SetMin, value, true); }
void THIProgressWheel::AssignMax(int32_t value) { ActOnPosition(&wheel::WheelModel::SetMax, value, true); }
void THIProgressWheel::AssignPosition(int32_t value) { ActOnPosition(&wheel::WheelModel::SetPosition, value, false); }
void THIProgressWheel::AssignInnerSize(int32_t value) { Act(model_.SetInnerSize(value)); }
void THIProgressWheel::AssignShowText(bool value) { Act(model_.SetShowText(value)); }
void THIProgressWheel::AssignGradientMode(uint8_t value) { Act(model_.SetGradientMode(value)); }

void THIProgressWheel::ApplySettings(const wheel::WheelSettings& s) {
  // The settings go through the wheel's own setters, so each acts as it would later.
  struct Assigning {
    THIProgressWheel& w;
    void SetMax(int32_t v) { w.AssignMax(v); }
    void SetMin(int32_t v) { w.AssignMin(v); }
    void SetPosition(int32_t v) { w.AssignPosition(v); }
    void SetColorDoneMin(TColor v) { w.AssignColorDoneMin(v); }
    void SetColorDoneMax(TColor v) { w.AssignColorDoneMax(v); }
    void SetColorRemain(TColor v) { w.AssignColorRemain(v); }
    void SetColorInner(TColor v) { w.AssignColorInner(v); }
    void SetInnerSize(int32_t v) { w.AssignInnerSize(v); }
    void SetStartAngle(int32_t v) { w.AssignStartAngle(v); }
    void SetShowText(bool v) { w.AssignShowText(v); }
  };
  wheel::ApplySettings(s, Assigning{*this});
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
  // A rebuild from the inputs the ring already has would draw the same image.
  wheel::EnsureRing(GradientCache, wheel::RingInputsOf(model_, ColorToPixel(control->BackColor()), RingSideOf(*control)));
}

void THIProgressWheel::PaintWheel(TControl* control, Canvas& dc) {
  wheel::Picture picture = wheel::PictureOf(model_, wheel::ResolveFrameColors(model_, control->BackColor()));
  // Qt holds the resize of a hidden control back until it is shown, so no size
  // message has reached the hook: the ring is made for the size painted here. The
  // control's own canvas is sized to the device pixels it covers whenever it is
  // handed out, so its image gives the ring's side without asking the screen
  // again; any other canvas says nothing about the control.
  if (model_.GradientMode() == gmAngle && control == WheelControl()) {
    const int32_t side = control->IsOwnCanvas(dc) ? wheel::RingSide(dc.Image().width(), dc.Image().height())
                                                  : RingSideOf(*control);
    wheel::EnsureRing(GradientCache, wheel::RingInputsOf(picture, side));
  }
  // The frame covers the canvas' device pixels: the logical size at ratio 1.
  frames_.Paint(picture, GradientCache.get(), dc.Image());
  // The text is made and handed on even for a control of no area, so OnText
  // fires at every paint; what the handler leaves is what is drawn.
  if (TextHandler) TextHandler.fn(TextHandler.obj, this, picture.text);
  const int32_t width = control->width(), height = control->height();
  if (picture.showText && width > 0 && height > 0) {
    picture.font = control->font();
    picture.textColor = control->FontColor();
    frames_.Text(dc.Image(), frames_.Place(picture, width, height), picture.text, picture.font, picture.textColor);
  }
}

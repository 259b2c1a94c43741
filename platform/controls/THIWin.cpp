/*
 * Takes over a freshly made Qt control, keeps it hidden while geometry, colours and font are
 * applied, and shows it at the end. A derived class calls SetControl, then Init, then
 * FinishCreate; without SetControl first, the other two find a null pointer and do nothing.
 */
#include "THIWin.h"

#include <QPalette>

#include "ToQColor.h"

THIWin::THIWin(QWidget* parent) : parent_(parent) {}

THIWin::~THIWin() {
  // The control may already be gone with a parent that went first; QPointer knows.
  delete control_.data();
}

void THIWin::SetControl(QWidget* control) {
  control_ = control;
  control->setObjectName(QString::fromStdString(Name));
  control->hide();
}

void THIWin::Init() {
  QWidget* w = control_;
  if (w == nullptr) return;
  w->setGeometry(Left, Top, Width, Height);
  w->setEnabled(Enabled);

  QPalette pal = w->palette();
  const QColor back = ToQColor(Color);
  const QColor text = ToQColor(Font.color);
  // The Disabled group keeps its own colours, so a control with Enabled false does not take the
  // set ones.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, QPalette::Window, back);
    pal.setColor(g, QPalette::Base, back);
    pal.setColor(g, QPalette::WindowText, text);
    pal.setColor(g, QPalette::ButtonText, text);
    pal.setColor(g, QPalette::Text, text);
  }
  w->setPalette(pal);
  w->setFont(MakeQFont(Font));

  if (auto* control = qobject_cast<TControl*>(w)) {
    control->SetBackColor(Color);
    control->SetFontColor(Font.color);
    control->SetMessageHook(TMessageHook{&THIWin::BaseMessageHook, this});
  }
}

void THIWin::FinishCreate() {
  if (control_) control_->setVisible(Visible);
}

bool THIWin::BaseMessageHook(void*, TMsg&, intptr_t&) { return false; }

#include "THICheckBox.h"

#include <QCheckBox>
#include <QPalette>

#include "ToQColor.h"

THICheckBox::THICheckBox(QWidget* parent) : THIWin(parent) {}

QCheckBox* THICheckBox::CheckBox() const { return static_cast<QCheckBox*>(Control()); }

void THICheckBox::CreateControlWindow() {
  auto* box = new QCheckBox(ParentControl());
  SetControl(box);
  Init();
  // A button fills with the button colour by default; the check box shows its own
  // background colour behind the mark and the caption.
  box->setBackgroundRole(QPalette::Window);
  box->setAutoFillBackground(true);
  // The base role is where the style fills the check mark's square. The base's
  // initialisation gives it the control's background, which is the edits' field
  // colour; a standard check box square is the window colour whatever is around it.
  QPalette pal = box->palette();
  const QColor square = ToQColor(clWindow);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) pal.setColor(g, QPalette::Base, square);
  box->setPalette(pal);
  box->setText(QString::fromStdString(Caption));
  box->setChecked(Checked);
  // clicked comes from the user only; a state set by program passes silently.
  QObject::connect(box, &QCheckBox::clicked, box,
                   [this](bool checked) { FireInt(OnCheck, checked ? 1 : 0); });
  FinishCreate();
}

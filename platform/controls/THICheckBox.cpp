#include "THICheckBox.h"

#include <QCheckBox>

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
  box->setText(QString::fromStdString(Caption));
  box->setChecked(Checked);
  // clicked comes from the user only; a state set by program passes silently.
  QObject::connect(box, &QCheckBox::clicked, box,
                   [this](bool checked) { FireInt(OnCheck, checked ? 1 : 0); });
  FinishCreate();
}

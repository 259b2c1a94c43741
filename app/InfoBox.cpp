#include "InfoBox.h"

#include <QMessageBox>
#include <QTimer>

#include "CodePage1251.h"

QString InfoBoxText() { return DecodeCp1251(kInfoBoxText1251); }

void ShowInfoBox(const std::function<void(QMessageBox&)>& shown) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kInfoBoxCaption), InfoBoxText(), QMessageBox::Ok,
                  nullptr);
  box.setWindowModality(Qt::ApplicationModal);
  if (shown) {
    // Runs from the box's own event loop, so the box is already on screen.
    QTimer::singleShot(0, &box, [&box, &shown] { shown(box); });
  }
  box.exec();
}

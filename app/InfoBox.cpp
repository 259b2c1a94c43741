#include "InfoBox.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CodePage1251.h"

QString InfoBoxText() { return DecodeCp1251(kInfoBoxText1251); }

namespace {

bool AutoAcceptRequested() {
  const char* v = std::getenv("PW_TEST_AUTOACCEPT");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

}  // namespace

void ShowInfoBox() {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kInfoBoxCaption), InfoBoxText(), QMessageBox::Ok,
                  nullptr);
  box.setWindowModality(Qt::ApplicationModal);
  if (AutoAcceptRequested()) {
    // Runs from the box's own event loop, so the box is already on screen.
    QTimer::singleShot(0, &box, [&box] {
      std::printf("infobox-caption: %s\ninfobox-text: %s\ninfobox-visible: %d\n", box.windowTitle().toUtf8().constData(),
                  box.text().toUtf8().constData(), box.isVisible() ? 1 : 0);
      std::fflush(stdout);
      box.accept();
    });
  }
  box.exec();
}

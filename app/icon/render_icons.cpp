// Build-time tool: writes the program's icon, drawn by the program's own icon code,
// as DIR/<n>x<n>/apps/progresswheel.png for each size it has.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "AppIcon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const QIcon icon = LoadGroupIcon("ASMA");
  for (const int side : {16, 32, 48}) {
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    if (image.size() != QSize(side, side)) {
      std::fprintf(stderr, "icon has no %d pixel image\n", side);
      return 1;
    }
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(side);
    if (!QDir().mkpath(dir) || !image.save(dir + QStringLiteral("/progresswheel.png"))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
      return 1;
    }
  }
  return 0;
}

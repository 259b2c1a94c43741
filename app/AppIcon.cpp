#include "AppIcon.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// kAsmaIcons: the icon's images as the build drew them (AppIconDraw), largest
// first, so starting the program draws nothing.
#include "AppIconPixels.inc"

// The icon is made once per application and shared by everything that loads it
// (the application's icon, the main window's). Its pixmaps belong to the
// application, so they go when it does, and a later application makes its own.
QIcon* asmaIcon = nullptr;

void ReleaseAsmaIcon() {
  delete asmaIcon;
  asmaIcon = nullptr;
}

}  // namespace

QIcon LoadGroupIcon(const char* name) {
  if (name == nullptr || std::strcmp(name, "ASMA") != 0) return {};
  if (asmaIcon == nullptr) {
    auto icon = std::make_unique<QIcon>();
    for (const AsmaIconImage& image : kAsmaIcons) {
      const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.side, image.side, image.side * 4,
                          QImage::Format_ARGB32_Premultiplied);
      icon->addPixmap(QPixmap::fromImage(pixels));
    }
    asmaIcon = icon.release();
    qAddPostRoutine(ReleaseAsmaIcon);
  }
  return *asmaIcon;
}

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "AppIcon.h"
#include "AppIconDraw.h"

namespace {

TEST(LoadGroupIcon, AsmaHasThe48_32And16PixelImages) {
  const QIcon icon = LoadGroupIcon("ASMA");
  ASSERT_FALSE(icon.isNull());
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
}

// Each image is a wheel: transparent corners, opaque black middle, the blue
// remaining part at 10:30 and the done part (green towards red) at 3 o'clock.
TEST(LoadGroupIcon, EachImageIsAWheelOnATransparentGround) {
  const QIcon icon = LoadGroupIcon("ASMA");
  for (const int side : {16, 32, 48}) {
    SCOPED_TRACE(side);
    const QImage img = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(side - 1, side - 1)), 0);

    const QRgb middle = img.pixel(side / 2, side / 2);
    EXPECT_EQ(qAlpha(middle), 255);
    EXPECT_LT(qRed(middle) + qGreen(middle) + qBlue(middle), 30);

    // Half way across the ring: the disk leaves one pixel of air, the middle is half its size.
    const double ring = (side / 2.0 - 1) * 0.75;
    const auto at = [&](double deg) {  // clockwise from 12 o'clock
      const double phi = (deg - 90) * M_PI / 180;
      return img.pixel(static_cast<int>(side / 2.0 + ring * std::cos(phi)),
                       static_cast<int>(side / 2.0 + ring * std::sin(phi)));
    };
    const QRgb done = at(90);
    EXPECT_EQ(qAlpha(done), 255);
    EXPECT_GT(qRed(done) + qGreen(done), 150);
    EXPECT_LT(qBlue(done), 60);

    const QRgb remain = at(315);
    EXPECT_EQ(qAlpha(remain), 255);
    EXPECT_GT(qBlue(remain), 150);
    EXPECT_LT(qRed(remain) + qGreen(remain), 150);
  }
}

// The program carries the pixels the build drew: each image is exactly what the
// icon code draws now.
TEST(LoadGroupIcon, CarriesExactlyTheDrawnImages) {
  const QIcon icon = LoadGroupIcon("ASMA");
  for (const int side : {16, 32, 48}) {
    SCOPED_TRACE(side);
    const QImage carried = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = DrawWheelIcon(side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(carried.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) differing += carried.pixel(x, y) != drawn.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST(LoadGroupIcon, IsDrawnOnceAndSharedByEveryLoad) {
  // The application's icon and the main window's are one icon, not two drawings.
  const QIcon first = LoadGroupIcon("ASMA");
  const QIcon second = LoadGroupIcon("ASMA");
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.cacheKey(), second.cacheKey());
}

TEST(LoadGroupIcon, OtherNamesGiveAnEmptyIcon) {
  EXPECT_TRUE(LoadGroupIcon("asma").isNull());
  EXPECT_TRUE(LoadGroupIcon("MAINICON").isNull());
  EXPECT_TRUE(LoadGroupIcon("").isNull());
  EXPECT_TRUE(LoadGroupIcon(nullptr).isNull());
}

}  // namespace

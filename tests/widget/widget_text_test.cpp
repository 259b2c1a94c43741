// Text that fits: the host mapping draws the text inside the inner disk, in the
// host's font where it fits, smaller down to the floor, then elided, then not at
// all; the widget's pixels keep the text inside the disk; its size hints stay
// bounded whatever the format, the font and the range.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <climits>
#include <cmath>

#include "HostPicture.h"
#include "WheelGeometry.h"
#include "widget_fixture.h"

namespace {

using widget_test::Render;
using widget_test::ShownWindow;

QFont Pixels(int px) {
  QFont f;
  f.setPixelSize(px);
  return f;
}

// Whether the picture's text, placed as TextRect places it in a side x side host,
// lies wholly in the inner disk: measured here, apart from the mapping.
bool InsideDisk(const wheel::Picture& p, int side) {
  const QFontMetrics fm(p.font);
  const int64_t tw = fm.horizontalAdvance(QString::fromStdString(p.text)), th = fm.height();
  const int64_t d = int64_t{side} * p.innerSize / 100, h = th + 2 * int64_t{wheel::TextLift(p.innerSize, side)};
  return tw * tw + h * h <= d * d;
}

wheel::Picture Describe(const QString& format, const QFont& font, int side, int innerSize = 50) {
  wheel::HostState s;
  s.value = 25;
  s.innerSize = innerSize;
  s.format = format;
  return wheel::DescribeHost(s, {}, wheel::HostText(s, QLocale::c()), font, side, side);
}

TEST(HostText, FitsTheInnerDisk) {
  enum Outcome { kAsIs, kSmaller, kElided, kLeftOut };
  struct Case {
    const char* name;
    QString format;
    int fontPixels, side, innerSize;
    Outcome outcome;
  } const cases[] = {
      {"room_to_spare", "%p%", 20, 200, 50, kAsIs},
      {"shrinks", "%p%", 20, 60, 50, kSmaller},
      {"shrinks_a_large_font", "%p%", 500, 120, 80, kSmaller},
      {"elided_at_the_floor", "%p% of all the files on the disk", 20, 60, 50, kElided},
      {"huge_font_huge_format", QString(60000, QLatin1Char('x')) + "%p%", 500, 100, 50, kElided},
      {"disk_lower_than_a_line", "%p%", 20, 12, 50, kLeftOut},
      {"no_inner_disk", "%p%", 20, 200, 0, kLeftOut},
      {"floor_above_the_own_size_is_not_a_growth", "%p% done", 4, 30, 60, kElided},
  };
  for (const Case& c : cases) {
    const QFont font = Pixels(c.fontPixels);
    const wheel::Picture p = Describe(c.format, font, c.side, c.innerSize);
    const QString full = QString(c.format).replace("%p", "25");
    ASSERT_EQ(p.showText, c.outcome != kLeftOut) << c.name;
    if (!p.showText) continue;
    EXPECT_TRUE(InsideDisk(p, c.side)) << c.name;
    const int px = p.font.pixelSize();
    switch (c.outcome) {
      case kAsIs:
        EXPECT_EQ(p.font, font) << c.name;
        EXPECT_EQ(QString::fromStdString(p.text), full) << c.name;
        break;
      case kSmaller: {
        EXPECT_EQ(QString::fromStdString(p.text), full) << c.name;
        EXPECT_LT(px, c.fontPixels) << c.name;
        EXPECT_GE(px, wheel::kMinTextPixels) << c.name;
        // The largest size that fits: one pixel more does not.
        wheel::Picture larger = p;
        larger.font.setPixelSize(px + 1);
        EXPECT_FALSE(InsideDisk(larger, c.side)) << c.name;
        break;
      }
      case kElided:
        EXPECT_EQ(px, std::min(c.fontPixels, wheel::kMinTextPixels)) << c.name;
        EXPECT_TRUE(QString::fromStdString(p.text).endsWith(QChar(0x2026))) << c.name;
        EXPECT_LT(QString::fromStdString(p.text).size(), full.size()) << c.name;
        break;
      case kLeftOut:
        break;
    }
  }
}

TEST(HostText, HiddenTextAndBusyWheelsStayWithoutText) {
  wheel::HostState s;
  s.value = 25;
  s.textVisible = false;
  EXPECT_FALSE(wheel::DescribeHost(s, {}, "25%", Pixels(12), 200, 200).showText);
  s.textVisible = true;
  s.maximum = 0;  // 0..0: busy
  s.value = 0;
  EXPECT_FALSE(wheel::DescribeHost(s, {}, "25%", Pixels(12), 200, 200).showText);
}

class WidgetText : public ShownWindow {};

// The pixels the text changes are all inside the inner disk, at the sizes where an
// unfitted "25%" was wider than the wheel (24 px) or spilled over the ring (48 px).
TEST_F(WidgetText, TextPixelsStayInsideTheInnerDisk) {
  struct Case {
    int side, innerSize;
    bool someText;  // at 24 px the default disk of 12 has no room for "2…" at 6 px
  } const cases[] = {{24, 50, false}, {24, 90, true}, {48, 50, true}, {100, 50, true}};
  for (const Case& c : cases) {
    const int side = c.side;
    for (const QString& format : {QStringLiteral("%p%"), QStringLiteral("%v of %m files")}) {
      auto w = Shown(side);
      w->setInnerSize(c.innerSize);
      w->setFormat(format);
      w->setValue(25);
      w->setInnerColor(QColor(255, 255, 255));
      QPalette pal = w->palette();
      pal.setColor(QPalette::Text, QColor(0, 0, 0));
      w->setPalette(pal);
      const QImage with = Render(*w);
      w->setTextVisible(false);
      const QImage without = Render(*w);
      int changed = 0, outside = 0;
      const double r = side * 0.5 * w->innerSize() / 100.0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          if (with.pixel(x, y) == without.pixel(x, y)) continue;
          ++changed;
          if (std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) > r) ++outside;
        }
      EXPECT_EQ(outside, 0) << side << " " << format.toStdString();
      if (c.someText) {
        EXPECT_GT(changed, 0) << side << " " << format.toStdString();
      }
    }
  }
}

TEST_F(WidgetText, SizeHintsStayBoundedForEveryFormatFontAndRange) {
  QFont big;
  big.setPixelSize(500);
  QFont sixteen;
  sixteen.setPointSize(16);
  struct Case {
    const char* name;
    QFont font;
    QString format;
    int lo, hi;
  } const cases[] = {
      {"default", QFont(), "%p%", 0, 100},
      {"numbered", QFont(), "#N %p%", 0, 100},
      {"files_at_16pt", sixteen, "%v of %m files", 0, 100000},
      {"files_at_16pt_short", sixteen, "%p%", 0, 100000},
      {"maximum_int_min", QFont(), "%v %m", INT_MIN, INT_MIN},
      {"full_int_range", QFont(), "%v of %m", INT_MIN, INT_MAX},
      {"huge_font_and_format", big, QString(60000, QLatin1Char('w')) + "%p%", 0, 100},
      {"huge_font_and_longer_format", big, QString(120000, QLatin1Char('w')) + "%v", INT_MIN, INT_MAX},
  };
  QSize defaultMinimum;
  for (const Case& c : cases) {
    ProgressWheel w;
    w.setFont(c.font);
    w.setFormat(c.format);
    if (c.lo == INT_MIN && c.hi == INT_MIN)
      w.setMaximum(INT_MIN);
    else
      w.setRange(c.lo, c.hi);
    const QSize min = w.minimumSizeHint(), hint = w.sizeHint();
    EXPECT_EQ(min.width(), min.height()) << c.name;
    EXPECT_GE(min.width(), 16) << c.name;
    EXPECT_LE(min.width(), 64) << c.name;
    EXPECT_EQ(hint.width(), hint.height()) << c.name;
    EXPECT_GE(hint.width(), min.width()) << c.name;
    EXPECT_LE(hint.width(), 4096) << c.name;
    if (c.font == QFont()) {
      // In one font, the format's length does not move the minimum.
      if (defaultMinimum.isEmpty()) defaultMinimum = min;
      EXPECT_EQ(min, defaultMinimum) << c.name;
    }
  }
  // The long format wants a larger wheel than the short one, in the same font.
  ProgressWheel shortText, longText;
  longText.setFormat("%v of %m files copied");
  EXPECT_GT(longText.sizeHint().width(), shortText.sizeHint().width());
}

TEST_F(WidgetText, LayoutsKeepTheWheelSquare) {
  ProgressWheel w;
  EXPECT_TRUE(w.hasHeightForWidth());
  EXPECT_TRUE(w.sizePolicy().hasHeightForWidth());
  for (const int width : {0, 1, 37, 500}) EXPECT_EQ(w.heightForWidth(width), width);
  // In a layout, the height the wheel asks for follows the width it gets.
  QWidget box;
  auto* grid = new QGridLayout(&box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new ProgressWheel);
  EXPECT_EQ(grid->heightForWidth(150), 150);
  EXPECT_EQ(grid->heightForWidth(40), 40);
}

}  // namespace

// The control canvas: reduced frames, and text measured and drawn the way the
// wheel's percent text needs it.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <string>

#include "Canvas.h"
#include "Color.h"
#include "DrawTextOn.h"
#include "FillRect.h"

namespace {

constexpr uint32_t kBack = 0xFF20C040u;

QFont TestFont(int px = 16) {
  QFont f("DejaVu Sans");
  f.setPixelSize(px);
  return f;
}

// Bounding box of the pixels that differ from a reference image.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  bool Any() const { return count > 0; }
  int Width() const { return right - left + 1; }
};

Ink InkOf(const QImage& img, const QImage& before) {
  Ink ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != before.pixel(x, y)) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
  return ink;
}

Ink Draw(const std::string& text, const TRect& r, int w = 120, int h = 60, TColor color = 0) {
  Canvas c;
  c.Resize(w, h);
  c.Fill(kBack);
  const QImage before = c.Image().copy();
  c.DrawText(r, text, TestFont(), color);
  return InkOf(c.Image(), before);
}

TEST(CanvasText, AmpersandIsMeasuredAsWritten) {
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0, wa = 0, ha = 0, wx = 0, hx = 0;
  Canvas::MeasureText(TestFont(), "&", w1, h1);
  Canvas::MeasureText(TestFont(), "&&", w2, h2);
  Canvas::MeasureText(TestFont(), "A", wa, ha);
  Canvas::MeasureText(TestFont(), "&A", wx, hx);
  EXPECT_GT(w1, 0);
  // Advances are fractional, so the sums are near, not exact.
  EXPECT_NEAR(w2, 2 * w1, 1);  // no "&&" -> "&" folding
  EXPECT_NEAR(wx, wa + w1, 1);  // no mnemonic that hides the "&"
  EXPECT_EQ(h1, QFontMetrics(TestFont()).height());
  EXPECT_EQ(h2, h1);
}

// Switching fonts back and forth, and many texts in one font: each measure is
// of its own font and text.
TEST(CanvasText, RepeatedMeasuresAgreeWithTheFontAcrossFontChanges) {
  QFont big = TestFont();
  big.setPixelSize(40);
  QFont bold = TestFont();
  bold.setBold(true);
  const QFont fonts[] = {TestFont(), big, TestFont(), bold, big, TestFont()};
  for (int round = 0; round < 2; ++round) {
    for (const QFont& font : fonts) {
      for (const char* text : {"0%", "50%", "100%", "Wii"}) {
        int w = 0, h = 0;
        Canvas::MeasureText(font, text, w, h);
        const QFontMetrics fm(font);
        EXPECT_EQ(w, fm.horizontalAdvance(QString::fromLatin1(text))) << text << " at " << fm.height();
        EXPECT_EQ(h, fm.height()) << text;
      }
    }
  }
  // Many fonts in turn.
  for (int round = 0; round < 2; ++round) {
    for (int px = 10; px < 22; ++px) {
      QFont sized = TestFont();
      sized.setPixelSize(px);
      int w = 0, h = 0;
      Canvas::MeasureText(sized, "100%", w, h);
      const QFontMetrics fm(sized);
      ASSERT_EQ(w, fm.horizontalAdvance(QStringLiteral("100%"))) << px;
      ASSERT_EQ(h, fm.height()) << px;
    }
  }
  // Many distinct texts in one font, then the first ones again.
  const QFontMetrics fm(big);
  for (int i = 0; i < 2100; i += 7) {
    const std::string text = std::to_string(i) + std::string(static_cast<std::size_t>(i % 5), 'W');
    int w = 0, h = 0;
    Canvas::MeasureText(big, text, w, h);
    ASSERT_EQ(w, fm.horizontalAdvance(QString::fromStdString(text))) << text;
  }
}

TEST(CanvasText, AmpersandIsDrawnAsWritten) {
  const Ink one = Draw("&", {0, 0, 120, 60});
  const Ink two = Draw("&&", {0, 0, 120, 60});
  ASSERT_TRUE(one.Any());
  EXPECT_GT(two.Width(), one.Width() + one.Width() / 2);
  EXPECT_GT(Draw("&A", {0, 0, 120, 60}).Width(), Draw("A", {0, 0, 120, 60}).Width());
}

TEST(CanvasText, CentredHorizontallyAtTheTopOfItsRectangle) {
  int tw = 0, th = 0;
  Canvas::MeasureText(TestFont(), "88%", tw, th);
  // A rectangle much taller than the line: the text keeps to its top.
  const TRect r{10, 12, 110, 58};
  const Ink ink = Draw("88%", r);
  ASSERT_TRUE(ink.Any());
  EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, (r.Left + r.Right) / 2.0, 2.0);
  EXPECT_GE(ink.top, r.Top);
  EXPECT_LT(ink.bottom, r.Top + th);
}

TEST(CanvasText, BackgroundShowsThroughAroundTheGlyphs) {
  const Ink ink = Draw("88%", {0, 0, 120, 60});
  ASSERT_TRUE(ink.Any());
  // An opaque text background would change every pixel of the text box.
  const int box = ink.Width() * (ink.bottom - ink.top + 1);
  EXPECT_LT(ink.count, box * 3 / 4);
}

TEST(CanvasText, WiderThanTheCanvasIsClipped) {
  // The wheel's text rectangle starts left of the control when the text is wider.
  const Ink ink = Draw("1234567890%", {-40, 0, 60, 20}, 20, 20);
  EXPECT_TRUE(ink.Any());
  Canvas empty;
  empty.DrawText({0, 0, 10, 10}, "x", TestFont(), 0);  // no image: nothing to draw on
  EXPECT_TRUE(empty.Image().isNull());
}

TEST(DrawTextOn, LogicalRectangleOnADenseImageAndExtremeRectangles) {
  // At ratio 2 the rectangle is logical: the text of the right half lands in the
  // right half of the device pixels.
  QImage dense(240, 120, QImage::Format_RGB32);
  dense.setDevicePixelRatio(2.0);
  dense.fill(kBack);
  const QImage before = dense.copy();
  DrawTextOn(dense, {60, 0, 120, 60}, QStringLiteral("8"), TestFont(), QColor(0, 0, 0));
  const Ink ink = InkOf(dense, before);
  ASSERT_TRUE(ink.Any());
  EXPECT_GE(ink.left, 120);
  // Rectangles whose extent passes 32 bits are drawn without overflow; their
  // centre lies far outside the image, so nothing shows.
  for (const TRect r : {TRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, TRect{INT32_MAX, 0, INT32_MIN, 20}}) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(kBack);
    const QImage clean = img.copy();
    DrawTextOn(img, r, QStringLiteral("88%"), TestFont(), QColor(0, 0, 0));
    EXPECT_FALSE(InkOf(img, clean).Any());
  }
  QImage none;
  DrawTextOn(none, {0, 0, 10, 10}, QStringLiteral("x"), TestFont(), QColor(0, 0, 0));
  EXPECT_TRUE(none.isNull());
}

TEST(CanvasText, FontColourIsResolved) {
  ResetSysColors();
  SetSysColor(COLOR_HIGHLIGHT, 0x000000FFu);  // red
  Canvas c;
  c.Resize(80, 60);
  c.Fill(0xFFFFFFFFu);
  QFont f = TestFont(40);
  f.setBold(true);
  c.DrawText({0, 0, 80, 60}, "8", f, clHighlight);
  ResetSysColors();
  bool solid = false;
  for (int y = 0; y < 60 && !solid; ++y)
    for (int x = 0; x < 80 && !solid; ++x) solid = c.Image().pixel(x, y) == 0xFFFF0000u;
  EXPECT_TRUE(solid);
}

TEST(Canvas, ReducesAFrameOfThreeTimesItsSize) {
  Canvas c;
  c.Resize(4, 2);
  ASSERT_EQ(c.Image().width(), 4);
  Bitmap frame(12, 6, 0xFF000000u);
  FillRect(frame, {3, 0, 6, 3}, 0xFFFFFFFFu);  // block (1, 0) white
  FillRect(frame, {6, 3, 7, 4}, 0xFF090909u);  // one ninth of block (2, 1)
  c.ReduceFrom(frame);
  EXPECT_EQ(c.Image().pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(c.Image().pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(c.Image().pixel(2, 1), 0xFF010101u);
  EXPECT_EQ(c.Image().pixel(3, 1), 0xFF000000u);
}

TEST(Canvas, SizeFollowsTheDeviceRatioAndNegativeSizesAreEmpty) {
  Canvas c;
  c.Resize(10, 5, 2.0);
  EXPECT_EQ(c.Width(), 10);
  EXPECT_EQ(c.Image().width(), 20);
  EXPECT_EQ(c.Image().height(), 10);
  c.Resize(-3, 5);
  EXPECT_EQ(c.Width(), 0);
  EXPECT_TRUE(c.Image().isNull());
  c.ReduceFrom(Bitmap(9, 9));
  c.Fill(kBack);
}

}  // namespace

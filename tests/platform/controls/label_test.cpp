#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "THILabel.h"
#include "platform/controls/control_fixture.h"

namespace {

class LabelTest : public ControlTest {
 protected:
  THILabel& MakeLabel(const std::string& caption, uint8_t style = 0) {
    THILabel& l = Make<THILabel>("Label", 75, 15, 25, 20, clBtnFace);
    l.Font.style = style;
    l.Caption = caption;
    l.AutoSize = true;
    l.CreateControlWindow();
    return l;
  }

  // What automatic size must give, measured here on its own: the caption's advance
  // (whole pixels, rounded up so the last glyph is never cut) and line height in the
  // label's font, one more pixel each way.
  static QSize Expected(const QLabel* label, const QString& caption) {
    if (caption.isEmpty()) return QSize(1, 1);
    const QFontMetricsF fm(label->font());
    const QString measured = label->font().italic() ? caption + QLatin1Char(' ') : caption;
    return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(measured))) + 1,
                 static_cast<int>(std::ceil(fm.height())) + 1);
  }
};

TEST_F(LabelTest, SizedToItsCaptionAtCreation) {
  struct Case {
    const char* name;
    std::string caption;
    uint8_t style;
  } cases[] = {
      {"short", "Min", 0},
      {"word", "GradientMode", 0},
      {"ampersand counts as a character", "A && B & C", 0},
      {"bold", "StartAngle", 1},
      {"italic gets a space", "InnerSize", 2},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THILabel& l = MakeLabel(c.caption, c.style);
    QLabel* label = l.Label();
    EXPECT_EQ(label->size(), Expected(label, QString::fromStdString(c.caption)));
    EXPECT_EQ(label->pos(), QPoint(75, 15));
    EXPECT_EQ(label->text().toStdString(), c.caption);
    EXPECT_TRUE(label->isVisible());
  }
}

TEST_F(LabelTest, ItalicCaptionIsWiderThanTheSameUpright) {
  const QSize upright = MakeLabel("InnerSize", 0).Label()->size();
  const QSize italic = MakeLabel("InnerSize", 2).Label()->size();
  // The appended space is wider than the slant can explain away.
  EXPECT_GT(italic.width(), upright.width());
}

TEST_F(LabelTest, EverySetTextResizesAndTheCornerStays) {
  THILabel& l = MakeLabel("Label");
  QLabel* label = l.Label();
  struct Step {
    const char* name;
    TData value;
    const char* shown;
  } steps[] = {
      {"grows", TData::Str("Position - 150"), "Position - 150"},
      {"shrinks", TData::Str("0%"), "0%"},
      {"integer as decimal", TData::Int(-42), "-42"},
      {"empty value", TData(), ""},
      {"again after empty", TData::Str("Position:  7"), "Position:  7"},
  };
  for (Step& s : steps) {
    SCOPED_TRACE(s.name);
    l.SetText(s.value, 0);
    EXPECT_EQ(label->text().toStdString(), s.shown);
    EXPECT_EQ(label->size(), Expected(label, QString::fromUtf8(s.shown)));
    EXPECT_EQ(label->pos(), QPoint(75, 15));
  }
}

// The label on screen is exactly its caption drawn at its top left in the label's
// font, on the label's own background: left aligned, "&" as an ordinary
// character (no mnemonic underline or hidden ampersand), background painted over
// the parent's colour.
TEST_F(LabelTest, ShowsTheCaptionAsWrittenOnItsOwnBackground) {
  for (const char* caption : {"ColorDoneMin", "A&B", "&&x&"}) {
    SCOPED_TRACE(caption);
    THILabel& l = MakeLabel(caption);
    QLabel* label = l.Label();
    const QImage shown = Grab(label);

    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(QColor::fromRgb(RGBToPixel(GetSysColor(COLOR_BTNFACE))));
    {
      QPainter p(&expected);
      p.setFont(label->font());
      p.setPen(Qt::black);
      p.drawText(QRect(QPoint(0, 0), shown.size()), Qt::AlignLeft | Qt::AlignTop, caption);
    }
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(LabelTest, WiderThanItsTextKeepsTheTextAtTheLeftAndPaintsTheRest) {
  THILabel& l = Make<THILabel>("Label", 10, 10, 120, 20, clBtnFace);
  l.Caption = "Min";
  l.CreateControlWindow();
  const QImage shown = Grab(l.Label());
  ASSERT_EQ(shown.size(), QSize(120, 20));
  const TColor face = GetSysColor(COLOR_BTNFACE);
  int rightmostInk = -1;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (PixelAt(shown, x, y) != face) rightmostInk = std::max(rightmostInk, x);
    }
  }
  const int advance = QFontMetrics(l.Label()->font()).horizontalAdvance(QStringLiteral("Min"));
  EXPECT_GE(rightmostInk, 0) << "no text drawn";
  EXPECT_LE(rightmostInk, advance + 1);
  EXPECT_EQ(PixelAt(shown, 119, 19), face);
}

TEST_F(LabelTest, SetTextBeforeCreationOnlyStoresTheCaption) {
  THILabel& l = Make<THILabel>("Label", 0, 0, 50, 15, clBtnFace);
  l.AutoSize = true;
  TData v = TData::Str("later");
  l.SetText(v, 0);
  EXPECT_EQ(l.Caption, "later");
  EXPECT_EQ(l.Label(), nullptr);
  l.CreateControlWindow();
  EXPECT_EQ(l.Label()->text(), QStringLiteral("later"));
}

}  // namespace

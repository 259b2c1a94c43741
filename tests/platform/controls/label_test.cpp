#include <gtest/gtest.h>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "LabelImageCache.h"
#include "LabelSizeCache.h"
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

// Counts what reaches a widget that a new text would cause: a resize, a layout
// request to the parent, a repaint.
class TextEffects : public QObject {
 public:
  explicit TextEffects(QWidget* w) { w->installEventFilter(this); }
  std::vector<QEvent::Type> seen;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::Resize || t == QEvent::LayoutRequest || t == QEvent::UpdateRequest || t == QEvent::Paint ||
        t == QEvent::Move) {
      seen.push_back(t);
    }
    return false;
  }
};

TEST_F(LabelTest, TheSameCaptionAgainLeavesTheLabelAlone) {
  THILabel& l = MakeLabel("Label");
  QLabel* label = l.Label();
  TData first = TData::Str("Position - 150");
  l.SetText(first, 0);
  QApplication::processEvents();
  const QSize size = label->size();

  TextEffects effects(label);
  for (int i = 0; i < 3; ++i) {
    TData again = TData::Str("Position - 150");
    l.SetText(again, 0);
  }
  QApplication::processEvents();
  EXPECT_TRUE(effects.seen.empty()) << effects.seen.size() << " events, the first of type " << effects.seen[0];
  EXPECT_EQ(label->size(), size);

  // A different caption still goes through, and back again.
  TData other = TData::Str("0%");
  l.SetText(other, 0);
  EXPECT_EQ(label->text(), QStringLiteral("0%"));
  EXPECT_EQ(label->size(), Expected(label, QStringLiteral("0%")));
  TData back = TData::Str("Position - 150");
  l.SetText(back, 0);
  EXPECT_EQ(label->size(), size);
}

// The measuring side of automatic size, with a measure that counts its calls.
class LabelSizeCacheTest : public ::testing::Test {
 protected:
  static inline std::vector<std::string> measured;
  static QSize Measure(const QFont& font, const std::string& caption) {
    measured.push_back(caption);
    return QSize(static_cast<int>(caption.size()) * 10 + font.pointSize(), font.bold() ? 2 : 1);
  }
  void SetUp() override { measured.clear(); }
  LabelSizeCache cache{&Measure};
};

TEST_F(LabelSizeCacheTest, EachCaptionIsMeasuredOncePerFont) {
  QFont plain("Sans", 8);
  EXPECT_EQ(cache.SizeOf(plain, "Position - 5"), QSize(128, 1));
  EXPECT_EQ(cache.SizeOf(plain, "Position - 10"), QSize(138, 1));
  EXPECT_EQ(cache.SizeOf(plain, "Position - 5"), QSize(128, 1));
  EXPECT_EQ(cache.SizeOf(plain, ""), QSize(8, 1));
  EXPECT_EQ(cache.SizeOf(plain, ""), QSize(8, 1));
  EXPECT_EQ(measured, (std::vector<std::string>{"Position - 5", "Position - 10", ""}));

  // Another font: the sizes known so far say nothing about it.
  QFont bold = plain;
  bold.setBold(true);
  measured.clear();
  EXPECT_EQ(cache.SizeOf(bold, "Position - 5"), QSize(128, 2));
  EXPECT_EQ(cache.SizeOf(bold, "Position - 5"), QSize(128, 2));
  EXPECT_EQ(cache.SizeOf(plain, "Position - 5"), QSize(128, 1));
  EXPECT_EQ(measured, (std::vector<std::string>{"Position - 5", "Position - 5"}));
}

TEST_F(LabelSizeCacheTest, EverNewCaptionsKeepGettingTheirOwnSize) {
  const QFont font("Sans", 9);
  for (int i = 0; i < 5000; ++i) {
    const std::string caption(static_cast<std::size_t>(i % 3000) + 1, 'x');
    ASSERT_EQ(cache.SizeOf(font, caption), QSize(static_cast<int>(caption.size()) * 10 + 9, 1)) << i;
  }
  // Having started afresh on the way, the cache still keeps what it measures.
  measured.clear();
  EXPECT_EQ(cache.SizeOf(font, "x"), QSize(19, 1));
  EXPECT_EQ(cache.SizeOf(font, "x"), QSize(19, 1));
  EXPECT_EQ(measured.size(), 1u);
}

TEST_F(LabelSizeCacheTest, TextIsDecodedOnceAndMeasuredOnlyWhenAsked) {
  const QFont font("Sans", 9);
  const std::string caption = "Gr\xC3\xB6\xC3\x9F" "e 7";  // "Größe 7" in UTF-8
  const LabelSizeCache::Caption& plain = cache.Get(font, caption, false);
  EXPECT_EQ(plain.text, QString::fromUtf8(caption.c_str()));
  EXPECT_FALSE(plain.size.isValid());
  EXPECT_TRUE(measured.empty());

  const QString first = cache.Get(font, caption, false).text;
  // Asked for later, the size is measured then, once.
  EXPECT_EQ(cache.SizeOf(font, caption), QSize(static_cast<int>(caption.size()) * 10 + 9, 1));
  EXPECT_EQ(cache.Get(font, caption, true).size, cache.SizeOf(font, caption));
  EXPECT_EQ(measured.size(), 1u);
  // The same text object every time: a label given it again allocates nothing.
  EXPECT_TRUE(cache.Get(font, caption, false).text.isSharedWith(first));
}

// The drawn captions: least recently used out first, within a count and a byte
// bound.
LabelImageKey KeyFor(const char* text) {
  LabelImageKey k;
  k.text = QString::fromLatin1(text);
  k.size = QSize(10, 10);
  return k;
}

QImage ImageOf(int width, QRgb fill) {
  QImage img(width, 10, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

// The image stored for text, as the cache gives it back.
std::optional<QImage> Found(LabelImageCache& cache, const char* text) {
  QImage image;
  const QSize size = cache.Find(KeyFor(text), image);
  if (size.isEmpty()) return std::nullopt;
  return image.copy(QRect(QPoint(0, 0), size));
}

TEST(LabelImageCacheTest, DropsTheLeastRecentlyUsedBeyondItsBounds) {
  // What one of these images takes in the cache.
  const std::size_t image = [] {
    LabelImageCache probe(1, 1 << 20);
    probe.Insert(KeyFor("probe"), ImageOf(10, 1));
    return probe.Bytes();
  }();
  ASSERT_GT(image, 0u);
  LabelImageCache byCount(3, 100 * image);
  byCount.Insert(KeyFor("a"), ImageOf(10, 1));
  byCount.Insert(KeyFor("b"), ImageOf(10, 2));
  byCount.Insert(KeyFor("c"), ImageOf(10, 3));
  ASSERT_NE(Found(byCount, "a"), std::nullopt);  // now the most recent
  byCount.Insert(KeyFor("d"), ImageOf(10, 4));
  EXPECT_EQ(Found(byCount, "b"), std::nullopt);
  ASSERT_NE(Found(byCount, "a"), std::nullopt);
  EXPECT_EQ(Found(byCount, "a")->pixel(0, 0), ImageOf(10, 1).pixel(0, 0));
  EXPECT_NE(Found(byCount, "c"), std::nullopt);
  EXPECT_EQ(Found(byCount, "d")->pixel(0, 0), ImageOf(10, 4).pixel(0, 0));
  EXPECT_EQ(byCount.Size(), 3u);

  // The same key again replaces its image and counts once.
  byCount.Insert(KeyFor("d"), ImageOf(10, 5));
  EXPECT_EQ(byCount.Size(), 3u);
  EXPECT_EQ(Found(byCount, "d")->pixel(0, 0), ImageOf(10, 5).pixel(0, 0));
  EXPECT_EQ(byCount.Bytes(), 3 * image);

  // Two small images fit the bytes; a third pushes the oldest out, and one larger
  // than the whole budget is not kept and pushes nothing out.
  LabelImageCache byBytes(100, 2 * image);
  byBytes.Insert(KeyFor("a"), ImageOf(10, 1));
  byBytes.Insert(KeyFor("b"), ImageOf(10, 2));
  byBytes.Insert(KeyFor("c"), ImageOf(10, 3));
  EXPECT_EQ(Found(byBytes, "a"), std::nullopt);
  EXPECT_EQ(byBytes.Bytes(), 2 * image);
  byBytes.Insert(KeyFor("huge"), ImageOf(30, 9));
  EXPECT_EQ(Found(byBytes, "huge"), std::nullopt);
  EXPECT_NE(Found(byBytes, "b"), std::nullopt);
  EXPECT_NE(Found(byBytes, "c"), std::nullopt);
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

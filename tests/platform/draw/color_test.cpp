// Colour values: references, system colour codes in both spellings, pixels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "Color.h"

namespace {

// The system colour table outlives a single test, so it is reset on both sides: each test starts
// from the defaults, and colours set here do not reach tests that run later.
class ColorTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSysColors(); }
  void TearDown() override { ResetSysColors(); }
};

TEST_F(ColorTest, BothSpellingsOfASystemColourResolveThroughTheTable) {
  for (uint32_t n = 0; n < SYS_COLOR_COUNT; ++n) {
    // The factor n + 1 gives each index its own nonzero colour, so a lookup that hits a
    // neighbouring entry or falls back to black fails. Index 2, for example, gets 0x00030609.
    SetSysColor(static_cast<int>(n), 0x00010203u * (n + 1));
    const TColor want = (0x00010203u * (n + 1)) & 0x00FFFFFFu;
    EXPECT_EQ(ColorToRGB(0xFF000000u | n), want) << n;
    EXPECT_EQ(ColorToRGB(0x80000000u | n), want) << n;
    EXPECT_EQ(ColorToPixel(0xFF000000u | n), ColorToPixel(0x80000000u | n)) << n;
  }
}

TEST_F(ColorTest, SystemColoursAreResolvedAtEachUse) {
  SetSysColor(COLOR_HIGHLIGHT, 0x00563412u);
  // A reference keeps red in its low byte and a pixel keeps it in bits 16 to 23, so 0x00563412 is
  // red 0x12, green 0x34, blue 0x56.
  EXPECT_EQ(ColorToPixel(clHighlight), 0xFF123456u);
  SetSysColor(COLOR_HIGHLIGHT, 0x000000FFu);
  EXPECT_EQ(ColorToPixel(clHighlight), 0xFFFF0000u);
  EXPECT_EQ(ColorToPixel(0x8000000Du), 0xFFFF0000u);
}

TEST_F(ColorTest, TheFormsSystemColoursHaveTheirClassicDefaults) {
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x00C8D0D4u);
  EXPECT_EQ(ColorToRGB(clWindow), 0x00FFFFFFu);
  EXPECT_EQ(ColorToRGB(clHighlight), 0x006A240Au);
}

TEST_F(ColorTest, IndicesOutsideTheTableAreBlackAndCannotBeSet) {
  EXPECT_EQ(ColorToRGB(0xFF0000FFu), 0u);
  EXPECT_EQ(ColorToRGB(0x800000FFu), 0u);
  EXPECT_EQ(GetSysColor(-1), 0u);
  // SYS_COLOR_COUNT is the first index past the end; both writes must be ignored.
  SetSysColor(SYS_COLOR_COUNT, 0x00FFFFFFu);
  SetSysColor(-1, 0x00FFFFFFu);
  EXPECT_EQ(GetSysColor(SYS_COLOR_COUNT), 0u);
  // Only the low byte names the index.
  EXPECT_EQ(ColorToRGB(0xFF00FF0Fu), ColorToRGB(clBtnFace));
}

TEST_F(ColorTest, ReferencesPassUnchangedAndBecomePixelsChannelByChannel) {
  EXPECT_EQ(ColorToRGB(0x00123456u), 0x00123456u);
  EXPECT_EQ(ColorToRGB(0x00000000u), 0u);
  EXPECT_EQ(ColorToPixel(0x000000FFu), 0xFFFF0000u);  // red
  EXPECT_EQ(ColorToPixel(0x0000FF00u), 0xFF00FF00u);  // green
  EXPECT_EQ(ColorToPixel(0x00FF0000u), 0xFF0000FFu);  // blue
  EXPECT_EQ(ColorToPixel(0x00563412u), 0xFF123456u);
  // These values have a zero top byte because the way back drops the pixel's alpha.
  for (TColor c : {0x00000000u, 0x00FFFFFFu, 0x00563412u, 0x000A0B0Cu})
    EXPECT_EQ(PixelToRGB(ColorToPixel(c)), c);
  // The top byte of a reference is not part of the colour.
  EXPECT_EQ(ColorToPixel(0x7F563412u), 0xFF123456u);
}

TEST_F(ColorTest, TableFollowsTheDesktopPalette) {
  const QPalette saved = QGuiApplication::palette();
  QPalette p = saved;
  p.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
  p.setColor(QPalette::Active, QPalette::Button, QColor(200, 100, 50));
  QGuiApplication::setPalette(p);
  LoadSysColorsFromPalette();
  // The palette belongs to the whole application, so it is restored before the checks; the table
  // keeps the colours already loaded.
  QGuiApplication::setPalette(saved);
  EXPECT_EQ(ColorToRGB(clHighlight), 0x00030201u);
  EXPECT_EQ(ColorToRGB(0x8000000Fu), 0x003264C8u);
}

}  // namespace

// A text's coverage blended over a frame is the raster engine's own text: one
// glyph's blend for every coverage, under channel and text channel, and a mask
// proved over one frame blended over another wherever no two glyphs meet, while
// the pixels two glyphs share keep it to the colours it was proved over.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "TextPatches.h"
#include "WheelPainter.h"

namespace {

using wheel::TextPatches;

QFont PixelFont(int size) {
  QFont f;
  f.setPixelSize(size);
  return f;
}

// Premultiplied opaque pixels of every kind of colour, from a seed.
std::vector<uint32_t> SpreadOfColours(std::size_t n, uint32_t seed) {
  std::vector<uint32_t> v(n);
  for (uint32_t& p : v) {
    seed = seed * 1664525u + 1013904223u;
    p = 0xFF000000u | (seed >> 8);
  }
  return v;
}

// The image's pixels of area a, row by row.
std::vector<uint32_t> PixelsOf(const QImage& image, const TRect& a) {
  std::vector<uint32_t> out;
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    out.insert(out.end(), row + a.Left, row + a.Right);
  }
  return out;
}

// base (area a's pixels, row by row) written into image.
void PutPixels(QImage& image, const TRect& a, const std::vector<uint32_t>& base) {
  const uint32_t* from = base.data();
  for (int32_t y = a.Top; y < a.Bottom; ++y, from += a.Right - a.Left) {
    auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
    std::copy(from, from + (a.Right - a.Left), row + a.Left);
  }
}

// Glyphs far apart, large enough that their edges take every coverage, drawn
// over chosen greys: each text channel value (in one channel: the engine and the
// blend work every channel alike) over every under value at every coverage.
TEST(TextBlend, OneGlyphsBlendIsTheEnginesForEveryCoverageUnderAndTextChannel) {
  // Glyphs of up to 64 pixels come from the glyph cache, as a wheel's text does;
  // larger ones are filled as paths.
  const QFont font = PixelFont(60);
  const std::string text = "O  @  %  8  &  Q  g  0  6  S  C  G  e  3  9  a  o  s  c  w";
  constexpr int kWidth = 1400, kLine = 75, kLines = 4, kHeight = kLine * kLines;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(0xFF000000u);
  // Each line moved by a third of a glyph's width: other subpixel phases, other coverages.
  const auto draw = [&](TColor rgb) {
    for (int line = 0; line < kLines; ++line)
      wheel::DrawWheelText(image, TRect{line * 7, line * kLine, kWidth, (line + 1) * kLine}, text, font, rgb);
  };
  draw(0xFFFFFF);
  auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
  const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine() / 4);
  // The pixels of each partial coverage (full and none take no blend); the k-th
  // of a coverage in round n lies over the grey (k + n * count) mod 256.
  std::array<std::vector<std::size_t>, 256> byCoverage;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t c = pixels[y * stride + x] & 0xFFu;
      byCoverage[c].push_back(y * stride + x);
    }
  std::size_t rounds = 1;
  for (int c = 1; c < 255; ++c) {
    ASSERT_FALSE(byCoverage[c].empty()) << "no pixel of coverage " << c;
    rounds = std::max(rounds, (256 + byCoverage[c].size() - 1) / byCoverage[c].size());
  }
  std::vector<uint32_t> under(stride * kHeight, 0xFF000000u);
  for (uint32_t k = 0; k < 86; ++k) {
    const TColor rgb = (k + 172) << 16 | (k + 86) << 8 | k;
    const uint32_t src = RGBToPixel(rgb);
    for (std::size_t n = 0; n < rounds; ++n) {
      for (int c = 1; c < 255; ++c)
        for (std::size_t j = 0; j < byCoverage[c].size(); ++j)
          pixels[byCoverage[c][j]] = under[byCoverage[c][j]] =
              0xFF000000u | static_cast<uint32_t>((j + n * byCoverage[c].size()) % 256) * 0x010101u;
      draw(rgb);
      for (int c = 1; c < 255; ++c) {
        const auto cov = static_cast<uint8_t>(c);
        for (const std::size_t i : byCoverage[c]) {
          uint32_t blended = under[i];
          TextPatches::Blend(&cov, TRect{0, 0, 1, 1}, src, &blended, 1);
          ASSERT_EQ(pixels[i], blended) << "text " << std::hex << rgb << " over " << under[i] << " at coverage "
                                        << std::dec << c;
        }
      }
    }
  }
}

// A text proved over one frame, blended over others where the frame has other
// colours: the drawn text each time, and blended wherever no two glyphs meet.
struct ProofCase {
  const char* name;
  std::string text;
  int pixels;
  bool glyphsMeet;  // two glyphs share a partly covered pixel
};

class MaskOverOtherFrames : public testing::TestWithParam<ProofCase> {};

TEST_P(MaskOverOtherFrames, BlendsExactlyAndOnlyWhereProved) {
  const ProofCase& c = GetParam();
  const QFont font = PixelFont(c.pixels);
  QImage target(90, 30, QImage::Format_RGB32);
  const TRect r{0, 2, 90, 30};
  const TRect a = TextPatches::Area(1, r, c.text, font);
  const TRect area{std::max(a.Left, 0), std::max(a.Top, 0), std::min(a.Right, 90), std::min(a.Bottom, 30)};
  const std::size_t n = static_cast<std::size_t>(area.Right - area.Left) * (area.Bottom - area.Top);
  const TColor rgb = 0x20E0F0;
  const std::vector<uint32_t> proof = SpreadOfColours(n, 1);
  PutPixels(target, area, proof);
  wheel::DrawWheelText(target, r, c.text, font, rgb);
  const std::shared_ptr<const TextPatches::Mask> mask = TextPatches::Prove(area, target, r, c.text, font, proof, rgb);
  ASSERT_NE(mask, nullptr);
  if (!mask->good) {
    // One blend of the summed coverage is not the text over its own frame: only
    // where two glyphs meet, and then the text is drawn each time.
    EXPECT_TRUE(c.glyphsMeet);
    return;
  }
  EXPECT_TRUE(mask->ProvedOver(proof));
  EXPECT_EQ(!mask->shared.empty(), c.glyphsMeet);
  for (uint32_t seed = 2; seed < 40; ++seed) {
    // Another frame everywhere, and the same one but where two glyphs meet.
    std::vector<uint32_t> other = SpreadOfColours(n, seed);
    std::vector<uint32_t> keepShared = other;
    for (const uint32_t i : mask->shared) keepShared[i] = proof[i];
    for (const std::vector<uint32_t>* base : {&other, &keepShared}) {
      const bool proved = mask->ProvedOver(*base);
      EXPECT_EQ(proved, base == &keepShared || mask->shared.empty());
      if (!proved) continue;
      PutPixels(target, area, *base);
      wheel::DrawWheelText(target, r, c.text, font, rgb);
      std::vector<uint32_t> blended = *base;
      TextPatches::Blend(mask->coverage.data(), TRect{0, 0, area.Right - area.Left, area.Bottom - area.Top},
                         RGBToPixel(rgb), blended.data(), area.Right - area.Left);
      ASSERT_EQ(blended, PixelsOf(target, area)) << "frame " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, MaskOverOtherFrames,
                         testing::Values(ProofCase{"Percent", "42%", 11, false}, ProofCase{"Hundred", "100%", 9, false},
                                         ProofCase{"Meeting", "Tj", 7, true}, ProofCase{"Kerned", "AVAWAT", 12, false},
                                         ProofCase{"Crowded", "O@%8&Qg06", 7, true}),
                         [](const testing::TestParamInfo<ProofCase>& i) { return std::string(i.param.name); });

}  // namespace

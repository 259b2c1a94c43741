// Pixels kept as what differs from one colour: every rectangle comes back pixel
// for pixel, onto any place of any image, with or without its background, and
// nothing is written where it does not belong; codes that were not made for the
// size, or by another table, are refused without reading or writing out of
// bounds (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "CompactPixels.h"

namespace {

constexpr uint32_t kUnder = 0xFFF0F0F0u;
constexpr uint32_t kSentinel = 0xDEADBEEFu;

struct Image {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  Image(int32_t w, int32_t h, uint32_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  uint32_t& at(int32_t x, int32_t y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A colour for every number below 2^24, none of them kUnder.
uint32_t Distinct(uint32_t i) { return 0xFE000000u | ((i * 2654435761u) & 0xFFFFFFu); }

struct Case {
  const char* name;
  int32_t width, height;  // of the image
  TRect area;             // encoded
  std::function<uint32_t(int32_t x, int32_t y)> pixel;
};

// A text-like picture: a few strokes in a handful of blends over kUnder.
uint32_t Glyphs(int32_t x, int32_t y) {
  if ((x + 2 * y) % 7 == 0) return 0xFF101010u;
  if ((x * y) % 11 == 3) return 0xFF808080u + static_cast<uint32_t>(x % 3);
  return kUnder;
}

const Case kCases[] = {
    {"uniform", 40, 6, {0, 0, 40, 6}, [](int32_t, int32_t) { return kUnder; }},
    // Runs longer than one skip code covers.
    {"uniform wide", 700, 2, {0, 0, 700, 2}, [](int32_t, int32_t) { return kUnder; }},
    {"every pixel different", 23, 9, {0, 0, 23, 9},
     [](int32_t x, int32_t y) { return Distinct(static_cast<uint32_t>(y * 23 + x + 1)); }},
    // More than 254 colours: the far codes of three bytes.
    {"more than 254 colours", 40, 30, {0, 0, 40, 30},
     [](int32_t x, int32_t y) { return (x + y) % 3 ? Distinct(static_cast<uint32_t>(y * 40 + x + 1)) : kUnder; }},
    {"glyphs", 64, 16, {0, 0, 64, 16}, Glyphs},
    {"glyphs in a sub-rectangle", 64, 16, {5, 3, 37, 11}, Glyphs},
    {"rows at the right and bottom edges", 30, 12, {21, 7, 30, 12}, Glyphs},
    {"one pixel, different", 5, 5, {2, 2, 3, 3}, [](int32_t, int32_t) { return 0xFF000000u; }},
    {"one pixel, under", 5, 5, {4, 4, 5, 5}, [](int32_t, int32_t) { return kUnder; }},
    {"one column", 5, 9, {4, 0, 5, 9}, Glyphs},
    {"empty", 5, 5, {3, 3, 3, 5}, Glyphs},
    {"inverted", 5, 5, {4, 4, 1, 1}, Glyphs},
};

Image Source(const Case& c) {
  Image img(c.width, c.height, 0);
  for (int32_t y = 0; y < c.height; ++y)
    for (int32_t x = 0; x < c.width; ++x) img.at(x, y) = c.pixel(x, y);
  return img;
}

int32_t AreaWidth(const TRect& a) { return a.Right > a.Left ? a.Right - a.Left : 0; }
int32_t AreaHeight(const TRect& a) { return a.Bottom > a.Top ? a.Bottom - a.Top : 0; }

// The target after the area of src is placed at (x, y): with fill every area
// pixel, otherwise only those that are not kUnder; clipped to the target.
Image Expected(const Image& src, const TRect& a, Image target, int32_t x, int32_t y, bool fill) {
  for (int32_t j = 0; j < AreaHeight(a); ++j)
    for (int32_t i = 0; i < AreaWidth(a); ++i) {
      const int64_t tx = int64_t{x} + i, ty = int64_t{y} + j;
      if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
      const uint32_t v = src.at(a.Left + i, a.Top + j);
      if (fill || v != kUnder) target.at(static_cast<int32_t>(tx), static_cast<int32_t>(ty)) = v;
    }
  return target;
}

std::string FirstDifference(const Image& a, const Image& b) {
  for (int32_t y = 0; y < a.height; ++y)
    for (int32_t x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "same";
}

class CompactPixelsCase : public ::testing::TestWithParam<Case> {};

TEST_P(CompactPixelsCase, ComesBackPixelForPixelAnywhere) {
  const Case& c = GetParam();
  const Image src = Source(c);
  CompactPixels table;
  std::vector<uint8_t> codes;
  ASSERT_TRUE(table.Encode(src.pixels.data(), src.width, src.height, src.width, c.area, kUnder, codes));
  const int32_t w = AreaWidth(c.area), h = AreaHeight(c.area);
  EXPECT_EQ(codes.empty(), w == 0 || h == 0);
  // Never more than a skip or a far colour per pixel.
  EXPECT_LE(codes.size(), static_cast<std::size_t>(w) * h * 3);

  // Inside, across every edge and corner, and wholly outside a 20 x 10 target.
  const int32_t places[][2] = {{0, 0}, {3, 2}, {-5, -3}, {20 - w + 4, 10 - h + 2}, {-w, 0}, {20, 10}, {-w - 9, 3}};
  for (const auto& [x, y] : places) {
    for (const bool fill : {false, true}) {
      Image target(20, 10, kSentinel);
      const Image want = Expected(src, c.area, target, x, y, fill);
      EXPECT_TRUE(table.Draw(codes, w, h, target.pixels.data(), target.width, target.height, target.width, x, y,
                             fill ? &kUnder : nullptr));
      EXPECT_EQ(target.pixels, want.pixels)
          << "at (" << x << ", " << y << ")" << (fill ? " filled: " : ": ") << FirstDifference(target, want);
    }
  }
  // Onto a copy of the image at its own place, without the background, is the image.
  Image back(src.width, src.height, kUnder);
  for (int32_t y = 0; y < src.height; ++y)
    for (int32_t x = 0; x < src.width; ++x)
      if (x < c.area.Left || x >= c.area.Right || y < c.area.Top || y >= c.area.Bottom) back.at(x, y) = src.at(x, y);
  EXPECT_TRUE(table.Draw(codes, w, h, back.pixels.data(), back.width, back.height, back.width, c.area.Left,
                         c.area.Top));
  EXPECT_EQ(back.pixels, src.pixels) << FirstDifference(back, src);
}

INSTANTIATE_TEST_SUITE_P(Pictures, CompactPixelsCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(CompactPixels, CodesAreSkipsNearAndFarColours) {
  // One row: under, under, A, under x 300, then 254 more new colours, the last of
  // which is the table's 255th and so a far one.
  Image img(3 + 300 + 254, 1, kUnder);
  img.at(2, 0) = 0xFF000001u;
  for (int32_t i = 0; i < 254; ++i) img.at(303 + i, 0) = Distinct(static_cast<uint32_t>(i + 10));
  CompactPixels table;
  std::vector<uint8_t> codes;
  ASSERT_TRUE(table.Encode(img.pixels.data(), img.width, 1, img.width, {0, 0, img.width, 1}, kUnder, codes));
  std::vector<uint8_t> want = {0, 1, 1, 0, 255, 0, 43};
  for (uint8_t k = 2; k < 255; ++k) want.push_back(k);
  want.insert(want.end(), {255, 255, 0});
  EXPECT_EQ(codes, want);
  EXPECT_EQ(table.Colours(), 255u);
}

TEST(CompactPixels, TableIsSharedAndRunsOutOfColours) {
  CompactPixels table;
  // Two images over the same colours: the second names no new one.
  const Image a = Source(kCases[4]);
  std::vector<uint8_t> first, second;
  ASSERT_TRUE(table.Encode(a.pixels.data(), a.width, a.height, a.width, {0, 0, a.width, a.height}, kUnder, first));
  const std::size_t colours = table.Colours();
  ASSERT_TRUE(table.Encode(a.pixels.data(), a.width, a.height, a.width, {0, 8, a.width, a.height}, kUnder, second));
  EXPECT_EQ(table.Colours(), colours);

  // 65,535 colours fit; one more does not, and the codes are cleared.
  Image many(256, 257, kUnder);
  for (uint32_t i = 0; i < 256u * 257u; ++i) many.pixels[i] = Distinct(i + 1000);
  std::vector<uint8_t> codes;
  table.Clear();
  ASSERT_TRUE(table.Encode(many.pixels.data(), 256, 257, 256, {0, 0, 256, 255}, kUnder, codes));
  ASSERT_TRUE(table.Encode(many.pixels.data(), 256, 257, 256, {0, 255, 255, 256}, kUnder, codes));
  EXPECT_EQ(table.Colours(), CompactPixels::kMaxColours);
  EXPECT_FALSE(table.Encode(many.pixels.data(), 256, 257, 256, {0, 256, 1, 257}, kUnder, codes));
  EXPECT_TRUE(codes.empty());
  // Cleared, it starts afresh: the whole last row is four colours' codes.
  table.Clear();
  ASSERT_TRUE(table.Encode(many.pixels.data(), 256, 257, 256, {0, 256, 256, 257}, kUnder, codes));
  EXPECT_EQ(table.Colours(), 256u);
  Image out(256, 1, kSentinel);
  ASSERT_TRUE(table.Draw(codes, 256, 1, out.pixels.data(), 256, 1, 256, 0, 0));
  EXPECT_TRUE(std::equal(out.pixels.begin(), out.pixels.end(), many.pixels.begin() + 256 * 256));
}

TEST(CompactPixels, AreaOutOfTheImageIsRefused) {
  const Image img(8, 4, 0xFF000000u);
  CompactPixels table;
  std::vector<uint8_t> codes = {1, 2, 3};
  for (const TRect a : {TRect{-1, 0, 4, 4}, TRect{0, -1, 4, 4}, TRect{4, 0, 9, 4}, TRect{0, 2, 8, 5}}) {
    EXPECT_FALSE(table.Encode(img.pixels.data(), img.width, img.height, img.width, a, kUnder, codes));
    EXPECT_TRUE(codes.empty());
  }
}

TEST(CompactPixels, CodesNotMadeForTheSizeAreRefused) {
  CompactPixels table;
  const Image src = Source(kCases[4]);
  std::vector<uint8_t> codes;
  ASSERT_TRUE(table.Encode(src.pixels.data(), src.width, src.height, src.width, {0, 0, 64, 16}, kUnder, codes));
  const uint8_t far[] = {255, 0x34, 0x12};
  struct Bad {
    const char* name;
    std::vector<uint8_t> codes;
    int32_t w, h;
  };
  const Bad bad[] = {
      {"cut short", std::vector<uint8_t>(codes.begin(), codes.end() - 1), 64, 16},
      {"for a smaller area", codes, 64, 15},
      {"for a larger area", codes, 64, 17},
      {"for other rows", codes, 32, 32},
      {"skip across the row end", {0, 9}, 4, 1},
      {"skip without its length", {0}, 4, 1},
      {"far colour cut short", {255, 1}, 1, 1},
      {"colour the table lacks", {200}, 1, 1},
      {"far colour the table lacks", std::vector<uint8_t>(far, far + 3), 1, 1},
      {"colour zero", {255, 0, 0}, 1, 1},
      {"codes for an empty area", {1}, 0, 1},
      {"negative size", {}, -1, 1},
  };
  for (const Bad& b : bad) {
    Image target(80, 40, kSentinel);
    EXPECT_FALSE(table.Draw(b.codes, b.w, b.h, target.pixels.data(), 80, 40, 80, 2, 2, &kUnder)) << b.name;
  }
  // A table cleared since knows none of the colours.
  table.Clear();
  Image target(80, 40, kSentinel);
  EXPECT_FALSE(table.Draw(codes, 64, 16, target.pixels.data(), 80, 40, 80, 0, 0));
}

TEST(CompactPixels, ExtremePlacesWriteNothingOutside) {
  CompactPixels table;
  const Image src = Source(kCases[4]);
  std::vector<uint8_t> codes;
  ASSERT_TRUE(table.Encode(src.pixels.data(), src.width, src.height, src.width, {0, 0, 64, 16}, kUnder, codes));
  for (const auto& [x, y] : {std::pair{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MAX - 10, 0},
                             {0, INT32_MIN + 3}}) {
    Image target(8, 8, kSentinel);
    EXPECT_TRUE(table.Draw(codes, 64, 16, target.pixels.data(), 8, 8, 8, x, y, &kUnder));
    EXPECT_EQ(target.pixels, Image(8, 8, kSentinel).pixels);
  }
  // An empty target takes nothing.
  EXPECT_TRUE(table.Draw(codes, 64, 16, nullptr, 0, 0, 0, 0, 0, &kUnder));
}

}  // namespace

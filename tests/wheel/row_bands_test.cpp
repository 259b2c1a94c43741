// The bands a wedge is sent as: they hold every changed column of every row, waste
// no more than they are allowed to, and are never more than asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "RowBands.h"

namespace {

using wheel::RowExtent;

// A thin line of width wide, slope columns a row, over rows rows from row top.
std::vector<RowExtent> Diagonal(int32_t top, int32_t rows, int32_t slope, int32_t wide) {
  std::vector<RowExtent> out;
  for (int32_t i = 0; i < rows; ++i) out.push_back(RowExtent{top + i, 1000 + slope * i, 1000 + slope * i + wide});
  return out;
}

int64_t Area(const TRect& r) { return int64_t{r.Right - r.Left} * (r.Bottom - r.Top); }

struct Case {
  const char* name;
  std::vector<RowExtent> rows;
  int64_t waste;
  int maxBands;
  int expectBands;  // -1: not checked beyond the bounds
  bool capped;      // the cap binds: the waste allowed is raised
};

TEST(RowBands, BandsHoldEveryRowAndStayWithinTheirBounds) {
  std::vector<RowExtent> gap = Diagonal(0, 10, 0, 20);
  for (RowExtent e : Diagonal(30, 10, 0, 20)) gap.push_back(e);
  const Case cases[] = {
      {"one row", {{5, 3, 9}}, 0, 4, 1, false},
      {"an upright strip is one band", Diagonal(0, 200, 0, 30), 0, 4, 1, false},
      {"no waste: a band a row", Diagonal(0, 6, 5, 10), 0, 16, 6, false},
      {"no waste, capped", Diagonal(0, 200, 3, 10), 0, 5, -1, true},
      {"a diagonal in bands", Diagonal(0, 300, 2, 25), 2048, 64, -1, false},
      {"waste past the box: one band", Diagonal(0, 300, 2, 25), int64_t{1} << 40, 8, 1, false},
      {"one band allowed", Diagonal(-50, 120, -3, 7), 100, 1, 1, true},
      {"rows apart are held, the gap is waste", gap, 0, 8, 2, false},
      {"a gap within the waste", gap, 20 * 20, 8, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TRect> bands = {TRect{-1, -1, -1, -1}};  // appended after what is there
    wheel::CoverRows(c.rows, c.waste, c.maxBands, bands);
    ASSERT_GE(bands.size(), 2u);
    EXPECT_EQ(bands.front(), (TRect{-1, -1, -1, -1}));
    bands.erase(bands.begin());
    EXPECT_LE(static_cast<int>(bands.size()), c.maxBands);
    if (c.expectBands >= 0) {
      EXPECT_EQ(static_cast<int>(bands.size()), c.expectBands);
    }
    for (const RowExtent& e : c.rows) {
      const bool held = std::any_of(bands.begin(), bands.end(), [&](const TRect& b) {
        return b.Top <= e.row && e.row < b.Bottom && b.Left <= e.left && e.right <= b.Right;
      });
      EXPECT_TRUE(held) << "row " << e.row;
    }
    // Top to bottom and apart: no row is sent twice.
    for (std::size_t i = 1; i < bands.size(); ++i) EXPECT_LE(bands[i - 1].Bottom, bands[i].Top);
    // Where the cap does not bind, each band wastes at most what is allowed.
    if (!c.capped) {
      for (const TRect& b : bands) {
        int64_t held = 0;
        for (const RowExtent& e : c.rows)
          if (b.Top <= e.row && e.row < b.Bottom) held += e.right - e.left;
        EXPECT_LE(Area(b) - held, c.waste) << "band at row " << b.Top;
      }
    }
  }
}

TEST(RowBands, ADiagonalCostsFarLessThanItsBox) {
  const std::vector<RowExtent> rows = Diagonal(0, 250, 1, 25);
  std::vector<TRect> bands;
  wheel::CoverRows(rows, 2048, 12, bands);
  int64_t area = 0;
  for (const TRect& b : bands) area += Area(b);
  // The box holds 250 x 274 pixels for 6,250 that changed.
  EXPECT_LT(area, 3 * 6250);
  EXPECT_GT(bands.size(), 1u);
}

TEST(RowBands, NoRowsNoBands) {
  std::vector<TRect> bands;
  wheel::CoverRows({}, 0, 4, bands);
  EXPECT_TRUE(bands.empty());
}

}  // namespace

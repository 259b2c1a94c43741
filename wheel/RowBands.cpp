#include "RowBands.h"

#include <algorithm>

namespace wheel {
namespace {

// The greedy bands of rows at waste, appended to out; stops past maxBands (with
// some of them written). The number of bands.
int Bands(const std::vector<RowExtent>& rows, int64_t waste, int maxBands, std::vector<TRect>& out) {
  int count = 0;
  TRect band{};
  int64_t covered = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowExtent& e = rows[i];
    if (i > 0) {
      const int64_t left = std::min(band.Left, e.left), right = std::max(band.Right, e.right);
      const int64_t area = (right - left) * (int64_t{e.row} + 1 - band.Top);
      const int64_t held = covered + (int64_t{e.right} - e.left);
      if (area - held <= waste) {
        band = TRect{static_cast<int32_t>(left), band.Top, static_cast<int32_t>(right), e.row + 1};
        covered = held;
        continue;
      }
      out.push_back(band);
    }
    if (++count > maxBands) return count;
    band = TRect{e.left, e.row, e.right, e.row + 1};
    covered = int64_t{e.right} - e.left;
  }
  if (count > 0) out.push_back(band);
  return count;
}

}  // namespace

void CoverRows(const std::vector<RowExtent>& rows, int64_t waste, int maxBands, std::vector<TRect>& out) {
  if (rows.empty()) return;
  maxBands = std::max(maxBands, 1);
  // At the waste of the one box that holds them all there is one band. Frame
  // coordinates are within kMaxHostSide, so no area here nears 64 bits.
  int64_t left = rows.front().left, right = rows.front().right, held = 0;
  for (const RowExtent& e : rows) {
    left = std::min<int64_t>(left, e.left);
    right = std::max<int64_t>(right, e.right);
    held += int64_t{e.right} - e.left;
  }
  const int64_t most = (right - left) * (int64_t{rows.back().row} + 1 - rows.front().row) - held;
  waste = std::clamp<int64_t>(waste, 0, most);
  const std::size_t before = out.size();
  // Most wedges fit at the waste asked for: written at once, taken back otherwise.
  while (Bands(rows, waste, maxBands, out) > maxBands) {
    out.resize(before);
    waste = std::min(2 * waste + 1, most);
  }
}

}  // namespace wheel

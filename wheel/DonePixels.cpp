/*
 * Keeps, for each canvas row, which pixels are wholly done and the sums of those partly done, and
 * turns them into frame-wide lists that a recolour or a row copy can walk. Reset sizes the
 * storage, then each row's samples go into the shared row buffer and Touched takes them into that
 * row's bits and parts, before another row overwrites the buffer. Touched only marks the row;
 * Recolour, CopyRow and DoneRows each call UpdateLists first, which lists marked rows again and
 * copies the others.
 */
#include "DonePixels.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "FillPixels.h"
#include "Reduce3.h"

namespace wheel {

// The second limit is what lets runs and partly done pixels store row * stride + column in 32
// bits. Both products are taken in 64 bits, so large sizes do not overflow before they are
// compared.
bool DonePixels::Keeps(int32_t width, int32_t height, int64_t stride) {
  return static_cast<int64_t>(width) * height <= kMaxPixels && stride * height <= int64_t{UINT32_MAX};
}

void DonePixels::Reset(int32_t width, int32_t height, int64_t stride) {
  Clear();
  width_ = width;
  height_ = height;
  stride_ = stride;
  const std::size_t rows = static_cast<std::size_t>(height);
  row_.assign(static_cast<std::size_t>(std::max(width, 0)), BlockSamples{});
  // Rounded up to whole words: a width of 100 takes (100 + 63) / 64 = 2 words a row.
  maskWords_ = (int64_t{width} + 63) / 64;
  wholeBits_.assign(static_cast<std::size_t>(maskWords_) * rows, 0);
  rowParts_.assign(rows, {});
  // All zeros, with one entry past the last row, already describes empty lists, so the readers
  // work even before any row is touched.
  rowRuns_.assign(rows + 1, 0);
  rowPartials_.assign(rows + 1, 0);
  rowTouched_.assign(rows, Touch{});
}

void DonePixels::Touched(int32_t row, int64_t first, int64_t end) {
  first = std::max<int64_t>(first, 0);
  end = std::min<int64_t>(end, width_);
  if (first >= end) return;
  rowTouched_[static_cast<std::size_t>(row)].any = true;
  anyTouched_ = true;
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(maskWords_);
  const BlockSamples* s = row_.data();
  uint64_t* whole = wholeBits_.data() + at;
  // A word's new bits are gathered apart and put in at once.
  for (int64_t x = first; x < end;) {
    const int64_t w = x >> 6, stop = std::min(end, 64 * w + 64);
    uint64_t range = 0, wholly = 0;
    for (; x < stop; ++x) {
      const uint64_t bit = uint64_t{1} << (x & 63);
      range |= bit;
      wholly |= s[x].done == 9 ? bit : 0;
    }
    // Only the bits of the reported columns are replaced. For columns 60 .. 69, word 0 changes in
    // bits 60 .. 63 and word 1 in bits 0 .. 5.
    whole[w] = (whole[w] & ~range) | wholly;
  }
  // The row's partly done pixels of first .. end - 1 in place of the ones it had there.
  std::vector<PartPixel>& parts = rowParts_[static_cast<std::size_t>(row)];
  const int64_t origin = row * stride_;
  // The row's parts are sorted by offset, so the old ones in the range are one contiguous stretch.
  const auto lo = std::lower_bound(parts.begin(), parts.end(), origin + first,
                                   [](const PartPixel& p, int64_t at) { return p.at < at; });
  const auto hi = std::lower_bound(lo, parts.end(), origin + end,
                                   [](const PartPixel& p, int64_t at) { return p.at < at; });
  // New parts go in by batches of up to 64, so the parts behind them are not moved once for each
  // pixel. Each insert may reallocate, hence the position is taken from its result, past the
  // batch, which also keeps the column order.
  PartPixel fresh[64];
  int n = 0;
  auto where = parts.erase(lo, hi);
  for (int64_t x = first; x < end; ++x) {
    const uint8_t done = s[x].done;
    if (done == 0 || done == 9) continue;
    fresh[n++] = PartPixel{static_cast<uint32_t>(origin + x), s[x].rb, (uint32_t{s[x].a} << 16) | s[x].g, done};
    if (n == 64) {
      where = parts.insert(where, fresh, fresh + n) + n;
      n = 0;
    }
  }
  parts.insert(where, fresh, fresh + n);
}

void DonePixels::ListRuns(int32_t row) {
  const int64_t words = maskWords_;
  const uint64_t* whole = wholeBits_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(words);
  const int64_t origin = row * stride_;
  const auto run = [&](int64_t first, int64_t end) {
    newRuns_.push_back(DoneRun{static_cast<uint32_t>(origin + first), static_cast<uint32_t>(end - first)});
  };
  // The runs of set bits, which may go on from one word into the next.
  int64_t open = -1;
  for (int64_t w = 0; w < words; ++w) {
    uint64_t b = whole[w];
    const int64_t base = 64 * w;
    if (open >= 0) {
      // A full word just prolongs the open run. Past this test the count of ones is below 64, so
      // the shift that clears them is defined; a count of 0 means the run ended exactly at the
      // word boundary.
      if (b == ~uint64_t{0}) continue;
      const int end = std::countr_one(b);
      run(open, base + end);
      open = -1;
      b &= ~uint64_t{0} << end;
    }
    while (b != 0) {
      const int first = std::countr_zero(b);
      const int length = std::countr_one(b >> first);
      // A run that reaches bit 63 may go on in the next word, so it stays open. Otherwise length
      // is below 64 and the mask's shift is defined: for bits 01110, first is 1 and length 3,
      // giving columns 1 .. 3.
      if (first + length == 64) {
        open = base + first;
        break;
      }
      run(base + first, base + first + length);
      b &= ~(((uint64_t{1} << length) - 1) << first);
    }
  }
  // Touched sets no bit at or past the width, so a run still open here ends at a width that is a
  // multiple of 64.
  if (open >= 0) run(open, 64 * words);
}

void DonePixels::ListRow(int32_t row) {
  const std::size_t r = static_cast<std::size_t>(row);
  newRowRuns_[r] = static_cast<uint32_t>(newRuns_.size());
  newRowPartials_[r] = static_cast<uint32_t>(newPartials_.size());
  ListRuns(row);
  newPartials_.insert(newPartials_.end(), rowParts_[r].begin(), rowParts_[r].end());
}

void DonePixels::KeepRows(int32_t first, int32_t end) {
  const std::size_t r = static_cast<std::size_t>(first), e = static_cast<std::size_t>(end);
  // The shift may wrap below zero, which unsigned addition undoes: with 7 new runs and an old
  // start of 10, an old 12 becomes 9. The pixel offsets inside the runs count from the frame's
  // first pixel and need no shift.
  const uint32_t runShift = static_cast<uint32_t>(newRuns_.size()) - rowRuns_[r];
  const uint32_t partShift = static_cast<uint32_t>(newPartials_.size()) - rowPartials_[r];
  for (std::size_t k = r; k < e; ++k) {
    newRowRuns_[k] = rowRuns_[k] + runShift;
    newRowPartials_[k] = rowPartials_[k] + partShift;
  }
  newRuns_.insert(newRuns_.end(), runs_.begin() + rowRuns_[r], runs_.begin() + rowRuns_[e]);
  newPartials_.insert(newPartials_.end(), partials_.begin() + rowPartials_[r], partials_.begin() + rowPartials_[e]);
}

void DonePixels::UpdateLists() {
  if (!anyTouched_) return;
  anyTouched_ = false;
  newRuns_.clear();
  newPartials_.clear();
  newRowRuns_.resize(static_cast<std::size_t>(height_) + 1);
  newRowPartials_.resize(static_cast<std::size_t>(height_) + 1);
  // Rows must be listed in ascending order, because a row's part of the lists ends where the next
  // row's starts.
  for (int32_t row = 0; row < height_;) {
    if (Touch& t = rowTouched_[static_cast<std::size_t>(row)]; t.Any()) {
      ListRow(row);
      t = Touch{};
      ++row;
      continue;
    }
    // Untouched rows are copied as one stretch.
    int32_t end = row + 1;
    while (end < height_ && !rowTouched_[static_cast<std::size_t>(end)].Any()) ++end;
    KeepRows(row, end);
    row = end;
  }
  // The closing entries give the last row its end. The swaps then leave the old lists' storage for
  // the next update.
  newRowRuns_[static_cast<std::size_t>(height_)] = static_cast<uint32_t>(newRuns_.size());
  newRowPartials_[static_cast<std::size_t>(height_)] = static_cast<uint32_t>(newPartials_.size());
  runs_.swap(newRuns_);
  partials_.swap(newPartials_);
  rowRuns_.swap(newRowRuns_);
  rowPartials_.swap(newRowPartials_);
}

void DonePixels::Recolour(uint32_t* pixels, uint32_t done) {
  UpdateLists();
  for (const DoneRun& r : runs_) FillPixels(pixels + r.at, r.length, done);
  // The done colour's share of a pixel's sums, for each count of done samples.
  uint32_t doneRB[10], doneAG[10];
  // Each product holds two channels 16 bits apart; 9 * 255 = 2295 fits, so neither carries into
  // the other.
  for (uint32_t k = 0; k < 10; ++k) {
    doneRB[k] = (done & 0xFF00FFu) * k;
    doneAG[k] = AlphaGreen(done) * k;
  }
  for (const PartPixel& p : partials_) pixels[p.at] = Average9(p.rb + doneRB[p.done], p.ag + doneAG[p.done]);
}

// Partly done pixels are copied like the rest, so src must already hold them in the colour done.
// For columns 10 .. 49 with a run at 20 .. 29, it copies 10 .. 19, fills 20 .. 29 and copies 30 ..
// 49.
void DonePixels::CopyRow(int32_t row, int64_t first, int64_t end, const uint32_t* src, uint32_t* dst,
                         uint32_t done) {
  UpdateLists();
  const std::size_t r = static_cast<std::size_t>(row);
  const int64_t origin = row * stride_;
  int64_t x = first;
  for (uint32_t i = rowRuns_[r]; i < rowRuns_[r + 1] && x < end; ++i) {
    const int64_t a = std::max<int64_t>(runs_[i].at - origin, x);
    const int64_t b = std::min<int64_t>(runs_[i].at - origin + runs_[i].length, end);
    // Runs wholly before or after the range come out empty and leave x where it was.
    if (a >= b) continue;
    std::copy(src + x, src + a, dst + x);
    FillPixels(dst + a, static_cast<std::size_t>(b - a), done);
    x = b;
  }
  if (x < end) std::copy(src + x, src + end, dst + x);
}

void DonePixels::DoneRows(int64_t split, std::vector<RowExtent>& left, std::vector<RowExtent>& right) {
  UpdateLists();
  left.clear();
  right.clear();
  for (int32_t row = 0; row < height_; ++row) {
    const std::size_t r = static_cast<std::size_t>(row);
    const int64_t origin = row * stride_;
    // Starting with lo above hi makes a side that gets no pixels fail the lo < hi test below.
    int64_t lo[2] = {INT64_MAX, INT64_MAX}, hi[2] = {INT64_MIN, INT64_MIN};
    // Columns first .. end - 1, cut at split.
    const auto add = [&](int64_t first, int64_t end) {
      // A run across the split counts on both sides: columns 40 .. 59 with split 50 give 40 .. 49
      // left and 50 .. 59 right.
      if (first < split) {
        lo[0] = std::min(lo[0], first);
        hi[0] = std::max(hi[0], std::min(end, split));
      }
      if (end > split) {
        lo[1] = std::min(lo[1], std::max(first, split));
        hi[1] = std::max(hi[1], end);
      }
    };
    for (uint32_t i = rowRuns_[r]; i < rowRuns_[r + 1]; ++i)
      add(runs_[i].at - origin, runs_[i].at - origin + runs_[i].length);
    for (uint32_t i = rowPartials_[r]; i < rowPartials_[r + 1]; ++i)
      add(partials_[i].at - origin, partials_[i].at - origin + 1);
    if (lo[0] < hi[0]) left.push_back(RowExtent{row, static_cast<int32_t>(lo[0]), static_cast<int32_t>(hi[0])});
    if (lo[1] < hi[1]) right.push_back(RowExtent{row, static_cast<int32_t>(lo[1]), static_cast<int32_t>(hi[1])});
  }
}

}  // namespace wheel

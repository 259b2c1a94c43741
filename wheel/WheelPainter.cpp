#include "WheelPainter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cassert>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

#include "Canvas.h"
#include "DrawTextOn.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"
#include "SectorDirection.h"
#include "ToQColor.h"
#include "WheelFrame.h"
#include "WheelGeometry.h"

namespace wheel {
namespace {

uint64_t NextRingGeneration() {
  // Rings may be built on several threads at once (a scene graph's render thread
  // beside the GUI thread): every build still gets its own number.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A run of one slice (or the background) in a row of the ring: pixels lo .. hi.
struct RingRun {
  int64_t lo, hi;
  uint8_t index;
};

// The rounded average of a 3 x 3 block of ring pixels given as indices, as
// Reduce3Rows averages the same pixels.
uint32_t AverageBlock(const uint32_t* palette, const uint8_t* i0, const uint8_t* i1, const uint8_t* i2) {
  uint32_t rb = 0, g = 0;
  for (const uint8_t* row : {i0, i1, i2})
    for (int k = 0; k < 3; ++k) {
      const uint32_t p = palette[row[k]];
      rb += p & 0xFF00FFu;
      g += AlphaGreen(p);
    }
  return Average9(rb, g);
}

// The blocks of one band that lie wholly in one run in each of its three rows,
// all of one index: that index; every other block Ring::kMixed. Runs of one index
// are joined, so a block that leaves a run meets another index.
void ClassifyRuns(const std::vector<RingRun> (&runs)[3], uint8_t* out, int32_t blocks) {
  const RingRun *a = runs[0].data(), *b = runs[1].data(), *c = runs[2].data();
  int64_t bx = 0;
  while (bx < blocks) {
    const int64_t x0 = 3 * bx;
    while (a->hi < x0) ++a;
    while (b->hi < x0) ++b;
    while (c->hi < x0) ++c;
    if (a->index == b->index && a->index == c->index) {
      // Blocks bx .. end - 1 end at or before the shortest of the three runs.
      const int64_t end = std::min<int64_t>((std::min({a->hi, b->hi, c->hi}) + 1) / 3, blocks);
      if (end > bx) {
        std::fill(out + bx, out + end, a->index);
        bx = end;
        continue;
      }
    }
    out[bx++] = Ring::kMixed;
  }
}

// The same from the band's indices, for rings drawn slice by slice.
void ClassifyIndices(const uint8_t* i0, const uint8_t* i1, const uint8_t* i2, uint8_t* out, int32_t blocks) {
  for (int32_t bx = 0; bx < blocks; ++bx) {
    const uint8_t v = i0[3 * bx];
    bool one = true;
    for (const uint8_t* row : {i0, i1, i2})
      for (int k = 0; k < 3; ++k) one = one && row[3 * bx + k] == v;
    out[bx] = one ? v : Ring::kMixed;
  }
}

// The runs of each row of a ring whose slices go round its disk once, row after
// row from the top, without a query per slice. Round the centre the ring is a
// cyclic list of boundary rays, each followed clockwise by one colour up to the
// next: the rays of slices 0 .. 99 and, where the last point falls short of the
// first (rounding), the ray of the last point followed by the background of the
// gap. In a row above the centre the pixels go clockwise from left to right,
// below it anticlockwise, so the rays that point up (down) cross the rows above
// (below) in list order, and a run lies between two consecutive crossings. A pixel
// is at or past ray a when Cross(a, p) > 0, or it is 0 on a's side of the centre:
// the sector rule of FillPie. Each ray's crossing column is kept as an exact
// quotient and remainder, stepped from row to row with no division.
class RingSweep {
 public:
  // The sweep for these slices, or none where they do not go round once in
  // steps of less than half a turn (tiny rings, degenerate slices, a last point
  // past the first): those are drawn slice by slice. side < 2^30 keeps every
  // product of doubled coordinates in 64 bits.
  static std::optional<RingSweep> For(const RingSlices& sl) {
    if (sl.side <= 0 || sl.side >= (int32_t{1} << 30)) return std::nullopt;
    RingSweep w(sl);
    for (int i = 0; i < kRingSlices; ++i) w.list_.push_back({Ray(sl, i), static_cast<uint8_t>(i)});
    if (!(sl.points[kRingSlices] == sl.points[0])) w.list_.push_back({Ray(sl, kRingSlices), RingSlices::kBack});
    const std::size_t n = w.list_.size();
    int ups = 0, downs = 0, upRuns = 0, downRuns = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const sector::Dir a = w.list_[k].ray, b = w.list_[(k + 1) % n].ray;
      // Strictly clockwise and less than half a turn to the next ray.
      if (sector::Half(a, b) != 0 || (sector::Cross(a, b) == 0 && sector::Dot(a, b) > 0)) return std::nullopt;
      ups += a.y < 0;
      downs += a.y > 0;
      upRuns += a.y < 0 && b.y >= 0;
      downRuns += a.y > 0 && b.y <= 0;
    }
    // Once round: the up rays are one stretch of the list and so are the down rays.
    if (ups == 0 || downs == 0 || upRuns != 1 || downRuns != 1) return std::nullopt;
    w.Start();
    return w;
  }

  // The runs of row y within the disk span d (not empty); rows come in order 0, 1, ...
  template <class AddRun>
  void Row(int32_t y, TSpan d, AddRun&& addRun) {
    const int64_t yy = 2 * static_cast<int64_t>(y) + 1 - side_;
    const auto column = [this](int64_t xx) { return (xx + side_ - 1) >> 1; };  // X = 2x + 1 - side
    if (yy < 0) {
      uint8_t slice = left_;
      int64_t from = d.lo;
      for (Crossing& c : up_) {
        // The first pixel at or past the ray: X >= ceil(num / k).
        const int64_t first = column(c.q + (c.r > 0) + 1);
        if (first > from) {
          const int64_t to = std::min(first - 1, d.hi);
          if (to >= from) addRun(from, to, slice);
          from = std::max(from, first);
        }
        slice = c.slice;
        c.Step();
      }
      if (from <= d.hi) addRun(from, d.hi, slice);
    } else if (yy == 0) {
      // The centre row: left of the centre points left; the centre and right of it
      // count as pointing right.
      const int64_t centre = (side_ - 1) / 2;
      if (d.lo < centre) addRun(d.lo, std::min(centre - 1, d.hi), left_);
      if (d.hi >= centre) addRun(std::max(centre, d.lo), d.hi, right_);
    } else {
      // Leftmost pixels are past the most rays: walk the rays back.
      int64_t from = d.lo;
      for (std::size_t n = down_.size(); n-- > 0;) {
        Crossing& c = down_[n];
        // The last pixel at or past the ray: X <= floor(num / k).
        const int64_t last = std::min(column(c.q), d.hi);
        if (last >= from) {
          addRun(from, last, c.slice);
          from = last + 1;
        }
        c.Step();
      }
      if (from <= d.hi) addRun(from, d.hi, right_);
    }
  }

 private:
  // num / k as floor quotient q and remainder 0 <= r < k, num growing by step a row.
  struct Crossing {
    uint8_t slice;  // clockwise after the ray: a slice index or kBack
    int64_t q, r, k, sq, sr;
    static int64_t FloorDiv(int64_t n, int64_t d) {
      const int64_t q = n / d;
      return (n % d != 0 && n < 0) ? q - 1 : q;
    }
    static Crossing Start(uint8_t slice, int64_t num, int64_t step, int64_t k) {
      const int64_t q = FloorDiv(num, k), sq = FloorDiv(step, k);
      return Crossing{slice, q, num - q * k, k, sq, step - sq * k};
    }
    void Step() {
      // Without a branch: whether the remainder wraps follows no pattern a
      // predictor learns.
      q += sq;
      r += sr;
      const int64_t wrap = r >= k;
      q += wrap;
      r -= k & -wrap;
    }
  };
  struct Boundary {
    sector::Dir ray;
    uint8_t slice;  // clockwise after the ray, up to the next: a slice index or kBack
  };
  static sector::Dir Ray(const RingSlices& sl, int i) {
    return sector::MakeDir(2 * static_cast<int64_t>(sl.points[i].x) - sl.side,
                           2 * static_cast<int64_t>(sl.points[i].y) - sl.side);
  }

  explicit RingSweep(const RingSlices& sl) : side_(sl.side) {}

  void Start() {
    const std::size_t n = list_.size();
    // The slices holding the directions left and right of the centre.
    std::size_t leftAt = 0, rightAt = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const sector::Dir a = list_[k].ray, b = list_[(k + 1) % n].ray;
      const auto holds = [&](sector::Dir p) { return sector::Half(a, p) == 0 && sector::Cross(p, b) > 0; };
      if (holds(sector::Dir{-1, 0})) leftAt = k;
      if (holds(sector::Dir{1, 0})) rightAt = k;
    }
    left_ = list_[leftAt].slice;
    right_ = list_[rightAt].slice;
    // Rows above: the up rays after the left one, clockwise. Row 0 has Y = 1 - side.
    const int64_t yTop = 1 - side_;
    for (std::size_t m = 1; m <= n; ++m) {
      const Boundary& b = list_[(leftAt + m) % n];
      if (b.ray.y >= 0) break;
      // At or past: k X + a.x Y >= 0 with k = -a.y, so X >= ceil(-a.x Y / k).
      up_.push_back(Crossing::Start(b.slice, -b.ray.x * yTop, -2 * b.ray.x, -b.ray.y));
    }
    // Rows below: the down rays after the right one, clockwise (leftwards).
    const int64_t yLow = 2 * ((side_ + 1) / 2) + 1 - side_;
    for (std::size_t m = 1; m <= n; ++m) {
      const Boundary& b = list_[(rightAt + m) % n];
      if (b.ray.y <= 0) break;
      // At or past: a.y X <= a.x Y, so X <= floor(a.x Y / a.y).
      down_.push_back(Crossing::Start(b.slice, b.ray.x * yLow, 2 * b.ray.x, b.ray.y));
    }
  }

  int64_t side_;
  std::vector<Boundary> list_;
  uint8_t left_ = 0, right_ = 0;
  std::vector<Crossing> up_, down_;
};

// Whether p and q lie in the same direction from the centre of square: the sector
// rule of the rasteriser draws the whole ellipse for them.
bool SameDirection(const TRect& square, TPoint p, TPoint q) {
  const int64_t cx = static_cast<int64_t>(square.Left) + square.Right;
  const int64_t cy = static_cast<int64_t>(square.Top) + square.Bottom;
  const sector::Dir a = sector::MakeDir(2 * static_cast<int64_t>(p.x) - cx, 2 * static_cast<int64_t>(p.y) - cy);
  const sector::Dir b = sector::MakeDir(2 * static_cast<int64_t>(q.x) - cx, 2 * static_cast<int64_t>(q.y) - cy);
  return sector::Cross(a, b) == 0 && sector::Dot(a, b) > 0;
}

// The disk of the ring's width centred on its middle line (halfway between the
// outer edge and the inner disk) where the ray at the turn fraction at crosses it,
// at the angle WheelPoint gives that fraction; empty where the ring is thinner
// than a frame pixel.
TRect CapAt(const FrameRecipe& f, const Fraction& at, int32_t startAngle) {
  using pw::Extended;
  const Extended two = Extended::FromInt(2);
  const Extended left = Extended::FromInt(f.square.Left), right = Extended::FromInt(f.square.Right);
  const Extended top = Extended::FromInt(f.square.Top), bottom = Extended::FromInt(f.square.Bottom);
  const Extended outer = (right - left) / two;
  const Extended inner = f.hasInner ? (Extended::FromInt(f.disk.Right) - Extended::FromInt(f.disk.Left)) / two : Extended{};
  const int64_t w = (outer - inner).RoundAway();
  if (w < 1) return TRect{};
  const Extended width = Extended::FromInt(w), middle = (outer + inner) / two;
  // The angle the ring's points take, held as a double: the cap sits where the
  // sector's edge is on every CPU.
  Extended s, c;
  pw::SinCos(TurnAngle(at.Value(), startAngle), s, c);
  const Extended x = (left + right) / two + middle * c - width / two;
  const Extended y = (top + bottom) / two + middle * s - width / two;
  const auto clamp32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  const int32_t l = clamp32(x.RoundAway()), t = clamp32(y.RoundAway()), side = clamp32(w);
  return TRect{l, t, l + side, t + side};
}

// The colour ring's slice at the turn fraction at, on the side of it the arc
// lies (after it for the arc's first end, before it for its last): the colour a
// round end of the ring's arc takes. Exact, in 128 bits.
uint32_t RingColourAt(const Ring& ring, Fraction at, bool arcAfter) {
  const int32_t span = ring.inputs.spanAngle;
  if (at.part > at.whole) at.part -= at.whole;  // a busy arc past the start
  // The position in hundredths of the span from slice 0's ray.
  pw::i128 num = static_cast<pw::i128>(at.part) * 360 * kRingSlices;
  if (ring.inputs.counterClockwise) num -= static_cast<pw::i128>(at.whole) * (360 - span) * kRingSlices;
  const pw::i128 den = static_cast<pw::i128>(at.whole) * span;
  pw::i128 index = 0;
  if (num > 0) index = arcAfter ? num / den : (num + den - 1) / den - 1;
  index = std::clamp<pw::i128>(index, 0, kRingSlices - 1);
  // A mirrored ring numbers its slices from the other end.
  if (ring.inputs.mirrored) index = kRingSlices - 1 - index;
  return ring.slices.colours[static_cast<int>(index)];
}

}  // namespace

int32_t RingSide(int32_t deviceWidth, int32_t deviceHeight) {
  const int64_t shorter = std::max<int64_t>(std::min(deviceWidth, deviceHeight), 0);
  // A device side of a third of the 32-bit range is no real widget; the ring stays a 32-bit size.
  return static_cast<int32_t>(std::min<int64_t>(3 * shorter, INT32_MAX / 3 * 3));
}

RingInputs RingInputsOf(const Picture& p, int32_t side) {
  return RingInputs{std::max(side, 0), p.back,          p.ringFrom,        p.ringTo,        p.startAngle,
                    p.counterClockwise, std::clamp(p.spanAngle, 1, 360), p.ringFromAlpha, p.ringToAlpha, p.mirrored};
}

RingInputs RingInputsOf(const WheelModel& m, uint32_t backPixel, int32_t side) {
  return RingInputs{std::max(side, 0), backPixel, m.ColorDoneMin(), m.ColorDoneMax(), m.StartAngle()};
}

Ring BuildRing(const RingInputs& in) {
  Ring ring;
  BuildRing(in, ring);
  return ring;
}

void StretchCopy(Bitmap& bmp, const TRect& dst, const Ring& ring) {
  uint32_t palette[RingSlices::kBack + 1];
  for (int i = 0; i <= RingSlices::kBack; ++i) palette[i] = ring.slices.Colour(static_cast<uint8_t>(i));
  ::StretchCopy(bmp, dst, ring.index, palette);
}

bool RingMatches(const Ring& ring, const RingInputs& in) {
  RingInputs want = in;
  want.side = std::max(want.side, 0);
  return ring.generation != 0 && ring.inputs == want;
}

Ring& EnsureRing(std::unique_ptr<Ring>& ring, const RingInputs& in) {
  if (ring == nullptr) ring = std::make_unique<Ring>();
  if (!RingMatches(*ring, in)) BuildRing(in, *ring);
  return *ring;
}

void RingShelf::DropExpired() {
  rings_.erase(std::remove_if(rings_.begin(), rings_.end(), [](const std::weak_ptr<Ring>& r) { return r.expired(); }),
               rings_.end());
}

std::size_t RingShelf::Size() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(rings_.begin(), rings_.end(), [](const std::weak_ptr<Ring>& r) { return !r.expired(); }));
}

const Ring& RingShelf::Ensure(std::shared_ptr<const Ring>& held, const RingInputs& in) {
  if (held != nullptr && RingMatches(*held, in)) return *held;
  std::unique_lock<std::mutex> lock(mutex_);
  std::shared_ptr<Ring> mine;
  for (auto it = rings_.begin(); it != rings_.end();) {
    std::shared_ptr<Ring> r = it->lock();
    if (r == nullptr) {
      it = rings_.erase(it);
      continue;
    }
    if (RingMatches(*r, in)) {
      held = std::move(r);
      return *held;
    }
    // The held ring, which no other host holds: taken off the shelf to build into.
    if (r == held && held.use_count() == 2) {
      mine = std::move(r);
      it = rings_.erase(it);
      continue;
    }
    ++it;
  }
  // A ring that found no room on the shelf is its host's alone: built into too.
  if (mine == nullptr && held != nullptr && held.use_count() == 1) mine = std::const_pointer_cast<Ring>(held);
  held.reset();
  if (mine == nullptr) mine.reset(new Ring);
  lock.unlock();
  BuildRing(in, *mine);
  lock.lock();
  // A full shelf: the ring stays its host's alone, as a form's ring is.
  DropExpired();
  if (rings_.size() < kMaxRings) rings_.push_back(mine);
  held = std::move(mine);
  return *held;
}

namespace {

// The first step of a build: the boundary points (kept where the side and the start
// angle are what they were, with their sines and cosines), each slice's colour and
// the rays a pixel's slice is searched among.
void PlaceSlices(const RingInputs& in, Ring& ring, bool samePoints) {
  const int32_t span = ring.inputs.spanAngle;
  RingSlices& sl = ring.slices;
  sl.side = ring.inputs.side;
  sl.back = in.back;
  const TRect square{0, 0, sl.side, sl.side};
  // Each boundary point once: slice i runs from point i to point i + 1.
  // Over a span short of the turn, slice i is the i-th hundredth of the span:
  // from the start angle clockwise, or ending at it counter-clockwise.
  const auto ltrPoint = [&](int32_t i) {
    if (span == 360) return WheelPoint(square, i, 0, kRingSlices, in.startAngle);
    const uint64_t turn = 360 * kRingSlices, first = in.counterClockwise ? turn - uint64_t{100} * span : 0;
    return WheelPoint(square, Fraction{first + static_cast<uint64_t>(i) * span, turn}, in.startAngle);
  };
  // Mirrored, boundary i is boundary kRingSlices - i reflected, so that slices
  // still run clockwise from point i to point i + 1.
  const auto point = [&](int32_t i) {
    if (!in.mirrored) return ltrPoint(i);
    const TPoint p = ltrPoint(kRingSlices - i);
    return TPoint{sl.side - p.x, p.y};
  };
  if (!samePoints)
    for (int32_t i = 0; i <= kRingSlices; ++i) sl.points[i] = point(i);
  sl.firstWins = in.mirrored;
  // A counter-clockwise ring has the same slices, coloured from the last one back:
  // a change of direction rewrites colours only.
  const bool opaque = in.fromAlpha == 255 && in.toAlpha == 255;
  for (int32_t i = 0; i < kRingSlices; ++i) {
    const int32_t k = in.counterClockwise != in.mirrored ? kRingSlices - 1 - i : i;
    const uint32_t pixel = ColorToPixel(BlendColor(in.from, in.to, 0, kRingSlices, k));
    // Alpha blends as a colour channel does, then the slice is premultiplied.
    const uint32_t alpha = opaque ? 255 : BlendColor(in.fromAlpha, in.toAlpha, 0, kRingSlices, k) & 0xFFu;
    sl.colours[i] = opaque ? pixel : qPremultiply((pixel & 0xFFFFFFu) | (alpha << 24));
  }
  sl.Locate();
}

// The rest of a build, step by step: the storage the ring keeps, its indices drawn
// row by row, and each band of three rows classified and reduced as soon as it is
// drawn, while it is in cache.
class RingBuilder {
 public:
  explicit RingBuilder(Ring& ring) : ring_(ring), side_(ring.slices.side), reducedSide_(side_ / 3) {
    for (int i = 0; i <= RingSlices::kBack; ++i) palette_[i] = ring.slices.Colour(static_cast<uint8_t>(i));
  }

  // Whole: the index and the reduced pixels, up to maxPixels pixels. Compact: only
  // the reduction's blocks, up to maxBlocks blocks, the indices drawn a band of
  // three rows at a time. False where the ring keeps neither (too large, or no
  // storage to be had): its slices stand for it.
  bool Allocate(int64_t maxPixels, int64_t maxBlocks) {
    whole_ = static_cast<int64_t>(side_) * side_ <= maxPixels;
    compact_ = !whole_ && static_cast<int64_t>(reducedSide_) * reducedSide_ <= maxBlocks;
    try {
      // Every byte is written by the build, so the storage is kept as it is, not filled.
      if (whole_) {
        ring_.index.Resize(side_, side_);
        ring_.reduced.Resize(reducedSide_, reducedSide_);
        ring_.blocks.Resize(reducedSide_, reducedSide_);
      }
      if (compact_) {
        ring_.compact.cls.Resize(reducedSide_, reducedSide_);
        ring_.compact.rowStart.assign(static_cast<std::size_t>(reducedSide_) + 1, 0);
        ring_.compact.mixedX.clear();
        ring_.compact.mixedColour.clear();
        ring_.compact.mixedIndex.clear();
        band_.resize(3 * static_cast<std::size_t>(side_));
      }
    } catch (const std::bad_alloc&) {
      whole_ = compact_ = false;
    }
    if (!whole_) {
      ring_.index = ByteBitmap();
      ring_.reduced = Bitmap();
      ring_.blocks = ByteBitmap();
    }
    if (!compact_) ring_.compact.Clear();
    return whole_ || compact_;
  }
  bool Whole() const { return whole_; }

  // New colours or background over the indices and blocks of the last build.
  void ReduceAgain() {
    for (int32_t by = 0; by < reducedSide_; ++by) ReduceBand(by);
  }
  // The same for a compact ring: only its mixed blocks have colours of their own.
  void ReduceCompactAgain() {
    ReducedBlocks& c = ring_.compact;
    for (std::size_t m = 0; m < c.mixedColour.size(); ++m) {
      const uint8_t* i = c.mixedIndex.data() + 9 * m;
      c.mixedColour[m] = AverageBlock(palette_, i, i + 3, i + 6);
    }
  }

  void DrawAndReduce() {
    const TRect square{0, 0, side_, side_};
    // The slices share one disk: its row spans are worked out once.
    const EllipseRows disk(square);
    disk_ = &disk;
    sweep_ = RingSweep::For(ring_.slices);
    // Slice by slice only where the sweep does not apply.
    if (!sweep_) {
      slices_.reserve(kRingSlices);
      for (int32_t i = 0; i < kRingSlices; ++i)
        slices_.emplace_back(square, ring_.slices.points[i], ring_.slices.points[i + 1]);
    }
    std::vector<RingRun> runs[3];
    for (auto& r : runs) r.reserve(2 * kRingSlices + 8);
    for (int32_t by = 0; by < reducedSide_; ++by) {
      const int32_t y = 3 * by;
      bool cut = DrawRow(y, runs[0]);
      cut = DrawRow(y + 1, runs[1]) && cut;
      cut = DrawRow(y + 2, runs[2]) && cut;
      if (cut)
        ClassifyRuns(runs, ClassRow(by), reducedSide_);
      else
        ClassifyIndices(IndexRow(y), IndexRow(y + 1), IndexRow(y + 2), ClassRow(by), reducedSide_);
      ReduceBand(by);
    }
    // Rows below the last whole band have no reduced row: only their indices.
    if (whole_)
      for (int32_t y = 3 * reducedSide_; y < side_; ++y) DrawRow(y, runs[0]);
    disk_ = nullptr;
  }

 private:
  // Row y of the indices, where they are drawn.
  uint8_t* IndexRow(int32_t y) {
    return whole_ ? ring_.index.Row(y)
                  : band_.data() + static_cast<std::size_t>(y % 3) * static_cast<std::size_t>(side_);
  }
  uint8_t* ClassRow(int32_t by) { return whole_ ? ring_.blocks.Row(by) : ring_.compact.cls.Row(by); }

  // Row y's indices; true where they were drawn as runs (runs holds them).
  bool DrawRow(int32_t y, std::vector<RingRun>& runs) {
    if (sweep_) {
      DrawRuns(y, runs);
      return true;
    }
    DrawSliceBySlice(y);
    return false;
  }

  // Slice by slice in drawing order over the background, each as FillPie fills it:
  // any slices at all.
  void DrawSliceBySlice(int32_t y) {
    uint8_t* row = IndexRow(y);
    std::fill_n(row, side_, RingSlices::kBack);
    const TSpan d = disk_->Row(y, side_);
    if (d.Empty()) return;
    TSpan spans[PieRows::kMaxSpans];
    for (int32_t k = 0; k < kRingSlices; ++k) {
      const int32_t i = ring_.slices.firstWins ? kRingSlices - 1 - k : k;
      const PieRows& slice = slices_[static_cast<std::size_t>(i)];
      if (y < slice.Top() || y >= slice.Bottom()) continue;
      const int n = slice.RowWithin(y, d, spans);
      for (int k = 0; k < n; ++k)
        if (!spans[k].Empty()) std::fill(row + spans[k].lo, row + spans[k].hi + 1, static_cast<uint8_t>(i));
    }
  }

  // Slices that go round once: the row is cut into runs of one slice (the corners
  // outside the disk are the background's), every pixel written once.
  void DrawRuns(int32_t y, std::vector<RingRun>& runs) {
    runs.clear();
    const auto addRun = [&runs](int64_t lo, int64_t hi, uint8_t index) {
      // Neighbours of one slice are joined, so a band sees the longest uniform stretches.
      if (!runs.empty() && runs.back().index == index)
        runs.back().hi = hi;
      else
        runs.push_back({lo, hi, index});
    };
    const TSpan d = disk_->Row(y, side_);
    if (d.Empty()) {
      addRun(0, side_ - 1, RingSlices::kBack);
    } else {
      if (d.lo > 0) addRun(0, d.lo - 1, RingSlices::kBack);
      sweep_->Row(y, d, addRun);
      if (d.hi < side_ - 1) addRun(d.hi + 1, side_ - 1, RingSlices::kBack);
    }
    // Runs are filled left to right and together cover the row, so a short run
    // may be written in whole groups of eight past its end: the next runs write
    // over the excess. A long run, or a group that would pass the row's end, is
    // filled exactly.
    uint8_t* row = IndexRow(y);
    for (const RingRun& r : runs) {
      const int64_t n = r.hi - r.lo + 1;
      if (n > 32 || r.lo + ((n + 7) & ~int64_t{7}) > side_) {
        std::memset(row + r.lo, r.index, static_cast<std::size_t>(n));
        continue;
      }
      const uint64_t eight = 0x0101010101010101ull * r.index;
      for (int64_t i = 0; i < n; i += 8) std::memcpy(row + r.lo + i, &eight, sizeof eight);
    }
  }

  // The reduced band by: a block of one index is that index's colour, and only
  // the mixed blocks are averaged from their pixels.
  void ReduceBand(int32_t by) {
    const uint8_t* cls = ClassRow(by);
    const uint8_t* i0 = IndexRow(3 * by);
    const uint8_t* i1 = IndexRow(3 * by + 1);
    const uint8_t* i2 = IndexRow(3 * by + 2);
    if (!whole_) {
      ReducedBlocks& c = ring_.compact;
      for (int32_t bx = 0; bx < reducedSide_; ++bx)
        if (cls[bx] == Ring::kMixed) {
          c.mixedX.push_back(bx);
          c.mixedColour.push_back(AverageBlock(palette_, i0 + 3 * bx, i1 + 3 * bx, i2 + 3 * bx));
          for (const uint8_t* r : {i0, i1, i2}) c.mixedIndex.insert(c.mixedIndex.end(), r + 3 * bx, r + 3 * bx + 3);
        }
      c.rowStart[static_cast<std::size_t>(by) + 1] = static_cast<uint32_t>(c.mixedX.size());
      return;
    }
    uint32_t* out = ring_.reduced.Row(by);
    for (int32_t bx = 0; bx < reducedSide_; ++bx)
      out[bx] = cls[bx] != Ring::kMixed ? palette_[cls[bx]]
                                        : AverageBlock(palette_, i0 + 3 * bx, i1 + 3 * bx, i2 + 3 * bx);
  }

  Ring& ring_;
  const int32_t side_, reducedSide_;
  uint32_t palette_[RingSlices::kBack + 1];
  bool whole_ = false, compact_ = false;
  std::vector<uint8_t> band_;
  const EllipseRows* disk_ = nullptr;
  std::optional<RingSweep> sweep_;
  std::vector<PieRows> slices_;
};

}  // namespace

void BuildRing(const RingInputs& in, Ring& ring, int64_t maxPixels, int64_t maxBlocks) {
  const int32_t side = std::max(in.side, 0);
  const int32_t span = std::clamp(in.spanAngle, 1, 360);
  // The boundary points depend on the side, the start angle and the span only (a
  // full turn lies the same way in both directions; a shorter span does not).
  const bool samePoints = ring.generation != 0 && ring.slices.side == side && ring.inputs.startAngle == in.startAngle &&
                          ring.inputs.spanAngle == span && ring.inputs.mirrored == in.mirrored &&
                          (span == 360 || ring.inputs.counterClockwise == in.counterClockwise);
  // The indices depend on the boundary points alone: kept from the last build of
  // this square, a rebuild for new colours or background writes none of them.
  const bool indexKept = samePoints && ring.index.Width() == side && ring.index.Height() == side &&
                         ring.blocks.Width() == side / 3 && ring.blocks.Height() == side / 3;
  const int64_t reduced = side / 3;
  const bool compactKept = samePoints && ring.index.Empty() && ring.compact.cls.Width() == reduced &&
                           ring.compact.cls.Height() == reduced && int64_t{side} * side > maxPixels &&
                           reduced * reduced <= maxBlocks;
  ring.inputs = in;
  ring.inputs.side = side;
  ring.inputs.spanAngle = span;
  ring.generation = NextRingGeneration();
  PlaceSlices(in, ring, samePoints);
  RingBuilder build(ring);
  if (compactKept) {
    build.ReduceCompactAgain();
    return;
  }
  if (!build.Allocate(maxPixels, maxBlocks)) return;
  if (indexKept && build.Whole()) {
    build.ReduceAgain();
    return;
  }
  build.DrawAndReduce();
}

FrameColors ResolveFrameColors(const WheelModel& model, TColor back) {
  FrameColors c;
  c.back = ColorToPixel(back);
  c.remain = ColorToPixel(model.ColorRemain());
  c.inner = ColorToPixel(model.ColorInner());
  c.doneMax = ColorToPixel(model.ColorDoneMax());
  return c;
}

Picture PictureOf(const WheelModel& m, const FrameColors& colors) {
  Picture p;
  p.align = m.WheelAlign();
  p.startAngle = m.StartAngle();
  p.innerSize = m.InnerSize();
  p.back = colors.back;
  p.remain = colors.remain;
  p.inner = colors.inner;
  switch (m.GradientMode()) {
    case gmNone:
      p.fill = Picture::Fill::kSolid;
      p.done = colors.doneMax;
      break;
    case gmPosition:
      p.fill = Picture::Fill::kSolid;
      p.done = ColorToPixel(BlendColor(m.ColorDoneMin(), m.ColorDoneMax(), m.Min(), m.Max(), m.Position()));
      p.doneFollowsValue = true;
      break;
    case gmAngle:
      p.fill = Picture::Fill::kRing;
      p.ringFrom = m.ColorDoneMin();
      p.ringTo = m.ColorDoneMax();
      break;
    default:
      break;  // any other mode draws no done part
  }
  // The done sector runs from the zero point (Min) to the position.
  SetDonePart(p, m.Position(), m.Min(), m.Max());
  p.showText = m.ShowText();
  p.text = PercentText(m);
  return p;
}

namespace {

// WheelPoint, through the memo where there is one.
TPoint PointOf(PointMemo* memo, const TRect& rect, const Fraction& f, int32_t startAngle) {
  return memo != nullptr ? memo->At(rect, f, startAngle) : WheelPoint(rect, f, startAngle);
}

// A gauge's part outside its span: the sector clockwise from the span's end to its start.
void PlaceOutside(FrameRecipe& f, const Picture& p, PointMemo* memo) {
  const int32_t span = std::clamp(p.spanAngle, 1, 360);
  if (span == 360) return;
  const Fraction end{static_cast<uint64_t>(p.counterClockwise ? 360 - span : span), 360};
  f.q0 = PointOf(memo, f.square, p.counterClockwise ? Fraction{} : end, p.startAngle);
  f.q1 = PointOf(memo, f.square, p.counterClockwise ? end : Fraction{}, p.startAngle);
  // Ends that meet: the fraction's rule again, for the part outside.
  f.hasOutside = !SameDirection(f.square, f.q0, f.q1) || 360 - span > 180;
  if (SameDirection(f.square, f.q0, f.q1)) f.q1 = f.q0;
}

// The arc's round ends: its first end, then its last, drawn over it, so the end
// that grows is on top where the two meet. Even an arc too short to show between
// its rays shows its two ends.
void PlaceCaps(FrameRecipe& f, const Picture& p, const Ring* ring) {
  if (!p.roundCaps || p.extent != Picture::Extent::kArc || (p.fill != Picture::Fill::kSolid && ring == nullptr))
    return;
  const bool ccw = p.counterClockwise;
  const Fraction ends[2] = {ccw ? p.to : p.from, ccw ? p.from : p.to};
  for (int i = 0; i < 2; ++i) {
    const TRect cap = CapAt(f, ends[i], p.startAngle);
    if (cap.Left >= cap.Right) continue;
    f.cap[f.caps] = cap;
    // The arc lies after `from` and before `to`, clockwise.
    const bool first = (i == 0) != ccw;
    f.capPixel[f.caps] = p.fill == Picture::Fill::kSolid ? p.done : RingColourAt(*ring, ends[i], first);
    ++f.caps;
  }
}

// The done part's rays p0 and p1: equal for a whole done part. False where the
// arc is too short to show at all.
bool PlaceRays(FrameRecipe& f, const Picture& p, PointMemo* memo, bool& whole) {
  whole = p.extent == Picture::Extent::kWhole;
  // A whole solid disk is the sector whose two points are one: the rasteriser's
  // whole ellipse. A whole ring is the ring with no remaining sector cut out.
  f.p0 = PointOf(memo, f.square, whole ? Fraction{} : p.from, p.startAngle);
  f.p1 = whole ? f.p0 : PointOf(memo, f.square, p.to, p.startAngle);
  if (whole || !SameDirection(f.square, f.p0, f.p1)) return true;
  // The points cannot tell a sliver from all but a sliver; the fraction can
  // (1 of 1,000,000 is nothing to see, 999,999 of them is the whole wheel).
  if (!PastHalf(p.from, p.to)) return false;
  whole = true;
  f.p1 = f.p0;
  return true;
}

FrameRecipe Recipe(const Picture& p, const Ring* ring, int32_t dw, int32_t dh, PointMemo* memo) {
  FrameRecipe f;
  f.back = p.back;
  f.remain = p.remain;
  f.inner = p.inner;
  f.square = Scale3(DrawingSquare(dw, dh, p.align));
  f.hasInner = p.innerSize > 0;
  f.disk = InnerDisk(f.square, p.innerSize);
  PlaceOutside(f, p, memo);
  if (p.extent == Picture::Extent::kEmpty || p.fill == Picture::Fill::kNone) return f;
  PlaceCaps(f, p, ring);
  bool whole = false;
  if (!PlaceRays(f, p, memo, whole)) return f;
  if (p.fill == Picture::Fill::kSolid) {
    f.doneKind = FrameRecipe::Done::kSolid;
    f.done = p.done;
    // Round ends in the done colour: a new colour recolours them with the arc.
    for (int i = 0; i < f.caps; ++i) f.capDone[i] = true;
    return f;
  }
  // Without a ring the copy draws nothing and only the remaining part shows.
  if (ring == nullptr) return f;
  f.doneKind = FrameRecipe::Done::kFromCache;
  f.wholeRing = whole;
  f.ringIndex = &ring->index;
  f.reducedCache = &ring->reduced;
  f.reducedBlocks = &ring->compact;
  f.slices = &ring->slices;
  return f;
}

}  // namespace

namespace {

// The recipe reflected about the vertical middle line of a frame `width` frame
// pixels wide: a point's x becomes width - x, a rectangle's edges swap, and the
// two rays of each sector change places, as the mirror turns clockwise about.
void Mirror(FrameRecipe& f, int64_t width) {
  const auto x = [width](int32_t v) { return static_cast<int32_t>(width - v); };
  const auto rect = [&x](TRect& r) { r = TRect{x(r.Right), r.Top, x(r.Left), r.Bottom}; };
  const auto rays = [&x](TPoint& a, TPoint& b) {
    const TPoint first{x(b.x), b.y}, second{x(a.x), a.y};
    a = first;
    b = second;
  };
  rect(f.square);
  rect(f.disk);
  for (int i = 0; i < f.caps; ++i) rect(f.cap[i]);
  rays(f.p0, f.p1);
  rays(f.q0, f.q1);
}

FrameRecipe MirroredRecipe(const Picture& p, const Ring* ring, int32_t dw, int32_t dh, PointMemo* memo) {
  FrameRecipe f = Recipe(p, ring, dw, dh, memo);
  if (p.mirrored) Mirror(f, 3 * static_cast<int64_t>(std::max(dw, 0)));
  return f;
}

}  // namespace

FrameRecipe RecipeFor(const Picture& p, const Ring* ring, int32_t dw, int32_t dh) {
  return MirroredRecipe(p, ring, dw, dh, nullptr);
}

FrameRecipe RecipeFor(const Picture& p, const Ring* ring, int32_t dw, int32_t dh, PointMemo& points) {
  return MirroredRecipe(p, ring, dw, dh, &points);
}

void PaintFrame(const Picture& p, const Ring* ring, const PixelRows& target) {
  const int32_t dw = target.width, dh = target.height;
  if (dw <= 0 || dh <= 0 || target.pixels == nullptr) return;
  assert(target.stride >= dw);  // rows that overlap are a caller's error
  // Composed from the shapes' spans and reduced a target row at a time; where a
  // target pixel lies wholly in one colour no frame pixel of it is ever made.
  const FrameComposer composer(RecipeFor(p, ring, dw, dh), 3 * dw);
  for (int32_t row = 0; row < dh; ++row) composer.ReducedRow(row, target.pixels + row * target.stride);
}

void PaintFrame(const Picture& p, const Ring* ring, QImage& target) {
  if (target.isNull() || target.depth() != 32) return;
  PixelRows rows;
  rows.pixels = reinterpret_cast<uint32_t*>(target.bits());
  rows.stride = target.bytesPerLine() / 4;
  rows.width = target.width();
  rows.height = target.height();
  PaintFrame(p, ring, rows);
}

std::string PercentText(const WheelModel& m) { return PercentText(m.Position(), m.Min(), m.Max()); }

TRect TextPlace(int32_t innerSize, int32_t width, int32_t height, const QFont& font, const std::string& text) {
  int tw = 0, th = 0;
  Canvas::MeasureText(font, text, tw, th);
  return TextRect(width, height, tw, th, innerSize);
}

void DrawWheelText(QImage& target, const TRect& r, const std::string& text, const QFont& font, TColor color,
                   int32_t originX, int32_t originY) {
  DrawTextOn(target, r, QString::fromStdString(text), font, ToQColor(color), originX, originY);
}

}  // namespace wheel

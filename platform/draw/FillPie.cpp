// Exact integer scan lines of elliptic sectors, in the doubled coordinates of
// FillEllipse. Every row is worked out as spans and only the spans are written.

#include "FillPie.h"

#include <algorithm>
#include <cmath>

#include "FillPixels.h"
#include "Int128.h"
#include "SectorDirection.h"

namespace {

using i64 = int64_t;
using pw::i128;

using Span = TSpan;
constexpr Span kNoSpan{1, 0};

using sector::Before;
using sector::Cross;
using sector::Dir;
using sector::Dot;
using sector::Half;
using sector::MakeDir;

template <class T>
T FloorDiv(T n, T d) {  // d > 0
  const T q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
template <class T>
T CeilDiv(T n, T d) {  // d > 0
  const T q = n / d;
  return (n % d != 0 && n > 0) ? q + 1 : q;
}

// The pixels x of d with k x + c > 0.
template <class T>
Span Positive(T k, T c, Span d) {
  if (k == 0) return c > 0 ? d : kNoSpan;
  if (k > 0) {
    const T first = FloorDiv<T>(-c, k) + 1;
    if (first > d.lo) d.lo = first > d.hi ? d.hi + 1 : static_cast<i64>(first);
  } else {
    const T last = CeilDiv<T>(c, -k) - 1;
    if (last < d.hi) d.hi = last < d.lo ? d.lo - 1 : static_cast<i64>(last);
  }
  return d;
}

// The pixels x of d with k x + c == 0.
template <class T>
Span Zero(T k, T c, Span d) {
  if (k == 0) return c == 0 ? d : kNoSpan;
  if (c % k != 0) return kNoSpan;
  const T x = -c / k;
  return (x >= d.lo && x <= d.hi) ? Span{static_cast<i64>(x), static_cast<i64>(x)} : kNoSpan;
}

// The sector's spans of a row from its three tests' spans: past a's line (or on
// it, on a's side), and before b's; a sector of half a turn or more is either.
int SectorSpans(Span past, Span on, Span before, bool wide, Span out[3]) {
  if (wide) {
    out[0] = past;
    out[1] = on;
    out[2] = before;
    return 3;
  }
  out[0] = Intersect(past, before);
  out[1] = Intersect(on, before);
  return 2;
}

// One row of the sector between the rays a and b (neither the zero vector), as at
// most three spans that may overlap. Row offsets are X = 2x + e with e = 1 - cx and
// Y = 2y + 1 - cy, so each sign test of the sector rule is linear in x:
//   Cross(a, p) = -2 a.y x + (a.x Y - a.y e)    p clockwise of a's line
//   Dot(a, p)   =  2 a.x x + (a.x e + a.y Y)    p on a's side of the centre
//   Cross(p, b) =  2 b.y x + (b.y e - b.x Y)    b clockwise of p's line
// Half(a, p) == 0 is "Cross(a, p) > 0, or it is 0 and Dot(a, p) > 0"; with b in the
// first half turn the sector is that and Cross(p, b) > 0, otherwise either of them.
// The centre (X = Y = 0) fails all three tests, so it is never in these spans.
template <class T>
int SectorRow(Dir a, Dir b, bool wide, T e, T yy, Span d, Span out[3]) {
  const T ax = static_cast<T>(a.x), ay = static_cast<T>(a.y);
  const T bx = static_cast<T>(b.x), by = static_cast<T>(b.y);
  const T fk = -2 * ay, fc = ax * yy - ay * e;
  const Span past = Positive<T>(fk, fc, d);
  Span on = Zero<T>(fk, fc, d);
  if (!on.Empty()) on = Intersect(on, Positive<T>(2 * ax, ax * e + ay * yy, d));
  const Span before = Positive<T>(2 * by, by * e - bx * yy, d);
  return SectorSpans(past, on, before, wide, out);
}

i64 Magnitude(i64 v) { return v < 0 ? -v : v; }

// Positive(k, c, d) from q = FloorDiv(-c, |k|), for k != 0: x > -c / k.
Span PositiveFrom(i64 k, i64 q, Span d) {
  if (k > 0) {
    const i64 first = q + 1;
    if (first > d.lo) d.lo = first > d.hi ? d.hi + 1 : first;
  } else {
    const i64 last = -q - 1;
    if (last < d.hi) d.hi = last < d.lo ? d.lo - 1 : last;
  }
  return d;
}

// Largest offset magnitude for which the row tests fit in 64-bit arithmetic:
// products stay below 2^61 and their sums below 2^62.
constexpr i64 kSmall = i64{1} << 30;

}  // namespace

PieRows::PieRows(const TRect& rect, TPoint pa, TPoint pb) : e_(rect) {
  a_ = MakeDir(2 * static_cast<i64>(pa.x) - e_.CentreX2(), 2 * static_cast<i64>(pa.y) - e_.CentreY2());
  b_ = MakeDir(2 * static_cast<i64>(pb.x) - e_.CentreX2(), 2 * static_cast<i64>(pb.y) - e_.CentreY2());
  // Rays in the same direction (the same point among them) give the whole ellipse.
  whole_ = Cross(a_, b_) == 0 && Dot(a_, b_) > 0;
  // b at 180 degrees or more clockwise of a: the sector is not convex.
  wide_ = Half(a_, b_) == 1;
  ex_ = 1 - e_.CentreX2();
  // The centre pixel exists when both doubled centre coordinates are odd.
  centreIn_ = Before(a_, Dir{1, 0}, b_);
  const i64 cx = e_.CentreX2(), cy = e_.CentreY2();
  centreX_ = (cx & 1) ? (cx - 1) / 2 : -1;
  centreY_ = (cy & 1) ? (cy - 1) / 2 : -1;
  const i64 b2 = static_cast<i64>(e_.Bottom()) - e_.Top();
  small_ = Magnitude(a_.x) < kSmall && Magnitude(a_.y) < kSmall && Magnitude(b_.x) < kSmall &&
           Magnitude(b_.y) < kSmall && Magnitude(ex_) < kSmall && b2 < kSmall;
  top_ = e_.Top();
  bottom_ = e_.Bottom();
  if (whole_ || wide_ || e_.Top() >= e_.Bottom()) return;
  // A sector of less than half a turn lies between the centre and its arc: its
  // rows run from the highest to the lowest of the centre, the arc's two ends and
  // the ellipse's top or bottom where the sector holds the up or down direction.
  // The ends are found in floating point, so two rows more on each side keep the
  // range a true superset; the exact tests decide within it.
  const double A = static_cast<double>(e_.Right()) - e_.Left();  // doubled half axes
  const double B = static_cast<double>(e_.Bottom()) - e_.Top();
  const double c = static_cast<double>(cy);
  double lo = std::min({c, RayY(a_, A, B), RayY(b_, A, B)});
  double hi = std::max({c, RayY(a_, A, B), RayY(b_, A, B)});
  Narrow(lo, hi, B);
}

double PieRows::RayY(sector::Dir d, double a, double b) const {
  // Where the ray in direction d meets the ellipse of doubled half axes a and b
  // about this one's centre (doubled coordinates).
  const double cy = static_cast<double>(e_.CentreY2());
  const double dx = static_cast<double>(d.x), dy = static_cast<double>(d.y);
  const double n = std::sqrt(dx * dx * b * b + dy * dy * a * a);
  return n > 0 ? cy + a * b * dy / n : cy;
}

void PieRows::Narrow(double lo, double hi, double b) {
  // The sector holds the up or the down direction: it reaches the ellipse's top or
  // bottom. The ends are found in floating point, so two rows more on each side
  // keep the range a true superset; the exact tests decide within it.
  const double cy = static_cast<double>(e_.CentreY2());
  if (Before(a_, Dir{0, -1}, b_)) lo = cy - b;
  if (Before(a_, Dir{0, 1}, b_)) hi = cy + b;
  // Row y has its doubled centre at 2y + 1.
  const double first = std::floor((lo - 1) / 2) - 2, last = std::ceil((hi - 1) / 2) + 3;
  if (first > top_) top_ = static_cast<int32_t>(std::min<double>(first, bottom_));
  if (last < bottom_) bottom_ = static_cast<int32_t>(std::max<double>(last, top_));
}

void PieRows::KeepRowsOutside(const TRect& hole) {
  if (whole_ || wide_ || top_ >= bottom_) return;
  const EllipseRows h(hole);
  if (h.CentreX2() != e_.CentreX2() || h.CentreY2() != e_.CentreY2() || h.Top() >= h.Bottom() ||
      h.Left() >= h.Right())
    return;
  // Outside the hole, the sector's part is bounded by its two rays between the
  // hole's ellipse and the outer one and by the two arcs: its highest and lowest
  // rows are where the rays meet the ellipses, or the outer top or bottom.
  const double A = static_cast<double>(e_.Right()) - e_.Left();
  const double B = static_cast<double>(e_.Bottom()) - e_.Top();
  const double a = static_cast<double>(h.Right()) - h.Left();
  const double b = static_cast<double>(h.Bottom()) - h.Top();
  const double ends[] = {RayY(a_, A, B), RayY(b_, A, B), RayY(a_, a, b), RayY(b_, a, b)};
  Narrow(*std::min_element(std::begin(ends), std::end(ends)), *std::max_element(std::begin(ends), std::end(ends)),
         B);
}

int PieRows::Row(int32_t y, int32_t width, TSpan out[kMaxSpans]) const {
  if (y < top_ || y >= bottom_) return 0;
  return RowWithin(y, e_.Row(y, width), out);
}

void PieRows::Form::Start(i64 n, i64 step) {
  // n = q K + r with 0 <= r < K, and the same for the step from one row to the next.
  q = FloorDiv<i64>(n, K);
  r = n - q * K;
  dq = FloorDiv<i64>(step, K);
  dr = step - dq * K;
}

void PieRows::Form::Next() {
  // The carry as a number, not a branch: where it falls follows no pattern that a
  // branch predictor learns, and a mispredicted one cost more than the step.
  r += dr;
  const i64 carry = static_cast<i64>(r >= K);
  r -= K & -carry;
  q += dq + carry;
}

void PieRows::FollowRow(int32_t y) const {
  // Row after row, the two lines' crossings move by a constant fraction: their
  // quotients and remainders are carried on instead of divided out again.
  if (rowsFollowed_ && y == followedY_) return;
  if (rowsFollowed_ && y == followedY_ + 1) {
    if (past_.K != 0) past_.Next();
    if (before_.K != 0) before_.Next();
    followedY_ = y;
    return;
  }
  const i64 ax = a_.x, ay = a_.y, bx = b_.x, by = b_.y;
  const i64 yy = 2 * static_cast<i64>(y) + 1 - e_.CentreY2();
  // Cross(a, p) = fk x + fc and Cross(p, b) = 2 b.y x + (b.y e - b.x Y), as SectorRow
  // takes them; each crossing is where k x + c changes sign, from -c over |k|.
  past_.K = Magnitude(-2 * ay);
  if (past_.K != 0) past_.Start(-(ax * yy - ay * ex_), -2 * ax);
  before_.K = Magnitude(2 * by);
  if (before_.K != 0) before_.Start(-(by * ex_ - bx * yy), 2 * bx);
  followedY_ = y;
  rowsFollowed_ = true;
}

int PieRows::RowWithin(int32_t y, int64_t lo, int64_t hi, TSpan out[kMaxSpans]) const {
  if (y < top_ || y >= bottom_ || lo > hi) return 0;
  const Span d{lo, hi};
  if (whole_) {
    out[0] = d;
    return 1;
  }
  const i64 yy = 2 * static_cast<i64>(y) + 1 - e_.CentreY2();
  int n = 0;
  if (small_) {
    // SectorRow<i64> with the crossings carried from the row before.
    FollowRow(y);
    const i64 ax = a_.x, ay = a_.y, bx = b_.x, by = b_.y;
    const i64 fk = -2 * ay, fc = ax * yy - ay * ex_;
    const Span past = fk != 0 ? PositiveFrom(fk, past_.q, d) : (fc > 0 ? d : kNoSpan);
    Span on = kNoSpan;
    if (fk == 0 ? fc == 0 : past_.r == 0) {
      if (fk == 0) {
        on = d;
      } else {
        const i64 x = fk > 0 ? past_.q : -past_.q;
        if (x >= d.lo && x <= d.hi) on = Span{x, x};
      }
      if (!on.Empty()) on = Intersect(on, Positive<i64>(2 * ax, ax * ex_ + ay * yy, d));
    }
    const i64 bk = 2 * by, bc = by * ex_ - bx * yy;
    const Span before = bk != 0 ? PositiveFrom(bk, before_.q, d) : (bc > 0 ? d : kNoSpan);
    n = SectorSpans(past, on, before, wide_, out);
  } else {
    n = SectorRow<i128>(a_, b_, wide_, ex_, yy, d, out);
  }
  if (y == centreY_ && centreIn_ && centreX_ >= d.lo && centreX_ <= d.hi) out[n++] = Span{centreX_, centreX_};
  return n;
}

void FillPie(Bitmap& bmp, const TRect& rect, TPoint pa, TPoint pb, uint32_t pixel) {
  const PieRows pie(rect, pa, pb);
  const int32_t y0 = std::max(pie.Top(), 0), y1 = std::min(pie.Bottom(), bmp.Height());
  TSpan spans[PieRows::kMaxSpans];
  for (int32_t y = y0; y < y1; ++y) {
    const int n = pie.Row(y, bmp.Width(), spans);
    uint32_t* row = bmp.Row(y);
    for (int i = 0; i < n; ++i) FillPixels(row, spans[i], pixel);
  }
}

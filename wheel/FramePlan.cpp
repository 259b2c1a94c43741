#include "FramePlan.h"

#include <algorithm>
#include <utility>

#include "SectorDirection.h"

namespace wheel {
namespace {

using Done = FrameRecipe::Done;

// Outside its disk the ring holds the background of its own build; where that is
// the frame's background and the ring is the square's size, a frame with the ring
// and nothing of it showing is the frame without the ring.
bool RingCornersAreBack(const FrameRecipe& f) {
  const RingSlices* sl = f.slices;
  return sl != nullptr && sl->back == f.back && static_cast<int64_t>(sl->side) == int64_t{f.square.Right} - f.square.Left &&
         static_cast<int64_t>(sl->side) == int64_t{f.square.Bottom} - f.square.Top;
}

sector::Dir DirOf(const TRect& square, TPoint p) {
  return sector::MakeDir(2 * static_cast<int64_t>(p.x) - (static_cast<int64_t>(square.Left) + square.Right),
                         2 * static_cast<int64_t>(p.y) - (static_cast<int64_t>(square.Top) + square.Bottom));
}

bool SameDir(sector::Dir a, sector::Dir b) { return sector::Cross(a, b) == 0 && sector::Dot(a, b) > 0; }

// The done part of a frame as a set of directions clockwise from its start ray:
// nothing, the directions up to `end` (exclusive), or every direction.
struct DoneSet {
  enum Kind { kEmpty = 0, kPartial = 1, kWhole = 2 } kind = kEmpty;
  TPoint end;
};

// As the composer draws the recipe: a solid sector whose end ray is its start ray
// is the whole disk; a ring's remaining sector is then the whole disk and nothing
// of the ring shows, unless the ring is whole. RecipeFor gives equal rays only to
// a whole done part, so the two agree with the fraction's own rule.
DoneSet DoneOf(const FrameRecipe& f) {
  if (f.doneKind == Done::kNone) return {};
  if (f.doneKind == Done::kFromCache && f.wholeRing) return {DoneSet::kWhole, f.p1};
  if (SameDir(DirOf(f.square, f.p0), DirOf(f.square, f.p1)))
    return {f.doneKind == Done::kSolid ? DoneSet::kWhole : DoneSet::kEmpty, f.p1};
  return {DoneSet::kPartial, f.p1};
}

}  // namespace

bool SameShapes(const FrameRecipe& a, const FrameRecipe& b) {
  const bool common = a.back == b.back && a.remain == b.remain && a.inner == b.inner && a.square == b.square &&
                      a.hasInner == b.hasInner && a.disk == b.disk && a.hasOutside == b.hasOutside &&
                      (!a.hasOutside || (a.q0 == b.q0 && a.q1 == b.q1));
  // A frame with nothing done has no ring in it.
  if (a.doneKind == Done::kNone || b.doneKind == Done::kNone) return common;
  return common && a.ringIndex == b.ringIndex && a.reducedCache == b.reducedCache &&
         a.reducedBlocks == b.reducedBlocks;
}

namespace {

// The start ray moved too (an arc travelling round, or turning the other way):
// the done part changes where exactly one of the two arcs lies. Their four ends
// cut the turn into wedges; each end enters or leaves one arc, so the changed
// wedges alternate with unchanged ones and are at most two.
FramePlan PlanMovedStart(const FrameRecipe& o, const FrameRecipe& n) {
  const TRect& sq = n.square;
  const sector::Dir zero = DirOf(sq, o.p0);
  TPoint ends[4] = {o.p0, o.p1, n.p0, n.p1};
  std::sort(ends, ends + 4, [&](TPoint x, TPoint y) { return sector::Before(zero, DirOf(sq, x), DirOf(sq, y)); });
  // Whether q lies on the clockwise arc from x (included) to y (excluded).
  const auto within = [&](TPoint q, TPoint x, TPoint y) {
    return sector::Before(DirOf(sq, x), DirOf(sq, q), DirOf(sq, y));
  };
  FramePlan p;
  p.kind = FramePlan::Kind::kWedges;
  bool open = false;  // the last wedge ends where the next one starts
  for (int i = 0; i < 4; ++i) {
    const TPoint from = ends[i], to = ends[(i + 1) % 4];
    if (SameDir(DirOf(sq, from), DirOf(sq, to))) continue;  // no room between them
    if (within(from, o.p0, o.p1) == within(from, n.p0, n.p1)) {
      open = false;
      continue;
    }
    if (open) {
      p.wedge[p.wedges - 1].b = to;
    } else {
      if (p.wedges == 2) return FramePlan::Whole();
      p.wedge[p.wedges++] = {from, to};
      open = true;
    }
  }
  // The last wedge may run on into the first.
  if (p.wedges == 2 && SameDir(DirOf(sq, p.wedge[1].b), DirOf(sq, p.wedge[0].a))) {
    p.wedge[0].a = p.wedge[1].a;
    p.wedges = 1;
  }
  return p;
}

// One start ray p0 for both frames, whose done sets are a and b: the done part
// changes between the ends of the smaller and the larger, and everywhere done
// where its colour changes (recolour), unless the kept samples recolour it.
FramePlan PlanOneStart(const TRect& sq, TPoint p0, DoneSet a, DoneSet b, bool recolour, bool samplesKept) {
  const sector::Dir zero = DirOf(sq, p0);
  // Order the two sets: a is the smaller.
  const auto smaller = [&](const DoneSet& x, const DoneSet& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.kind == DoneSet::kPartial && sector::Before(zero, DirOf(sq, x.end), DirOf(sq, y.end));
  };
  if (smaller(b, a)) std::swap(a, b);
  const auto same = [&](const DoneSet& x, const DoneSet& y) {
    return x.kind == y.kind && (x.kind != DoneSet::kPartial || SameDir(DirOf(sq, x.end), DirOf(sq, y.end)));
  };
  const auto between = [&] {
    return FramePlan::Wedge{a.kind == DoneSet::kEmpty ? p0 : a.end, b.kind == DoneSet::kWhole ? p0 : b.end};
  };
  FramePlan p;
  if (recolour && samplesKept) {
    // The rays' wedge gets its new samples, then every done pixel its new colour.
    p.kind = FramePlan::Kind::kRecolour;
    if (!same(a, b)) {
      p.wedges = 1;
      p.wedge[0] = between();
    }
    return p;
  }
  if (recolour) a = DoneSet{};  // every done pixel changes colour
  if (same(a, b)) return p;
  p.kind = FramePlan::Kind::kWedges;
  p.wedges = 1;
  p.wedge[0] = between();
  return p;
}

FramePlan PlanDone(const FrameRecipe& o, const FrameRecipe& n, bool samplesKept) {
  if (o.doneKind != n.doneKind && (o.doneKind == Done::kFromCache || n.doneKind == Done::kFromCache) &&
      !RingCornersAreBack(o.doneKind == Done::kFromCache ? o : n))
    return FramePlan::Whole();  // the ring's corners hold the background of its own build: the square changes too
  const bool oldArc = o.doneKind != Done::kNone, newArc = n.doneKind != Done::kNone;
  const bool recolour = o.doneKind == Done::kSolid && n.doneKind == Done::kSolid && o.done != n.done;
  const DoneSet a = DoneOf(o), b = DoneOf(n);
  if (oldArc && newArc && !SameDir(DirOf(n.square, o.p0), DirOf(n.square, n.p0))) {
    if (recolour || a.kind != DoneSet::kPartial || b.kind != DoneSet::kPartial || o.wholeRing != n.wholeRing)
      return FramePlan::Whole();
    return PlanMovedStart(o, n);
  }
  // One start ray: with nothing done on either side there is nothing to compose.
  return PlanOneStart(n.square, newArc ? n.p0 : o.p0, a, b, recolour, samplesKept);
}


// A round end as drawn: its disk and the colour it shows.
bool SameCap(const FrameRecipe& a, int i, const FrameRecipe& b, int k) {
  const uint32_t ca = a.capDone[i] ? a.done : a.capPixel[i], cb = b.capDone[k] ? b.done : b.capPixel[k];
  return a.cap[i] == b.cap[k] && ca == cb && a.capDone[i] == b.capDone[k];
}

}  // namespace

FramePlan PlanFrame(const FrameRecipe& o, const FrameRecipe& n, bool samplesKept) {
  FramePlan p = PlanDone(o, n, samplesKept);
  if (p.kind == FramePlan::Kind::kWhole) return p;
  // Round ends lie past the arc's rays, outside its wedges: each one that is not
  // the same in both frames (at the same place, in the same order) is recomposed
  // where it was and where it is. The ends are drawn over each other in order, so
  // a change of order counts as a change.
  const int caps = std::max(o.caps, n.caps);
  for (int i = 0; i < caps; ++i) {
    const bool same = i < o.caps && i < n.caps && SameCap(o, i, n, i);
    if (same) continue;
    if (i < o.caps) p.rect[p.rects++] = o.cap[i];
    if (i < n.caps) p.rect[p.rects++] = n.cap[i];
  }
  if (p.rects > 0 && p.kind == FramePlan::Kind::kNothing) p.kind = FramePlan::Kind::kWedges;
  return p;
}

}  // namespace wheel

#pragma once
// What one frame of a wheel shows, as plain values: every host (the form's wheel,
// the public widget, a Qt Quick item) turns its own state into a Picture in one
// place, and the painter draws nothing that is not in it.

#include <QFont>
#include <cstdint>
#include <string>

#include "Color.h"
#include "Extended.h"
#include "Int128.h"

namespace wheel {

// A part of a turn, exactly: part / whole of the ring, clockwise from the start
// angle. whole is never 0; part may pass whole (an arc that goes on past the
// start). Both come from 64-bit differences of 32-bit values, so every range of
// int32_t gives its exact fraction.
struct Fraction {
  uint64_t part = 0, whole = 1;
  // part / whole with the 64-bit mantissa the geometry rule computes in.
  pw::Extended Value() const {
    return whole == 0 ? pw::Extended{} : pw::Extended::FromUnsigned(part) / pw::Extended::FromUnsigned(whole);
  }
  // The fraction of value within lo..hi: (value - lo) / (hi - lo) in 64 bits. An
  // empty or reversed range has no fraction and gives 0.
  static Fraction Of(int64_t value, int64_t lo, int64_t hi) {
    if (hi <= lo || value <= lo) return Fraction{0, hi > lo ? static_cast<uint64_t>(hi - lo) : 1};
    return Fraction{static_cast<uint64_t>(value - lo), static_cast<uint64_t>(hi - lo)};
  }
  friend bool operator==(const Fraction&, const Fraction&) = default;
};

// Whether the arc from `from` to `to` covers more than half a turn, exactly: in 128
// bits, since each cross product of a part and a whole may pass 64.
inline bool PastHalf(const Fraction& from, const Fraction& to) {
  using pw::u128;
  const u128 hi = static_cast<u128>(to.part) * from.whole, lo = static_cast<u128>(from.part) * to.whole;
  if (hi <= lo) return false;
  // (hi - lo) / (to.whole * from.whole) > 1/2, without doubling past 128 bits.
  return hi - lo > static_cast<u128>(to.whole) * from.whole / 2;
}

struct Picture {
  // How the done part is coloured: not at all, in the one colour `done`, or from
  // the colour ring of ringFrom..ringTo laid from the start angle.
  enum class Fill : uint8_t { kNone, kSolid, kRing };
  // How much of the wheel is done: nothing; the arc from `from` to `to`; all of it.
  // An arc whose two end points fall in the same direction on the frame (a tiny
  // arc, or one a step short of the whole) cannot be told from its points: it is
  // drawn whole when it is past half a turn and not at all otherwise (RecipeFor).
  enum class Extent : uint8_t { kEmpty, kArc, kWhole };

  // 0 centred, 2 at the far edge, any other value at the near edge of a target
  // that is not square.
  uint8_t align = 0;
  int32_t startAngle = 0;  // degrees clockwise from 12 o'clock, 0..359
  int32_t innerSize = 0;   // diameter of the inner disk in percent, 0..99; 0 none
  Fill fill = Fill::kNone;
  Extent extent = Extent::kEmpty;
  Fraction from, to;
  // Pixels, premultiplied 0xAARRGGBB (opaque: 0xFFRRGGBB): the target's
  // background, the remaining disk, the inner disk and (kSolid) the done colour.
  // A transparent inner disk is a hole; an image with alpha shows what is behind.
  uint32_t back = 0, remain = 0, inner = 0, done = 0;
  // kSolid: the done colour changes with the fraction (a colour that moves with
  // the value), so frames keep what a new colour needs instead of recomposing.
  bool doneFollowsValue = false;
  // kRing: the ring's end colours, as colour references (a system colour code
  // blends as its low bytes).
  TColor ringFrom = 0, ringTo = 0;
  // And their alpha, blended along the ring as the colours are.
  uint8_t ringFromAlpha = 255, ringToAlpha = 255;
  // The done part grows counter-clockwise from the start angle. from and to still
  // give the clockwise arc it covers (from 1 - f to 1 of the turn for a fraction
  // f), so the sector rule draws it as any arc; the colour ring runs
  // counter-clockwise from the start angle too.
  bool counterClockwise = false;
  // The ring covers spanAngle degrees (1..360) from the start angle, clockwise
  // (counter-clockwise with counterClockwise); outside them the wheel shows back,
  // as its corners do. from and to are fractions of the whole turn, within the
  // span; the colour ring's slices run over the span.
  int32_t spanAngle = 360;
  // The done arc ends in half disks on the ring's middle line.
  bool roundCaps = false;
  // Drawn as the left-right mirror of the picture the rest describes (a
  // right-to-left layout): every point, ray and disk of that picture reflected
  // about the target's vertical middle line, so the wheel is that wheel's exact
  // mirror. Only a pixel whose centre lies on a ray can differ: the sector rule
  // gives it to the ray's clockwise side, which the mirror turns about.
  bool mirrored = false;

  // The text in the middle, drawn over the reduced frame when showText is set.
  bool showText = false;
  std::string text;
  QFont font;
  TColor textColor = 0;

  friend bool operator==(const Picture&, const Picture&) = default;
};

// The done part of value in lo..hi, for every host: nothing at lo or below it,
// else the arc from lo to the value; with the colour ring, the whole wheel at hi
// (of a range that has steps), where the ring has no remaining part to cut out.
// p.fill is set first.
inline void SetDonePart(Picture& p, int64_t value, int64_t lo, int64_t hi) {
  if (lo < hi && value == hi && p.fill == Picture::Fill::kRing) {
    p.extent = Picture::Extent::kWhole;
  } else if (lo < value) {
    p.extent = Picture::Extent::kArc;
    p.from = Fraction::Of(lo, lo, hi);
    p.to = Fraction::Of(value, lo, hi);
  } else {
    p.extent = Picture::Extent::kEmpty;
  }
}

}  // namespace wheel

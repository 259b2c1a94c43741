#pragma once
// The least work between two frames of one wheel on the same target: a pure
// function of the two frames' recipes, so the rules can be tested without pixels.

#include <cstdint>

#include "WheelFrame.h"

namespace wheel {

struct FramePlan {
  enum class Kind : uint8_t {
    kNothing,   // the done part is what it was: only the text's place is redone
    kWhole,     // every canvas pixel is composed again
    kWedges,    // only the canvas pixels the wedges touch
    kRecolour,  // the wedges, then every done pixel in the new done colour (samples kept)
  };
  Kind kind = Kind::kNothing;
  // Sectors in frame coordinates, each clockwise from a to b; a and b in the same
  // direction is the whole disk.
  struct Wedge {
    TPoint a, b;
  };
  int wedges = 0;
  Wedge wedge[2];
  // Rectangles in frame coordinates recomposed as well: round ends that moved or
  // changed colour, where they were and where they are.
  int rects = 0;
  TRect rect[4];

  // Every canvas pixel again.
  static FramePlan Whole() {
    FramePlan p;
    p.kind = Kind::kWhole;
    return p;
  }
};

// Whether two recipes differ in their done part alone (position, done colour, the
// arc's ends): what PlanFrame can plan for. Anything else needs a whole frame.
bool SameShapes(const FrameRecipe& a, const FrameRecipe& b);

// The plan from the frame `old` to the frame `now` (SameShapes of each other).
// samplesKept: the target's samples of every pixel are kept, so a new solid done
// colour is a recolour instead of a recomposition of every done pixel.
FramePlan PlanFrame(const FrameRecipe& old, const FrameRecipe& now, bool samplesKept);

}  // namespace wheel

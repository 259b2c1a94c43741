#pragma once
// What the wheels of a process share, in one object: the colour rings (a shelf of
// weak names), the fitted texts, the drawn texts with their sizes and the rays'
// end points. A window of a hundred wheels with one font, disk and set of colours
// builds one ring, fits each of its texts once, draws each once and computes each
// point once; every other wheel copies. What is a wheel's own (its frame, its
// done pixels, the size its last text took) stays in its FrameStore and
// IncrementalFrame.
//
// Bounds (see each part for its own):
//   rings  at most RingShelf::kMaxRings (256) names, some 16 bytes each; the rings
//          themselves are their hosts' and go with the last host holding one;
//   fits   at most TextFits::kMaxEntries (1024) answers in 8 fonts, some 1.2 MB
//          at worst (200 KB for percent texts);
//   texts  at most 1024 places in 8 fonts, 8 MB of pixels, coverage and keys;
//          beside them the sizes of 1024 strings a font, some 0.8 MB for short
//          texts (3 MB at worst);
//   points at most 2 x PointMemo::kSharedSets (2048) points, some 116 KB.
// So a process's cache stays below about 13 MB, 10 MB but for sizes of the
// longest texts, whatever its wheels show.
//
// Threads: hosts may paint on several threads (a painter per thread). Each part
// has its own lock, held only to look up and to put in: no text is measured or
// drawn, no ring built and no pixel copied under a lock, and what was found is
// never changed afterwards, so it is read outside.
//
// Lifetime: the parts hold QFonts, which must not outlive Qt's font database.
// The process's cache is cleared from a routine that QCoreApplication's
// destructor runs (qAddPostRoutine, hooked again whenever a font is put in after
// it ran), and destroyed at exit. A host may outlive it with what it holds: its
// ring and the patches of its last text hold no font.

#include <cstddef>

#include "PointMemo.h"
#include "TextFit.h"
#include "TextPatches.h"
#include "WheelPainter.h"

namespace wheel {

class SharedCache {
 public:
  // A cache of its own, for wheels that are to share with each other alone.
  SharedCache() = default;
  SharedCache(const SharedCache&) = delete;
  SharedCache& operator=(const SharedCache&) = delete;

  // The process's: the one every host uses unless it is given another.
  static SharedCache& Process();

  RingShelf& Rings() { return rings_; }
  TextFits& Fits() { return fits_; }
  TextPatches& Texts() { return texts_; }
  PointMemo& Points() { return points_; }

  // Every fit, place and size forgotten, and the fonts with them. The rings are
  // their hosts' and stay.
  void Clear();

  struct Use {
    std::size_t rings = 0, fits = 0, places = 0;
    std::size_t bytes = 0;  // of the fits and places
  };
  Use InUse() const;

 private:
  // The process's, whose parts hook its clearing when they take in a font.
  explicit SharedCache(void (*heldFonts)()) : fits_(heldFonts), texts_(TextPatches::Limits{}, heldFonts) {}

  RingShelf rings_;
  TextFits fits_;
  TextPatches texts_;
  PointMemo points_{PointMemo::kSharedSets, true};
};

}  // namespace wheel

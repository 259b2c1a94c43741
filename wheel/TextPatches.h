#pragma once
// The texts wheels have drawn, kept so that the next frame with the same text at
// the same place copies it instead of drawing it again. One store serves every
// wheel of a process (SharedCache): a window of wheels with the same font, size
// and colours draws each of its texts once, whichever wheel shows it first.
//
// A place is one string in one font at one rectangle of one kind of image; it
// knows the device pixels the text may touch there (its area), and what was
// learnt of the text drawn there:
//
// Over one colour the text's pixels are that colour blended towards the text's by
// the glyphs' coverage: an Ink keeps the block of pixels the text changed, for
// that colour under and that text colour, and a frame over the same colour copies
// the block.
//
// Over many colours, a text of one colour is its glyphs' coverage: each pixel
// becomes the text colour blended over what lies under by the coverage there, as
// the raster engine blends an 8-bit glyph mask (src * c + dst * (1 - c), each
// product rounded alone: equal to the engine's blend for every coverage, channel
// and text channel, tested). The coverage is learnt once per place (the text
// drawn white on black). The engine blends glyph after glyph, so where two glyphs
// touch one pixel it is two blends, which no one coverage gives over every colour:
// a Mask keeps those pixels (shared) with what lay under them when it was proved,
// and is blended only over a frame that has the same there. Elsewhere it is
// blended over any frame, once blending it gave exactly the text drawn over the
// frame it was proved on and over a spread of other colours.
//
// Places, inks and masks never change once kept: a new ink or mask is a new place
// in the old one's stead. So the lock is held only to look a place up (shared:
// frames on several threads look at once) and to put one in (alone); a frame
// copies or blends a patch outside it, while another thread may forget it (the
// frame's reference keeps it until it is done).
//
// Bounds, the defaults of Limits: at most 1024 places (kMaxSpots a string), each
// with at most kMaxInks inks and as many masks, in at most 8 fonts, and 8 MB for
// their pixels, coverage and keys together (a percent text's place at 115 px is
// about 1.5 KB); a place whose area is more than kMaxAreaPixels keeps no patch, and
// a text longer than kMaxText bytes no place nor size. The sizes of at most 1024
// strings a font are kept beside (some 100 bytes each for short texts, 3 MB at
// worst for the longest in every font). Past a bound the places start afresh; a
// font past the last takes the place of the one added to least recently, with
// its places and sizes.

#include <QFont>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Bitmap.h"

namespace wheel {

// What a TextPatches keeps at most.
struct TextPatchLimits {
  std::size_t places = 1024;
  std::size_t bytes = std::size_t{8} << 20;
  std::size_t fonts = 8;
  std::size_t measured = 1024;  // sizes, per font
};

class TextPatches {
 public:
  using Limits = TextPatchLimits;
  // Inks (colour pairs) and masks (text colours) kept per place: a few wheels of
  // other colours beside each other.
  static constexpr std::size_t kMaxInks = 4;
  // Spots of one string: one for each size of wheel drawing it.
  static constexpr std::size_t kMaxSpots = 16;
  // A text at some 150 px, with room.
  static constexpr int64_t kMaxAreaPixels = int64_t{512} * 512;
  static constexpr std::size_t kMaxText = 256;

  // The device pixels text in font at r (logical) may touch at ratio, unclipped.
  static TRect Area(qreal ratio, const TRect& r, const std::string& text, const QFont& font);

  // The text drawn in rgb over an area that was all under: the pixels of box (a
  // part of the area, empty where the text changed none) as it left them, row by
  // row; the other pixels of the area stay under.
  struct Ink {
    uint32_t under = 0, rgb = 0;
    TRect box;
    std::vector<uint32_t> pixels;
  };
  // The coverage of the text over its place's area, row by row, and whether
  // blending it in rgb gave the text drawn.
  struct Mask {
    uint32_t rgb = 0;
    bool good = false;
    std::vector<uint8_t> coverage;
    // The covered pixels two glyphs may share (indices into coverage), and
    // the pixels under them it was proved over.
    std::vector<uint32_t> shared, sharedUnder;
    // Whether blending it over base (the area's pixels, row by row) is proved.
    bool ProvedOver(const std::vector<uint32_t>& base) const;
  };
  struct Place {
    TRect area;  // device pixels the text may touch
    std::vector<std::shared_ptr<const Ink>> inks;    // the most recent first
    std::vector<std::shared_ptr<const Mask>> masks;  // the most recent first
    const Ink* InkFor(uint32_t under, uint32_t rgb) const;
    const Mask* MaskFor(uint32_t rgb) const;
  };

  // heldFonts, when given, is called each time a font is put in: the process's
  // cache hooks its clearing to the application's end then.
  explicit TextPatches(Limits limits = {}, void (*heldFonts)() = nullptr);

  // The width and height of text set as one line in font.
  std::pair<int, int> Measure(const QFont& font, const std::string& text);
  // The place of text in font at r (logical) on target, made (with its area and
  // nothing learnt yet) where there is none.
  std::shared_ptr<const Place> For(const QFont& font, const std::string& text, const TRect& r, const QImage& target);
  // The place as it was, with ink or mask put in first (in place of one for the
  // same colours); the place given back, and kept unless past the bounds.
  std::shared_ptr<const Place> With(const Place& place, std::shared_ptr<const Ink> ink,
                                    std::shared_ptr<const Mask> mask, const QFont& font, const std::string& text,
                                    const TRect& r, const QImage& target);
  // Every place and size forgotten, with the fonts they were of.
  void Clear();

  // The places kept, and the bytes they take, for a reader of the bounds.
  std::size_t Size() const;
  std::size_t Bytes() const;

  // The ink of the text just drawn over area a of pixels (stride in pixels),
  // which was all under before; null for an area past kMaxAreaPixels.
  static std::shared_ptr<const Ink> InkOf(const uint32_t* pixels, int64_t stride, const TRect& a, uint32_t under,
                                          uint32_t rgb);
  // ink over its box of pixels (stride in pixels).
  static void Draw(const Ink& ink, uint32_t* pixels, int64_t stride);
  // The coverage of text in font at r over area a of target, drawn in rgb over
  // base (a's pixels as they were before the text, row by row) to give target's
  // pixels there; good only where blending it over base gives them exactly, and
  // over other colours wherever no two glyphs meet.
  static std::shared_ptr<const Mask> Prove(const TRect& a, const QImage& target, const TRect& r,
                                           const std::string& text, const QFont& font,
                                           const std::vector<uint32_t>& base, uint32_t rgb);
  // The opaque pixel src over area a of pixels (stride in pixels) by the
  // coverage, one byte per pixel of a, row by row.
  static void Blend(const uint8_t* coverage, const TRect& a, uint32_t src, uint32_t* pixels, int64_t stride);

 private:
  // Where on which kind of image a string is placed.
  struct Spot {
    TRect rect;  // logical
    qreal ratio = 1;
    int32_t width = 0, height = 0;
    QImage::Format format = QImage::Format_Invalid;
    friend bool operator==(const Spot&, const Spot&) = default;
  };
  struct Kept {
    Spot spot;
    std::shared_ptr<const Place> place;
    std::size_t bytes = 0;
  };
  struct FontTexts {
    QFont font;
    std::unordered_map<std::string, std::vector<Kept>> places;
    std::unordered_map<std::string, std::pair<int, int>> measured;
  };
  static Spot SpotOf(const TRect& r, const QImage& target);
  static std::size_t BytesOf(const std::string& text, const Place& place);
  // The texts of font, or null; under the lock shared or not.
  const FontTexts* Find(const QFont& font) const;
  // The texts of font, put in front; made where there are none. Under the lock
  // alone: a font is put in front as it is added to, not as it is looked in.
  FontTexts& In(const QFont& font);
  // place kept for text at spot, in place of the one there.
  void Put(FontTexts& f, const std::string& text, const Spot& spot, std::shared_ptr<const Place> place);
  void ForgetPlaces();

  Limits limits_;
  void (*heldFonts_)();
  mutable std::shared_mutex mutex_;
  std::vector<FontTexts> fonts_;  // the most recent first
  std::size_t placeCount_ = 0, placeBytes_ = 0;
};

}  // namespace wheel

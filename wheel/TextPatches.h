#pragma once
// The texts one wheel's frames have drawn, kept so that the next frame with the
// same text copies it instead of drawing it again.
//
// Over one colour the text's pixels are that colour blended towards the text's by
// the glyphs' coverage: one text colour over one colour names a few hundred
// colours at most, for every string, so a patch keeps only the pixels the text
// changed, as codes of one colour table (CompactPixels).
//
// Over many colours, a text of one colour is its glyphs' coverage: each pixel
// becomes the text colour blended over what lies under by the coverage there, as
// the raster engine blends an 8-bit glyph mask. The coverage is learnt once per
// string (the text drawn white on black) and kept only when blending it over the
// frame it was drawn on gives exactly the pixels drawn there.
//
// What it holds is bounded: kMaxPatches patches in all, each at most four bytes a
// device pixel of its text's area (codes and coverage); one colour table, which
// starts afresh once past kMaxColours colours; the sizes of kMaxMeasured strings
// in each of kMaxFonts fonts. Past a bound it starts afresh. It belongs to one IncrementalFrame and is
// freed with it.

#include <QFont>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Bitmap.h"
#include "CompactPixels.h"

namespace wheel {

class TextPatches {
 public:
  // A wheel's texts come in one font, or in the few that fitting each string into
  // a small wheel gives.
  static constexpr std::size_t kMaxFonts = 4;
  // Places of one string: one for each size of image drawing it.
  static constexpr std::size_t kMaxPlaces = 4;
  // Every percent text of a range twice over.
  static constexpr std::size_t kMaxPatches = 256;
  static constexpr std::size_t kMaxMeasured = 256;
  // A text colour over a few backgrounds.
  static constexpr std::size_t kMaxColours = 4096;

  // One string in one font at one place of one kind of image.
  struct Patch {
    TRect rect;  // where it was asked for (logical)
    qreal ratio = 1;
    // The image it was made for: glyphs are drawn apart on an opaque format.
    int32_t width = 0, height = 0;
    QImage::Format format = QImage::Format_Invalid;
    TRect area;  // device pixels it may touch
    uint32_t under = 0, rgb = 0;
    std::vector<uint8_t> codes;  // empty: not drawn over one colour yet
    enum class Mask : uint8_t { kUnknown, kGood, kBad };
    Mask mask = Mask::kUnknown;
    uint32_t maskRgb = 0;           // the text colour it was proved with
    std::vector<uint8_t> coverage;  // area's pixels, row by row
    // Whether the kept codes draw the text in rgb over an area all under.
    bool CodesFor(uint32_t underColour, uint32_t textRgb) const {
      return under == underColour && rgb == textRgb && !codes.empty();
    }
    bool MaskFor(uint32_t textRgb) const { return mask == Mask::kGood && maskRgb == textRgb; }
  };

  // The width and height of text set as one line in font.
  std::pair<int, int> Measure(const QFont& font, const std::string& text);
  // The patch of text in font at r (logical) on target, made with nothing kept
  // where there is none. It stays valid until the next call of For or Keep.
  Patch& For(const QFont& font, const std::string& text, const TRect& r, const QImage& target);

  // p's kept codes written over its area of pixels (a width x height image,
  // stride in pixels).
  void Draw(const Patch& p, uint32_t* pixels, int32_t width, int32_t height, int64_t stride) const;
  // The text just drawn over p's area, which was all under before, kept as p's
  // codes. False where the table is full: every patch is forgotten, p with them.
  bool Keep(Patch& p, const uint32_t* pixels, int32_t width, int32_t height, int64_t stride, uint32_t under,
            uint32_t rgb);
  // Learns p's coverage of text in font at r, drawn in rgb over base (p.area's
  // pixels as they were before the text, row by row) to give target's pixels
  // there; p's mask is good only where blending the coverage over base gives them
  // exactly.
  static void Prove(Patch& p, const QImage& target, const TRect& r, const std::string& text, const QFont& font,
                    const std::vector<uint32_t>& base, uint32_t rgb);
  // The opaque pixel src over area a of pixels (stride in pixels) by the
  // coverage, one byte per pixel of a, row by row.
  static void Blend(const uint8_t* coverage, const TRect& a, uint32_t src, uint32_t* pixels, int64_t stride);

 private:
  struct FontTexts {
    QFont font;
    std::unordered_map<std::string, std::vector<Patch>> patches;
    std::unordered_map<std::string, std::pair<int, int>> measured;
  };
  FontTexts& In(const QFont& font);
  // Every patch goes, with the table their codes name.
  void Forget();

  std::vector<FontTexts> fonts_;  // the most recent first
  CompactPixels table_;
  std::size_t patchCount_ = 0;
};

}  // namespace wheel

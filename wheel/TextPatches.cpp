#include "TextPatches.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cassert>
#include <cmath>

#include "Canvas.h"
#include "Color.h"
#include "WheelPainter.h"

namespace wheel {
namespace {

constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
// Antialiased glyphs reach a little past the text's layout box; what they touch
// stays within this many device pixels of it.
constexpr int kTextMargin = 2;

// Qt's multiplication of each 8-bit channel of x by a / 255, rounded as it does.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint32_t t = (x & 0xff00ffu) * a;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return x | t;
}

// The device pixels text in font at r (logical) may touch on target.
TRect AreaOf(const QImage& target, const TRect& r, const std::string& text, const QFont& font) {
  const qreal ratio = target.devicePixelRatio();
  const QRect layout = QFontMetrics(font).boundingRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
                                                       kTextFlags, QString::fromStdString(text));
  const auto lo = [ratio](int v) { return static_cast<int32_t>(std::floor(v * ratio)) - kTextMargin; };
  const auto hi = [ratio](int v) { return static_cast<int32_t>(std::ceil(v * ratio)) + kTextMargin; };
  return TRect{std::max(lo(layout.left()), 0), std::max(lo(layout.top()), 0),
               std::min(hi(layout.left() + layout.width()), target.width()),
               std::min(hi(layout.top() + layout.height()), target.height())};
}

// The coverage of text in font at r over area a of a target like target, drawn
// apart; false when it is not one 8-bit mask (coloured or LCD glyphs) or the area
// cannot be drawn apart at this pixel ratio.
bool LearnCoverage(std::vector<uint8_t>& coverage, const TRect& a, const QImage& target, const TRect& r,
                   const std::string& text, const QFont& font) {
  // Drawn apart, white on black, moved by whole logical pixels that are whole
  // device pixels too, so every glyph lands on the same subpixel phase.
  const qreal ratio = target.devicePixelRatio();
  const int32_t left = static_cast<int32_t>(std::floor(a.Left / ratio));
  const int32_t top = static_cast<int32_t>(std::floor(a.Top / ratio));
  const double dx = left * ratio, dy = top * ratio;
  if (dx != std::floor(dx) || dy != std::floor(dy)) return false;
  const int32_t ox = static_cast<int32_t>(dx), oy = static_cast<int32_t>(dy);
  QImage scratch(a.Right - ox, a.Bottom - oy, target.format());
  if (scratch.isNull()) return false;
  scratch.setDevicePixelRatio(ratio);
  scratch.fill(0xff000000u);
  DrawWheelText(scratch, TRect{r.Left - left, r.Top - top, r.Right - left, r.Bottom - top}, text, font, 0xFFFFFF);
  coverage.clear();
  coverage.reserve(static_cast<std::size_t>(a.Right - a.Left) * static_cast<std::size_t>(a.Bottom - a.Top));
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y - oy));
    for (int32_t x = a.Left; x < a.Right; ++x) {
      const uint32_t v = row[x - ox];
      const uint32_t b = v & 0xffu;
      // One coverage for all three channels, or the glyphs are not one 8-bit mask.
      if (((v >> 8) & 0xffu) != b || ((v >> 16) & 0xffu) != b) return false;
      coverage.push_back(static_cast<uint8_t>(b));
    }
  }
  return true;
}

}  // namespace

TextPatches::FontTexts& TextPatches::In(const QFont& font) {
  auto it = std::find_if(fonts_.begin(), fonts_.end(), [&font](const FontTexts& f) { return f.font == font; });
  if (it == fonts_.end()) {
    if (fonts_.size() >= kMaxFonts) {
      for (const auto& [text, places] : fonts_.back().patches) patchCount_ -= places.size();
      fonts_.pop_back();
    }
    FontTexts f;
    f.font = font;
    fonts_.insert(fonts_.begin(), std::move(f));
    return fonts_.front();
  }
  if (it != fonts_.begin()) std::rotate(fonts_.begin(), it, it + 1);
  return fonts_.front();
}

void TextPatches::Forget() {
  for (FontTexts& f : fonts_) f.patches.clear();
  patchCount_ = 0;
  table_.Clear();
}

std::pair<int, int> TextPatches::Measure(const QFont& font, const std::string& text) {
  // Shaping a text is most of its cost: each string is measured once in its font.
  auto& measured = In(font).measured;
  auto it = measured.find(text);
  if (it == measured.end()) {
    if (measured.size() >= kMaxMeasured) measured.clear();
    int tw = 0, th = 0;
    Canvas::MeasureText(font, text, tw, th);
    it = measured.emplace(text, std::make_pair(tw, th)).first;
  }
  return it->second;
}

TextPatches::Patch& TextPatches::For(const QFont& font, const std::string& text, const TRect& r,
                                     const QImage& target) {
  const qreal ratio = target.devicePixelRatio();
  std::vector<Patch>* places = &In(font).patches[text];
  const auto it = std::find_if(places->begin(), places->end(), [&](const Patch& q) {
    return q.rect == r && q.ratio == ratio && q.width == target.width() && q.height == target.height() &&
           q.format == target.format();
  });
  if (it != places->end()) return *it;
  if (patchCount_ >= kMaxPatches) {
    Forget();
    places = &In(font).patches[text];
  }
  if (places->size() >= kMaxPlaces) {
    places->erase(places->begin());
    --patchCount_;
  }
  Patch p;
  p.rect = r;
  p.ratio = ratio;
  p.width = target.width();
  p.height = target.height();
  p.format = target.format();
  p.area = AreaOf(target, r, text, font);
  places->push_back(std::move(p));
  ++patchCount_;
  return places->back();
}

void TextPatches::Draw(const Patch& p, uint32_t* pixels, int32_t width, int32_t height, int64_t stride) const {
  const TRect& a = p.area;
  [[maybe_unused]] const bool drawn =
      table_.Draw(p.codes, a.Right - a.Left, a.Bottom - a.Top, pixels, width, height, stride, a.Left, a.Top);
  assert(drawn);  // the codes of every patch are of the table as it is
}

bool TextPatches::Keep(Patch& p, const uint32_t* pixels, int32_t width, int32_t height, int64_t stride,
                       uint32_t under, uint32_t rgb) {
  if (table_.Colours() < kMaxColours && table_.Encode(pixels, width, height, stride, p.area, under, p.codes)) {
    p.under = under;
    p.rgb = rgb;
    return true;
  }
  // Out of colours (texts over many colours): start afresh; this text is kept
  // from its next drawing on.
  Forget();
  return false;
}

void TextPatches::Prove(Patch& p, const QImage& target, const TRect& r, const std::string& text, const QFont& font,
                        const std::vector<uint32_t>& base, uint32_t rgb) {
  const TRect& a = p.area;
  p.mask = Patch::Mask::kBad;
  p.maskRgb = rgb;
  if (LearnCoverage(p.coverage, a, target, r, text, font)) {
    std::vector<uint32_t> check = base;
    const TRect local{0, 0, a.Right - a.Left, a.Bottom - a.Top};
    Blend(p.coverage.data(), local, RGBToPixel(rgb), check.data(), local.Right);
    const int64_t stride = target.bytesPerLine() / 4;
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(target.constBits());
    bool same = true;
    const uint32_t* c = check.data();
    for (int32_t y = a.Top; same && y < a.Bottom; ++y, c += local.Right)
      same = std::equal(c, c + local.Right, pixels + y * stride + a.Left);
    if (same) p.mask = Patch::Mask::kGood;
  }
  if (p.mask == Patch::Mask::kBad) {
    p.coverage.clear();
    p.coverage.shrink_to_fit();
  }
}

void TextPatches::Blend(const uint8_t* coverage, const TRect& a, uint32_t src, uint32_t* pixels, int64_t stride) {
  // An opaque colour over a pixel by an 8-bit coverage, as the raster engine
  // blends a glyph: src * c + dst * (1 - c), each product rounded alone.
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    uint32_t* row = pixels + y * stride;
    for (int32_t x = a.Left; x < a.Right; ++x, ++coverage) {
      const uint32_t cov = *coverage;
      if (cov == 0) continue;
      const uint32_t s = ByteMul(src, cov);
      row[x] = s + ByteMul(row[x], 255u - (s >> 24));
    }
  }
}

}  // namespace wheel

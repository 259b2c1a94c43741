#include "TextPatches.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QString>
#include <algorithm>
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
  const TRect a = TextPatches::Area(target.devicePixelRatio(), r, text, font);
  return TRect{std::max(a.Left, 0), std::max(a.Top, 0), std::min(a.Right, target.width()),
               std::min(a.Bottom, target.height())};
}

// A scratch image like target for the text of area a drawn apart: moved by whole
// logical pixels that are whole device pixels too, so every glyph lands on the
// same subpixel phase as on the target. The area's pixel (x, y) is the image's
// (x - ox, y - oy); the text's rectangle moves by (left, top) logical pixels.
struct Apart {
  QImage image;
  int32_t ox = 0, oy = 0, left = 0, top = 0;
  TRect Moved(const TRect& r) const { return TRect{r.Left - left, r.Top - top, r.Right - left, r.Bottom - top}; }
  const uint32_t* Row(int32_t y) const { return reinterpret_cast<const uint32_t*>(image.constScanLine(y - oy)) - ox; }
};

// False when the area cannot be drawn apart at this pixel ratio.
bool MakeApart(Apart& apart, const TRect& a, const QImage& target) {
  const qreal ratio = target.devicePixelRatio();
  apart.left = static_cast<int32_t>(std::floor(a.Left / ratio));
  apart.top = static_cast<int32_t>(std::floor(a.Top / ratio));
  const double dx = apart.left * ratio, dy = apart.top * ratio;
  if (dx != std::floor(dx) || dy != std::floor(dy)) return false;
  apart.ox = static_cast<int32_t>(dx);
  apart.oy = static_cast<int32_t>(dy);
  apart.image = QImage(a.Right - apart.ox, a.Bottom - apart.oy, target.format());
  if (apart.image.isNull()) return false;
  apart.image.setDevicePixelRatio(ratio);
  return true;
}

// The coverage of text in font at r over area a, drawn apart white on black;
// false when it is not one 8-bit mask (coloured or LCD glyphs).
bool LearnCoverage(std::vector<uint8_t>& coverage, const TRect& a, Apart& apart, const TRect& r,
                   const std::string& text, const QFont& font) {
  apart.image.fill(0xff000000u);
  DrawWheelText(apart.image, apart.Moved(r), text, font, 0xFFFFFF);
  coverage.clear();
  coverage.reserve(static_cast<std::size_t>(a.Right - a.Left) * static_cast<std::size_t>(a.Bottom - a.Top));
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    const uint32_t* row = apart.Row(y);
    for (int32_t x = a.Left; x < a.Right; ++x) {
      const uint32_t v = row[x];
      const uint32_t b = v & 0xffu;
      // One coverage for all three channels, or the glyphs are not one 8-bit mask.
      if (((v >> 8) & 0xffu) != b || ((v >> 16) & 0xffu) != b) return false;
      coverage.push_back(static_cast<uint8_t>(b));
    }
  }
  return true;
}

// Which pixels of area a (row by row, as coverage) two glyphs of the text may both
// touch. Each glyph is drawn alone where the text's own layout puts it (as
// drawText lays out one line, centred at the top). Where the glyphs blended one
// after the other give the text's coverage at every pixel, they are the text's
// glyphs and their pixels are known; otherwise one lies at another subpixel phase
// (drawText rounds a run's start apart), and what each touches is grown by a
// pixel, which holds any phase. False when even so they miss a pixel the text
// touched: a layout other than the text's.
bool LearnShared(std::vector<uint8_t>& shared, const std::vector<uint8_t>& coverage, const TRect& a, Apart& apart,
                 const TRect& r, const std::string& text, const QFont& font) {
  const int32_t w = a.Right - a.Left, h = a.Bottom - a.Top;
  QTextLayout layout(QString::fromStdString(text), font, &apart.image);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) return false;
  // As drawText lays out a line it does not wrap.
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  const TRect m = apart.Moved(r);
  const QPointF at(m.Left + (static_cast<qreal>(m.Right - m.Left) - line.horizontalAdvance()) / 2, m.Top);
  // Per pixel: how many glyphs touch it, and touch it or a neighbour (at most 2
  // each); the glyphs' white blended over black one after the other.
  std::vector<uint8_t> touched(coverage.size(), 0), near(coverage.size(), 0), grown(coverage.size());
  std::vector<uint32_t> blended(coverage.size(), 0xFF000000u);
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
      QGlyphRun one = run;
      one.setGlyphIndexes({indexes[i]});
      one.setPositions({positions[i]});
      apart.image.fill(0xff000000u);
      {
        QPainter p(&apart.image);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(Qt::white);
        p.drawGlyphRun(at, one);
      }
      std::fill(grown.begin(), grown.end(), 0);
      for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = apart.Row(a.Top + y) + a.Left;
        for (int32_t x = 0; x < w; ++x) {
          const uint32_t v = row[x];
          const std::size_t k = static_cast<std::size_t>(y) * w + x;
          if ((v & 0xffffffu) == 0) continue;
          touched[k] = static_cast<uint8_t>(std::min(touched[k] + 1, 2));
          const uint8_t c = v & 0xffu;
          TextPatches::Blend(&c, TRect{0, 0, 1, 1}, 0xFFFFFFFFu, &blended[k], 1);
          for (int32_t yy = std::max(y - 1, 0); yy <= std::min(y + 1, h - 1); ++yy)
            for (int32_t xx = std::max(x - 1, 0); xx <= std::min(x + 1, w - 1); ++xx)
              grown[static_cast<std::size_t>(yy) * w + xx] = 1;
        }
      }
      for (std::size_t k = 0; k < grown.size(); ++k) near[k] = static_cast<uint8_t>(std::min(near[k] + grown[k], 2));
    }
  }
  bool exact = true;
  for (std::size_t k = 0; k < coverage.size() && exact; ++k) exact = (blended[k] & 0xffu) == coverage[k];
  const std::vector<uint8_t>& count = exact ? touched : near;
  shared.assign(coverage.size(), 0);
  for (std::size_t k = 0; k < coverage.size(); ++k) {
    if (coverage[k] != 0 && count[k] == 0) return false;
    shared[k] = count[k] > 1;
  }
  return true;
}

// Whether blending the coverage in rgb gives the text drawn over a spread of
// colours (every pixel its own, translucent ones too on an image with alpha) at
// every pixel apart from the shared ones: the engine blends this way here.
bool BlendHoldsApart(const std::vector<uint8_t>& coverage, const std::vector<uint8_t>& shared, const TRect& a,
                     Apart& apart, const TRect& r, const std::string& text, const QFont& font, uint32_t rgb) {
  const bool alpha = apart.image.hasAlphaChannel();
  const int32_t w = a.Right - a.Left;
  std::vector<uint32_t> base(coverage.size());
  uint32_t seed = 0x9E3779B9u ^ rgb;
  for (uint32_t& v : base) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t c = seed >> 8;
    const uint32_t al = alpha ? (seed & 0xffu) : 0xffu;
    const auto ch = [al](uint32_t x) { return (x & 0xffu) * al / 255; };
    v = (al << 24) | (ch(c >> 16) << 16) | (ch(c >> 8) << 8) | ch(c);
  }
  apart.image.fill(0xff000000u);
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(apart.image.scanLine(y - apart.oy)) - apart.ox;
    std::copy(base.begin() + static_cast<std::ptrdiff_t>(y - a.Top) * w,
              base.begin() + static_cast<std::ptrdiff_t>(y - a.Top + 1) * w, row + a.Left);
  }
  DrawWheelText(apart.image, apart.Moved(r), text, font, rgb);
  const TRect local{0, 0, w, a.Bottom - a.Top};
  TextPatches::Blend(coverage.data(), local, RGBToPixel(rgb), base.data(), w);
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    const uint32_t* row = apart.Row(y);
    for (int32_t x = a.Left; x < a.Right; ++x) {
      const std::size_t k = static_cast<std::size_t>(y - a.Top) * w + (x - a.Left);
      if (!shared[k] && row[x] != base[k]) return false;
    }
  }
  return true;
}

}  // namespace

TRect TextPatches::Area(qreal ratio, const TRect& r, const std::string& text, const QFont& font) {
  const QRect layout = QFontMetrics(font).boundingRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
                                                       kTextFlags, QString::fromStdString(text));
  const auto lo = [ratio](int v) { return static_cast<int32_t>(std::floor(v * ratio)) - kTextMargin; };
  const auto hi = [ratio](int v) { return static_cast<int32_t>(std::ceil(v * ratio)) + kTextMargin; };
  return TRect{lo(layout.left()), lo(layout.top()), hi(layout.left() + layout.width()),
               hi(layout.top() + layout.height())};
}

TextPatches::TextPatches(Limits limits, void (*heldFonts)()) : limits_(limits), heldFonts_(heldFonts) {
  // One font at least: the texts being kept are in it.
  limits_.fonts = std::max<std::size_t>(limits_.fonts, 1);
}

const TextPatches::Ink* TextPatches::Place::InkFor(uint32_t under, uint32_t rgb) const {
  for (const auto& ink : inks)
    if (ink->under == under && ink->rgb == rgb) return ink.get();
  return nullptr;
}

const TextPatches::Mask* TextPatches::Place::MaskFor(uint32_t rgb) const {
  for (const auto& mask : masks)
    if (mask->rgb == rgb) return mask.get();
  return nullptr;
}

TextPatches::Spot TextPatches::SpotOf(const TRect& r, const QImage& target) {
  return Spot{r, target.devicePixelRatio(), target.width(), target.height(), target.format()};
}

std::size_t TextPatches::BytesOf(const std::string& text, const Place& place) {
  // The key and the place with their nodes, then what was learnt there.
  constexpr std::size_t kPlace = sizeof(Kept) + sizeof(Place) + sizeof(std::string) + 8 * sizeof(void*) + 64;
  std::size_t bytes = kPlace + text.size();
  for (const auto& ink : place.inks) bytes += sizeof(Ink) + 2 * sizeof(void*) + 4 * ink->pixels.size();
  for (const auto& mask : place.masks)
    bytes += sizeof(Mask) + 2 * sizeof(void*) + mask->coverage.size() + 4 * (mask->shared.size() + mask->sharedUnder.size());
  return bytes;
}

const TextPatches::FontTexts* TextPatches::Find(const QFont& font) const {
  for (const FontTexts& f : fonts_)
    if (f.font == font) return &f;
  return nullptr;
}

TextPatches::FontTexts& TextPatches::In(const QFont& font) {
  auto it = std::find_if(fonts_.begin(), fonts_.end(), [&font](const FontTexts& f) { return f.font == font; });
  if (it == fonts_.end()) {
    if (fonts_.size() >= limits_.fonts) {
      for (const auto& [text, spots] : fonts_.back().places) {
        placeCount_ -= spots.size();
        for (const Kept& k : spots) placeBytes_ -= k.bytes;
      }
      fonts_.pop_back();
    }
    FontTexts f;
    f.font = font;
    fonts_.insert(fonts_.begin(), std::move(f));
    if (heldFonts_ != nullptr) heldFonts_();
    return fonts_.front();
  }
  if (it != fonts_.begin()) std::rotate(fonts_.begin(), it, it + 1);
  return fonts_.front();
}

void TextPatches::ForgetPlaces() {
  for (FontTexts& f : fonts_) f.places.clear();
  placeCount_ = placeBytes_ = 0;
}

std::pair<int, int> TextPatches::Measure(const QFont& font, const std::string& text) {
  // Shaping a text is most of its cost: each string is measured once in its font,
  // outside the lock.
  if (text.size() <= kMaxText) {
    const std::shared_lock<std::shared_mutex> lock(mutex_);
    if (const FontTexts* f = Find(font))
      if (const auto it = f->measured.find(text); it != f->measured.end()) return it->second;
  }
  int tw = 0, th = 0;
  Canvas::MeasureText(font, text, tw, th);
  if (text.size() <= kMaxText) {
    const std::lock_guard<std::shared_mutex> lock(mutex_);
    auto& measured = In(font).measured;
    if (measured.size() >= limits_.measured) measured.clear();
    measured.emplace(text, std::make_pair(tw, th));
  }
  return {tw, th};
}

void TextPatches::Put(FontTexts& f, const std::string& text, const Spot& spot, std::shared_ptr<const Place> place) {
  std::vector<Kept>* spots = &f.places[text];
  const auto it = std::find_if(spots->begin(), spots->end(), [&spot](const Kept& k) { return k.spot == spot; });
  if (it != spots->end()) {
    placeBytes_ -= it->bytes;
    --placeCount_;
    spots->erase(it);
  }
  const std::size_t bytes = BytesOf(text, *place);
  if (bytes > limits_.bytes || limits_.places == 0) return;
  if (placeCount_ >= limits_.places || placeBytes_ + bytes > limits_.bytes) {
    ForgetPlaces();
    spots = &f.places[text];
  }
  if (spots->size() >= kMaxSpots) {
    placeBytes_ -= spots->front().bytes;
    --placeCount_;
    spots->erase(spots->begin());
  }
  spots->push_back(Kept{spot, std::move(place), bytes});
  ++placeCount_;
  placeBytes_ += bytes;
}

std::shared_ptr<const TextPatches::Place> TextPatches::For(const QFont& font, const std::string& text, const TRect& r,
                                                           const QImage& target) {
  const Spot spot = SpotOf(r, target);
  const bool keeps = text.size() <= kMaxText;
  if (keeps) {
    const std::shared_lock<std::shared_mutex> lock(mutex_);
    if (const FontTexts* f = Find(font))
      if (const auto it = f->places.find(text); it != f->places.end())
        for (const Kept& k : it->second)
          if (k.spot == spot) return k.place;
  }
  // The layout is measured outside the lock; two frames that ask at once keep one
  // of their equal places.
  auto place = std::make_shared<Place>();
  place->area = AreaOf(target, r, text, font);
  if (keeps) {
    const std::lock_guard<std::shared_mutex> lock(mutex_);
    Put(In(font), text, spot, place);
  }
  return place;
}

std::shared_ptr<const TextPatches::Place> TextPatches::With(const Place& old, std::shared_ptr<const Ink> ink,
                                                            std::shared_ptr<const Mask> mask, const QFont& font,
                                                            const std::string& text, const TRect& r,
                                                            const QImage& target) {
  auto place = std::make_shared<Place>();
  place->area = old.area;
  // The new one first, then the old ones of other colours, as many as are kept.
  place->inks.reserve(kMaxInks);
  if (ink != nullptr) place->inks.push_back(ink);
  for (const auto& i : old.inks)
    if (place->inks.size() < kMaxInks && (ink == nullptr || i->under != ink->under || i->rgb != ink->rgb))
      place->inks.push_back(i);
  place->masks.reserve(kMaxInks);
  if (mask != nullptr) place->masks.push_back(mask);
  for (const auto& m : old.masks)
    if (place->masks.size() < kMaxInks && (mask == nullptr || m->rgb != mask->rgb)) place->masks.push_back(m);
  if (text.size() <= kMaxText) {
    const std::lock_guard<std::shared_mutex> lock(mutex_);
    Put(In(font), text, SpotOf(r, target), place);
  }
  return place;
}

void TextPatches::Clear() {
  const std::lock_guard<std::shared_mutex> lock(mutex_);
  fonts_.clear();
  placeCount_ = placeBytes_ = 0;
}

std::size_t TextPatches::Size() const {
  const std::shared_lock<std::shared_mutex> lock(mutex_);
  return placeCount_;
}

std::size_t TextPatches::Bytes() const {
  const std::shared_lock<std::shared_mutex> lock(mutex_);
  return placeBytes_;
}

std::shared_ptr<const TextPatches::Ink> TextPatches::InkOf(const uint32_t* pixels, int64_t stride, const TRect& a,
                                                           uint32_t under, uint32_t rgb) {
  if (int64_t{a.Right - a.Left} * (a.Bottom - a.Top) > kMaxAreaPixels) return nullptr;
  auto ink = std::make_shared<Ink>();
  ink->under = under;
  ink->rgb = rgb;
  // The block of the pixels the text changed: only those are copied again.
  int32_t left = a.Right, top = a.Bottom, right = a.Left, bottom = a.Top;
  for (int32_t y = a.Top; y < a.Bottom; ++y) {
    const uint32_t* row = pixels + y * stride;
    for (int32_t x = a.Left; x < a.Right; ++x)
      if (row[x] != under) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = y + 1;
      }
  }
  if (left >= right) return ink;
  ink->box = TRect{left, top, right, bottom};
  const int32_t w = right - left;
  ink->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(bottom - top));
  uint32_t* to = ink->pixels.data();
  for (int32_t y = top; y < bottom; ++y, to += w) std::copy(pixels + y * stride + left, pixels + y * stride + right, to);
  return ink;
}

void TextPatches::Draw(const Ink& ink, uint32_t* pixels, int64_t stride) {
  const TRect& b = ink.box;
  const int32_t w = b.Right - b.Left;
  const uint32_t* from = ink.pixels.data();
  for (int32_t y = b.Top; y < b.Bottom; ++y, from += w) std::copy(from, from + w, pixels + y * stride + b.Left);
}

std::shared_ptr<const TextPatches::Mask> TextPatches::Prove(const TRect& a, const QImage& target, const TRect& r,
                                                            const std::string& text, const QFont& font,
                                                            const std::vector<uint32_t>& base, uint32_t rgb) {
  if (int64_t{a.Right - a.Left} * (a.Bottom - a.Top) > kMaxAreaPixels) return nullptr;
  auto mask = std::make_shared<Mask>();
  mask->rgb = rgb;
  Apart apart;
  if (MakeApart(apart, a, target) && LearnCoverage(mask->coverage, a, apart, r, text, font)) {
    std::vector<uint32_t> check = base;
    const TRect local{0, 0, a.Right - a.Left, a.Bottom - a.Top};
    Blend(mask->coverage.data(), local, RGBToPixel(rgb), check.data(), local.Right);
    const int64_t stride = target.bytesPerLine() / 4;
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(target.constBits());
    bool same = true;
    const uint32_t* c = check.data();
    for (int32_t y = a.Top; same && y < a.Bottom; ++y, c += local.Right)
      same = std::equal(c, c + local.Right, pixels + y * stride + a.Left);
    mask->good = same;
    if (same) {
      // Where the glyphs' own pixels are not known, or the blend is not the
      // engine's over other colours, every covered pixel is as if shared.
      std::vector<uint8_t> shared;
      if (!LearnShared(shared, mask->coverage, a, apart, r, text, font) ||
          !BlendHoldsApart(mask->coverage, shared, a, apart, r, text, font, rgb))
        shared.assign(mask->coverage.size(), 1);
      for (std::size_t i = 0; i < base.size(); ++i) {
        const uint8_t cov = mask->coverage[i];
        // A full coverage where two glyphs meet may be two partial ones.
        if (cov == 0 || !shared[i]) continue;
        mask->shared.push_back(static_cast<uint32_t>(i));
        mask->sharedUnder.push_back(base[i]);
      }
    }
  }
  // A bad mask says only that this text colour is drawn each time.
  if (!mask->good) {
    mask->coverage.clear();
    mask->coverage.shrink_to_fit();
  }
  return mask;
}

bool TextPatches::Mask::ProvedOver(const std::vector<uint32_t>& base) const {
  if (!good || base.size() != coverage.size()) return false;
  for (std::size_t k = 0; k < shared.size(); ++k)
    if (base[shared[k]] != sharedUnder[k]) return false;
  return true;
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

#include "AppIconDraw.h"

#include <cmath>

#include "Bitmap.h"
#include "FillEllipse.h"
#include "FillPie.h"
#include "Reduce3.h"

namespace {

constexpr int kFactor = 3;  // drawn at three times the size and reduced, like the wheel

// The point on the circle inscribed in r at `deg` degrees clockwise from 12 o'clock.
TPoint OnCircle(const TRect& r, double deg) {
  const double phi = (deg - 90.0) * M_PI / 180.0;
  const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
  return {static_cast<int32_t>(std::lround(cx + std::cos(phi) * (r.Right - r.Left) / 2.0)),
          static_cast<int32_t>(std::lround(cy + std::sin(phi) * (r.Bottom - r.Top) / 2.0))};
}

uint32_t Mix(uint32_t a, uint32_t b, int i, int n) {
  auto ch = [&](int shift) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    return static_cast<uint32_t>(x + (y - x) * i / n) << shift;
  };
  return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

}  // namespace

QImage DrawWheelIcon(int side) {
  const int big = side * kFactor;
  const TRect disk{kFactor, kFactor, big - kFactor, big - kFactor};  // one pixel of air at the edge
  const int32_t inset = (disk.Right - disk.Left) / 4;
  const TRect inner{disk.Left + inset, disk.Top + inset, disk.Right - inset, disk.Bottom - inset};

  // On black, the reduced colour is already the colour times the coverage: a
  // premultiplied pixel. The white mask gives the coverage itself, the alpha.
  Bitmap colour(big, big, 0xFF000000u), mask(big, big, 0xFF000000u);
  FillEllipse(mask, disk, 0xFFFFFFFFu);
  FillEllipse(colour, disk, 0xFF2040E0u);
  constexpr int kSlices = 12;
  for (int i = 0; i < kSlices; ++i) {
    FillPie(colour, disk, OnCircle(disk, 270.0 * i / kSlices), OnCircle(disk, 270.0 * (i + 1) / kSlices),
            Mix(0xFF00D000u, 0xFFE00000u, i, kSlices - 1));
  }
  FillEllipse(colour, inner, 0xFF000000u);

  QImage rgb(side, side, QImage::Format_RGB32), alpha(side, side, QImage::Format_RGB32);
  const auto stride = [](const QImage& img) { return static_cast<int32_t>(img.bytesPerLine() / 4); };
  Reduce3(colour, reinterpret_cast<uint32_t*>(rgb.bits()), side, side, stride(rgb));
  Reduce3(mask, reinterpret_cast<uint32_t*>(alpha.bits()), side, side, stride(alpha));

  QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < side; ++y) {
    const auto* c = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
    const auto* a = reinterpret_cast<const uint32_t*>(alpha.constScanLine(y));
    auto* o = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < side; ++x) o[x] = ((a[x] & 0xFFu) << 24) | (c[x] & 0x00FFFFFFu);
  }
  return out;
}

// Build-time tool: draws the program's icon with the program's own icon code and
// writes its pixels as C++ (an array per image and the list kAsmaIcons, largest
// first) for the program to carry.
#include <QImage>
#include <cstdio>

#include "AppIconDraw.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  const int sides[] = {48, 32, 16};
  std::fprintf(out, "// Written by the build (app/icon/icon_pixels.cpp): premultiplied ARGB, row by row.\n");
  for (const int side : sides) {
    const QImage image = DrawWheelIcon(side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::fprintf(out, "constexpr uint32_t kAsmaIcon%d[%d] = {", side, side * side);
    for (int y = 0; y < side; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
      for (int x = 0; x < side; ++x) std::fprintf(out, "%s0x%08X,", (x % 8) == 0 ? "\n    " : " ", row[x]);
    }
    std::fprintf(out, "\n};\n");
  }
  std::fprintf(out, "struct AsmaIconImage {\n  int side;\n  const uint32_t* pixels;\n};\n");
  std::fprintf(out, "constexpr AsmaIconImage kAsmaIcons[] = {");
  for (const int side : sides) std::fprintf(out, "{%d, kAsmaIcon%d}, ", side, side);
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}

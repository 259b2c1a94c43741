#pragma once
// The drawing surface of a control: an image of the control's size that painting
// writes into and the control puts on screen. Text is drawn with Qt.

#include <QImage>
#include <string>

#include "Bitmap.h"
#include "Font.h"

class QFont;

class Canvas {
 public:
  Canvas() = default;
  // Logical size and device pixel ratio; the image holds width*ratio x height*ratio pixels.
  void Resize(int width, int height, qreal devicePixelRatio = 1.0);
  // Logical size, ratio, and the device pixels the surface really covers on screen:
  // at a fractional ratio these follow where the control's edges fall, not its
  // size alone (115 pixels at 1.5 cover 172 or 173 device pixels).
  void Resize(int width, int height, qreal devicePixelRatio, int deviceWidth, int deviceHeight);

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  int Width() const { return width_; }    // logical
  int Height() const { return height_; }  // logical

  // The reduced frame: frame must be 3 x the device size of the image.
  void ReduceFrom(const Bitmap& frame);
  // Pixels of image row y (0 <= y < the image's height), 0xFFRRGGBB.
  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(image_.scanLine(y)); }
  void Fill(uint32_t pixel);

  // Width and height of text set as one line, "&" as written. Each call shapes
  // the text: a painter that asks for the same texts at every frame keeps their
  // sizes itself (as the wheel's frames do).
  static void MeasureText(const QFont& font, const std::string& text, int& width, int& height);
  // Text centred horizontally at the top of r (logical coordinates), transparent
  // background, antialiased, "&" as written, clipped by the image.
  void DrawText(const TRect& r, const std::string& text, const QFont& font, TColor color);

 private:
  QImage image_;
  int width_ = 0;
  int height_ = 0;
};

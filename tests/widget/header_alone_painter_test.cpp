// The painter's and the delegate's headers as the strictest of their users
// include them: each first and on its own, under the same settings as the
// widget's header (see header_alone_test.cpp), X11's headers after them. Building
// this program is the test; running it paints a wheel and makes a delegate, so
// what it calls is exported.
#include <ProgressWheel/ProgressWheelPainter.h>

#include <ProgressWheel/ProgressWheelDelegate.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <X11/X.h>
#include <X11/Xlib.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ProgressWheelPainter look;
  look.setValue(40);
  look.setGradientMode(ProgressWheel::AngleGradient);
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    look.paint(&painter, QRectF(0, 0, 32, 32));
  }
  ProgressWheelDelegate delegate;
  delegate.setLook(look);
  return image.pixel(16, 1) != 0 && delegate.look().value() == 40 ? 0 : 1;
}

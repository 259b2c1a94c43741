// Draws the widget box icon of the Designer plugin: a ring two-thirds done, the
// done part shaded along the ring as the angle gradient mode shades it, on a
// transparent background. Run by the build; each argument is an output file
// named ...-<side>.png.
#include <QConicalGradient>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QString>
#include <cstdio>

namespace {

QImage DrawIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  const QRectF outer(0.5, 0.5, side - 1.0, side - 1.0);
  const qreal hole = side * 0.46;
  const QRectF inner(outer.center().x() - hole / 2, outer.center().y() - hole / 2, hole, hole);
  QPainterPath ring;
  ring.addEllipse(outer);
  ring.addEllipse(inner);  // odd-even fill: the inner disk stays empty

  // Qt's angles run counter-clockwise from 3 o'clock; the wheel's done part grows
  // clockwise from 12 o'clock.
  constexpr qreal kDoneDegrees = 240;
  QPainterPath done;
  done.moveTo(outer.center());
  done.arcTo(outer.adjusted(-1, -1, 1, 1), 90, -kDoneDegrees);
  done.closeSubpath();

  p.fillPath(ring, QColor(0xc8, 0xcc, 0xd2));
  // A conical gradient also runs counter-clockwise: from 12 o'clock, its end (1)
  // is where the done part starts, and 1 - done / 360 is where it ends.
  const QColor start(0x1c, 0x4e, 0xa8), end(0x2f, 0xb3, 0xe8);
  QConicalGradient shade(outer.center(), 90);
  shade.setColorAt(0.0, end);
  shade.setColorAt(1.0 - kDoneDegrees / 360, end);
  shade.setColorAt(1.0, start);
  p.fillPath(ring.intersected(done), shade);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  static const QRegularExpression sidePattern(QStringLiteral("-(\\d+)\\.png$"));
  for (int i = 1; i < argc; ++i) {
    const QString file = QString::fromLocal8Bit(argv[i]);
    const QRegularExpressionMatch m = sidePattern.match(file);
    const int side = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (side < 8 || side > 1024) {
      std::fprintf(stderr, "%s: no icon side between 8 and 1024 in the name\n", argv[i]);
      return 1;
    }
    if (!DrawIcon(side).save(file, "PNG")) {
      std::fprintf(stderr, "%s: cannot write\n", argv[i]);
      return 1;
    }
  }
  return 0;
}

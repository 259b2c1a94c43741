#pragma once
// The peer of the public widget's benchmarks: what a Qt developer would write for
// the same picture. A QWidget whose paintEvent draws the ring with QPainter,
// anti-aliased: the background, the disk in the remaining colour, the done pie (one
// colour, or the colour between start and end by the value), the inner disk and
// the percent text; in the gradient mode a 100-step QConicalGradient disk with the
// remaining sector drawn over it. setValue() asks for a repaint with update().
//
// The ring itself (everything but the background) is RingPicture::Paint, so the
// painter's benchmark draws exactly what the widget draws, with any QPainter.
#include <QColor>
#include <QConicalGradient>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>

// The ring's picture as plain values, and the QPainter calls that draw it.
struct RingPicture {
  enum Mode { kSolid, kPosition, kConical };
  static constexpr int kMax = 100;

  Mode mode = kSolid;
  QColor doneStart{255, 255, 0}, doneEnd{255, 0, 0}, remaining{160, 160, 160}, inner{255, 255, 255}, text{0, 0, 0};
  // The kConical ring, centred on the disk it was built for (BuildGradient).
  QConicalGradient ring;

  // The largest square centred in rect.
  static QRectF Disk(const QRectF& rect) {
    const qreal side = std::min(rect.width(), rect.height());
    return QRectF(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side, side);
  }

  QColor Blend(int value) const {
    const double r = static_cast<double>(value) / kMax;
    const auto mix = [r](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * r)); };
    return QColor(mix(doneStart.red(), doneEnd.red()), mix(doneStart.green(), doneEnd.green()),
                  mix(doneStart.blue(), doneEnd.blue()));
  }

  // Slice i of the ring covers 1 - (i + 1) / 100 .. 1 - i / 100 of Qt's
  // counter-clockwise turn from 12 o'clock; each step's second stop sits a hair
  // past the first so the edge between slices is hard.
  void BuildGradient(const QRectF& rect) {
    ring = QConicalGradient(Disk(rect).center(), 90.0);
    QGradientStops stops;
    for (int i = 99; i >= 0; --i) {
      const QColor c = Blend(i);
      const double lo = (99 - i) / 100.0, hi = (100 - i) / 100.0;
      stops.append({i == 99 ? lo : lo + 1e-6, c});
      stops.append({hi, c});
    }
    ring.setStops(stops);
  }

  // Draws the ring of value (0..kMax) centred in rect, over what is there.
  void Paint(QPainter& p, const QRectF& rect, int value, const QFont& font) const {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::NoPen);
    const QRectF disk = Disk(rect);
    // Qt's angles run counter-clockwise from 3 o'clock in sixteenths of a degree.
    const int doneSpan = static_cast<int>(360LL * 16 * value / kMax);
    if (mode == kConical && value > 0) {
      p.setBrush(ring);
      p.drawEllipse(disk);
      p.setBrush(remaining);
      if (value < kMax) p.drawPie(disk, 90 * 16, 360 * 16 - doneSpan);
    } else {
      p.setBrush(remaining);
      p.drawEllipse(disk);
      if (value > 0) {
        p.setBrush(mode == kPosition ? Blend(value) : doneEnd);
        p.drawPie(disk, 90 * 16, -doneSpan);
      }
    }
    const double inset = disk.width() / 4;
    p.setBrush(inner);
    p.drawEllipse(disk.adjusted(inset, inset, -inset, -inset));
    p.setFont(font);
    p.setPen(text);
    p.drawText(rect, Qt::AlignCenter, QString::number(value * 100 / kMax) + '%');
  }
};

class RingWidget : public QWidget {
 public:
  using Mode = RingPicture::Mode;
  static constexpr Mode kSolid = RingPicture::kSolid, kPosition = RingPicture::kPosition,
                        kConical = RingPicture::kConical;

  explicit RingWidget(Mode mode, QWidget* parent = nullptr) : QWidget(parent) {
    picture_.mode = mode;
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void setValue(int value) {
    value = std::clamp(value, 0, RingPicture::kMax);
    if (value == value_) return;
    value_ = value;
    update();
  }
  int value() const { return value_; }

  void setColours(QColor back, QColor doneStart, QColor doneEnd, QColor remaining, QColor inner, QColor text) {
    back_ = back;
    picture_.doneStart = doneStart;
    picture_.doneEnd = doneEnd;
    picture_.remaining = remaining;
    picture_.inner = inner;
    picture_.text = text;
    picture_.BuildGradient(rect());
    update();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { picture_.BuildGradient(rect()); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), back_);
    picture_.Paint(p, rect(), value_, font());
  }

 private:
  RingPicture picture_;
  int value_ = 0;
  QColor back_{239, 239, 239};
};

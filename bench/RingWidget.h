#pragma once
// The peer of the public widget's benchmarks: what a Qt developer would write for
// the same picture. A QWidget whose paintEvent draws the ring with QPainter,
// anti-aliased: the background, the disk in the remaining colour, the done pie (one
// colour, or the colour between start and end by the value), the inner disk and
// the percent text; in the gradient mode a 100-step QConicalGradient disk with the
// remaining sector drawn over it. setValue() asks for a repaint with update().
#include <QColor>
#include <QConicalGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>

class RingWidget : public QWidget {
 public:
  enum Mode { kSolid, kPosition, kConical };

  explicit RingWidget(Mode mode, QWidget* parent = nullptr) : QWidget(parent), mode_(mode) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void setValue(int value) {
    value = std::clamp(value, 0, kMax);
    if (value == value_) return;
    value_ = value;
    update();
  }
  int value() const { return value_; }

  void setColours(QColor back, QColor doneStart, QColor doneEnd, QColor remaining, QColor inner, QColor text) {
    back_ = back;
    doneStart_ = doneStart;
    doneEnd_ = doneEnd;
    remaining_ = remaining;
    inner_ = inner;
    text_ = text;
    BuildGradient();
    update();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { BuildGradient(); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(rect(), back_);
    p.setPen(Qt::NoPen);
    const QRectF disk = Disk();
    // Qt's angles run counter-clockwise from 3 o'clock in sixteenths of a degree.
    const int doneSpan = static_cast<int>(360LL * 16 * value_ / kMax);
    if (mode_ == kConical && value_ > 0) {
      p.setBrush(ring_);
      p.drawEllipse(disk);
      p.setBrush(remaining_);
      if (value_ < kMax) p.drawPie(disk, 90 * 16, 360 * 16 - doneSpan);
    } else {
      p.setBrush(remaining_);
      p.drawEllipse(disk);
      if (value_ > 0) {
        p.setBrush(mode_ == kPosition ? Blend(value_) : doneEnd_);
        p.drawPie(disk, 90 * 16, -doneSpan);
      }
    }
    const double inset = disk.width() / 4;
    p.setBrush(inner_);
    p.drawEllipse(disk.adjusted(inset, inset, -inset, -inset));
    p.setFont(font());
    p.setPen(text_);
    p.drawText(rect(), Qt::AlignCenter, QString::number(value_ * 100 / kMax) + '%');
  }

 private:
  static constexpr int kMax = 100;

  QRectF Disk() const {
    const int side = std::min(width(), height());
    return QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  }

  QColor Blend(int value) const {
    const double r = static_cast<double>(value) / kMax;
    const auto mix = [r](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * r)); };
    return QColor(mix(doneStart_.red(), doneEnd_.red()), mix(doneStart_.green(), doneEnd_.green()),
                  mix(doneStart_.blue(), doneEnd_.blue()));
  }

  // Slice i of the ring covers 1 - (i + 1) / 100 .. 1 - i / 100 of Qt's
  // counter-clockwise turn from 12 o'clock; each step's second stop sits a hair
  // past the first so the edge between slices is hard.
  void BuildGradient() {
    ring_ = QConicalGradient(Disk().center(), 90.0);
    QGradientStops stops;
    for (int i = 99; i >= 0; --i) {
      const QColor c = Blend(i);
      const double lo = (99 - i) / 100.0, hi = (100 - i) / 100.0;
      stops.append({i == 99 ? lo : lo + 1e-6, c});
      stops.append({hi, c});
    }
    ring_.setStops(stops);
  }

  Mode mode_;
  int value_ = 0;
  QColor back_{239, 239, 239}, doneStart_{255, 255, 0}, doneEnd_{255, 0, 0}, remaining_{160, 160, 160},
      inner_{255, 255, 255}, text_{0, 0, 0};
  QConicalGradient ring_;
};

#pragma once
#include <QBasicTimer>
#include <QColor>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>
#include <cmath>
#include <cstdint>

#include "RingWidget.h"

// The intervals of a 60 Hz timer in whole milliseconds: each tick is due at its
// frame (k * 1000 / 60 ms, rounded) from the start, 17, 16, 17 ms, so 60 ticks
// take a second, as the busy wheel's do. A 16 ms timer would tick 62.5 times a
// second, and its peer would paint 4 % more frames than the wheel.
class SixtyHertz {
 public:
  int Next() {
    ++tick_;
    return static_cast<int>(std::llround(tick_ * 1000.0 / 60) - std::llround((tick_ - 1) * 1000.0 / 60));
  }

 private:
  std::int64_t tick_ = 0;
};

// The peer of busy mode as a Qt developer would animate it: a QPainter ring,
// anti-aliased, whose quarter arc a 60 Hz timer moves round in 1.6 s (the
// wheel's turn), repainting the whole ring at each step.
class BusyRing : public QWidget {
 public:
  BusyRing() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    stepMs_ = pace_.Next();
    timer_.start(stepMs_, Qt::PreciseTimer, this);
  }

 protected:
  void timerEvent(QTimerEvent*) override {
    phaseMs_ = (phaseMs_ + stepMs_) % kTurnMs;
    stepMs_ = pace_.Next();
    timer_.start(stepMs_, Qt::PreciseTimer, this);
    update();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const QRectF disk = RingPicture::Disk(rect());
    p.setBrush(QColor(160, 160, 160));
    p.drawEllipse(disk);
    // Qt's angles run counter-clockwise from 3 o'clock in sixteenths of a degree.
    p.setBrush(QColor(255, 0, 0));
    p.drawPie(disk, 90 * 16 - phaseMs_ * 360 * 16 / kTurnMs, -90 * 16);
    const double inset = disk.width() / 4;
    p.setBrush(Qt::white);
    p.drawEllipse(disk.adjusted(inset, inset, -inset, -inset));
  }

 private:
  static constexpr int kTurnMs = 1600;
  SixtyHertz pace_;
  QBasicTimer timer_;
  int stepMs_ = 0, phaseMs_ = 0;
};

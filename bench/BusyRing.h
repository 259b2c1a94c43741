#pragma once
#include <QBasicTimer>
#include <QColor>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>

#include "RingWidget.h"

// The peer of busy mode as a Qt developer would animate it: a QPainter ring,
// anti-aliased, whose quarter arc a 60 Hz timer moves round in 1.6 s (the
// wheel's turn), repainting the whole ring at each step.
class BusyRing : public QWidget {
 public:
  BusyRing() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.start(kStepMs, Qt::PreciseTimer, this);
  }

 protected:
  void timerEvent(QTimerEvent*) override {
    phaseMs_ = (phaseMs_ + kStepMs) % kTurnMs;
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
  static constexpr int kStepMs = 16, kTurnMs = 1600;
  QBasicTimer timer_;
  int phaseMs_ = 0;
};

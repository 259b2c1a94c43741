// A frame of the public widget (composed, reduced, text drawn, put on its target)
// against the peer a Qt developer would write: the same ring drawn with QPainter,
// anti-aliased, into an image that is then put on the target.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "ProgressWheel/ProgressWheel.h"

namespace {

constexpr int kSide = 100;

void WidgetFrame(benchmark::State& state, ProgressWheel::GradientMode mode) {
  ProgressWheel w;
  w.resize(kSide, kSide);
  w.setGradientMode(mode);
  w.setDoneStartColor(QColor(255, 255, 0));
  w.setDoneEndColor(QColor(255, 0, 0));
  QImage target(kSide, kSide, QImage::Format_RGB32);
  int v = 0;
  for (auto _ : state) {
    w.setValue(v = (v + 7) % 100);
    w.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
void BM_WidgetFrame_None(benchmark::State& s) { WidgetFrame(s, ProgressWheel::NoGradient); }
void BM_WidgetFrame_Angle(benchmark::State& s) { WidgetFrame(s, ProgressWheel::AngleGradient); }

void BM_QPainterRing(benchmark::State& state) {
  QImage frame(kSide, kSide, QImage::Format_RGB32), target(kSide, kSide, QImage::Format_RGB32);
  const QFont font = QApplication::font();
  int v = 0;
  for (auto _ : state) {
    v = (v + 7) % 100;
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(frame.rect(), QColor(239, 239, 239));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 160, 160));
    p.drawEllipse(QRectF(0, 0, kSide, kSide));
    p.setBrush(QColor(255, 0, 0));
    p.drawPie(QRectF(0, 0, kSide, kSide), 90 * 16, -v * 360 * 16 / 100);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(kSide / 4.0, kSide / 4.0, kSide / 2.0, kSide / 2.0));
    p.setPen(Qt::black);
    p.setFont(font);
    p.drawText(frame.rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(v));
    p.end();
    QPainter t(&target);
    t.drawImage(0, 0, frame);
    benchmark::DoNotOptimize(target.constBits());
  }
}

BENCHMARK(BM_WidgetFrame_None)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidgetFrame_Angle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainterRing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Frame cost of the wheel. PaintWheel composes at 3 x the size with the exact
// integer rasteriser, reduces 3 x 3 and draws the percent text; the peer in the
// same run draws the same ring (background, remaining disk, done sector, inner
// disk, text) straight into an image of the control's size with QPainter's
// anti-aliasing. DemoWheel repaints every 50 ms, so that is the budget of a frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "WheelSettings.h"
#include "hiProgressWheel.h"

namespace {

struct Wheels {
  QWidget parent;
  std::unique_ptr<THIProgressWheel> demo[3];  // 115 x 115 in gmNone, gmPosition, gmAngle
  std::unique_ptr<THIProgressWheel> test;     // 100 x 100 in gmNone

  static std::unique_ptr<THIProgressWheel> Make(QWidget* parent, wheel::WheelSettings s) {
    auto w = std::make_unique<THIProgressWheel>(parent);
    w->Width = s.width;
    w->Height = s.height;
    w->Color = clBtnFace;
    w->Font = s.font;
    w->ApplySettings(s);
    w->CreateControlWindow();
    return w;
  }

  Wheels() {
    parent.resize(300, 300);
    for (uint8_t mode = 0; mode < 3; ++mode) {
      wheel::WheelSettings demo = wheel::kDemoWheel;
      demo.initialGradientMode = mode;
      this->demo[mode] = Make(&parent, demo);
    }
    test = Make(&parent, wheel::kTestWheel);
  }
};

Wheels* g_wheels = nullptr;

// Positions step like the demo counter, so every sector size is covered.
void PaintFrames(benchmark::State& state, THIProgressWheel& w) {
  TControl* control = w.WheelControl();
  Canvas& dc = control->GetCanvas();
  int32_t pos = 0;
  for (auto _ : state) {
    w.AssignPosition(pos);
    w.PaintWheel(control, dc);
    benchmark::DoNotOptimize(dc.Image().constBits());
    pos = pos >= w.Max() ? 0 : pos + 5;
  }
}

void BM_PaintWheel115_None(benchmark::State& s) { PaintFrames(s, *g_wheels->demo[gmNone]); }
void BM_PaintWheel115_Position(benchmark::State& s) { PaintFrames(s, *g_wheels->demo[gmPosition]); }
void BM_PaintWheel115_Angle(benchmark::State& s) { PaintFrames(s, *g_wheels->demo[gmAngle]); }
void BM_PaintWheel100_None(benchmark::State& s) { PaintFrames(s, *g_wheels->test); }

// The ring drawn by QPainter at the control's size, anti-aliased, same shapes and text.
void QPainterRing(benchmark::State& state, int side, int32_t max, QColor remain, QColor inner, const QFont& font,
                  QColor textColor) {
  QImage image(side, side, QImage::Format_RGB32);
  const QRectF disk(0, 0, side, side);
  const double inset = side * 0.25;
  const QRectF innerDisk = disk.adjusted(inset, inset, -inset, -inset);
  int32_t pos = 0;
  for (auto _ : state) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(image.rect(), QColor(212, 208, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(remain);
    p.drawEllipse(disk);
    if (pos > 0) {
      p.setBrush(QColor(255, 0, 0));
      // Qt's angles run counter-clockwise from 3 o'clock in sixteenths of a degree.
      p.drawPie(disk, 90 * 16, -static_cast<int>(360LL * 16 * pos / max));
    }
    p.setBrush(inner);
    p.drawEllipse(innerDisk);
    p.setFont(font);
    p.setPen(textColor);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(pos * 100 / max) + "%");
    p.end();
    benchmark::DoNotOptimize(image.constBits());
    pos = pos >= max ? 0 : pos + 5;
  }
}

void BM_QPainterRing115(benchmark::State& s) {
  QPainterRing(s, 115, 200, QColor(0, 0, 255), QColor(0, 0, 0), g_wheels->demo[0]->WheelControl()->font(),
               QColor(255, 255, 255));
}
void BM_QPainterRing100(benchmark::State& s) {
  QPainterRing(s, 100, 100, QColor(10, 36, 106), QColor(255, 255, 255), g_wheels->test->WheelControl()->font(),
               QColor(0, 0, 0));
}

// Drawing the 100 slices of the gmAngle ring, done once per change of its inputs.
void BM_RebuildGradientCache115(benchmark::State& s) {
  THIProgressWheel& w = *g_wheels->demo[gmAngle];
  for (auto _ : s) {
    w.RebuildGradientCache();
    benchmark::DoNotOptimize(w.GradientCache.get());
  }
}

BENCHMARK(BM_PaintWheel115_None)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWheel115_Position)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWheel115_Angle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWheel100_None)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainterRing115)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainterRing100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildGradientCache115)->Unit(benchmark::kMicrosecond);

// Keeps the console output and remembers each benchmark's real time per iteration
// (ns): the mean when repetitions are asked for, else the single run.
class Collecting : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const bool single = r.run_type == Run::RT_Iteration;
      const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
      if (!r.error_occurred && (single || mean))
        ns[r.run_name.str()] = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Wheels wheels;
  g_wheels = &wheels;
  Collecting reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto& t = reporter.ns;
  const auto has = [&t](const char* n) { return t.count(n) != 0; };
  std::printf("\nper frame, against the QPainter ring of the same size, and share of the 50 ms budget:\n");
  const struct {
    const char* name;
    const char* peer;
  } rows[] = {{"BM_PaintWheel115_None", "BM_QPainterRing115"},
              {"BM_PaintWheel115_Position", "BM_QPainterRing115"},
              {"BM_PaintWheel115_Angle", "BM_QPainterRing115"},
              {"BM_PaintWheel100_None", "BM_QPainterRing100"}};
  for (const auto& r : rows) {
    if (!has(r.name) || !has(r.peer)) continue;
    const double us = t.at(r.name) / 1e3;
    std::printf("  %-28s %9.1f us  x%5.2f of %-20s %6.3f%% of 50 ms (%.0fx under)\n", r.name, us,
                t.at(r.name) / t.at(r.peer), r.peer, us / 500.0, 50000.0 / us);
  }
  if (has("BM_RebuildGradientCache115") && has("BM_PaintWheel115_Angle")) {
    std::printf("  %-28s %9.1f us  x%5.2f of BM_PaintWheel115_Angle\n", "BM_RebuildGradientCache115",
                t.at("BM_RebuildGradientCache115") / 1e3,
                t.at("BM_RebuildGradientCache115") / t.at("BM_PaintWheel115_Angle"));
  }
  g_wheels = nullptr;
  return 0;
}

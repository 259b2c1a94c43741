// Frame cost of the wheel. PaintWheel composes at 3 x the size with the exact
// integer rasteriser, reduces 3 x 3 and draws the percent text; the peer in the
// same run draws the same ring (background, remaining disk, done sector, inner
// disk, text) straight into an image of the control's size with QPainter's
// anti-aliasing. DemoWheel repaints every 50 ms, so that is the budget of a frame.
#include <benchmark/benchmark.h>

#include "CollectingReporter.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QConicalGradient>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Color.h"
#include "ToQColor.h"
#include "WheelGeometry.h"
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
  const TColor colours[2] = {w.ColorDoneMin(), w.ColorDoneMin() ^ 0x00010101u};
  int k = 0;
  for (auto _ : s) {
    k ^= 1;
    w.AssignColorDoneMin(colours[k]);  // new inputs: a real rebuild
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

// ---------------------------------------------------------------------------
// Frames by mode, size and timing way, against a QPainter peer drawing the same
// picture; and the ring rebuild by size.
//
// Timing ways: "Hot" is the plain loop, frame after frame. "Spaced" sleeps 50 ms
// before each frame, as DemoWheel's timer does, and times only the frame, so the
// caches and the clock have cooled as they have in the running program. "Swept"
// writes over 8 MB between frames (timing only the frame), which pushes the
// frame's data out of the core's own caches without the wait.

constexpr int kFrameSizes[] = {32, 115, 345, 1000, 2000};
constexpr int kSpacedFrames = 30;
constexpr int kSweptFrames = 100;
constexpr size_t kSweepBytes = size_t{8} << 20;

enum class Timing { kHot, kSpaced, kSwept };
constexpr const char* kTimingNames[] = {"Hot", "Spaced", "Swept"};
constexpr const char* kModeNames[] = {"None", "Position", "Angle"};


// DemoWheel's settings at any size, one wheel per mode and size, made on first use
// (a 2000 px ring takes a while) and kept for the run.
class SizedWheels {
 public:
  THIProgressWheel& Get(uint8_t mode, int side) {
    auto& w = wheels_[{mode, side}];
    if (!w)
    {
      wheel::WheelSettings s = wheel::kDemoWheel;
      s.width = s.height = side;
      s.initialGradientMode = mode;
      w = Wheels::Make(&g_wheels->parent, s);
    }
    return *w;
  }

 private:
  std::map<std::pair<uint8_t, int>, std::unique_ptr<THIProgressWheel>> wheels_;
};

SizedWheels* g_sized = nullptr;

// What a Qt developer would write for the same picture: an anti-aliased ring drawn
// with QPainter into an image of the control's size at ratio 1. The background, the
// outer disk in the remaining colour, the done sector (solid, blended by position,
// or for gmAngle the colour ring as a conical gradient with the remaining sector
// drawn over it), the inner disk and the centred percent text in the wheel's font.
class PeerRing {
 public:
  PeerRing(const THIProgressWheel& w, uint8_t mode)
      : mode_(mode),
        max_(w.Max()),
        image_(w.WheelControl()->width(), w.WheelControl()->height(), QImage::Format_RGB32),
        back_(ToQColor(w.WheelControl()->BackColor())),
        remain_(ToQColor(w.ColorRemain())),
        inner_(ToQColor(w.ColorInner())),
        doneMin_(ToQColor(w.ColorDoneMin())),
        doneMax_(ToQColor(w.ColorDoneMax())),
        text_(ToQColor(w.WheelControl()->FontColor())),
        font_(w.WheelControl()->font()) {
    const int side = std::min(image_.width(), image_.height());
    disk_ = QRectF((image_.width() - side) / 2, (image_.height() - side) / 2, side, side);
    const double inset = side * (100 - w.InnerSize()) / 200.0;
    innerDisk_ = disk_.adjusted(inset, inset, -inset, -inset);
    // Qt's conical gradient runs counter-clockwise from its angle; the ring runs
    // clockwise from 12 o'clock, so slice i covers 1 - (i + 1) / 100 .. 1 - i / 100.
    // Qt keeps one stop per position, so each step's second stop sits a hair past
    // the first to make the edge hard.
    ring_ = QConicalGradient(disk_.center(), 90.0 - w.StartAngle());
    QGradientStops stops;
    for (int i = 99; i >= 0; --i) {
      const QColor c = ToQColor(wheel::BlendColor(w.ColorDoneMin(), w.ColorDoneMax(), 0, 100, i));
      const double lo = (99 - i) / 100.0, hi = (100 - i) / 100.0;
      stops.append({i == 99 ? lo : lo + 1e-6, c});
      stops.append({hi, c});
    }
    ring_.setStops(stops);
  }

  void Frame(int32_t pos) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(image_.rect(), back_);
    p.setPen(Qt::NoPen);
    // Qt's angles run counter-clockwise from 3 o'clock in sixteenths of a degree.
    const int doneSpan = static_cast<int>(360LL * 16 * pos / max_);
    if (mode_ == gmAngle && pos > 0) {
      p.setBrush(ring_);
      p.drawEllipse(disk_);
      p.setBrush(remain_);
      p.drawPie(disk_, 90 * 16, 360 * 16 - doneSpan);
    } else {
      p.setBrush(remain_);
      p.drawEllipse(disk_);
      if (pos > 0 && mode_ != gmAngle) {
        p.setBrush(mode_ == gmNone ? doneMax_ : Blend(pos));
        p.drawPie(disk_, 90 * 16, -doneSpan);
      }
    }
    p.setBrush(inner_);
    p.drawEllipse(innerDisk_);
    p.setFont(font_);
    p.setPen(text_);
    p.drawText(image_.rect(), Qt::AlignCenter, QString::number(pos * 100 / max_) + '%');
    p.end();
    benchmark::DoNotOptimize(image_.constBits());
  }

  int32_t Max() const { return max_; }

 private:
  QColor Blend(int32_t pos) const {
    const double r = static_cast<double>(pos) / max_;
    const auto mix = [r](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * r)); };
    return QColor(mix(doneMin_.red(), doneMax_.red()), mix(doneMin_.green(), doneMax_.green()),
                  mix(doneMin_.blue(), doneMax_.blue()));
  }

  uint8_t mode_;
  int32_t max_;
  QImage image_;
  QColor back_, remain_, inner_, doneMin_, doneMax_, text_;
  QFont font_;
  QRectF disk_, innerDisk_;
  QConicalGradient ring_;
};

// Writes over a buffer larger than a core's own caches.
void SweepCaches() {
  static std::vector<uint8_t> buffer(kSweepBytes);
  for (size_t i = 0; i < buffer.size(); i += 64) ++buffer[i];
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

// Runs frame(pos) with positions stepping like the demo counter, the way timing says.
template <typename FrameFn>
void TimeFrames(benchmark::State& state, Timing timing, int32_t max, FrameFn frame) {
  // One untimed frame first: the first text drawn in a font fills Qt's glyph cache,
  // a one-off that would otherwise be a tenth of the mean of 30 spaced frames.
  frame(0);
  int32_t pos = 0;
  for (auto _ : state) {
    if (timing == Timing::kHot) {
      frame(pos);
    } else {
      if (timing == Timing::kSpaced)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      else
        SweepCaches();
      const auto start = std::chrono::steady_clock::now();
      frame(pos);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    pos = pos >= max ? 0 : pos + 5;
  }
}

void WheelFrames(benchmark::State& state, uint8_t mode, Timing timing) {
  THIProgressWheel& w = g_sized->Get(mode, static_cast<int>(state.range(0)));
  TControl* control = w.WheelControl();
  Canvas& dc = control->GetCanvas();
  TimeFrames(state, timing, w.Max(), [&](int32_t pos) {
    w.AssignPosition(pos);
    w.PaintWheel(control, dc);
    benchmark::DoNotOptimize(dc.Image().constBits());
  });
}

void PeerFrames(benchmark::State& state, uint8_t mode, Timing timing) {
  PeerRing peer(g_sized->Get(mode, static_cast<int>(state.range(0))), mode);
  TimeFrames(state, timing, peer.Max(), [&](int32_t pos) { peer.Frame(pos); });
}

// Each rebuild has new inputs, so it draws the ring: a rebuild that finds the
// ring's own inputs is skipped and would time nothing. With the start colour
// alternating the slices stay where they are (the indices are kept); with the
// start angle alternating every boundary moves, so each rebuild draws the indices
// too, as at a resize or a first build.
void RebuildBySize(benchmark::State& state, bool angle) {
  THIProgressWheel& w = g_sized->Get(gmAngle, static_cast<int>(state.range(0)));
  const TColor colours[2] = {w.ColorDoneMin(), w.ColorDoneMin() ^ 0x00010101u};
  const int32_t angles[2] = {w.StartAngle(), w.StartAngle() == 0 ? 1 : 0};
  int k = 0;
  for (auto _ : state) {
    k ^= 1;
    if (angle)
      w.AssignStartAngle(angles[k]);
    else
      w.AssignColorDoneMin(colours[k]);
    benchmark::DoNotOptimize(w.GradientCache.get());
  }
}

std::string FrameName(const char* who, uint8_t mode, Timing timing) {
  return std::string("Frame_") + kModeNames[mode] + "_" + kTimingNames[static_cast<int>(timing)] + "_" + who;
}

void RegisterSizedBenchmarks() {
  for (uint8_t mode = gmNone; mode <= gmAngle; ++mode) {
    for (Timing timing : {Timing::kHot, Timing::kSpaced, Timing::kSwept}) {
      for (const char* who : {"Wheel", "Peer"}) {
        auto* b = benchmark::RegisterBenchmark(FrameName(who, mode, timing).c_str(),
                                               [mode, timing, who](benchmark::State& s) {
                                                 if (who[0] == 'W')
                                                   WheelFrames(s, mode, timing);
                                                 else
                                                   PeerFrames(s, mode, timing);
                                               });
        for (int size : kFrameSizes) b->Arg(size);
        b->Unit(benchmark::kMicrosecond);
        if (timing != Timing::kHot) {
          b->UseManualTime();
          b->Iterations(timing == Timing::kSpaced ? kSpacedFrames : kSweptFrames);
        }
      }
    }
  }
  for (const bool angle : {false, true}) {
    auto* rebuild = benchmark::RegisterBenchmark(angle ? "RebuildAngle" : "Rebuild",
                                                 [angle](benchmark::State& s) { RebuildBySize(s, angle); });
    for (int size : kFrameSizes) rebuild->Arg(size);
    rebuild->Unit(benchmark::kMillisecond);
  }
}

void PrintSizedSummary(const std::map<std::string, double>& t) {
  const auto get = [&t](const std::string& n) { return t.count(n) ? t.at(n) : -1.0; };
  const auto sized = [](const std::string& base, int size) { return base + "/" + std::to_string(size); };
  std::printf("\nframes, wheel / QPainter peer of the same mode, size and timing way:\n");
  std::printf("  %-8s %-6s %5s %12s %12s %7s %12s\n", "mode", "timing", "size", "wheel us", "peer us", "ratio",
              "/solid peer");
  for (uint8_t mode = gmNone; mode <= gmAngle; ++mode) {
    for (Timing timing : {Timing::kHot, Timing::kSpaced, Timing::kSwept}) {
      for (int size : kFrameSizes) {
        const double w = get(sized(FrameName("Wheel", mode, timing), size));
        const double p = get(sized(FrameName("Peer", mode, timing), size));
        if (w < 0 || p < 0) continue;
        std::printf("  %-8s %-6s %5d %12.1f %12.1f %7.3f", kModeNames[mode], kTimingNames[static_cast<int>(timing)],
                    size, w / 1e3, p / 1e3, w / p);
        // The gmAngle wheel against the solid ring too: the cheapest picture of a ring.
        const double solid = get(sized(FrameName("Peer", gmNone, timing), size));
        if (mode == gmAngle && solid > 0)
          std::printf(" %12.3f\n", w / solid);
        else
          std::printf("\n");
      }
    }
  }
  std::printf("\nring rebuild (gmAngle), by size, in frames of the hot peers of that size:\n");
  std::printf("  %-12s %5s %12s %14s %14s\n", "change", "size", "rebuild ms", "angle peer fr", "solid peer fr");
  const struct {
    const char* name;
    const char* change;
  } rebuilds[] = {{"Rebuild", "colour"}, {"RebuildAngle", "start angle"}};
  for (const auto& [name, change] : rebuilds) {
    for (int size : kFrameSizes) {
      const double r = get(sized(name, size));
      if (r < 0) continue;
      const double angle = get(sized(FrameName("Peer", gmAngle, Timing::kHot), size));
      const double solid = get(sized(FrameName("Peer", gmNone, Timing::kHot), size));
      std::printf("  %-12s %5d %12.3f", change, size, r / 1e6);
      if (angle > 0) std::printf(" %14.2f", r / angle); else std::printf(" %14s", "-");
      if (solid > 0) std::printf(" %14.2f\n", r / solid); else std::printf(" %14s\n", "-");
    }
  }
}


}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Wheels wheels;
  g_wheels = &wheels;
  SizedWheels sized;
  g_sized = &sized;
  RegisterSizedBenchmarks();
  CollectingReporter reporter;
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
  PrintSizedSummary(t);
  g_sized = nullptr;
  g_wheels = nullptr;
  return 0;
}

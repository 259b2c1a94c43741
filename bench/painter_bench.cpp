// The public ProgressWheelPainter as a delegate or a widget of one's own uses it:
// paint() into a QImage through an open QPainter, against the peer a Qt developer
// would write, the ring of bench/RingWidget.h drawn by RingPicture::Paint with the
// same QPainter calls its widget makes (anti-aliased disks, the done pie, the inner
// disk, the percent text; for Angle a 100-step conical gradient), in the same run.
// Neither draws a background: the painter leaves what lies under the wheel's
// corners alone, and so does the ring.
//
// Two kinds of frame: Repaint, the same picture again (the painter keeps its last
// frame, so this is a copy of it), and Step, setValue(v + 1) first, the value
// stepping 0..100 and wrapping to 0, as the peer paints the new value.
//
// Each case runs for each of the two alone, and as one benchmark in which they
// take turns of about 10 ms of the painter's frames, each turn timed apart
// (Paired_*): on a shared host whose speed drifts over seconds the two slow down
// alike, and that ratio holds where the ratio of two benchmarks run one after the
// other does not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CollectingReporter.h"
#include "PairedWidgets.h"
#include "ProgressWheel/ProgressWheelPainter.h"
#include "RingWidget.h"

namespace {

enum Kind { kRepaint, kStep };
constexpr const char* kKindNames[] = {"Repaint", "Step"};
// How far each kind's ratio should come at most.
constexpr double kGoals[] = {0.15, 0.3};
constexpr const char* kModeNames[] = {"None", "Position", "Angle"};
constexpr ProgressWheel::GradientMode kModes[] = {ProgressWheel::NoGradient, ProgressWheel::PositionGradient,
                                                  ProgressWheel::AngleGradient};
constexpr int kSides[] = {32, 115, 1000};
constexpr int kFirstValue = 37;

struct Case {
  Kind kind;
  ProgressWheel::GradientMode mode;
  int side;
};

std::string Name(const char* who, Case c) {
  return std::string(kKindNames[c.kind]) + "_" + kModeNames[c.mode] + "_" + who + "/" + std::to_string(c.side);
}

int Next(int v) { return v >= RingPicture::kMax ? 0 : v + 1; }

// An image with a painter open on it for the whole benchmark, as a view hands
// its delegate; the painter is declared last so it ends before the image goes.
struct Canvas {
  QImage image;
  QPainter painter;
  explicit Canvas(int side) : image(side, side, QImage::Format_RGB32) {
    image.fill(paired::kBack);
    painter.begin(&image);
  }
  // Mid-ring at 9 o'clock: the remaining part for any value below three quarters.
  bool ShowsRemainingAtNine() const {
    const int side = image.width();
    return image.pixel(side / 8, side / 2) == paired::kRemaining.rgb();
  }
};

struct PainterFrames {
  ProgressWheelPainter wheel;
  Canvas canvas;
  QRectF rect;
  int v = kFirstValue;
  PainterFrames(ProgressWheel::GradientMode mode, int side) : canvas(side), rect(0, 0, side, side) {
    wheel.setRange(0, RingPicture::kMax);
    wheel.setValue(v);
    wheel.setGradientMode(mode);
    wheel.setDoneStartColor(paired::kDoneStart);
    wheel.setDoneEndColor(paired::kDoneEnd);
    wheel.setRemainingColor(paired::kRemaining);
    wheel.setInnerColor(paired::kInner);
    wheel.setTextColor(paired::kText);
    // Untimed: the first paint composes everything (and builds the gradient
    // ring), and the first text fills Qt's glyph cache.
    wheel.paint(&canvas.painter, rect);
  }
  void Frame(Kind kind) {
    if (kind == kStep) {
      v = Next(v);
      wheel.setValue(v);
    }
    wheel.paint(&canvas.painter, rect);
    benchmark::DoNotOptimize(canvas.image.constBits());
  }
};

struct PeerFrames {
  RingPicture ring;
  Canvas canvas;
  QRectF rect;
  QFont font;
  int v = kFirstValue;
  PeerFrames(ProgressWheel::GradientMode mode, int side) : canvas(side), rect(0, 0, side, side) {
    ring.mode = paired::PeerMode(mode);
    ring.doneStart = paired::kDoneStart;
    ring.doneEnd = paired::kDoneEnd;
    ring.remaining = paired::kRemaining;
    ring.inner = paired::kInner;
    ring.text = paired::kText;
    ring.BuildGradient(rect);
    ring.Paint(canvas.painter, rect, v, font);
  }
  void Frame(Kind kind) {
    if (kind == kStep) v = Next(v);
    ring.Paint(canvas.painter, rect, v, font);
    benchmark::DoNotOptimize(canvas.image.constBits());
  }
};

template <typename F>
bool Draws(benchmark::State& state, const F& frames, const char* who) {
  if (frames.canvas.ShowsRemainingAtNine()) return true;
  state.SkipWithError((std::string(who) + " did not draw the ring").c_str());
  return false;
}

template <typename F>
void Alone(benchmark::State& state, Case c, const char* who) {
  F frames(c.mode, c.side);
  if (!Draws(state, frames, who)) return;
  for (auto _ : state) frames.Frame(c.kind);
}

template <typename F>
double Turn(F& frames, Kind kind, int count) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < count; ++k) frames.Frame(kind);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Paired(benchmark::State& state, Case c) {
  PainterFrames painter(c.mode, c.side);
  PeerFrames peer(c.mode, c.side);
  if (!Draws(state, painter, "the painter") || !Draws(state, peer, "the peer")) return;
  // Turns much shorter would start each on the other's caches and branch history.
  int count = 1;
  while (Turn(painter, c.kind, count) < 0.01 && count < (1 << 20)) count *= 2;
  double tw = 0, tp = 0;
  for (auto _ : state) {
    tw += Turn(painter, c.kind, count);
    tp += Turn(peer, c.kind, count);
  }
  const double frames = static_cast<double>(state.iterations()) * count;
  state.counters["frames"] = count;
  state.counters["painter_us"] = tw / frames * 1e6;
  state.counters["peer_us"] = tp / frames * 1e6;
  state.counters["ratio"] = tp > 0 ? tw / tp : 0;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Kind kind : {kRepaint, kStep})
    for (const auto mode : kModes)
      for (const int side : kSides) cases.push_back({kind, mode, side});
  return cases;
}

void Register() {
  for (const Case c : Cases()) {
    benchmark::RegisterBenchmark(Name("Painter", c).c_str(),
                                 [c](benchmark::State& s) { Alone<PainterFrames>(s, c, "the painter"); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name("Peer", c).c_str(),
                                 [c](benchmark::State& s) { Alone<PeerFrames>(s, c, "the peer"); })
        ->Unit(benchmark::kMicrosecond);
  }
  for (const Case c : Cases())
    benchmark::RegisterBenchmark(("Paired_" + Name("Turns", c)).c_str(), [c](benchmark::State& s) { Paired(s, c); })
        ->Unit(benchmark::kMillisecond);
}

void PrintSummary(const std::map<std::string, double>& t, const std::map<std::string, double>& ratios) {
  const auto get = [](const std::map<std::string, double>& m, const std::string& n) {
    const auto it = m.find(n);
    return it == m.end() ? -1.0 : it->second;
  };
  for (const Kind kind : {kRepaint, kStep}) {
    std::printf("\n%s, ProgressWheelPainter::paint() / QPainter ring of the same picture (goal: at most %.2f):\n",
                kind == kRepaint ? "the same picture again" : "setValue(v + 1), then paint", kGoals[kind]);
    std::printf("  %-9s %5s %12s %12s %8s %8s\n", "mode", "size", "painter us", "peer us", "ratio", "paired");
    for (const Case c : Cases()) {
      if (c.kind != kind) continue;
      const double w = get(t, Name("Painter", c)), p = get(t, Name("Peer", c));
      const double paired = get(ratios, "Paired_" + Name("Turns", c));
      std::printf("  %-9s %5d", kModeNames[c.mode], c.side);
      if (w > 0 && p > 0)
        std::printf(" %12.2f %12.2f %8.3f", w / 1e3, p / 1e3, w / p);
      else
        std::printf(" %12s %12s %8s", "-", "-", "-");
      if (paired >= 0)
        std::printf(" %8.3f\n", paired);
      else
        std::printf(" %8s\n", "-");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Register();
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintSummary(reporter.ns, reporter.Counter("ratio"));
  return 0;
}

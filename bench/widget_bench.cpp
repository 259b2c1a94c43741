// Frame cost of the public widget: setValue(v + 1) and render() into an image,
// against the peer a Qt developer would write (bench/RingWidget.h: the same picture
// drawn by paintEvent with QPainter, anti-aliased, which update()s on setValue)
// doing the same in the same run. The value steps 0..100 and wraps to 0, so one
// frame in 101 sweeps the whole ring away, for both.
//
// Each pair of cases also runs as one benchmark in which the widget and the peer
// take turns of about 10 ms of the widget's frames each, timed apart: on a shared
// host whose speed drifts over seconds the two slow down alike, and their ratio
// holds where the ratio of two benchmarks run one after the other does not. Turns
// much shorter cost the widget more than the peer: the caches and branch history
// its frames rely on are the peer's at the start of each turn (turns of 64 frames
// at 115 px put 10 % on the widget's ratio).
//
// The gradient mode's frames at 2001 and 4000 device pixels are compared per pixel
// with the 1000 px frame (a ring past 512 px keeps only its compact reduction),
// both the plain step and a frame that changes the start angle (the whole ring
// drawn again).
//
// A wheel that is never shown is fed as a progress bar is: setValue(v + 1) alone,
// against a hidden QProgressBar doing the same (Hidden_*), alone and in turns;
// each turn ends by delivering what the two posted, so work put off to an event
// is counted too.
#include <benchmark/benchmark.h>

#include "CollectingReporter.h"

#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BusyRing.h"
#include "PairedWidgets.h"

namespace {

struct Case {
  ProgressWheel::GradientMode mode;
  int side;
};
constexpr Case kCases[] = {
    {ProgressWheel::NoGradient, 32},      {ProgressWheel::NoGradient, 115},   {ProgressWheel::NoGradient, 1000},
    {ProgressWheel::PositionGradient, 115}, {ProgressWheel::AngleGradient, 115}, {ProgressWheel::AngleGradient, 1000},
    {ProgressWheel::AngleGradient, 2001}, {ProgressWheel::AngleGradient, 4000}};
constexpr int kRebuildSides[] = {1000, 2001, 4000};
constexpr const char* kModeNames[] = {"None", "Position", "Angle"};

std::string Name(const char* what, const char* who, ProgressWheel::GradientMode mode, int side) {
  return std::string(what) + "_" + kModeNames[mode] + "_" + who + "/" + std::to_string(side);
}

template <typename W>
void StepFrames(benchmark::State& state, W& w, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  // One frame untimed: the first paint composes everything (and builds the
  // gradient ring), and the first text fills Qt's glyph cache.
  w.render(&image);
  int v = w.value();
  for (auto _ : state) {
    v = v >= 100 ? 0 : v + 1;
    w.setValue(v);
    w.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void WidgetStep(benchmark::State& state, Case c) {
  auto w = paired::Wheel(c.mode, c.side);
  w->setValue(37);
  StepFrames(state, *w, c.side);
}

void PeerStep(benchmark::State& state, Case c) {
  auto r = paired::Ring(paired::PeerMode(c.mode), c.side);
  r->setValue(37);
  StepFrames(state, *r, c.side);
}

// The widget and the peer in turns of TurnFrames(side) frames, each turn timed on
// its own: 1024 at 115 px, fewer for larger frames, between 32 and 4096.
int TurnFrames(int side) {
  const int64_t frames = int64_t{1024} * 115 * 115 / (int64_t{side} * side);
  return static_cast<int>(std::clamp<int64_t>(frames, 32, 4096));
}
template <typename W>
struct Stepper {
  W& w;
  QImage image;
  int v;
  int frames;
  Stepper(W& widget, int side)
      : w(widget), image(side, side, QImage::Format_RGB32), v(widget.value()), frames(TurnFrames(side)) {
    w.render(&image);
  }
  double Turn() {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k) {
      v = v >= 100 ? 0 : v + 1;
      w.setValue(v);
      w.render(&image);
      benchmark::DoNotOptimize(image.constBits());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

void PairedStep(benchmark::State& state, Case c) {
  auto w = paired::Wheel(c.mode, c.side);
  auto r = paired::Ring(paired::PeerMode(c.mode), c.side);
  w->setValue(37);
  r->setValue(37);
  Stepper<ProgressWheel> widget(*w, c.side);
  Stepper<RingWidget> peer(*r, c.side);
  double tw = 0, tp = 0;
  for (auto _ : state) {
    tw += widget.Turn();
    tp += peer.Turn();
  }
  const double frames = static_cast<double>(state.iterations()) * widget.frames;
  state.counters["widget_us"] = tw / frames * 1e6;
  state.counters["peer_us"] = tp / frames * 1e6;
  state.counters["ratio"] = tp > 0 ? tw / tp : 0;
}

// A new start angle moves every slice boundary: the frame draws the ring again.
void WidgetRebuild(benchmark::State& state, int side) {
  auto w = paired::Wheel(ProgressWheel::AngleGradient, side);
  w->setValue(37);
  QImage image(side, side, QImage::Format_RGB32);
  w->render(&image);
  int k = 0;
  for (auto _ : state) {
    k ^= 1;
    w->setStartAngle(k);
    w->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// setValue(v + 1) on a widget that is never shown, stepping 0..100 and wrapping.
template <typename W>
struct HiddenSteps {
  // Posted events are delivered after this many steps, as a running loop would.
  static constexpr int kDeliverEvery = 256;
  W w;
  int v = 0;
  HiddenSteps() {
    w.setRange(0, 100);
    w.setValue(v);
    QCoreApplication::sendPostedEvents();
  }
  double Turn(int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < steps; ++k) Step();
    QCoreApplication::sendPostedEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  void Step() {
    v = v >= 100 ? 0 : v + 1;
    w.setValue(v);
  }
};

template <typename W>
void HiddenAlone(benchmark::State& state) {
  HiddenSteps<W> steps;
  int k = 0;
  for (auto _ : state) {
    steps.Step();
    if (++k == steps.kDeliverEvery) {
      k = 0;
      QCoreApplication::sendPostedEvents();
    }
  }
  QCoreApplication::sendPostedEvents();
}

// About 6 ms of either at some 25 ns a step.
constexpr int kHiddenTurnSteps = 1 << 18;

void HiddenPaired(benchmark::State& state) {
  HiddenSteps<ProgressWheel> wheel;
  HiddenSteps<QProgressBar> bar;
  double tw = 0, tp = 0;
  for (auto _ : state) {
    tw += wheel.Turn(kHiddenTurnSteps);
    tp += bar.Turn(kHiddenTurnSteps);
  }
  const double steps = static_cast<double>(state.iterations()) * kHiddenTurnSteps;
  state.counters["widget_ns"] = tw / steps * 1e9;
  state.counters["peer_ns"] = tp / steps * 1e9;
  state.counters["ratio"] = tp > 0 ? tw / tp : 0;
}

// A busy 115 px wheel (range 0..0) shown, frame by frame: a tick of its timer and
// the paint and flush that follow, against the QPainter ring of widget_screen's
// busy case (BusyRing) doing the same, in turns. Each tick is the timer's own
// event, sent at once instead of waited for.
class TimerOf : public QObject {
 public:
  explicit TimerOf(QWidget& w) : w_(w) {
    w.installEventFilter(this);
    w.show();
    QElapsedTimer wall;
    wall.start();
    // Its own timer wakes the loop: a busy wheel's within a frame.
    while (id_ == 0 && wall.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    w.removeEventFilter(this);
    if (id_ == 0) {
      std::fprintf(stderr, "no busy timer\n");
      std::exit(1);
    }
  }
  double Turn(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k) {
      QTimerEvent tick(id_);
      QCoreApplication::sendEvent(&w_, &tick);
      QCoreApplication::sendPostedEvents();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Timer && id_ == 0) id_ = static_cast<QTimerEvent*>(e)->timerId();
    return false;
  }

 private:
  QWidget& w_;
  int id_ = 0;
};

constexpr int kBusyTurnFrames = 256;

void BusyPaired(benchmark::State& state) {
  auto wheel = paired::Wheel(ProgressWheel::NoGradient, 115);
  wheel->setRange(0, 0);
  BusyRing ring;
  ring.resize(115, 115);
  TimerOf w(*wheel), r(ring);
  double tw = 0, tp = 0;
  for (auto _ : state) {
    tw += w.Turn(kBusyTurnFrames);
    tp += r.Turn(kBusyTurnFrames);
  }
  const double frames = static_cast<double>(state.iterations()) * kBusyTurnFrames;
  state.counters["widget_us"] = tw / frames * 1e6;
  state.counters["peer_us"] = tp / frames * 1e6;
  state.counters["ratio"] = tp > 0 ? tw / tp : 0;
}

void RegisterHidden() {
  benchmark::RegisterBenchmark("Hidden_setValue_Widget", HiddenAlone<ProgressWheel>);
  benchmark::RegisterBenchmark("Hidden_setValue_QProgressBar", HiddenAlone<QProgressBar>);
  benchmark::RegisterBenchmark("Paired_Hidden_setValue", HiddenPaired)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Paired_Busy_Tick", BusyPaired)->Unit(benchmark::kMillisecond);
}

void Register() {
  for (const Case c : kCases) {
    benchmark::RegisterBenchmark(Name("Step", "Widget", c.mode, c.side).c_str(),
                                 [c](benchmark::State& s) { WidgetStep(s, c); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name("Step", "Peer", c.mode, c.side).c_str(),
                                 [c](benchmark::State& s) { PeerStep(s, c); })
        ->Unit(benchmark::kMicrosecond);
  }
  for (const Case c : kCases)
    if (c.side <= 1000)
      benchmark::RegisterBenchmark(Name("Paired", "Turns", c.mode, c.side).c_str(),
                                   [c](benchmark::State& s) { PairedStep(s, c); })
          ->Unit(benchmark::kMicrosecond);
  for (const int side : kRebuildSides)
    benchmark::RegisterBenchmark(Name("Rebuild", "Widget", ProgressWheel::AngleGradient, side).c_str(),
                                 [side](benchmark::State& s) { WidgetRebuild(s, side); })
        ->Unit(benchmark::kMillisecond);
}


void PrintSummary(const std::map<std::string, double>& t, const std::map<std::string, double>& ratios) {
  const auto get = [&t](const std::string& n) { return t.count(n) ? t.at(n) : -1.0; };
  std::printf("\nsetValue(v + 1) + render(), widget / QPainter ring widget of the same mode and size:\n");
  std::printf("  %-9s %5s %12s %12s %8s\n", "mode", "size", "widget us", "peer us", "ratio");
  for (const Case c : kCases) {
    const double w = get(Name("Step", "Widget", c.mode, c.side));
    const double p = get(Name("Step", "Peer", c.mode, c.side));
    if (w < 0 || p < 0) continue;
    std::printf("  %-9s %5d %12.1f %12.1f %8.3f\n", kModeNames[c.mode], c.side, w / 1e3, p / 1e3, w / p);
  }
  bool paired = false;
  for (const Case c : kCases) {
    const auto it = ratios.find(Name("Paired", "Turns", c.mode, c.side));
    if (it == ratios.end()) continue;
    if (!paired)
      std::printf("\nthe same with the two taking turns (steadier on a shared host):\n  %-9s %5s %8s %8s\n", "mode",
                  "size", "frames", "ratio");
    paired = true;
    std::printf("  %-9s %5d %8d %8.3f\n", kModeNames[c.mode], c.side, TurnFrames(c.side), it->second);
  }
  const auto perPixel = [](double ns, int side) { return ns / (double(side) * side); };
  std::printf("\nAngle frames per pixel against the 1000 px frame of the same kind:\n");
  std::printf("  %-8s %5s %12s %12s %8s\n", "frame", "size", "ms", "ns / pixel", "ratio");
  for (const char* kind : {"Step", "Rebuild"}) {
    const double base = get(Name(kind, "Widget", ProgressWheel::AngleGradient, 1000));
    for (const int side : kRebuildSides) {
      const double w = get(Name(kind, "Widget", ProgressWheel::AngleGradient, side));
      if (w < 0) continue;
      std::printf("  %-8s %5d %12.3f %12.4f", kind, side, w / 1e6, perPixel(w, side));
      if (base > 0)
        std::printf(" %8.2f\n", perPixel(w, side) / perPixel(base, 1000));
      else
        std::printf(" %8s\n", "-");
    }
  }
}

void PrintHiddenSummary(const std::map<std::string, double>& t, const std::map<std::string, double>& ratios) {
  const auto w = t.find("Hidden_setValue_Widget"), p = t.find("Hidden_setValue_QProgressBar");
  const auto paired = ratios.find("Paired_Hidden_setValue");
  if (w == t.end() && p == t.end() && paired == ratios.end()) return;
  std::printf("\nsetValue(v + 1) on a hidden widget, wheel / QProgressBar (goal: at most 1.5):\n");
  if (w != t.end() && p != t.end())
    std::printf("  alone     %8.1f ns %8.1f ns %8.3f\n", w->second, p->second, p->second > 0 ? w->second / p->second : 0);
  if (paired != ratios.end()) std::printf("  in turns  %31.3f\n", paired->second);
}

void PrintBusySummary(const CollectingReporter& r) {
  const auto ratio = r.Counter("ratio"), w = r.Counter("widget_us"), p = r.Counter("peer_us");
  const auto it = ratio.find("Paired_Busy_Tick");
  if (it == ratio.end()) return;
  std::printf("\na busy 115 px wheel's frame shown offscreen (tick, paint, flush), wheel / QPainter ring, in turns:\n");
  std::printf("  %10.1f us %10.1f us %8.3f\n", w.at(it->first), p.at(it->first), it->second);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Register();
  RegisterHidden();
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintSummary(reporter.ns, reporter.Counter("ratio"));
  PrintHiddenSummary(reporter.ns, reporter.Counter("ratio"));
  PrintBusySummary(reporter);
  return 0;
}

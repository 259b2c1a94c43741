// The public widget shown on a real display (bench/widget_screen.sh runs it on its
// own Xvfb), through Qt's backing store, against its QPainter peer
// (bench/RingWidget.h) shown the same way, in one process, the two taking turns
// over several rounds. What is measured is the process's CPU time (every thread):
//   frames ROUNDS FRAMES [MODE SIDE]: setValue(v + 1), then events until the
//     widget has painted, per frame, at 32 to 4000 px in each mode (or in mode MODE,
//     0..2, at SIDE px alone); a widget that only update()s and paints nothing is
//     the floor of the path;
//   grid ROUNDS SECONDS: 100 widgets of 115 px in one window, and 500, each
//     stepped by a 20 Hz timer, one colour and the gradient mode, against as
//     many widgets that paint nothing (the floor) and as many rings;
//   gridof KIND COLUMNS ROWS SECONDS: one such window of COLUMNS x ROWS widgets
//     of KIND (one, angle: wheels; ring, conical: the peer; blank: the floor),
//     its CPU s per s alone (for a profiler);
//   busy ROUNDS SECONDS: a busy 115 px wheel (range 0..0) against a QPainter
//     ring whose arc a 60 Hz timer moves round, 115 px, and a Fusion
//     QProgressBar in busy mode, 115 px wide;
//   busyone wheel|ring|bar|blank SECONDS: one of those alone, for a profile;
//   sweep ROUNDS SWEEPS: a 115 px wheel whose values sweep (animationDuration)
//     against the peer animated by a QVariantAnimation on the same curve, CPU per
//     frame painted;
//   memory KIND COUNT SIDE: COUNT gradient-mode widgets (KIND wheel or ring; one
//     or position: wheels in the one-colour or the position mode) of
//     SIDE px, each its own window, shown and painted once; prints the peak
//     resident memory (VmHWM) in kB;
//   huge ROUNDS: a wheel of 20000 px in a 300 x 300 window, against one of 300 px
//     that the window shows whole, in each mode: the CPU of its first paint (shown,
//     until painted) and of the paint after a whole-picture change (a new
//     remaining colour);
//   hugememory MODE SIDE: the peak resident memory (kB) of a 300 x 300 window with
//     a wheel of SIDE px (0: none) in mode MODE (0..2) in it, painted, changed and
//     painted again.
#include <QApplication>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QTimerEvent>
#include <QVariantAnimation>
#include <QEasingCurve>
#include <cmath>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BusyRing.h"
#include "PairedWidgets.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// Counts the paint events that reach a widget, so a frame is known to be on the
// backing store and flushed once its paint has been handled.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Runs events until counter has seen one more paint than before, or 5 s pass
// (returns false: the display did not paint). It waits for events instead of
// polling, so the wait costs no CPU; the timer wakes it to check the clock.
bool WaitForPaint(const PaintCounter& counter, int before) {
  QElapsedTimer wall;
  wall.start();
  QTimer wake;
  wake.start(100);
  while (counter.paints <= before) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (wall.elapsed() > 5000) return false;
  }
  return true;
}

void RunEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Shows widget as a window and waits for its first paint.
bool ShowAndPaint(QWidget& w, PaintCounter& counter) {
  w.installEventFilter(&counter);
  const int before = counter.paints;
  w.show();
  return WaitForPaint(counter, before);
}

// The floor of the path: a widget that asks for its repaint and paints nothing.
class BlankWidget : public QWidget {
 public:
  BlankWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }
  void setValue(int v) {
    if (v == value_) return;
    value_ = v;
    update();
  }
  int value() const { return value_; }

 protected:
  void paintEvent(QPaintEvent*) override {}

 private:
  int value_ = 0;
};

// CPU seconds per frame of setValue(v + 1) and the paint it leads to.
template <typename W>
double FrameCpu(W& w, PaintCounter& counter, int frames) {
  int v = w.value();
  const double c0 = CpuSeconds();
  for (int i = 0; i < frames; ++i) {
    v = v >= 100 ? 0 : v + 1;
    const int before = counter.paints;
    w.setValue(v);
    if (!WaitForPaint(counter, before)) {
      std::fprintf(stderr, "no paint within 5 s\n");
      std::exit(1);
    }
  }
  return (CpuSeconds() - c0) / frames;
}

struct FrameCase {
  ProgressWheel::GradientMode mode;
  int side;
};

int Frames(int rounds, int frames, const std::vector<FrameCase>& only) {
  std::printf("shown through the backing store, setValue(v + 1) until painted, CPU per frame (median of %d rounds of "
              "%d frames):\n",
              rounds, frames);
  std::printf("  %-9s %5s %12s %12s %12s %8s %12s %12s\n", "mode", "size", "widget us", "ring us", "blank us", "ratio",
              "blank/ring", "wheel/blank");
  const std::vector<FrameCase> all = {{ProgressWheel::NoGradient, 32},        {ProgressWheel::NoGradient, 115},
               {ProgressWheel::NoGradient, 1000},      {ProgressWheel::NoGradient, 2000},
               {ProgressWheel::NoGradient, 4000},
               {ProgressWheel::PositionGradient, 115}, {ProgressWheel::PositionGradient, 1000},
               {ProgressWheel::AngleGradient, 115},    {ProgressWheel::AngleGradient, 1000},
               {ProgressWheel::AngleGradient, 4000}};
  const char* names[] = {"None", "Position", "Angle"};
  for (const auto [mode, side] : only.empty() ? all : only) {
    auto wheel = paired::Wheel(mode, side);
    auto ring = paired::Ring(paired::PeerMode(mode), side);
    BlankWidget blank;
    blank.resize(side, side);
    PaintCounter cw, cr, cb;
    if (!ShowAndPaint(*wheel, cw) || !ShowAndPaint(*ring, cr) || !ShowAndPaint(blank, cb)) {
      std::fprintf(stderr, "a window was not painted\n");
      return 1;
    }
    RunEventsFor(200);
    std::vector<double> tw, tr, tb;
    for (int r = 0; r < rounds; ++r) {
      tw.push_back(FrameCpu(*wheel, cw, frames));
      tr.push_back(FrameCpu(*ring, cr, frames));
      tb.push_back(FrameCpu(blank, cb, frames));
    }
    const double w = Median(tw), p = Median(tr), b = Median(tb);
    std::printf("  %-9s %5d %12.1f %12.1f %12.1f %8.3f %12.3f %12.3f\n", names[mode], side, w * 1e6, p * 1e6, b * 1e6,
                w / p, b / p, w / b);
  }
  return 0;
}

// CPU seconds per second of running events for seconds, after a short warm-up.
double CpuPerSecond(double seconds) {
  RunEventsFor(300);
  QElapsedTimer wall;
  wall.start();
  const double c0 = CpuSeconds();
  RunEventsFor(static_cast<int>(seconds * 1000));
  return (CpuSeconds() - c0) / (wall.nsecsElapsed() * 1e-9);
}

constexpr int kGridWidget = 115;

// The grids measured: 100 widgets and 500 (25 x 20, 2875 x 2300 px, which the
// 4096 x 4096 screen of bench/widget_screen.sh holds).
struct GridShape {
  int columns, rows;
};
constexpr GridShape kGrids[] = {{10, 10}, {25, 20}};

// A window of columns x rows widgets; a 20 Hz timer steps each, every one at
// its own value.
template <typename W>
double GridCpu(const std::function<std::unique_ptr<W>(QWidget*)>& make, GridShape shape, double seconds) {
  QWidget window;
  auto* grid = new QGridLayout(&window);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  std::vector<std::unique_ptr<W>> widgets;
  for (int i = 0; i < shape.columns * shape.rows; ++i) {
    widgets.push_back(make(&window));
    widgets.back()->setFixedSize(kGridWidget, kGridWidget);
    widgets.back()->setValue(i % 101);
    grid->addWidget(widgets.back().get(), i / shape.columns, i % shape.columns);
  }
  // The widgets cover the window, which gets no paint of its own: the first
  // widget's paint says the window is up.
  PaintCounter counter;
  widgets.front()->installEventFilter(&counter);
  window.show();
  if (!WaitForPaint(counter, 0)) {
    std::fprintf(stderr, "the grid window was not painted\n");
    std::exit(1);
  }
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&widgets] {
    for (auto& w : widgets) w->setValue(w->value() >= 100 ? 0 : w->value() + 1);
  });
  timer.start(50);
  const double cpu = CpuPerSecond(seconds);
  timer.stop();
  // The widgets belong to the window's layout; they go before the window does.
  widgets.clear();
  return cpu;
}

std::unique_ptr<BlankWidget> Blank(QWidget* parent) {
  auto b = std::make_unique<BlankWidget>();
  b->setParent(parent);
  return b;
}

// What grid measures of one kind of widget in a window of shape.
double GridOf(const std::string& kind, GridShape shape, double seconds) {
  const auto mode = kind == "angle" ? ProgressWheel::AngleGradient : ProgressWheel::NoGradient;
  if (kind == "one" || kind == "angle")
    return GridCpu<ProgressWheel>([mode](QWidget* parent) { return paired::Wheel(mode, kGridWidget, parent); }, shape,
                                  seconds);
  if (kind == "ring" || kind == "conical") {
    const auto ring = kind == "ring" ? RingWidget::kSolid : RingWidget::kConical;
    return GridCpu<RingWidget>([ring](QWidget* parent) { return paired::Ring(ring, kGridWidget, parent); }, shape,
                               seconds);
  }
  return GridCpu<BlankWidget>(Blank, shape, seconds);
}

// Each round measures every kind once, in turns, so a change of the machine's load
// reaches them alike. 500 conical rings would need more than one core at 20 Hz:
// that grid leaves them out, and its one-colour rings stay the peer.
int Grid(int rounds, double seconds) {
  std::printf("widgets of %d px in one window at 20 Hz, CPU s per s (median of %d rounds of %.1f s); blank: as many "
              "widgets that paint nothing, the floor:\n",
              kGridWidget, rounds, seconds);
  std::printf("  %7s %-6s %10s %10s %10s %12s %12s\n", "widgets", "mode", "wheels", "rings", "blank", "wheel/blank",
              "wheel/ring");
  for (const GridShape shape : kGrids) {
    const bool conical = shape.columns * shape.rows <= 100;
    std::vector<double> one, angle, ring, cone, blank;
    for (int r = 0; r < rounds; ++r) {
      one.push_back(GridOf("one", shape, seconds));
      ring.push_back(GridOf("ring", shape, seconds));
      blank.push_back(GridOf("blank", shape, seconds));
      angle.push_back(GridOf("angle", shape, seconds));
      if (conical) cone.push_back(GridOf("conical", shape, seconds));
    }
    const double b = Median(blank), o = Median(one), a = Median(angle), r = Median(ring);
    const int n = shape.columns * shape.rows;
    std::printf("  %7d %-6s %10.4f %10.4f %10.4f %12.3f %12.3f\n", n, "None", o, r, b, o / b, o / r);
    if (conical)
      std::printf("  %7d %-6s %10.4f %10.4f %10.4f %12.3f %12.3f\n", n, "Angle", a, Median(cone), b, a / b,
                  a / Median(cone));
    else
      std::printf("  %7d %-6s %10.4f %10s %10.4f %12.3f %12s\n", n, "Angle", a, "-", b, a / b, "-");
  }
  return 0;
}

// One busy case alone, for a profile of it: a busy wheel, the ring, the Fusion
// bar or the blank widget repainted at 60 Hz (wheel, ring, bar, blank) runs for
// seconds; prints its CPU s per s and its paints a second.
int BusyOne(const std::string& which, double seconds) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  std::unique_ptr<QWidget> w;
  if (which == "wheel") {
    auto wheel = paired::Wheel(ProgressWheel::NoGradient, 115);
    wheel->setRange(0, 0);
    w = std::move(wheel);
  } else if (which == "ring") {
    w = std::make_unique<BusyRing>();
    w->resize(115, 115);
  } else if (which == "blank") {
    auto blank = std::make_unique<BlankWidget>();
    blank->resize(115, 115);
    auto* b = blank.get();
    auto* tick = new QTimer(b);
    tick->setTimerType(Qt::PreciseTimer);
    auto pace = std::make_shared<SixtyHertz>();
    QObject::connect(tick, &QTimer::timeout, b, [b, tick, pace] {
      b->setValue(b->value() + 1);
      tick->setInterval(pace->Next());
    });
    tick->start(pace->Next());
    w = std::move(blank);
  } else if (which == "bar" && fusion != nullptr) {
    auto bar = std::make_unique<QProgressBar>();
    bar->setStyle(fusion.get());
    bar->setRange(0, 0);
    bar->resize(115, 24);
    w = std::move(bar);
  } else {
    std::fprintf(stderr, "busyone wheel|ring|bar|blank SECONDS\n");
    return 2;
  }
  PaintCounter c;
  if (!ShowAndPaint(*w, c)) return 1;
  const int before = c.paints;
  QElapsedTimer wall;
  wall.start();
  const double cpu = CpuPerSecond(seconds);
  std::printf("%s: %.4f CPU s per s, %.1f paints a second\n", which.c_str(), cpu,
              (c.paints - before) / (wall.nsecsElapsed() * 1e-9));
  return 0;
}

int Busy(int rounds, double seconds) {
  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  if (fusion == nullptr) {
    std::fprintf(stderr, "no Fusion style\n");
    return 1;
  }
  std::vector<double> tw, tb, tr, tf, wheelTicks, ringTicks, floorTicks;
  for (int r = 0; r < rounds; ++r) {
    {
      BusyRing ring;
      ring.resize(115, 115);
      PaintCounter c;
      if (!ShowAndPaint(ring, c)) return 1;
      const int before = c.paints;
      QElapsedTimer wall;
      wall.start();
      tr.push_back(CpuPerSecond(seconds));
      ringTicks.push_back((c.paints - before) / (wall.nsecsElapsed() * 1e-9));
    }
    {
      auto wheel = paired::Wheel(ProgressWheel::NoGradient, 115);
      wheel->setRange(0, 0);
      PaintCounter c;
      if (!ShowAndPaint(*wheel, c)) return 1;
      const int before = c.paints;
      QElapsedTimer wall;
      wall.start();
      tw.push_back(CpuPerSecond(seconds));
      wheelTicks.push_back((c.paints - before) / (wall.nsecsElapsed() * 1e-9));
    }
    {
      QProgressBar bar;
      bar.setStyle(fusion);
      bar.setRange(0, 0);
      bar.resize(115, 24);
      PaintCounter c;
      if (!ShowAndPaint(bar, c)) return 1;
      tb.push_back(CpuPerSecond(seconds));
    }
    {
      // The floor, in turns with the others: a widget that asks for a repaint of
      // itself at 60 Hz, as the wheel on this screen, and paints nothing.
      BlankWidget blank;
      blank.resize(115, 115);
      PaintCounter c;
      if (!ShowAndPaint(blank, c)) return 1;
      SixtyHertz pace;
      QTimer tick;
      tick.setTimerType(Qt::PreciseTimer);
      QObject::connect(&tick, &QTimer::timeout, [&] {
        blank.setValue(blank.value() + 1);
        tick.setInterval(pace.Next());
      });
      tick.start(pace.Next());
      const int before = c.paints;
      QElapsedTimer wall;
      wall.start();
      tf.push_back(CpuPerSecond(seconds));
      floorTicks.push_back((c.paints - before) / (wall.nsecsElapsed() * 1e-9));
    }
  }
  const double ticks = Median(wheelTicks);
  const double w = Median(tw), b = Median(tb), rr = Median(tr), f = Median(tf);
  // Each round's own ratios too: the four of a round ran one after the other, so
  // the host's drift between rounds cancels out of them.
  std::vector<double> toFusion, toRing, toFloor;
  for (int r = 0; r < rounds; ++r) {
    toFusion.push_back(tw[r] / tb[r]);
    toRing.push_back(tw[r] / tr[r]);
    toFloor.push_back(tw[r] / tf[r]);
  }
  std::printf("busy mode, CPU s per s (median of %d rounds of %.1f s; painted a second: the wheel %.1f, the ring %.1f, "
              "the blank widget %.1f):\n",
              rounds, seconds, ticks, Median(ringTicks), Median(floorTicks));
  std::printf("  %-30s %10.4f\n  %-30s %10.4f\n  %-30s %10.4f\n  %-30s %10.4f\n  %-30s %10.3f\n  %-30s %10.3f\n"
              "  %-30s %10.3f\n",
              "wheel 115 x 115, 0..0", w, "Fusion QProgressBar 115 x 24", b, "QPainter ring 115 x 115, 60 Hz", rr,
              "blank widget, as often", f, "ratio to Fusion", w / b, "ratio to the ring", w / rr, "blank / Fusion",
              f / b);
  std::printf("  median of the rounds' ratios: to Fusion %.3f, to the ring %.3f, to the blank widget %.3f\n",
              Median(toFusion), Median(toRing), Median(toFloor));
  delete fusion;
  return 0;
}

// One animated sweep after another, 0 to 100 and back, each over durationMs,
// eased out: the wheel by its animationDuration, the peer by a QVariantAnimation
// with the same curve on its value, which repaints at each new value. CPU per
// frame painted.
struct SweepCost {
  double cpuPerFrame = 0;
  int frames = 0;
};
template <typename Start>
SweepCost Sweeps(QWidget& w, PaintCounter& counter, int sweeps, int durationMs, Start start) {
  const double cpu = CpuSeconds();
  const int before = counter.paints;
  for (int i = 0; i < sweeps; ++i) {
    start(i % 2 == 0 ? 100 : 0);
    RunEventsFor(durationMs + 40);
  }
  SweepCost c;
  c.frames = counter.paints - before;
  c.cpuPerFrame = c.frames > 0 ? (CpuSeconds() - cpu) / c.frames : 0;
  (void)w;
  return c;
}

int Sweep(int rounds, int sweeps) {
  constexpr int kDurationMs = 500;
  std::vector<double> tw, tr;
  int fw = 0, fr = 0;
  for (int r = 0; r < rounds; ++r) {
    {
      auto wheel = paired::Wheel(ProgressWheel::NoGradient, 115);
      wheel->setAnimationDuration(kDurationMs);
      wheel->setValue(0);
      PaintCounter c;
      if (!ShowAndPaint(*wheel, c)) return 1;
      const SweepCost s = Sweeps(*wheel, c, sweeps, kDurationMs, [&](int v) { wheel->setValue(v); });
      tw.push_back(s.cpuPerFrame);
      fw = s.frames;
    }
    {
      auto ring = paired::Ring(RingWidget::kSolid, 115);
      ring->setValue(0);
      PaintCounter c;
      if (!ShowAndPaint(*ring, c)) return 1;
      QVariantAnimation anim;
      anim.setDuration(kDurationMs);
      anim.setEasingCurve(QEasingCurve::OutCubic);
      QObject::connect(&anim, &QVariantAnimation::valueChanged, ring.get(),
                       [&](const QVariant& v) { ring->setValue(static_cast<int>(std::lround(v.toDouble()))); });
      const SweepCost s = Sweeps(*ring, c, sweeps, kDurationMs, [&](int v) {
        anim.stop();
        anim.setStartValue(static_cast<double>(ring->value()));
        anim.setEndValue(static_cast<double>(v));
        anim.start();
      });
      tr.push_back(s.cpuPerFrame);
      fr = s.frames;
    }
  }
  const double w = Median(tw), ring = Median(tr);
  std::printf("animated sweeps of 0.5 s, 115 px, CPU per frame painted (median of %d rounds of %d sweeps):\n", rounds,
              sweeps);
  std::printf("  %-28s %10.1f us  (%d frames)\n  %-28s %10.1f us  (%d frames)\n  %-28s %10.3f\n", "wheel", w * 1e6, fw,
              "QPainter ring, QVariantAnimation", ring * 1e6, fr, "ratio", w / ring);
  return 0;
}

// A window of 300 x 300 px for a wheel of side px: the big one placed so that the
// window shows its ring around the 3 o'clock point, half way across the ring.
constexpr int kHugeWindow = 300;
constexpr int kHugeSide = 20000;
struct HugeCost {
  double first = 0, change = 0;
};
HugeCost HugePaints(ProgressWheel::GradientMode mode, int side, QWidget& window, int round) {
  auto w = paired::Wheel(mode, side, &window);
  if (side > kHugeWindow)
    w->move(kHugeWindow / 2 - side / 2 - side * 3 / 8, kHugeWindow / 2 - side / 2);
  w->setValue(37);
  PaintCounter c;
  w->installEventFilter(&c);
  HugeCost cost;
  double c0 = CpuSeconds();
  w->show();
  if (!WaitForPaint(c, 0)) std::exit(1);
  cost.first = CpuSeconds() - c0;
  const int before = c.paints;
  c0 = CpuSeconds();
  w->setRemainingColor(QColor(40 + round % 100, 90, 200));
  if (!WaitForPaint(c, before)) std::exit(1);
  cost.change = CpuSeconds() - c0;
  return cost;
}

int Huge(int rounds) {
  QWidget window;
  window.resize(kHugeWindow, kHugeWindow);
  PaintCounter wc;
  if (!ShowAndPaint(window, wc)) return 1;
  std::printf("a %d px wheel in a %d x %d window against a %d px one, CPU ms (median of %d rounds):\n", kHugeSide,
              kHugeWindow, kHugeWindow, kHugeWindow, rounds);
  std::printf("  %-9s %12s %12s %8s %12s %12s %8s\n", "mode", "first huge", "first 300", "ratio", "change huge",
              "change 300", "ratio");
  for (const auto mode : {ProgressWheel::NoGradient, ProgressWheel::PositionGradient, ProgressWheel::AngleGradient}) {
    std::vector<double> fh, fs, ch, cs;
    for (int r = 0; r < rounds; ++r) {
      const HugeCost h = HugePaints(mode, kHugeSide, window, r);
      const HugeCost s = HugePaints(mode, kHugeWindow, window, r);
      fh.push_back(h.first);
      ch.push_back(h.change);
      fs.push_back(s.first);
      cs.push_back(s.change);
    }
    const double a = Median(fh), b = Median(fs), x = Median(ch), y = Median(cs);
    const char* names[] = {"None", "Position", "Angle"};
    std::printf("  %-9s %12.2f %12.2f %8.2f %12.2f %12.2f %8.2f\n", names[mode], a * 1e3, b * 1e3, a / b, x * 1e3,
                y * 1e3, x / y);
  }
  return 0;
}

long PeakKib();

int HugeMemory(int mode, int side) {
  QWidget window;
  window.resize(kHugeWindow, kHugeWindow);
  PaintCounter wc;
  if (!ShowAndPaint(window, wc)) return 1;
  if (side > 0) HugePaints(static_cast<ProgressWheel::GradientMode>(std::clamp(mode, 0, 2)), side, window, 1);
  RunEventsFor(300);
  std::printf("%ld\n", PeakKib());
  return 0;
}

long PeakKib() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

int Memory(const std::string& kind, int count, int side) {
  std::vector<std::unique_ptr<QWidget>> widgets;
  std::vector<std::unique_ptr<PaintCounter>> counters;
  for (int i = 0; i < count; ++i) {
    if (kind != "ring") {
      const auto mode = kind == "one"        ? ProgressWheel::NoGradient
                        : kind == "position" ? ProgressWheel::PositionGradient
                                             : ProgressWheel::AngleGradient;
      auto w = paired::Wheel(mode, side);
      w->setValue(37 + i);
      widgets.push_back(std::move(w));
    } else {
      auto r = paired::Ring(RingWidget::kConical, side);
      r->setValue(37 + i);
      widgets.push_back(std::move(r));
    }
    counters.push_back(std::make_unique<PaintCounter>());
    if (!ShowAndPaint(*widgets.back(), *counters.back())) {
      std::fprintf(stderr, "window %d was not painted\n", i);
      return 1;
    }
  }
  RunEventsFor(300);
  std::printf("%ld\n", PeakKib());
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: widget_screen frames ROUNDS FRAMES [MODE SIDE] | grid ROUNDS SECONDS |"
               " gridof one|angle|ring|conical|blank COLUMNS ROWS SECONDS | busy ROUNDS SECONDS |"
               " busyone wheel|ring|bar|blank SECONDS |"
               " sweep ROUNDS SWEEPS |"
                " memory wheel|one|position|ring COUNT SIDE | huge ROUNDS | hugememory MODE SIDE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string what = argv[1];
  QApplication app(argc, argv);
  const auto arg = [&](int i, double fallback) { return argc > i ? std::atof(argv[i]) : fallback; };
  if (what == "frames") {
    std::vector<FrameCase> only;
    if (argc == 6)
      only.push_back({static_cast<ProgressWheel::GradientMode>(std::clamp(std::atoi(argv[4]), 0, 2)),
                      std::clamp(std::atoi(argv[5]), 1, 16384)});
    else if (argc == 5 || argc > 6)
      return Usage();
    return Frames(static_cast<int>(arg(2, 11)), static_cast<int>(arg(3, 200)), only);
  }
  if (what == "grid") return Grid(static_cast<int>(arg(2, 3)), arg(3, 3));
  if (what == "gridof" && argc == 6)
    return std::printf("%.4f\n", GridOf(argv[2], {std::atoi(argv[3]), std::atoi(argv[4])}, std::atof(argv[5]))) < 0;
  if (what == "busy") return Busy(static_cast<int>(arg(2, 3)), arg(3, 3));
  if (what == "busyone" && argc >= 3) return BusyOne(argv[2], arg(3, 10));
  if (what == "sweep") return Sweep(static_cast<int>(arg(2, 3)), static_cast<int>(arg(3, 6)));
  if (what == "memory" && argc == 5) return Memory(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (what == "huge") return Huge(static_cast<int>(arg(2, 3)));
  if (what == "hugememory" && argc == 4) return HugeMemory(std::atoi(argv[2]), std::atoi(argv[3]));
  return Usage();
}

#include "THITimer.h"

#include <QTimer>
#include <climits>

#include "MessageScope.h"

THITimer::THITimer() : timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(false);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Tick(); });
}

THITimer::~THITimer() = default;

int32_t THITimer::EffectivePeriodMs(int32_t interval) {
  // A negative Interval is a period past 2^31 ms that wrapped into the signed
  // setting (the decimal reading wraps at 32 bits, and the period is unsigned to the
  // window-message timer); such a period is beyond the largest one a timer takes and
  // comes down to that largest one, INT_MAX ms, instead of being refused.
  if (interval < 0) return INT_MAX;
  // Never a busy loop: 0 and anything below the platform minimum run at the minimum.
  if (interval < kMinPeriodMs) return kMinPeriodMs;
  return interval;
}

int32_t THITimer::EffectivePeriodMs() const { return EffectivePeriodMs(Interval); }

void THITimer::StartPeriod() {
  const int32_t period = EffectivePeriodMs();
  // A coarse timer moves each tick by up to 5 % of the period onto a boundary that
  // other timers share, so that they wake the program together, and counts the next
  // tick from the moved one: the period is not kept on average. The program's own
  // periods, its settings of 50 and 100 ms, lie on those boundaries and stay exact;
  // an interval entered at run time may not (130 ms ran at 125, 37 ms at 36), so it
  // runs on a precise timer. Past 20 s a coarse timer would round to whole seconds.
  const bool coarse = !entered_ && period < kCoarseLimitMs;
  timer_->setTimerType(coarse ? Qt::CoarseTimer : Qt::PreciseTimer);
  timer_->start(period);
}

bool THITimer::Running() const { return timer_->isActive(); }

bool THITimer::Coarse() const { return timer_->timerType() == Qt::CoarseTimer; }

int32_t THITimer::RemainingMs() const { return timer_->remainingTime(); }

void THITimer::Start() {
  ticks_since_start_ = 0;
  StartPeriod();
}

void THITimer::Create() {
  if (Enabled) Start();
}

void THITimer::StartTimer(TData&, uint16_t) {
  Enabled = true;
  if (!Running()) Start();
}

void THITimer::StopTimer(TData&, uint16_t) {
  Enabled = false;
  timer_->stop();
  FireNull(OnStop);
}

void THITimer::SetInterval(TData& data, uint16_t) {
  const int32_t interval = ToInteger(data);
  if (interval == Interval) return;
  Interval = interval;
  entered_ = true;
  // QTimer::start on an active timer restarts its period from now.
  if (Running()) StartPeriod();
}

void THITimer::Tick() {
  // A tick that arrives while the previous tick's chain still runs is dropped.
  if (in_tick_) return;
  // Everything the chain puts on the screen goes up in one pass when it has run.
  const MessageScope scope;
  in_tick_ = true;
  FireNull(OnTimer);
  in_tick_ = false;

  // Counted once the tick's chain has run, so a chain that stopped the timer itself
  // is not stopped a second time.
  if (AutoStop > 0 && Running() && ++ticks_since_start_ >= AutoStop) {
    TData none;
    StopTimer(none, 1);
  }
}

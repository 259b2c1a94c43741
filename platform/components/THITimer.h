#pragma once
// A repeating timer on the GUI thread that fires OnTimer at every tick.

#include <cstdint>
#include <memory>

#include "Events.h"

class QTimer;

class THITimer {
 public:
  // The platform's shortest period: a shorter Interval, 0 included, runs at this.
  static constexpr int32_t kMinPeriodMs = 10;
  // The Interval of the settings runs on a coarse timer below this period (its ticks
  // may move by up to 5 % to wake with other timers); longer periods, and any Interval
  // that SetInterval brings, run on a precise one.
  static constexpr int32_t kCoarseLimitMs = 20000;

  THITimer();
  ~THITimer();
  THITimer(const THITimer&) = delete;
  THITimer& operator=(const THITimer&) = delete;

  // Settings, given before Create.
  int32_t Interval = 0;  // milliseconds
  bool Enabled = false;
  // Ticks after which the timer stops by itself as StopTimer would; 0 (or less) never.
  int32_t AutoStop = 0;

  // Called by the creator once the settings are given: starts the timer when Enabled.
  void Create();

  // Sets Enabled and starts the timer; a running timer goes on with its period as it
  // was (the next tick is not pushed back).
  void StartTimer(TData& data, uint16_t index);
  // Clears Enabled, stops the timer, then fires OnStop with the empty value.
  void StopTimer(TData& data, uint16_t index);
  // A new Interval (the value as integer): a running timer restarts, so the next tick
  // comes one new interval from now, on a precise timer; a stopped one stays stopped
  // and uses it at the next start. The same Interval again changes nothing.
  void SetInterval(TData& data, uint16_t index);

  TEvent OnTimer;  // the empty value, at every tick
  TEvent OnStop;   // the empty value, after each stop

  // One tick, exactly as the platform timer delivers it. A tick that arrives while
  // the chain of the previous one is still running (a chain that runs the event loop,
  // or calls Tick itself) is dropped.
  void Tick();

  bool Running() const;
  // Whether the platform timer runs coarse (Qt's coarse type: a tick may move by up
  // to 5 % of the period, so that timers wake the program together) or precise, as
  // chosen at its last start.
  bool Coarse() const;
  // The period the platform timer runs at for the present Interval.
  int32_t EffectivePeriodMs() const;
  static int32_t EffectivePeriodMs(int32_t interval);
  // Milliseconds until the next tick; -1 while stopped.
  int32_t RemainingMs() const;

 private:
  void Start();
  void StartPeriod();

  std::unique_ptr<QTimer> timer_;
  // Set once SetInterval has changed the Interval of the settings.
  bool entered_ = false;
  bool in_tick_ = false;
  int32_t ticks_since_start_ = 0;
};

#pragma once
// The computer's clock: local time of day and calendar date. The host clock is
// never changed; "setting" the clock keeps an adjustment for the run.

#include <cstdint>
#include <optional>

namespace kalviro::platform {

struct CalendarDay {
  int year = 2000;
  int month = 1;
  int day = 1;
  bool operator==(const CalendarDay&) const = default;
};

struct LocalInstant {
  CalendarDay date;
  double seconds = 0.0;  // since local midnight, with fraction, [0, 86400)
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The adjusted local time and date, read together so they never disagree.
  LocalInstant Now();
  // Sets the time of day (date unchanged) or the date (time unchanged).
  void SetTimeOfDay(double seconds);
  void SetDate(CalendarDay date);
  // Seconds of host time since an arbitrary start, never adjusted (for timeouts).
  virtual double MonotonicSeconds() = 0;
  // Whether this clock is virtual (advances only when read or idle).
  virtual bool IsVirtual() const { return false; }
  // Called by a poll that found no key; a virtual clock moves on.
  virtual void Idle() {}

 protected:
  // Host local time as seconds since 1970-01-01 00:00 local (not UTC).
  virtual double HostLocalEpochSeconds() = 0;

 private:
  double adjustmentSeconds_ = 0.0;
};

class RealClock final : public Clock {
 public:
  double MonotonicSeconds() override;

 protected:
  double HostLocalEpochSeconds() override;
};

// Starts at a given local instant and moves by a fixed step on every read and
// every idle poll, so runs are deterministic and busy waits always end.
class VirtualClock final : public Clock {
 public:
  VirtualClock(LocalInstant start, double stepSeconds = 0.001);
  double MonotonicSeconds() override;
  bool IsVirtual() const override { return true; }
  void Idle() override { now_ += idleStep_; }
  // Lets time pass (the headless script's "wait").
  void Advance(double seconds) { now_ += seconds; }
  void SetIdleStep(double seconds) { idleStep_ = seconds; }

 protected:
  double HostLocalEpochSeconds() override;

 private:
  double now_;
  double start_;
  double step_;
  double idleStep_;
};

// The host's time zone at a local instant: its standard offset from UTC in
// hours and whether daylight saving time is in force (the two together give
// local time - UTC). nullopt when the host names no zone (no TZ variable and
// no /etc/localtime), so the caller cannot tell its zone from UTC.
struct HostZone {
  double standardOffsetHours = 0.0;
  int daylightFlag = 0;
};
std::optional<HostZone> HostZoneAt(const LocalInstant& instant);

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t DaysFromCivil(CalendarDay date);
CalendarDay CivilFromDays(std::int64_t days);

}  // namespace kalviro::platform

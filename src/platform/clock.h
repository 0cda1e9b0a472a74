#pragma once
// The computer's clock: time of day and calendar date. A real clock reads the
// system's UTC; a clock started at a given instant (tests, --clock) stands for
// a local clock in the program's zone, the way a PC's clock held local time.
// The host clock is never changed; "setting" the clock keeps an adjustment for
// the run.

#include <cstdint>
#include <optional>
#include <string>

namespace kalviro::platform {

struct CalendarDay {
  int year = 2000;
  int month = 1;
  int day = 1;
  bool operator==(const CalendarDay&) const = default;
};

// A reading of a clock: local time for a clock that reads local time, else UTC.
struct LocalInstant {
  CalendarDay date;
  double seconds = 0.0;  // since midnight, with fraction, [0, 86400)
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The adjusted time and date, read together so they never disagree.
  LocalInstant Now();
  // Sets the time of day (date unchanged) or the date (time unchanged).
  void SetTimeOfDay(double seconds);
  void SetDate(CalendarDay date);
  // Sets date and time together, so that Now() reads this instant.
  void SetTo(const LocalInstant& instant);
  // Whether readings are local time in the program's zone rather than UTC.
  bool ReadsLocalTime() const { return readsLocalTime_; }
  void SetReadsLocalTime(bool local) { readsLocalTime_ = local; }
  // Seconds of host time since an arbitrary start, never adjusted (for timeouts).
  virtual double MonotonicSeconds() = 0;
  // Whether this clock is virtual (advances only when read or idle).
  virtual bool IsVirtual() const { return false; }
  // Called by a poll that found no key; a virtual clock moves on.
  virtual void Idle() {}

 protected:
  // The unadjusted reading as seconds since 1970-01-01 00:00 (UTC for the host).
  virtual double HostEpochSeconds() = 0;

 private:
  double adjustmentSeconds_ = 0.0;
  bool readsLocalTime_ = false;
};

class RealClock final : public Clock {
 public:
  double MonotonicSeconds() override;

 protected:
  double HostEpochSeconds() override;
};

// Starts at a given local instant and moves by a fixed step on every read and
// every idle poll, so runs are deterministic and busy waits always end. It
// reads local time unless told it was started from UTC.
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
  double HostEpochSeconds() override;

 private:
  double now_;
  double start_;
  double step_;
  double idleStep_;
};

// The host's time zone at an instant: its standard offset from UTC in hours and
// whether summer time is in force, the whole offset (local time - UTC, which is
// not always standard + 1 hour in summer) and the zone's own abbreviation
// ("CEST"; empty when the rules give only a number such as "+0545"). nullopt
// when the host names no zone (no TZ variable and no /etc/localtime), so the
// caller cannot tell its zone from UTC.
struct HostZone {
  double standardOffsetHours = 0.0;
  int daylightFlag = 0;
  double offsetSeconds = 0.0;
  std::string abbreviation;
};
// At a local instant (a time that summer time skips or repeats is taken as the
// rules' library takes it) and at an instant in UTC seconds since 1970.
std::optional<HostZone> HostZoneAt(const LocalInstant& instant);
std::optional<HostZone> HostZoneAtUtc(double utcEpochSeconds);

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t DaysFromCivil(CalendarDay date);
CalendarDay CivilFromDays(std::int64_t days);

}  // namespace kalviro::platform

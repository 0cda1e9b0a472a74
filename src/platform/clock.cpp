#include "platform/clock.h"

#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kalviro::platform {

namespace {

constexpr double kSecondsPerDay = 86400.0;

struct DaySplit {
  std::int64_t days = 0;
  double seconds = 0.0;
};

// Whole local days since 1970 and the seconds into the last of them. Rounding
// of a value just below a day boundary can give 86400; that belongs to the next day.
DaySplit SplitLocalSeconds(double localEpochSeconds) {
  DaySplit s;
  s.days = static_cast<std::int64_t>(std::floor(localEpochSeconds / kSecondsPerDay));
  s.seconds = localEpochSeconds - static_cast<double>(s.days) * kSecondsPerDay;
  if (s.seconds >= kSecondsPerDay) {
    s.seconds -= kSecondsPerDay;
    ++s.days;
  } else if (s.seconds < 0.0) {
    s.seconds += kSecondsPerDay;
    --s.days;
  }
  return s;
}

double ToLocalEpochSeconds(const LocalInstant& instant) {
  return static_cast<double>(DaysFromCivil(instant.date)) * kSecondsPerDay + instant.seconds;
}

double ReadTimespec(clockid_t id, long* wholeSeconds = nullptr) {
  timespec ts{};
  clock_gettime(id, &ts);
  if (wholeSeconds != nullptr) *wholeSeconds = static_cast<long>(ts.tv_sec);
  return static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

// ----- Clock -----------------------------------------------------------------

LocalInstant Clock::Now() {
  // One host reading serves both the date and the time, so they cannot disagree
  // at midnight.
  const DaySplit split = SplitLocalSeconds(HostEpochSeconds() + adjustmentSeconds_);
  LocalInstant now;
  now.date = CivilFromDays(split.days);
  now.seconds = split.seconds;
  return now;
}

void Clock::SetTimeOfDay(double seconds) {
  // A time of day never moves the date: values outside the day are wrapped into it.
  if (!std::isfinite(seconds)) return;
  seconds = std::fmod(seconds, kSecondsPerDay);
  if (seconds < 0.0) seconds += kSecondsPerDay;
  const double host = HostEpochSeconds();
  const DaySplit current = SplitLocalSeconds(host + adjustmentSeconds_);
  const double wanted = static_cast<double>(current.days) * kSecondsPerDay + seconds;
  adjustmentSeconds_ = wanted - host;
}

void Clock::SetDate(CalendarDay date) {
  const double host = HostEpochSeconds();
  const DaySplit current = SplitLocalSeconds(host + adjustmentSeconds_);
  const double wanted = static_cast<double>(DaysFromCivil(date)) * kSecondsPerDay + current.seconds;
  adjustmentSeconds_ = wanted - host;
}

void Clock::SetTo(const LocalInstant& instant) {
  if (!std::isfinite(instant.seconds)) return;
  adjustmentSeconds_ = ToLocalEpochSeconds(instant) - HostEpochSeconds();
}

// ----- RealClock ---------------------------------------------------------------

double RealClock::MonotonicSeconds() {
  long whole = 0;
  const double fraction = ReadTimespec(CLOCK_MONOTONIC, &whole);
  return static_cast<double>(whole) + fraction;
}

double RealClock::HostEpochSeconds() {
  // The system clock counts UTC; the zone is the program's business, not the clock's.
  long whole = 0;
  const double fraction = ReadTimespec(CLOCK_REALTIME, &whole);
  return static_cast<double>(whole) + fraction;
}

// ----- VirtualClock --------------------------------------------------------------

// A poll that finds no key stands for the few milliseconds a real poll waits.
constexpr double kDefaultIdleStepSeconds = 0.01;

VirtualClock::VirtualClock(LocalInstant start, double stepSeconds)
    : now_(ToLocalEpochSeconds(start)),
      start_(now_),
      step_(stepSeconds),
      idleStep_(kDefaultIdleStepSeconds) {
  SetReadsLocalTime(true);
}

double VirtualClock::MonotonicSeconds() {
  // Reading moves time on, so that a loop waiting on a timeout always ends.
  const double elapsed = now_ - start_;
  now_ += step_;
  return elapsed;
}

double VirtualClock::HostEpochSeconds() {
  const double t = now_;
  now_ += step_;
  return t;
}

// ----- Host time zone ------------------------------------------------------------

namespace {

bool HostNamesAZone() {
  const char* tz = std::getenv("TZ");
  return (tz != nullptr && *tz != '\0') || ::access("/etc/localtime", R_OK) == 0;
}

// A zone abbreviation is a name only when it has a letter: the rules write
// "+0545" or "-03" where a zone has no name of its own.
std::string ZoneName(const char* abbreviation) {
  if (abbreviation == nullptr) return "";
  std::string name(abbreviation);
  for (char ch : name) {
    if (std::isalpha(static_cast<unsigned char>(ch))) return name;
  }
  return "";
}

// In summer time the standard offset is the one half a year away (summer time
// is not always an hour: Lord Howe Island has half an hour).
double StandardOffsetHours(time_t t, const tm& local) {
  if (local.tm_isdst <= 0) return static_cast<double>(local.tm_gmtoff) / 3600.0;
  constexpr time_t kHalfYear = 182 * 86400;
  for (const time_t other : {t - kHalfYear, t + kHalfYear}) {
    tm then{};
    if (localtime_r(&other, &then) != nullptr && then.tm_isdst == 0) return static_cast<double>(then.tm_gmtoff) / 3600.0;
  }
  return static_cast<double>(local.tm_gmtoff) / 3600.0 - 1.0;
}

HostZone ZoneOf(time_t t, const tm& local) {
  HostZone zone;
  zone.daylightFlag = local.tm_isdst > 0 ? 1 : 0;
  zone.offsetSeconds = static_cast<double>(local.tm_gmtoff);
  zone.standardOffsetHours = StandardOffsetHours(t, local);
  zone.abbreviation = ZoneName(local.tm_zone);
  return zone;
}

}  // namespace

std::optional<HostZone> HostZoneAt(const LocalInstant& instant) {
  if (!HostNamesAZone()) return std::nullopt;
  tzset();
  tm local{};
  local.tm_year = instant.date.year - 1900;
  local.tm_mon = instant.date.month - 1;
  local.tm_mday = instant.date.day;
  const long whole = static_cast<long>(std::floor(instant.seconds));
  local.tm_hour = static_cast<int>(whole / 3600);
  local.tm_min = static_cast<int>(whole / 60 % 60);
  local.tm_sec = static_cast<int>(whole % 60);
  local.tm_isdst = -1;  // let the zone's rules decide
  const time_t t = mktime(&local);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return ZoneOf(t, local);
}

std::optional<HostZone> HostZoneAtUtc(double utcEpochSeconds) {
  if (!HostNamesAZone() || !std::isfinite(utcEpochSeconds)) return std::nullopt;
  // Far outside what time_t and the rules hold there is no answer.
  if (std::fabs(utcEpochSeconds) > 1e15) return std::nullopt;
  tzset();
  // Instants reach here through Julian dates, good to some tens of
  // microseconds: a change of zone on the second is not missed by that much.
  const time_t t = static_cast<time_t>(std::floor(utcEpochSeconds + 1e-3));
  tm local{};
  if (localtime_r(&t, &local) == nullptr) return std::nullopt;
  return ZoneOf(t, local);
}

// ----- Calendar ----------------------------------------------------------------

// Days of the proleptic Gregorian calendar counted in 400-year eras of 146097
// days, with years starting on 1 March so the leap day is the last of the year.
std::int64_t DaysFromCivil(CalendarDay date) {
  const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t m = date.month;
  const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr std::int64_t kDaysFrom0000To1970 = 719468;  // 0000-03-01 to 1970-01-01
  return era * 146097 + dayOfEra - kDaysFrom0000To1970;
}

CalendarDay CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const std::int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
  return CalendarDay{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace kalviro::platform

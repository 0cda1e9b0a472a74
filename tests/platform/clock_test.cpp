/*
 * Pins down how days are counted, how clocks step and can be set, and what the host's zone rules
 * give for an instant. The clock tests mostly use a virtual clock, which moves only by a fixed
 * step on its reads and by explicit idling or advancing, so expected times can be worked out by
 * hand to the step. The real clock and the zone lookups depend on the host, so those tests set TZ
 * themselves and compare with the C library or with fixed offsets. Day numbers, counted from 1
 * January 1970, are the common currency: they carry dates over midnight and turn a UTC instant
 * into a local date.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/scoped_env.h"

namespace kalviro::platform {
namespace {

// With no step, reading the clock leaves it where it is, so a test may call Now() repeatedly and
// still expect the same instant.
constexpr double kNoStep = 0.0;
constexpr double kOneMicrosecond = 1e-6;

TEST(CivilDays, KnownDaysAndRoundTrip) {
  struct Case {
    CalendarDay date;
    std::int64_t days;
  };
  // Around the leap day: 1 January 2000 is day 10957, and 29 February is 31 + 28 = 59 days later,
  // 11016. In 1900 and 2100, which have no leap day, the same 59 days lead to 1 March instead.
  // Dates before 1970 count negative.
  const Case cases[] = {
      {{1970, 1, 1}, 0},         {{1969, 12, 31}, -1},     {{2000, 1, 1}, 10957},
      {{2000, 2, 29}, 11016},    {{2000, 3, 1}, 11017},    {{1900, 3, 1}, -25508},
      {{2024, 2, 29}, 19782},    {{2100, 3, 1}, 47541},    {{1583, 1, 1}, -141349},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.date), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_EQ(CivilFromDays(c.days), c.date) << c.days;
  }
  // Every day of four centuries comes back as itself, one day after the other.
  CalendarDay previous = CivilFromDays(DaysFromCivil({1899, 12, 31}));
  for (std::int64_t d = DaysFromCivil({1900, 1, 1}); d <= DaysFromCivil({2300, 12, 31}); ++d) {
    const CalendarDay day = CivilFromDays(d);
    // Asserted, not expected: a broken conversion would otherwise report a failure for each of
    // more than 146,000 days.
    ASSERT_EQ(DaysFromCivil(day), d);
    const bool nextDayOfMonth = day.day == previous.day + 1 && day.month == previous.month;
    const bool firstOfMonth = day.day == 1 && (day.month == previous.month + 1 ||
                                               (day.month == 1 && previous.month == 12 && day.year == previous.year + 1));
    ASSERT_TRUE(nextDayOfMonth || firstOfMonth) << d;
    previous = day;
  }
}

TEST(VirtualClock, StartsWhereToldAndAdvancesByItsSteps) {
  VirtualClock clock({{2024, 3, 10}, 3600.5}, 0.25);
  EXPECT_TRUE(clock.IsVirtual());
  LocalInstant first = clock.Now();
  EXPECT_EQ(first.date, (CalendarDay{2024, 3, 10}));
  EXPECT_DOUBLE_EQ(first.seconds, 3600.5);
  // A read returns the current time and then moves the clock on, so the first read gives the start
  // itself and the second is one step later.
  EXPECT_DOUBLE_EQ(clock.Now().seconds, 3600.75);
  clock.SetIdleStep(2.0);
  clock.Idle();
  // The second read left the clock at 3601.0; idling adds its own step of 2.0, not the read step
  // of 0.25.
  EXPECT_DOUBLE_EQ(clock.Now().seconds, 3603.0);
  clock.Advance(100.0);
  // The read before left 3603.25, and the advance adds exactly 100.
  EXPECT_DOUBLE_EQ(clock.Now().seconds, 3703.25);
}

TEST(VirtualClock, MonotonicReadsAlwaysMoveOnSoTimeoutsEnd) {
  VirtualClock clock({{2024, 1, 1}, 0.0}, 0.001);
  const double start = clock.MonotonicSeconds();
  int reads = 0;
  while (clock.MonotonicSeconds() - start < 0.5) ++reads;
  // At 0.001 s a read, half a second takes about 500 reads; the wide bounds leave room for
  // rounding. If reads did not move the clock, the loop above would never end.
  EXPECT_GT(reads, 400);
  EXPECT_LT(reads, 600);
}

TEST(VirtualClock, RollsOverMidnightAndYearsTogether) {
  struct Case {
    LocalInstant start;
    double advance_s;
    CalendarDay date;
    double seconds;
  };
  // The second case lands exactly on midnight: 86000 + 400 = 86400 must read as 0.0 of the next
  // day, not as 86400 of the old one. The February cases cover a leap year, a common year, and the
  // century years 2100 (no leap day) and 2000 (leap day, so two days lead to 1 March).
  const Case cases[] = {
      {{{2024, 3, 10}, 86399.5}, 0.75, {2024, 3, 11}, 0.25},
      {{{2023, 12, 31}, 86000.0}, 400.0, {2024, 1, 1}, 0.0},
      {{{2024, 2, 28}, 86000.0}, 500.0, {2024, 2, 29}, 100.0},
      {{{2023, 2, 28}, 86000.0}, 500.0, {2023, 3, 1}, 100.0},
      {{{2100, 2, 28}, 86000.0}, 500.0, {2100, 3, 1}, 100.0},
      {{{2000, 2, 28}, 0.0}, 2 * 86400.0, {2000, 3, 1}, 0.0},
  };
  for (const auto& c : cases) {
    VirtualClock clock(c.start, kNoStep);
    clock.Advance(c.advance_s);
    const LocalInstant now = clock.Now();
    EXPECT_EQ(now.date, c.date) << c.start.date.year << "-" << c.start.date.month;
    EXPECT_NEAR(now.seconds, c.seconds, kOneMicrosecond);
    EXPECT_GE(now.seconds, 0.0);
    EXPECT_LT(now.seconds, 86400.0);
  }
}

TEST(Clock, SettingTimeAndDateKeepsAnAdjustmentThatTimeRunsOn) {
  struct Case {
    LocalInstant start;
    double setTime_s;  // negative: leave the time
    CalendarDay setDate;  // year 0: leave the date
    LocalInstant expected;
  };
  const Case cases[] = {
      // Time of day only: the date stays, even when the new time is "earlier".
      {{{2024, 3, 10}, 80000.0}, 3600.0, {0, 0, 0}, {{2024, 3, 10}, 3600.0}},
      {{{2024, 3, 10}, 100.0}, 86399.0, {0, 0, 0}, {{2024, 3, 10}, 86399.0}},
      {{{2024, 3, 10}, 100.0}, 86400.0 + 60.0, {0, 0, 0}, {{2024, 3, 10}, 60.0}},  // wrapped, same day
      // Date only: the time of day stays.
      {{{2024, 3, 10}, 45000.25}, -1.0, {1999, 12, 31}, {{1999, 12, 31}, 45000.25}},
      {{{2023, 1, 1}, 0.0}, -1.0, {2024, 2, 29}, {{2024, 2, 29}, 0.0}},
      // Both.
      {{{2024, 3, 10}, 500.0}, 43200.0, {2030, 6, 15}, {{2030, 6, 15}, 43200.0}},
  };
  for (const auto& c : cases) {
    VirtualClock clock(c.start, kNoStep);
    // The time is set before the date, so the case with both also shows that setting the date
    // keeps a time of day that was just adjusted.
    if (c.setTime_s >= 0.0) clock.SetTimeOfDay(c.setTime_s);
    if (c.setDate.year != 0) clock.SetDate(c.setDate);
    const LocalInstant now = clock.Now();
    EXPECT_EQ(now.date, c.expected.date);
    EXPECT_NEAR(now.seconds, c.expected.seconds, kOneMicrosecond);
    // The adjustment is kept: time runs on from the set instant, across midnight too.
    clock.Advance(86400.0 - c.expected.seconds + 1.0);
    // The advance ends one second past the next midnight: from 3600.0 it is 82801 s, which makes
    // 86401, or 1.0 on the following day.
    const LocalInstant later = clock.Now();
    EXPECT_EQ(later.date, CivilFromDays(DaysFromCivil(c.expected.date) + 1));
    EXPECT_NEAR(later.seconds, 1.0, kOneMicrosecond);
  }
}

TEST(Clock, ANegativeOrNonFiniteTimeOfDayNeverMovesTheDate) {
  VirtualClock clock({{2024, 3, 10}, 500.0}, kNoStep);
  clock.SetTimeOfDay(-60.0);
  EXPECT_EQ(clock.Now().date, (CalendarDay{2024, 3, 10}));
  // A negative time wraps within the day: -60 becomes 86400 - 60 = 86340, while the date stays.
  EXPECT_NEAR(clock.Now().seconds, 86340.0, kOneMicrosecond);
  clock.SetTimeOfDay(std::nan(""));
  EXPECT_EQ(clock.Now().date, (CalendarDay{2024, 3, 10}));
  // NaN is ignored, so the time set before it still stands.
  EXPECT_NEAR(clock.Now().seconds, 86340.0, kOneMicrosecond);
}

TEST(Clock, SetTimeJustBeforeMidnightThenReadBack) {
  VirtualClock clock({{2024, 12, 31}, 10.0}, 0.001);
  clock.SetTimeOfDay(86399.995);
  // Each read moves on by the step; the date turns exactly when the time wraps.
  LocalInstant previous = clock.Now();
  EXPECT_EQ(previous.date, (CalendarDay{2024, 12, 31}));
  // Setting the time uses up one step as well, so the first read is already 0.001 past the time
  // that was set.
  EXPECT_NEAR(previous.seconds, 86399.996, kOneMicrosecond);
  for (int i = 0; i < 10; ++i) {
    const LocalInstant now = clock.Now();
    // Falling seconds mark the wrap. The test does not fix which read that is, as rounding may put
    // the sum just below or just above 86400.
    if (now.seconds < previous.seconds) {
      EXPECT_EQ(now.date, (CalendarDay{2025, 1, 1}));
    } else {
      EXPECT_EQ(now.date, previous.date);
    }
    previous = now;
  }
  EXPECT_EQ(previous.date, (CalendarDay{2025, 1, 1}));
  // Ten more steps from 86399.996 make 86400.006, which is 0.006 of the new day.
  EXPECT_NEAR(previous.seconds, 0.006, kOneMicrosecond);
}

// The system clock counts UTC: whatever zone the host is in, a real clock reads
// the C library's UTC, never its local time.
TEST(RealClock, ReadsTheSystemsUtcInEveryZone) {
  for (const char* zone : {"America/Denver", "Asia/Kathmandu", "Pacific/Kiritimati", "UTC"}) {
    SCOPED_TRACE(zone);
    testing::ScopedEnv tz("TZ", zone);
    // The C library takes up a changed TZ for certain only when tzset() is called.
    tzset();
    RealClock clock;
    EXPECT_FALSE(clock.ReadsLocalTime());
    const LocalInstant now = clock.Now();
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const double hostSeconds = utc.tm_hour * 3600.0 + utc.tm_min * 60.0 + utc.tm_sec;
    const CalendarDay hostDay{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
    // Whole days are part of the difference, so a midnight between the two readings does no harm.
    // The host's time has whole seconds only and may lie almost a second behind the clock's, hence
    // the tolerance of just over one second.
    const double difference_s =
        (DaysFromCivil(hostDay) - DaysFromCivil(now.date)) * 86400.0 + hostSeconds - now.seconds;
    EXPECT_NEAR(difference_s, 0.0, 1.01);
  }
  tzset();
  RealClock clock;
  EXPECT_FALSE(clock.IsVirtual());
  const double m0 = clock.MonotonicSeconds();
  // Equal readings are allowed: two calls may fall within one tick of the system's clock.
  EXPECT_GE(clock.MonotonicSeconds(), m0);
  clock.SetTimeOfDay(12 * 3600.0);
  // Real time runs on between setting and reading, so the result is only near the set value.
  EXPECT_NEAR(clock.Now().seconds, 12 * 3600.0, 0.5);
  clock.SetTo({{2027, 7, 15}, 36000.25});
  const LocalInstant set = clock.Now();
  EXPECT_EQ(set.date, (CalendarDay{2027, 7, 15}));
  EXPECT_NEAR(set.seconds, 36000.25, 0.5);
}

TEST(VirtualClock, ReadsLocalTimeUnlessToldItStartedFromUtc) {
  VirtualClock clock(LocalInstant{{2027, 1, 1}, 0.0});
  EXPECT_TRUE(clock.ReadsLocalTime());
  clock.SetReadsLocalTime(false);
  EXPECT_FALSE(clock.ReadsLocalTime());
}

}  // namespace
}  // namespace kalviro::platform

namespace kalviro::platform {
namespace {

TEST(HostZone, StandardOffsetAndDaylightFlagFromTheHostsRules) {
  struct Case {
    const char* tz;
    CalendarDay day;
    double standardHours;
    int daylight;
  };
  // The standard offset leaves summer time out: New York has -5 in July as in December, and only
  // the flag differs. Sydney and Lord Howe have their summer time in January.
  const Case cases[] = {
      {"Asia/Kolkata", {2026, 12, 23}, 5.5, 0},
      {"America/New_York", {2026, 12, 23}, -5.0, 0},
      {"America/New_York", {2026, 7, 4}, -5.0, 1},
      {"Europe/London", {2026, 7, 4}, 0.0, 1},
      {"Australia/Sydney", {2026, 1, 15}, 10.0, 1},
      {"Asia/Kathmandu", {2026, 6, 1}, 5.75, 0},
      {"Australia/Lord_Howe", {2027, 1, 15}, 10.5, 1},  // half an hour of summer time
      {"Pacific/Kiritimati", {2027, 7, 15}, 14.0, 0},
      {"UTC", {2026, 6, 1}, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    testing::ScopedEnv tz("TZ", c.tz);
    // Noon keeps the local instant away from the night hours in which clocks are usually changed,
    // where a local time can be missing or occur twice.
    const std::optional<HostZone> zone = HostZoneAt({c.day, 12 * 3600.0});
    ASSERT_TRUE(zone.has_value());
    EXPECT_DOUBLE_EQ(zone->standardOffsetHours, c.standardHours);
    EXPECT_EQ(zone->daylightFlag, c.daylight);
  }
}

// The zone at instants given in UTC, with its whole offset and its own name
// (empty where the rules have only a number). Reference:
//   python3 -c 'from zoneinfo import ZoneInfo; from datetime import datetime, timezone;
//     t = datetime(2027, 1, 14, 22, 15, tzinfo=timezone.utc).astimezone(ZoneInfo("Pacific/Chatham"));
//     print(t.utcoffset().total_seconds(), t.tzname(), bool(t.dst()))'
// for each row (Python 3.11 zoneinfo, the system's tzdata).
TEST(HostZone, OffsetAndNameAtAUtcInstant) {
  struct Case {
    const char* tz;
    CalendarDay day;
    double utcSeconds;
    double offsetSeconds;
    int daylight;
    const char* abbreviation;
  };
  // Here the offset includes summer time: St John's is -12600 s in standard time and -9000 s in
  // July. Kiritimati at 22:00 UTC is already at noon of the next local day.
  const Case cases[] = {
      {"Europe/Berlin", {2027, 7, 15}, 10 * 3600.0, 7200, 1, "CEST"},
      {"Europe/Berlin", {2027, 1, 15}, 11 * 3600.0, 3600, 0, "CET"},
      {"Pacific/Kiritimati", {2027, 7, 14}, 22 * 3600.0, 50400, 0, ""},
      {"Asia/Kathmandu", {2027, 7, 15}, 6 * 3600.0 + 900, 20700, 0, ""},
      {"Australia/Lord_Howe", {2027, 1, 15}, 3600.0, 39600, 1, ""},
      {"Australia/Lord_Howe", {2027, 7, 15}, 5400.0, 37800, 0, ""},
      {"Pacific/Chatham", {2027, 1, 14}, 22 * 3600.0 + 900, 49500, 1, ""},
      {"America/St_Johns", {2027, 7, 15}, 14 * 3600.0 + 1800, -9000, 1, "NDT"},
      {"UTC", {2027, 7, 15}, 12 * 3600.0, 0, 0, "UTC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    testing::ScopedEnv tz("TZ", c.tz);
    const double epoch = static_cast<double>(DaysFromCivil(c.day)) * 86400.0 + c.utcSeconds;
    const std::optional<HostZone> zone = HostZoneAtUtc(epoch);
    ASSERT_TRUE(zone.has_value());
    EXPECT_DOUBLE_EQ(zone->offsetSeconds, c.offsetSeconds);
    EXPECT_EQ(zone->daylightFlag, c.daylight);
    EXPECT_EQ(zone->abbreviation, c.abbreviation);
    // The same zone asked at the local instant agrees.
    const double local = epoch + c.offsetSeconds;
    // Rounding down splits the local count into a day and the seconds within it, which stay from 0
    // up to 86400 even for counts below zero. For Kiritimati, 79200 + 50400 = 129600 s gives the
    // next day and 43200 s.
    const std::optional<HostZone> atLocal =
        HostZoneAt({CivilFromDays(static_cast<std::int64_t>(std::floor(local / 86400.0))),
                    local - std::floor(local / 86400.0) * 86400.0});
    ASSERT_TRUE(atLocal.has_value());
    EXPECT_DOUBLE_EQ(atLocal->offsetSeconds, c.offsetSeconds);
  }
}

}  // namespace
}  // namespace kalviro::platform

// The program clock in the host's zone: UTC and local time follow the zone's
// rules for the date shown, on a clock that reads local time (--clock) and on
// one that reads UTC (the system clock), and the program's UTC is the
// system's UTC whatever the zone.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "common/calendar.h"
#include "platform/clock.h"
#include "platform/scoped_env.h"
#include "core/program_clock.h"

namespace kalviro::shell {
namespace {

common::ProgramClock HostZoneClock() {
  common::Settings s;
  s.utcOffsetHours = 1;  // the values a file holds beside the marker play no part
  s.daylightFlag = 0;
  s.hostZone = true;
  common::ProgramClock clock;
  core::ApplyTimeZone(clock, s);
  return clock;
}

// Local noon in each zone and the UTC instant it is. Reference (Python 3.11
// zoneinfo on the system's tzdata), for each row:
//   python3 -c 'from zoneinfo import ZoneInfo; from datetime import datetime, timezone;
//     t = datetime(2027, 7, 15, 12, tzinfo=ZoneInfo("Asia/Kathmandu"));
//     print(t.astimezone(timezone.utc), t.tzname(), t.utcoffset())'
struct NoonCase {
  const char* tz;
  platform::CalendarDay day;
  platform::CalendarDay utcDay;
  double utcSeconds;
  const char* utcTime;
  const char* utcDate;
  const char* label;
};
constexpr double kH = 3600.0;
constexpr NoonCase kNoonCases[] = {
    {"Europe/Berlin", {2027, 7, 15}, {2027, 7, 15}, 10 * kH, "10:00:00", "07/15/2027", " CEST"},
    {"Europe/Berlin", {2027, 1, 15}, {2027, 1, 15}, 11 * kH, "11:00:00", "01/15/2027", " CET"},
    {"Pacific/Kiritimati", {2027, 7, 15}, {2027, 7, 14}, 22 * kH, "22:00:00", "07/14/2027", " UTC+14"},
    {"Asia/Kathmandu", {2027, 7, 15}, {2027, 7, 15}, 6.25 * kH, "06:15:00", "07/15/2027", " UTC+5:45"},
    {"Asia/Kolkata", {2027, 1, 15}, {2027, 1, 15}, 6.5 * kH, "06:30:00", "01/15/2027", " IST"},
    {"America/New_York", {2027, 7, 4}, {2027, 7, 4}, 16 * kH, "16:00:00", "07/04/2027", " EDT"},
    {"America/New_York", {2027, 1, 15}, {2027, 1, 15}, 17 * kH, "17:00:00", "01/15/2027", " EST"},
    {"Australia/Lord_Howe", {2027, 1, 15}, {2027, 1, 15}, 1 * kH, "01:00:00", "01/15/2027", " UTC+11"},
    {"Australia/Lord_Howe", {2027, 7, 15}, {2027, 7, 15}, 1.5 * kH, "01:30:00", "07/15/2027", " UTC+10:30"},
    {"Pacific/Chatham", {2027, 1, 15}, {2027, 1, 14}, 22.25 * kH, "22:15:00", "01/14/2027", " UTC+13:45"},
    {"America/St_Johns", {2027, 7, 15}, {2027, 7, 15}, 14.5 * kH, "14:30:00", "07/15/2027", " NDT"},
    {"UTC", {2027, 7, 15}, {2027, 7, 15}, 12 * kH, "12:00:00", "07/15/2027", " UTC"},
};

TEST(HostZoneClock, ALocalClockAtNoonGivesTheZonesUtc) {
  for (const NoonCase& c : kNoonCases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.day.month));
    testing::ScopedEnv tz("TZ", c.tz);
    platform::VirtualClock computer({c.day, 12 * 3600.0}, 0.0);
    common::ProgramClock clock = HostZoneClock();
    core::ReadClock(clock, computer);
    EXPECT_EQ(clock.localTimeText, "12:00:00");
    EXPECT_EQ(clock.utcTimeText, c.utcTime);
    EXPECT_EQ(clock.utcDateText, c.utcDate);
    EXPECT_EQ(clock.zoneLabel, c.label);
  }
}

TEST(HostZoneClock, AUtcClockAtTheZonesUtcShowsLocalNoon) {
  for (const NoonCase& c : kNoonCases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.day.month));
    testing::ScopedEnv tz("TZ", c.tz);
    platform::VirtualClock computer({c.utcDay, c.utcSeconds}, 0.0);
    computer.SetReadsLocalTime(false);
    common::ProgramClock clock = HostZoneClock();
    core::ReadClock(clock, computer);
    EXPECT_EQ(clock.localTimeText, "12:00:00");
    EXPECT_EQ(clock.localDate, common::JulianDateOfDay(c.day.day, c.day.month, c.day.year));
    EXPECT_EQ(clock.utcTimeText, c.utcTime);
    EXPECT_EQ(clock.utcDateText, c.utcDate);
    EXPECT_EQ(clock.zoneLabel, c.label);
  }
}

// The program's UTC is the system's UTC (plus the simulated offset), in a zone
// far from UTC, with the host's rules and with a fixed zone typed at a first
// run that does not match the host. Taking UTC from the host's local clock
// again is 5 h 45 min off here.
TEST(HostZoneClock, ProgramUtcIsTheSystemsUtcWhateverTheZone) {
  testing::ScopedEnv tz("TZ", "Asia/Kathmandu");
  tzset();
  common::Settings fixed;
  fixed.utcOffsetHours = 1;
  common::Settings host;
  host.hostZone = true;
  for (const common::Settings* s : {&fixed, &host}) {
    SCOPED_TRACE(s->hostZone ? "host zone" : "fixed +1");
    platform::RealClock computer;
    common::ProgramClock clock;
    core::ApplyTimeZone(clock, *s);
    core::ReadClock(clock, computer);
    const double systemUtc = static_cast<double>(std::time(nullptr)) / 86400.0 + 2440587.5;
    EXPECT_NEAR((clock.utcJulianDate - systemUtc) * 86400.0, 0.0, 2.0);
    EXPECT_NEAR(clock.localSeconds - clock.utcSeconds - clock.zoneOffsetSeconds, 0.0, 86400.0 * 1.01);
    EXPECT_DOUBLE_EQ(clock.zoneOffsetSeconds, s->hostZone ? 20700.0 : 3600.0);
    // A simulated offset moves the program's UTC by just that much.
    clock.simulatedOffsetDays = 0.5;
    core::SplitOffset(clock);
    core::ReadClock(clock, computer);
    EXPECT_NEAR((clock.utcJulianDate - systemUtc - 0.5) * 86400.0, 0.0, 2.0);
  }
}

// With the host's rules the zone follows the program's date, not today's: a
// January clock simulating July shows summer time, and UTC stays the system's
// UTC plus the offset.
TEST(HostZoneClock, ASimulatedDateInSummerIsInSummerTime) {
  testing::ScopedEnv tz("TZ", "Europe/Berlin");
  platform::VirtualClock computer({{2027, 1, 15}, 11 * kH}, 0.0);
  computer.SetReadsLocalTime(false);
  common::ProgramClock clock = HostZoneClock();
  clock.simulatedOffsetDays = 181;  // 07/15/2027
  core::SplitOffset(clock);
  core::ReadClock(clock, computer);
  EXPECT_EQ(clock.utcTimeText, "11:00:00");
  EXPECT_EQ(clock.utcDateText, "07/15/2027");
  EXPECT_EQ(clock.localTimeText, "13:00:00");
  EXPECT_EQ(clock.zoneLabel, " CEST");
}

// A paused display stepped over the start of summer time: UTC moves by the
// step, local time jumps the missing hour. Python: Europe/Berlin 2027-03-28
// 01:00:00 UTC is 03:00:00 CEST, one second earlier 01:59:59 CET.
TEST(HostZoneClock, APausedStepOverTheChangeMovesUtcByTheStep) {
  testing::ScopedEnv tz("TZ", "Europe/Berlin");
  platform::VirtualClock computer({{2027, 3, 28}, 1 * kH + 59 * 60 + 59}, 0.0);
  common::ProgramClock clock = HostZoneClock();
  core::ReadClock(clock, computer);
  EXPECT_EQ(clock.zoneLabel, " CET");
  EXPECT_EQ(clock.utcTimeText, "00:59:59");
  core::StepPausedClock(clock, 1.0);
  EXPECT_EQ(clock.localTimeText, "03:00:00");
  EXPECT_EQ(clock.utcTimeText, "01:00:00");
  EXPECT_EQ(clock.zoneLabel, " CEST");
  core::StepPausedClock(clock, -1.0);
  EXPECT_EQ(clock.localTimeText, "01:59:59");
  EXPECT_EQ(clock.zoneLabel, " CET");
}

// Where a panel or table has room for only a few characters the label fits
// it: padded (so CET leaves nothing of CEST), " +5:45" for " UTC+5:45", and
// " LCL" where nothing fits; fixed zones keep their written labels.
TEST(HostZoneClock, LabelsFitTheRoomTheyHave) {
  struct Case {
    bool host;
    const char* label;
    std::size_t width;
    const char* shown;
  };
  const Case cases[] = {
      {false, " CET", 7, " CET"},        {false, " LCL", 4, " LCL"},       {true, " CEST", 7, " CEST  "},
      {true, " CEST", 4, " LCL"},        {true, " IST", 4, " IST"},        {true, " UTC+5:45", 7, " +5:45 "},
      {true, " UTC+10:30", 7, " +10:30"}, {true, " UTC+5:45", 4, " LCL"},  {true, " UTC+14", 4, " +14"},
      {true, " UTC+14", 7, " UTC+14"},   {true, " UTC+5:45", 12, " UTC+5:45   "},
  };
  for (const Case& c : cases) {
    common::ProgramClock clock;
    clock.hostZone = c.host;
    clock.zoneLabel = c.label;
    EXPECT_EQ(core::LocalZoneLabel(clock, c.width), c.shown) << c.label << " in " << c.width;
  }
}

}  // namespace
}  // namespace kalviro::shell

#include "shell/time_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "platform/keys.h"
#include "platform/scoped_env.h"
#include "shell/launch_entry.h"
#include "core/program_clock.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

// Julian dates count days, so this allows half a second, about 5.8e-6 days.
constexpr double kHalfSecondDays = 0.5 / 86400.0;

// Answers one prompt: a key per character, then ENTER. Empty text sends ENTER alone, which keeps
// the value on offer.
void Type(testing::TestProgram& t, const std::string& text) {
  for (char c : text) t.platform.PushKey(std::string(1, c));
  t.platform.PushKey(platform::keys::kEnter);
}

// The simulated-time screen with a time and a date typed and accepted; the
// clock is read afterwards.
void SimulateAndRead(testing::TestProgram& t, const std::string& time, const std::string& date) {
  t.platform.PushKey(platform::keys::kF3);
  Type(t, time);
  Type(t, date);
  t.platform.PushKey(platform::keys::kEnter);
  TimeMenu(t.program);
  core::ReadClock(t.program.clock, t.platform.clock());
}

void SetZone(core::Program& p, double hours) {
  p.settings.utcOffsetHours = hours;
  p.settings.daylightFlag = 0;
  core::ApplyTimeZone(p.clock, p.settings);
}

TEST(TimeMenu, MetOffsetPutsTheProgramAtLaunchPlusMet) {
  // Launch 12:00:00 UTC on 06/01/1994; MET 2 days 03:00:00 is 15:00:00 UTC on 06/03/1994.
  const double launch = common::JulianDateOfDay(1, 6, 1994) + 0.5;
  const double realDate = common::JulianDateOfDay(23, 12, 2026);
  const double realSeconds = 12 * 3600.0;
  const double zone = -8 * 3600.0;
  const double offset = MetOffsetDays(launch, 2.0 + 3.0 / 24.0, realDate, realSeconds, zone);
  const double utc = realDate + realSeconds / 86400.0 + offset - zone / 86400.0;
  EXPECT_NEAR(utc, common::JulianDateOfDay(3, 6, 1994) + 15.0 / 24.0, 1e-9);
}

TEST(TimeMenu, EnterPutsTheOffsetBackAndSetClockLeavesRealTime) {
  {
    testing::TestProgram t;
    t.program.clock.simulatedOffsetDays = 1.25;
    t.platform.PushKey(platform::keys::kEnter);
    TimeMenu(t.program);
    EXPECT_DOUBLE_EQ(t.program.clock.simulatedOffsetDays, 1.25);
    EXPECT_EQ(t.program.clock.clockKindLabel, "Simulated");
  }
  {
    // F2, both items left unchanged, accepted, then ENTER: real time, clock unmoved.
    testing::TestProgram t;
    SetZone(t.program, -5);
    t.program.clock.simulatedOffsetDays = 1.25;
    t.platform.PushKey(platform::keys::kF2);
    Type(t, "");
    Type(t, "");
    t.platform.PushKey(platform::keys::kEnter);  // accept
    t.platform.PushKey(platform::keys::kEnter);  // back to the main menu
    TimeMenu(t.program);
    // Accepting the F2 form drops the simulated offset even when neither item was changed.
    EXPECT_DOUBLE_EQ(t.program.clock.simulatedOffsetDays, 0.0);
    EXPECT_EQ(t.program.clock.clockKindLabel, "Current");
    const platform::LocalInstant now = t.platform.clock().Now();
    EXPECT_EQ(now.date, (platform::CalendarDay{2026, 12, 23}));
    EXPECT_NEAR(now.seconds, 12 * 3600.0, 5.0);
  }
}

TEST(TimeMenu, SetClockMovesOnlyTheProgramsComputerClock) {
  testing::TestProgram t;
  SetZone(t.program, -5);
  t.platform.PushKey(platform::keys::kF2);
  Type(t, "14:00:00U");  // 09:00:00 local
  Type(t, "7/4/2027");
  t.platform.PushKey(platform::keys::kEnter);
  t.platform.PushKey(platform::keys::kEnter);
  TimeMenu(t.program);
  const platform::LocalInstant now = t.platform.clock().Now();
  EXPECT_EQ(now.date, (platform::CalendarDay{2027, 7, 4}));
  EXPECT_NEAR(now.seconds, 9 * 3600.0, 5.0);
  // The letter typed after the time also selects the label: U gives UTC here, G gives GMT in the
  // simulated case below.
  EXPECT_EQ(t.program.settings.utcLabel, " UTC");
  EXPECT_DOUBLE_EQ(t.program.clock.simulatedOffsetDays, 0.0);
}

TEST(TimeMenu, SimulatedDateAloneKeepsTheRealTimeOfDay) {
  testing::TestProgram t;
  SetZone(t.program, 1);
  SimulateAndRead(t, "", "1/15/2027");
  EXPECT_EQ(t.program.clock.localDateText, "01/15/2027");
  EXPECT_NEAR(t.program.clock.localSeconds, 12 * 3600.0, 5.0);
  EXPECT_EQ(t.program.clock.clockKindLabel, "Simulated");
}

TEST(TimeMenu, SimulatedTimeInUtc) {
  testing::TestProgram t;
  SetZone(t.program, -8);
  t.platform.PushKey(platform::keys::kF3);
  Type(t, "20:30G");  // 12:30 local
  Type(t, "");
  t.platform.PushKey(platform::keys::kEnter);
  TimeMenu(t.program);
  core::ReadClock(t.program.clock, t.platform.clock());
  EXPECT_NEAR(t.program.clock.localSeconds, 12.5 * 3600.0, 2.0);
  EXPECT_EQ(t.program.clock.localDateText, "12/23/2026");
  EXPECT_EQ(t.program.settings.utcLabel, " GMT");
}

TEST(LaunchEntry, LocalEveningIsTheNextUtcDay) {
  // "20:00:00" local with a zone of -8 h on 06/01/1994 is 04:00:00 UTC on 06/02/1994.
  testing::TestProgram t;
  core::Program& p = t.program;
  SetZone(p, -8);
  p.mission.missionName = "TEST";
  p.mission.missionLoaded = true;
  p.mission.catalogueText = "25544";
  p.satellite.elementSet.epochJulianDate = common::JulianDateOfDay(1, 6, 1994) + 0.25;
  Type(t, "20:00:00");
  Type(t, "6/1/1994");
  t.platform.PushKey(platform::keys::kEnter);  // accept
  t.platform.PushKey(platform::keys::kEnter);  // store: ENTER counts as yes
  LaunchEntry(p);
  EXPECT_NEAR(p.mission.launchTime, common::JulianDateOfDay(2, 6, 1994) + 4.0 / 24.0, kHalfSecondDays);
  EXPECT_EQ(p.mission.referenceDateText, "06/02/1994");
  EXPECT_EQ(t.platform.files.ReadFile("KALVIRO.LTD").value_or(""), "25544,2449505.666666667,0\r\n");
}

// With the host's rules a local launch time is in the zone in force on the
// launch date, not today's: 12:00 in Berlin on 15 July 2018 is 10:00 UTC, on
// 15 January 11:00 UTC (Python zoneinfo), whenever it is typed.
TEST(LaunchEntry, ALocalLaunchTimeIsInTheZoneOfItsDate) {
  kalviro::testing::ScopedEnv tz("TZ", "Europe/Berlin");
  struct Case {
    const char* date;
    double utc;
  };
  const Case cases[] = {{"7/15/2018", common::JulianDateOfDay(15, 7, 2018) + 10.0 / 24.0},
                        {"1/15/2018", common::JulianDateOfDay(15, 1, 2018) + 11.0 / 24.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    testing::TestProgram t;
    core::Program& p = t.program;
    p.settings.utcOffsetHours = 1;
    p.settings.hostZone = true;
    core::ApplyTimeZone(p.clock, p.settings);
    core::ReadClock(p.clock, t.platform.clock());
    p.mission.missionName = "TEST";
    p.mission.missionLoaded = true;
    p.mission.launchTime = common::JulianDateOfDay(20, 1, 2018) + 0.5;
    Type(t, "12:00:00");
    Type(t, c.date);
    t.platform.PushKey(platform::keys::kEnter);
    t.platform.PushKey("n");
    LaunchEntry(p);
    EXPECT_NEAR(p.mission.launchTime, c.utc, kHalfSecondDays);
  }
}

TEST(LaunchEntry, RelativeDateCountsFromTheDateInTheBrackets) {
  testing::TestProgram t;
  core::Program& p = t.program;
  SetZone(p, 0);
  p.mission.missionName = "TEST";
  p.mission.missionLoaded = true;
  p.mission.launchTime = common::JulianDateOfDay(10, 3, 2020) + 0.5;
  Type(t, "");
  Type(t, "-3");
  t.platform.PushKey(platform::keys::kEnter);
  t.platform.PushKey("n");
  LaunchEntry(p);
  EXPECT_NEAR(p.mission.launchTime, common::JulianDateOfDay(7, 3, 2020) + 0.5, kHalfSecondDays);
  EXPECT_FALSE(t.platform.files.Exists("KALVIRO.LTD"));
}

TEST(LaunchEntry, StarClearsTheLaunchAndNoMissionIsRefused) {
  testing::TestProgram t;
  core::Program& p = t.program;
  p.mission.missionName = "TEST";
  p.mission.launchTime = 2458139.625;
  p.mission.metMode = 1;
  Type(t, "");
  Type(t, "*");
  t.platform.PushKey(" ");
  LaunchEntry(p);
  EXPECT_EQ(p.mission.launchTime, 0.0);
  EXPECT_EQ(p.mission.metMode, 0);

  p.mission.missionName.clear();
  p.mission.launchTime = 2458139.625;
  t.platform.PushKey(" ");
  LaunchEntry(p);
  EXPECT_EQ(p.mission.launchTime, 2458139.625);
}

// With the host's rules a simulated summer date in winter keeps the local time
// asked for: noon in Berlin on 15 July is 10:00 UTC (Python zoneinfo), not
// winter's 11:00 — and not 13:00 local.
TEST(TimeMenu, ASimulatedSummerDateInTheHostsZoneKeepsTheLocalTimeAskedFor) {
  kalviro::testing::ScopedEnv tz("TZ", "Europe/Berlin");
  testing::TestProgram t;
  t.program.settings.hostZone = true;
  core::ApplyTimeZone(t.program.clock, t.program.settings);
  SimulateAndRead(t, "12:00:00", "7/15/2027");
  EXPECT_EQ(t.program.clock.localDateText, "07/15/2027");
  EXPECT_NEAR(t.program.clock.localSeconds, 12 * 3600.0, 5.0);
  EXPECT_NEAR(t.program.clock.utcSeconds, 10 * 3600.0, 5.0);
  EXPECT_EQ(t.program.clock.zoneLabel, " CEST");
}

// The time menu's F10 offers the zone in use: ENTER, ENTER keeps a fixed zone
// fixed and the host's zone the host's; "H" at the offset takes the host's.
TEST(TimeMenu, ZoneMenuKeepsTheZoneInUseAndHTakesTheHosts) {
  kalviro::testing::ScopedEnv tz("TZ", "Asia/Kolkata");
  struct Case {
    bool hostBefore;
    const char* offset;
    const char* flag;
    bool hostAfter;
    double zoneOffset_s;
    const char* label;
  };
  const Case cases[] = {
      {false, "", "", false, 3600, " CET"},      {true, "", "", true, 19800, " IST"},
      {false, "H", "", true, 19800, " IST"},     {true, "1", "", false, 3600, " CET"},
      {true, "", "1", false, 23400, " LCL"},     {false, "h", "1", false, 23400, " LCL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offset) + "/" + c.flag + (c.hostBefore ? " from host" : " from fixed"));
    testing::TestProgram t;
    SetZone(t.program, 1);
    t.program.settings.hostZone = c.hostBefore;
    core::ApplyTimeZone(t.program.clock, t.program.settings);
    t.platform.PushKey(platform::keys::kF10);
    Type(t, c.offset);
    Type(t, c.flag);
    Type(t, "n");  // the clock is not moved for a changed flag
    TimeMenu(t.program);
    core::ReadClock(t.program.clock, t.platform.clock());
    EXPECT_EQ(t.program.settings.hostZone, c.hostAfter);
    EXPECT_DOUBLE_EQ(t.program.clock.zoneOffsetSeconds, c.zoneOffset_s);
    EXPECT_EQ(t.program.clock.zoneLabel, c.label);
  }
}

// "abc" (and "hug", which holds the label letters) at a time or date prompt
// is no time and no date: the clock, the offset, the launch and the UTC label
// stay as they were.
TEST(TimePrompts, TextThatIsNoTimeLeavesEveryItemAsItWas) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // lines typed, then single keys
    bool launch;
  };
  const Case cases[] = {
      {"set clock, time", {"F2", "abc", "", "ENTER", "ENTER"}, false},
      {"set clock, both", {"F2", "hug", "abc", "ENTER", "ENTER"}, false},
      {"simulated, time", {"F3", "hug", ""}, false},
      {"simulated, both", {"F3", "abc", "abc"}, false},
      {"launch, time", {"hug", "", "ENTER", "n"}, true},
      {"launch, both", {"abc", "abc", "ENTER", "n"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestProgram t;
    core::Program& p = t.program;
    SetZone(p, 1);
    p.settings.utcLabel = " GMT";
    p.mission.missionName = "TEST";
    p.mission.missionLoaded = true;
    const double launch = common::JulianDateOfDay(10, 3, 2020) + 0.5;
    p.mission.launchTime = launch;
    for (const std::string& k : c.keys) {
      if (k == "F2" || k == "F3") {
        t.platform.PushKey(k == "F2" ? platform::keys::kF2 : platform::keys::kF3);
      } else if (k == "ENTER") {
        t.platform.PushKey(platform::keys::kEnter);
      } else if (k == "n") {
        t.platform.PushKey("n");
      } else {
        Type(t, k);
      }
    }
    // Spare answers, so that a prompt that should not have come ends the run.
    t.platform.PushKey(platform::keys::kEnter);
    t.platform.PushKey(platform::keys::kEnter);
    if (c.launch) {
      LaunchEntry(p);
    } else {
      TimeMenu(p);
    }
    EXPECT_NEAR(p.mission.launchTime, launch, kHalfSecondDays);
    EXPECT_DOUBLE_EQ(p.clock.simulatedOffsetDays, 0.0);
    EXPECT_EQ(p.settings.utcLabel, " GMT");
    const platform::LocalInstant now = t.platform.clock().Now();
    EXPECT_EQ(now.date, (platform::CalendarDay{2026, 12, 23}));
    EXPECT_NEAR(now.seconds, 12 * 3600.0, 5.0);
  }
}

}  // namespace
}  // namespace kalviro::shell

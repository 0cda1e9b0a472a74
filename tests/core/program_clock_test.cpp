/*
 * Checks how a computer time becomes local and UTC seconds, dates and texts, above all when a
 * zone, an offset or a step crosses midnight. ReadAt passes a virtual clock through SplitOffset
 * and then ReadClock, and the first tests inspect the result or move it on with StepPausedClock.
 * The last three tests leave that path and check the zone labels, the UTC label and the mission
 * texts directly.
 */
#include "core/program_clock.h"

#include <gtest/gtest.h>

#include "common/calendar.h"
#include "platform/clock.h"

namespace kalviro::shell {
namespace {

// Reads the program clock at a given computer time, zone and offset.
common::ProgramClock ReadAt(double localSeconds, double zoneOffsetSeconds, double offsetDays = 0.0) {
  platform::VirtualClock computer({{1994, 6, 1}, localSeconds}, 0.0);
  common::ProgramClock clock;
  clock.fixedZoneOffsetSeconds = zoneOffsetSeconds;
  clock.simulatedOffsetDays = offsetDays;
  // Splitting comes before reading: it turns the offset in days into whole days and seconds, for
  // example -0.25 into 0 days and -21600 s.
  core::SplitOffset(clock);
  core::ReadClock(clock, computer);
  return clock;
}

TEST(ProgramClock, UtcAcrossMidnight) {
  const double june1 = common::JulianDateOfDay(1, 6, 1994);
  const common::ProgramClock late = ReadAt(23 * 3600 + 1800, 3600);
  EXPECT_DOUBLE_EQ(late.utcSeconds, 81000);
  EXPECT_EQ(late.utcDateText, "06/01/1994");
  EXPECT_EQ(late.localTimeText, "23:30:00");

  // The fraction of a second is dropped, so 1800 less 3600 gives -1800. utcSeconds stays negative
  // instead of wrapping; only the texts wrap to 23:30 of the day before.
  const common::ProgramClock early = ReadAt(1800.7, 3600);
  EXPECT_DOUBLE_EQ(early.utcSeconds, -1800);
  EXPECT_EQ(early.utcTimeText, "23:30:00");
  EXPECT_EQ(early.utcDateText, "05/31/1994");
  EXPECT_DOUBLE_EQ(early.localDate, june1);
  EXPECT_DOUBLE_EQ(early.utcJulianDate, june1 - 1800.0 / 86400.0);
  EXPECT_EQ(early.localSecondOfMinute, 0);
}

TEST(ProgramClock, NegativeOffsetCarriesIntoThePreviousDay) {
  const common::ProgramClock c = ReadAt(3 * 3600, 0, -0.25);
  // The offset is cut towards zero, not down to -1 day with a positive rest. The local time, 10800
  // - 21600 s, is then below zero and carries a day back.
  EXPECT_DOUBLE_EQ(c.offsetWholeDays, 0);
  EXPECT_DOUBLE_EQ(c.offsetSeconds, -21600);
  EXPECT_EQ(c.clockKindLabel, "Simulated");
  EXPECT_EQ(c.dayCarry, -1);
  EXPECT_EQ(c.localTimeText, "21:00:00");
  EXPECT_EQ(c.localDateText, "05/31/1994");

  // dayCarry holds only the midnight crossed by the seconds: 23 h plus 6 h is 29 h, so 05:00 and a
  // carry of 1. With the 2 whole days the date moves on by three.
  const common::ProgramClock ahead = ReadAt(23 * 3600, 0, 2.25);
  EXPECT_EQ(ahead.dayCarry, 1);
  EXPECT_EQ(ahead.localTimeText, "05:00:00");
  EXPECT_EQ(ahead.localDateText, "06/04/1994");
  EXPECT_EQ(ReadAt(0, 0).clockKindLabel, "Current");
}

// Stepping a paused clock: midnight belongs to the next day, both ways.
TEST(ProgramClock, PausedStepsCarryIntoTheNeighbouringDay) {
  const double june1 = common::JulianDateOfDay(1, 6, 1994);
  struct Case {
    double localSeconds;
    double step;
    double seconds;
    double dayChange;
    const char* localTime;
    const char* localDate;
  };
  // A sum of 86459 wraps to 59 s of the next day, and -1 to 86399 s of the day before. Exactly
  // 86400 must become 0 of the next day, while exactly 0 stays in its own day.
  const Case cases[] = {
      {86399.0, 1.0, 0.0, 1.0, "00:00:00", "06/02/1994"},
      {86390.0, 10.0, 0.0, 1.0, "00:00:00", "06/02/1994"},
      {86399.0, 60.0, 59.0, 1.0, "00:00:59", "06/02/1994"},
      {86398.0, 1.0, 86399.0, 0.0, "23:59:59", "06/01/1994"},
      {0.0, -1.0, 86399.0, -1.0, "23:59:59", "05/31/1994"},
      {5.0, -10.0, 86395.0, -1.0, "23:59:55", "05/31/1994"},
      {10.0, -10.0, 0.0, 0.0, "00:00:00", "06/01/1994"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localSeconds + c.step);
    common::ProgramClock clock = ReadAt(c.localSeconds, 7 * 3600.0);
    core::StepPausedClock(clock, c.step);
    EXPECT_DOUBLE_EQ(clock.localSeconds, c.seconds);
    EXPECT_DOUBLE_EQ(clock.localDate, june1 + c.dayChange);
    EXPECT_EQ(clock.localTimeText, c.localTime);
    EXPECT_EQ(clock.localDateText, c.localDate);
    EXPECT_DOUBLE_EQ(clock.utcJulianDate, june1 + c.dayChange + (c.seconds - 7 * 3600.0) / 86400.0);
  }
}

TEST(ProgramClock, ZoneLabels) {
  struct Case {
    double offset;
    int daylight;
    const char* label;
  };
  // Offsets are those of standard time, and one without a name here, such as -5.5, gets LCL.
  // ApplyTimeZone below also adds the daylight hour: -7 becomes -6 h.
  const Case cases[] = {{-8, 0, " PST"}, {-8, 1, " PDT"}, {-5, 1, " EDT"}, {0, 0, " GMT"},
                        {0, 1, " BST"},  {1, 0, " CET"},  {1, 1, " CST"},  {-5.5, 0, " LCL"}, {3, 0, " LCL"}};
  for (const auto& c : cases) EXPECT_EQ(core::ZoneLabelFor(c.offset, c.daylight), c.label) << c.offset;
  common::Settings s;
  s.utcOffsetHours = -7;
  s.daylightFlag = 1;
  common::ProgramClock clock;
  core::ApplyTimeZone(clock, s);
  EXPECT_DOUBLE_EQ(clock.zoneOffsetSeconds, -6 * 3600);
  EXPECT_EQ(clock.zoneLabel, " MDT");
}

TEST(ProgramClock, UtcLabelFromTypedText) {
  common::Settings s;
  core::UpdateUtcLabel(s, "12:00g");
  EXPECT_EQ(s.utcLabel, " GMT");
  core::UpdateUtcLabel(s, "12:00");
  EXPECT_EQ(s.utcLabel, " GMT");
  core::UpdateUtcLabel(s, "GU");
  EXPECT_EQ(s.utcLabel, " UTC");
}

TEST(ProgramClock, MissionTexts) {
  common::MissionRecord m;
  common::ProgramClock clock;
  clock.fixedZoneOffsetSeconds = -7 * 3600;
  const double epoch = common::JulianDateOfDay(1, 6, 1994) + 0.25;  // 06:00 UTC
  // 06:00 UTC less seven hours is -3600 s, which wraps to 82800 s on 31 May. With no launch time
  // set, the reference text repeats the epoch.
  core::EpochToLocal(m, clock, " UTC", epoch);
  EXPECT_DOUBLE_EQ(m.epochUtcDate, common::JulianDateOfDay(1, 6, 1994));
  EXPECT_NEAR(m.epochUtcSeconds, 21600, 1e-6);
  EXPECT_NEAR(m.epochLocalSeconds, 82800, 1e-6);
  EXPECT_DOUBLE_EQ(m.epochLocalDate, common::JulianDateOfDay(31, 5, 1994));
  EXPECT_EQ(m.epochDateText, "06/01/1994");
  EXPECT_EQ(m.epochTimeText, "06:00:00 UTC");
  EXPECT_EQ(m.referenceTimeText, "06:00:00 UTC");
  EXPECT_DOUBLE_EQ(m.epochMetSeconds, 0);

  // Once there is a launch time, the reference texts show it and epochMetSeconds counts from it.
  m.launchTime = common::JulianDateOfDay(31, 5, 1994) + 0.5;  // 12:00 UTC the day before
  core::RefreshMissionTexts(m, " GMT", epoch);
  EXPECT_EQ(m.referenceDateText, "05/31/1994");
  EXPECT_EQ(m.referenceTimeText, "12:00:00 GMT");
  EXPECT_NEAR(m.epochMetSeconds, 18 * 3600, 1e-4);
}

}  // namespace
}  // namespace kalviro::shell

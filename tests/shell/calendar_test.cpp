/*
 * Checks the date and time arithmetic: Julian dates to calendar days and back, days of the year,
 * text forms, and seconds that run out of their day. A Julian day begins at noon, so midnight
 * values end in .5. Tables cover edges such as leap days and century years, and a sweep goes
 * through each day from 1583 to 2399.
 */
#include "common/calendar.h"

#include <gtest/gtest.h>

namespace kalviro::shell {
namespace {

TEST(Calendar, JulianDateOfDayAndBack) {
  struct Case {
    int day, month, year;
    double jd;
  };
  const Case cases[] = {
      {1, 1, 2000, 2451544.5}, {1, 6, 1994, 2449504.5}, {15, 10, 1582, 2299160.5},
      {29, 2, 2024, 2460369.5}, {31, 12, 1999, 2451543.5}, {1, 3, 1900, 2415079.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(common::JulianDateOfDay(c.day, c.month, c.year), c.jd) << c.day << "/" << c.month << "/" << c.year;
    const auto back = common::CalendarDate(c.jd);
    EXPECT_EQ(back.day, c.day);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.year, c.year);
    EXPECT_DOUBLE_EQ(back.fractionOfDay, 0.0);
  }
  const auto noon = common::CalendarDate(2451545.0);
  EXPECT_EQ(noon.text, "01/01/2000");
  EXPECT_DOUBLE_EQ(noon.fractionOfDay, 0.5);
}

TEST(Calendar, EveryDayFrom1583RoundTrips) {
  // Steps of 1.0 from a value ending in .5 are exact in a double, so the loop adds no rounding
  // error of its own. ASSERT ends it at the first wrong day instead of reporting thousands.
  for (double jd = common::JulianDateOfDay(1, 1, 1583); jd < common::JulianDateOfDay(1, 1, 2400); jd += 1.0) {
    const auto d = common::CalendarDate(jd);
    ASSERT_DOUBLE_EQ(common::JulianDateOfDay(d.day, d.month, d.year), jd);
  }
}

TEST(Calendar, MonthAndDay) {
  struct Case {
    double dayOfYear;
    int year, month, day;
  };
  // Day 60 is 1 March in 1999 but 29 February in 2000. Fractions are cut, so 334.9 counts as day
  // 334, and 0.5 lies before day 1 and gives month 0, day 0.
  const Case cases[] = {{1, 1999, 1, 1},    {31, 1999, 1, 31},  {32, 1999, 2, 1},  {59, 1999, 2, 28},
                        {60, 1999, 3, 1},   {60, 2000, 2, 29},  {61, 2000, 3, 1},  {365, 1999, 12, 31},
                        {366, 2000, 12, 31}, {335, 2000, 11, 30}, {334.9, 1999, 11, 30}, {0.5, 1999, 0, 0}};
  for (const auto& c : cases) {
    const auto md = common::MonthAndDay(c.dayOfYear, c.year);
    EXPECT_EQ(md.month, c.month) << c.dayOfYear << " " << c.year;
    EXPECT_EQ(md.day, c.day) << c.dayOfYear << " " << c.year;
  }
}

TEST(Calendar, Texts) {
  // Rounding must reach the hours and minutes too: 86399.6 becomes 86400 and wraps to midnight
  // rather than showing 60 seconds.
  EXPECT_EQ(common::TimeText(86399.6, 0, "0"), "00:00:00");
  EXPECT_EQ(common::TimeText(3723.4567, 2, "0"), "01:02:03.46");
  EXPECT_EQ(common::TimeText(3723, 0, " "), " 1:02:03");
  EXPECT_EQ(common::TimeText(-1800), "23:30:00");
  EXPECT_EQ(common::TwoDigits(100), "%%");
  EXPECT_EQ(common::TwoDigits(7), "07");
  // The year reads as two pairs: 10000 gives 100 and 0, and 100 does not fit two digits, hence
  // %%00. The month is the second argument but is printed first.
  EXPECT_EQ(common::DateText(4, 7, 10000), "07/04/%%00");
  EXPECT_EQ(common::DateText(4, 7, 1776), "07/04/1776");
  EXPECT_EQ(common::MonthAbbreviation(1), "JAN");
  EXPECT_EQ(common::MonthAbbreviation(13), "DEC");
  EXPECT_TRUE(common::IsLeapYear(2000));
  EXPECT_FALSE(common::IsLeapYear(1900));
  EXPECT_TRUE(common::IsLeapYear(1996));
}

TEST(Calendar, WrapSeconds) {
  EXPECT_DOUBLE_EQ(common::WrapSeconds(86400.0), 0.0);
  EXPECT_DOUBLE_EQ(common::WrapSeconds(-1.0), 86399.0);
  EXPECT_DOUBLE_EQ(common::WrapSeconds(10.0 * 86400.0 + 5.0), 5.0);
  // Several days are made up in one call: -864005 needs eleven days added to reach 86395.
  EXPECT_DOUBLE_EQ(common::WrapSeconds(-10.0 * 86400.0 - 5.0), 86395.0);
}

TEST(Calendar, CarryIntoDayMovesTheDateWithTheSeconds) {
  struct Case {
    double seconds, expectedSeconds, dateStep;
  } cases[] = {
      {0.0, 0.0, 0.0},         {86399.5, 86399.5, 0.0}, {86400.0, 0.0, 1.0},
      {90000.0, 3600.0, 1.0},  {-0.5, 86399.5, -1.0},   {-3600.0, 82800.0, -1.0},
  };
  for (const Case& c : cases) {
    // Both values are changed in place, so each case starts from its own copies. 90000 leaves 3600
    // and moves the date on by one.
    double seconds = c.seconds, date = 2458139.5;
    EXPECT_EQ(common::CarryIntoDay(seconds, date), c.dateStep != 0.0) << c.seconds;
    EXPECT_DOUBLE_EQ(seconds, c.expectedSeconds) << c.seconds;
    EXPECT_DOUBLE_EQ(date, 2458139.5 + c.dateStep) << c.seconds;
  }
}

}  // namespace
}  // namespace kalviro::shell

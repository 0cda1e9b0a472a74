#pragma once
// Calendar and Julian-date arithmetic and the program's time and date texts.
// Julian dates are days; 0h of a calendar day is the value ending in .5.

#include <string>

namespace kalviro::common {

// Julian date at 0h of a Gregorian date.
double JulianDateOfDay(int day, int month, int year);

struct CalendarDateResult {
  int day = 1;
  int month = 1;
  int year = 2000;
  double fractionOfDay = 0.0;  // since midnight
  std::string text;            // "MM/DD/YYYY"
};
CalendarDateResult CalendarDate(double julianDate);

bool IsLeapYear(int year);

// The days from 1583-01-01 to 9999-12-31: where the calendar arithmetic is exact
// and a date has four year digits. A Julian date outside them (or not a number)
// is no date the program can show.
inline constexpr double kFirstCalendarJulianDate = 2299238.5;
inline constexpr double kLastCalendarJulianDate = 5373484.5;  // the end of 9999-12-31
inline bool IsCalendarJulianDate(double julianDate) {
  return julianDate >= kFirstCalendarJulianDate && julianDate < kLastCalendarJulianDate;
}

struct MonthDay {
  int month = 0;  // 0: no result (day number 0)
  int day = 0;
};
// Month and day of month of a day of the year (its whole part).
MonthDay MonthAndDay(double dayOfYear, int year);

// "JAN" ... "DEC"; any other number gives "DEC".
std::string MonthAbbreviation(int month);
// Two digits of n below 100, "%%" from 100 on.
std::string TwoDigits(int n);
// "MM/DD/YYYY".
std::string DateText(int day, int month, int year);
// "HH:MM:SS" with q decimals; the pad replaces a leading hour zero.
std::string TimeText(double seconds, int decimals = 0, const std::string& pad = "0");
// The same time of day in [0, 86400).
double WrapSeconds(double seconds);
// Seconds of a day that ran past its end, or before its start, by less than a
// day brought back into it, the day's Julian date moved with them. True when
// the day moved.
bool CarryIntoDay(double& seconds, double& julianDate);

}  // namespace kalviro::common

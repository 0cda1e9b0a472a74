/*
 * Converts between Gregorian dates and Julian dates, and turns dates and times of day into text.
 * CalendarDate reverses JulianDateOfDay and fills its text through DateText, which joins pairs
 * from TwoDigits. TimeText wraps its seconds with WrapSeconds before it cuts out digits. Nothing
 * is kept between calls; CarryIntoDay changes its two arguments in place.
 */
#include "common/calendar.h"

#include <cmath>
#include <cstdlib>

namespace kalviro::common {

namespace {
double Int(double x) { return std::floor(x); }
}  // namespace

// The century term counts January and February with the year before: s * Int(|month - 9| / 7) is
// -1 for them and 0 for the other months. 1 January 2000 gives 734000 - 3500 - 15 + 30 + 1 +
// 1721028.5 = 2451544.5.
double JulianDateOfDay(int day, int month, int year) {
  const double d = day;
  const double m = month;
  const double y = year;
  const int s = (month > 9) - (month < 9);
  return 367.0 * y - Int(7.0 * (y + Int((m + 9.0) / 12.0)) / 4.0) -
         Int(3.0 * (Int((y + s * Int(std::abs(month - 9) / 7.0)) / 100.0) + 1.0) / 4.0) +
         Int(275.0 * m / 9.0) + d + 1721028.5;
}

CalendarDateResult CalendarDate(double julianDate) {
  // The constants 51.12264, 0.3343 and 30.61 (not the textbook ones) keep every
  // day from 1583 on on the Gregorian calendar.
  double z = std::trunc(julianDate);
  double f = julianDate - z + 0.5;
  // Julian days begin at noon, so the added half day counts from midnight, and 1.0 or more belongs
  // to the next day number: 2451544.5 becomes z = 2451545, f = 0.
  if (f >= 1.0) {
    f -= 1.0;
    z += 1.0;
  }
  const double a = Int(z / 36524.25 - 51.12264);
  const double bigA = z + 1.0 + a - Int(a / 4.0);
  const double b = bigA + 1524.0;
  const double c = Int(b / 365.25 - 0.3343);
  const double d = Int(365.25 * c);
  const double e = Int((b - d) / 30.61);
  CalendarDateResult r;
  r.day = static_cast<int>(b - d - Int(30.61 * e));
  // e runs from 4 for March to 13 for December; 14 and 15 are January and February, whose year is
  // one higher for the same c.
  r.month = static_cast<int>(e < 14.0 ? e - 1.0 : e - 13.0);
  r.year = static_cast<int>(r.month < 3 ? c - 4715.0 : c - 4716.0);
  r.fractionOfDay = f;
  r.text = DateText(r.day, r.month, r.year);
  return r;
}

bool IsLeapYear(int year) {
  if (year % 100 == 0) return year % 400 == 0;
  return year % 4 == 0;
}

MonthDay MonthAndDay(double dayOfYear, int year) {
  const int n = static_cast<int>(std::trunc(dayOfYear));
  if (n == 0) return {};
  const int leap = IsLeapYear(year) ? 1 : 0;
  // Last day of each month January..November, without the leap day.
  static constexpr int kLast[] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int month = 12;
  for (int i = 0; i < 11; ++i) {
    const int last = kLast[i] + (i >= 1 ? leap : 0);
    // Day 60 is 29 February in a leap year (60 <= 59 + 1) and 1 March otherwise. A number past the
    // year's end stays in December.
    if (n <= last) {
      month = i + 1;
      break;
    }
  }
  MonthDay r;
  r.month = month;
  r.day = n - kBefore[month - 1] - (month > 2 ? leap : 0);
  return r;
}

std::string MonthAbbreviation(int month) {
  static constexpr const char* kNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV"};
  if (month >= 1 && month <= 11) return kNames[month - 1];
  return "DEC";
}

std::string TwoDigits(int n) {
  if (n >= 100) return "%%";
  if (n < 0) n = -n;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string DateText(int day, int month, int year) {
  const int absYear = std::abs(year);
  return TwoDigits(month) + "/" + TwoDigits(day) + "/" + TwoDigits(absYear / 100) +
         TwoDigits(absYear % 100);
}

double WrapSeconds(double x) {
  // From five days on, whole days go in one step, so the loops below stay short.
  if (std::fabs(x) >= 432000.0) x -= 86400.0 * std::trunc(x / 86400.0);
  while (x >= 86400.0) x -= 86400.0;
  while (x < 0.0) x += 86400.0;
  return x;
}

bool CarryIntoDay(double& seconds, double& julianDate) {
  if (seconds >= 86400.0) {
    seconds -= 86400.0;
    julianDate += 1.0;
    return true;
  }
  if (seconds < 0.0) {
    seconds += 86400.0;
    julianDate -= 1.0;
    return true;
  }
  return false;
}

std::string TimeText(double seconds, int decimals, const std::string& pad) {
  // Adding half of the last shown unit makes the digit cutting round. Wrapping comes after it, so
  // 86399.7 without decimals shows 00:00:00, not 24:00:00.
  const double x = WrapSeconds(seconds + 0.5 * std::pow(10.0, -decimals));
  const long d = static_cast<long>(std::floor(x));
  auto digit = [](long v) { return static_cast<char>('0' + v); };
  std::string text;
  const long tensOfHours = d / 36000;
  if (tensOfHours == 0) {
    text += pad;
  } else {
    text += digit(tensOfHours);
  }
  text += digit((d % 36000) / 3600);
  text += ':';
  text += digit((d % 3600) / 600);
  text += digit((d % 600) / 60);
  text += ':';
  text += digit((d % 60) / 10);
  text += digit(d % 10);
  if (decimals > 0) {
    text += '.';
    double fraction = x - static_cast<double>(d);
    for (int i = 0; i < decimals; ++i) {
      fraction *= 10.0;
      const double whole = std::floor(fraction);
      text += digit(static_cast<long>(whole) % 10);
      fraction -= whole;
    }
  }
  return text;
}

}  // namespace kalviro::common

/*
 * Reads numbers, start times and observers from argument text, and writes values and instants back
 * as fixed-decimal text. An instant is a midnight Julian date with the seconds kept apart, which
 * holds far finer times than one Julian date in a double. The parsers accept a text only as a
 * whole, and their results count only when they return true. The formatters append to the caller's
 * string, so a line can be built up in one buffer.
 */
#include "orbit/script_arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/calendar.h"

namespace kalviro::orbit {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  // from_chars takes a leading minus but no plus.
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters fail the text, and so do "inf" and "nan", which from_chars itself accepts.
  // A text such as "12x" has already set value to 12 by then.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInteger(std::string_view text, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseStart(const std::string& text, Instant& instant) {
  // Fixed columns, as in "2024-02-29 12:30:15.5". The length test comes first, since the indexing
  // here and t[17] below rely on it.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return false;
  long long year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0.0;
  const std::string_view t = text;
  if (!ParseInteger(t.substr(0, 4), year) || !ParseInteger(t.substr(5, 2), month) ||
      !ParseInteger(t.substr(8, 2), day) || !ParseInteger(t.substr(11, 2), hour) ||
      !ParseInteger(t.substr(14, 2), minute) || !ParseNumber(t.substr(17), second) || t[17] == '-' || t[17] == '+')
    return false;
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 1583 is the first full year of the Gregorian calendar. A leap second, written as 60, is
  // refused.
  if (year < 1583 || month < 1 || month > 12 || hour > 23 || minute > 59 || second < 0.0 || second >= 60.0)
    return false;
  const int days = kDaysInMonth[month - 1] + (month == 2 && shell::IsLeapYear(static_cast<int>(year)) ? 1 : 0);
  if (day < 1 || day > days) return false;
  instant.dayJulianDate = shell::JulianDateOfDay(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
  // 12:30:15.5 becomes 45015.5 seconds of the day. The instant is written only here, so a refused
  // text leaves it as it was.
  instant.seconds = static_cast<double>(hour * 3600 + minute * 60) + second;
  return true;
}

bool ParseObserver(const std::string& text, ObserverGeometry& observer) {
  const auto comma1 = text.find(',');
  const auto comma2 = comma1 == std::string::npos ? std::string::npos : text.find(',', comma1 + 1);
  if (comma2 == std::string::npos) return false;
  double lat = 0.0, lon = 0.0, elevation = 0.0;
  const std::string_view t = text;
  // The third field is all the text after the second comma, so a further comma fails as a number;
  // so does a space after a comma, which from_chars does not skip.
  if (!ParseNumber(t.substr(0, comma1), lat) || !ParseNumber(t.substr(comma1 + 1, comma2 - comma1 - 1), lon) ||
      !ParseNumber(t.substr(comma2 + 1), elevation))
    return false;
  // Below the Dead Sea shore to above any aircraft: anything else is a typing error.
  if (lat < -90.0 || lat > 90.0 || lon < -360.0 || lon > 360.0 || elevation < -1000.0 || elevation > 100000.0)
    return false;
  observer = ObserverGeometryFor(lat, lon, elevation);
  return true;
}

Instant EpochInstant(const elements::ElementSet& set) {
  const double fractionDays = set.epochDay - std::floor(set.epochDay);
  // The fraction comes from the day of the year, whose smaller size leaves more digits for it.
  // Rounding then removes the Julian date's own error: 2460310.75 with day 1.25 gives midnight
  // 2460310.5 and 21600 s.
  return {std::round(set.epochJulianDate - fractionDays - 0.5) + 0.5, fractionDays * kSecondsPerDay};
}

double SecondsSinceEpoch(const Instant& epoch, const Instant& instant) {
  // Midnights differ by whole days, exact in a double, so the fine part of the result comes from
  // the seconds alone.
  return (instant.dayJulianDate - epoch.dayJulianDate) * kSecondsPerDay + (instant.seconds - epoch.seconds);
}

Instant InstantAfter(const Instant& epoch, double secondsSinceEpoch) {
  // The seconds may turn negative or exceed a day; AppendUtcText moves the surplus into the date.
  return {epoch.dayJulianDate, epoch.seconds + secondsSinceEpoch};
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// The highest index of the table above; both must change together.
constexpr int kFastDecimals = 9;
// Below this the whole part and the scaled fraction are exact in a double.
constexpr double kFastLimit = 9007199254740992.0;  // 2^53

// Appends n in decimal, at least minDigits digits (zeros in front).
void AppendDigits(std::string& out, std::uint64_t n, int minDigits) {
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  // Digits are written from the end backwards, and at least one, so 0 gives "0". 24 characters
  // hold the 20 digits of the largest value; minDigits must stay within them too.
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (end - p < minDigits) *--p = '0';
  out.append(p, end);
}

void AppendPrintf(std::string& out, double value, int decimals) {
  // Room for the 309 whole digits of the largest double; text beyond 399 characters is cut.
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  if (n < 0) return;
  std::string_view text(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
  // A negative value rounded to nothing loses its sign: "-0.00" becomes "0.00".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
  out.append(text);
}

}  // namespace

void AppendFixedText(std::string& out, double value, int decimals) {
  const double magnitude = std::fabs(value);
  // Written as a negation so that NaN goes to printf as well, along with infinities and larger
  // values.
  if (decimals < 0 || decimals > kFastDecimals || !(magnitude < kFastLimit)) {
    AppendPrintf(out, value, decimals);
    return;
  }
  // The whole part and the fraction split exactly; the fraction times a power
  // of ten is then off by less than 1e-7, so only a scaled fraction within
  // 1e-6 of a half can round differently from printf's exact rounding: those
  // few take printf.
  const double whole = std::floor(magnitude);
  const double scaled = (magnitude - whole) * kPowersOfTen[decimals];
  const double scaledWhole = std::floor(scaled);
  const double rest = scaled - scaledWhole;
  if (std::fabs(rest - 0.5) < 1e-6) {
    AppendPrintf(out, value, decimals);
    return;
  }
  auto wholeDigits = static_cast<std::uint64_t>(whole);
  auto fractionDigits = static_cast<std::uint64_t>(scaledWhole) + (rest > 0.5 ? 1 : 0);
  const auto carry = static_cast<std::uint64_t>(kPowersOfTen[decimals]);
  // 1.9996 to three decimals rounds to 1000 thousandths, which carries into 2.000. With no
  // decimals carry is 1, so this is also how 2.7 becomes 3.
  if (fractionDigits >= carry) {
    fractionDigits -= carry;
    ++wholeDigits;
  }
  if (std::signbit(value) && (wholeDigits != 0 || fractionDigits != 0)) out += '-';
  AppendDigits(out, wholeDigits, 1);
  if (decimals > 0) {
    out += '.';
    AppendDigits(out, fractionDigits, decimals);
  }
}

std::string FixedText(double value, int decimals) {
  std::string text;
  AppendFixedText(text, value, decimals);
  return text;
}

void AppendUtcText(std::string& out, const Instant& instant, int decimals) {
  decimals = std::clamp(decimals, 0, kFastDecimals);
  const auto scale = static_cast<long long>(kPowersOfTen[decimals]);
  const long long perDay = 86400LL * scale;
  // Floor also brings times before the midnight into a day: -30 s becomes day -1 and 86370 s, or
  // 23:59:30.
  const double days = std::floor(instant.seconds / kSecondsPerDay);
  // Rounding once, in units of the last decimal and before the split into fields, keeps the
  // seconds from showing as 60: 86399.9996 to three decimals becomes 00:00:00.000 of the next day.
  long long units = std::llround((instant.seconds - days * kSecondsPerDay) * static_cast<double>(scale));
  double day = instant.dayJulianDate + days;
  if (units >= perDay) {
    units -= perDay;
    day += 1.0;
  }
  const auto date = shell::CalendarDate(day);
  const long long wholeSeconds = units / scale;
  // AppendDigits takes unsigned values only, so a negative year needs printf for its sign.
  if (date.year < 0 || date.year > 9999) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02lld:%02lld:%02lld", date.year, date.month, date.day,
                  wholeSeconds / 3600, wholeSeconds / 60 % 60, wholeSeconds % 60);
    out += buffer;
  } else {
    const auto two = [&out](long long n) { AppendDigits(out, static_cast<std::uint64_t>(n), 2); };
    AppendDigits(out, static_cast<std::uint64_t>(date.year), 4);
    out += '-';
    two(date.month);
    out += '-';
    two(date.day);
    out += ' ';
    two(wholeSeconds / 3600);
    out += ':';
    two(wholeSeconds / 60 % 60);
    out += ':';
    two(wholeSeconds % 60);
  }
  if (decimals > 0) {
    out += '.';
    AppendDigits(out, static_cast<std::uint64_t>(units % scale), decimals);
  }
}

std::string UtcText(const Instant& instant, int decimals) {
  std::string text;
  AppendUtcText(text, instant, decimals);
  return text;
}

const char* FailureText(PropagateResult result) {
  // Without a default label a compiler can warn when a new result has no text here.
  switch (result) {
    case PropagateResult::decayed: return "orbit decayed";
    case PropagateResult::timeOutOfRange: return "time out of range";
    case PropagateResult::unusableElements: return "unusable elements";
    case PropagateResult::ok: break;
  }
  return "no failure";
}

}  // namespace kalviro::orbit

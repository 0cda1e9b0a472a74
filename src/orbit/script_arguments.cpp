#include "orbit/script_arguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "shell/calendar.h"

namespace kalviro::orbit {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInteger(std::string_view text, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseStart(const std::string& text, Instant& instant) {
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
  if (year < 1583 || month < 1 || month > 12 || hour > 23 || minute > 59 || second < 0.0 || second >= 60.0)
    return false;
  const int days = kDaysInMonth[month - 1] + (month == 2 && shell::IsLeapYear(static_cast<int>(year)) ? 1 : 0);
  if (day < 1 || day > days) return false;
  instant.dayJulianDate = shell::JulianDateOfDay(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
  instant.seconds = static_cast<double>(hour * 3600 + minute * 60) + second;
  return true;
}

bool ParseObserver(const std::string& text, ObserverGeometry& observer) {
  const auto comma1 = text.find(',');
  const auto comma2 = comma1 == std::string::npos ? std::string::npos : text.find(',', comma1 + 1);
  if (comma2 == std::string::npos) return false;
  double lat = 0.0, lon = 0.0, elevation = 0.0;
  const std::string_view t = text;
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
  return {std::round(set.epochJulianDate - fractionDays - 0.5) + 0.5, fractionDays * kSecondsPerDay};
}

double SecondsSinceEpoch(const Instant& epoch, const Instant& instant) {
  return (instant.dayJulianDate - epoch.dayJulianDate) * kSecondsPerDay + (instant.seconds - epoch.seconds);
}

Instant InstantAfter(const Instant& epoch, double secondsSinceEpoch) {
  return {epoch.dayJulianDate, epoch.seconds + secondsSinceEpoch};
}

std::string UtcText(const Instant& instant, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const long long perDay = 86400LL * scale;
  const double days = std::floor(instant.seconds / kSecondsPerDay);
  long long units = std::llround((instant.seconds - days * kSecondsPerDay) * static_cast<double>(scale));
  double day = instant.dayJulianDate + days;
  if (units >= perDay) {
    units -= perDay;
    day += 1.0;
  }
  const auto date = shell::CalendarDate(day);
  const long long wholeSeconds = units / scale;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02lld:%02lld:%02lld", date.year, date.month, date.day,
                wholeSeconds / 3600, wholeSeconds / 60 % 60, wholeSeconds % 60);
  std::string text = buffer;
  if (decimals > 0) {
    std::string fraction = std::to_string(units % scale);
    text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::string FixedText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

const char* FailureText(PropagateResult result) {
  switch (result) {
    case PropagateResult::decayed: return "orbit decayed";
    case PropagateResult::timeOutOfRange: return "time out of range";
    case PropagateResult::unusableElements: return "unusable elements";
    case PropagateResult::ok: break;
  }
  return "no failure";
}

}  // namespace kalviro::orbit

#include "orbit/ephemeris_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "elements/set_search.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "platform/files.h"
#include "shell/calendar.h"

namespace kalviro::orbit {

namespace {

constexpr const char* kCsvHeader =
    "utc,jd,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,lat_deg,lon_deg,alt_km,az_deg,el_deg,range_km,range_rate_km_s";
constexpr const char* kUsage =
    "usage: ephemeris --tle FILE --sat SELECTOR --start \"YYYY-MM-DD HH:MM:SS\" --step SECONDS --count N "
    "[--observer LAT,LON,ELEV_M]";
constexpr long long kMaxCount = 10'000'000;  // a year at 3-second steps
constexpr double kSecondsPerDay = 86400.0;

struct Instant {
  double dayJulianDate = 0.0;  // 0 h UTC of the day
  double seconds = 0.0;        // since 0 h, may run past one day
};

struct Request {
  std::string tlePath;
  std::string selector;
  Instant start;
  double stepS = 0.0;
  long long count = 0;
  std::optional<ObserverGeometry> observer;
};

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

// "YYYY-MM-DD HH:MM:SS" with an optional fraction of the second, UTC.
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

// The request, or an error message.
std::optional<Request> ParseArguments(const std::vector<std::string>& args, std::string& error) {
  std::map<std::string, std::string> values;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if (option != "--tle" && option != "--sat" && option != "--start" && option != "--step" && option != "--count" &&
        option != "--observer") {
      error = "unknown argument '" + option + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    if (!values.emplace(option, args[i + 1]).second) {
      error = option + " given twice";
      return std::nullopt;
    }
  }
  for (const char* required : {"--tle", "--sat", "--start", "--step", "--count"}) {
    if (!values.count(required)) {
      error = std::string("missing ") + required;
      return std::nullopt;
    }
  }
  Request request;
  request.tlePath = values["--tle"];
  request.selector = values["--sat"];
  if (request.tlePath.empty() || request.selector.empty()) {
    error = request.tlePath.empty() ? "--tle needs a file name" : "--sat needs a name or #number";
    return std::nullopt;
  }
  if (!ParseStart(values["--start"], request.start)) {
    error = "--start must be a UTC time \"YYYY-MM-DD HH:MM:SS\", not '" + values["--start"] + "'";
    return std::nullopt;
  }
  if (!ParseNumber(values["--step"], request.stepS) || std::fabs(request.stepS) > 1e9) {
    error = "--step must be a number of seconds, not '" + values["--step"] + "'";
    return std::nullopt;
  }
  if (!ParseInteger(values["--count"], request.count) || request.count < 1 || request.count > kMaxCount) {
    error = "--count must be a whole number from 1 to " + std::to_string(kMaxCount) + ", not '" + values["--count"] + "'";
    return std::nullopt;
  }
  if (values.count("--observer")) {
    ObserverGeometry observer;
    if (!ParseObserver(values["--observer"], observer)) {
      error = "--observer must be LAT,LON,ELEV_M (degrees north, degrees east, metres), not '" +
              values["--observer"] + "'";
      return std::nullopt;
    }
    request.observer = observer;
  }
  return request;
}

std::string Fixed(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9f", value);
  std::string text = buffer;
  if (text == "-0.000000000") text.erase(0, 1);
  return text;
}

// "YYYY-MM-DD HH:MM:SS.sss" of a day and its seconds, rounded to milliseconds.
std::string UtcText(double dayJulianDate, double seconds) {
  const double days = std::floor(seconds / kSecondsPerDay);
  long long ms = std::llround((seconds - days * kSecondsPerDay) * 1000.0);
  double day = dayJulianDate + days;
  if (ms >= 86'400'000) {
    ms -= 86'400'000;
    day += 1.0;
  }
  const auto date = shell::CalendarDate(day);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02lld:%02lld:%02lld.%03lld", date.year, date.month, date.day,
                ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
  return buffer;
}

}  // namespace

int RunEphemerisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* kPrefix = "kalviro ephemeris: ";
  std::string error;
  const std::optional<Request> request = ParseArguments(args, error);
  if (!request) {
    err << kPrefix << error << " (" << kUsage << ")\n";
    return 2;
  }

  platform::Files files(".");
  std::unique_ptr<platform::InputFile> file;
  if (!files.IsDirectory(request->tlePath)) file = files.OpenForReading(request->tlePath);
  if (!file) {
    err << kPrefix << "cannot read element file '" << request->tlePath << "'\n";
    return 1;
  }
  elements::ElementSet set;
  const elements::SetSearchResult found = elements::FindFirstSet(*file, request->selector, set, {});
  if (found.setResult == elements::kSetNotFound) {
    err << kPrefix << "satellite '" << request->selector << "' not found in '" << request->tlePath << "'\n";
    return 1;
  }
  if (!elements::SetUsable(found.setResult)) {
    err << kPrefix << "problems with satellite data in '" << request->tlePath << "' (set result " << found.setResult
        << ")\n";
    return 1;
  }
  const std::string note = elements::ChecksumNote(found.setResult);
  if (!note.empty()) err << kPrefix << set.matchName << ": " << note << "\n";

  // Seconds since the epoch counted from the two days' 0 h and the seconds into
  // them, so that no sub-millisecond is lost in a Julian date near 2.5 million.
  const double epochFractionDays = set.epochDay - std::floor(set.epochDay);
  const double epochDayJulianDate = std::round(set.epochJulianDate - epochFractionDays - 0.5) + 0.5;
  const double epochSeconds = epochFractionDays * kSecondsPerDay;
  const double dayOffsetS = (request->start.dayJulianDate - epochDayJulianDate) * kSecondsPerDay;

  PropagatorState state;
  OrbitState orbit;
  out << kCsvHeader << "\n";
  for (long long k = 0; k < request->count; ++k) {
    const double secondsOfStartDay = request->start.seconds + static_cast<double>(k) * request->stepS;
    const double secondsSinceEpoch = dayOffsetS + (secondsOfStartDay - epochSeconds);
    const std::string utc = UtcText(request->start.dayJulianDate, secondsOfStartDay);
    const PropagateResult result = Propagate(set, state, secondsSinceEpoch, orbit);
    if (result != PropagateResult::ok) {
      err << kPrefix << "the model cannot compute " << set.matchName << " at " << utc << " UTC ("
          << (result == PropagateResult::decayed          ? "orbit decayed"
              : result == PropagateResult::timeOutOfRange ? "time out of range"
                                                          : "unusable elements")
          << ")\n";
      return 1;
    }
    out << utc << "," << Fixed(orbit.julianDate);
    for (double v : {orbit.eciPosition.x, orbit.eciPosition.y, orbit.eciPosition.z, orbit.eciVelocity.x,
                     orbit.eciVelocity.y, orbit.eciVelocity.z, orbit.latitude, orbit.longitude})
      out << "," << Fixed(v);
    if (request->observer) {
      DeriveObserverView(*request->observer, orbit);
      for (double v : {orbit.altitudeNm * kNauticalMilesToKm, orbit.azimuth, orbit.elevation, orbit.rangeKm,
                       orbit.rangeRateKmS})
        out << "," << Fixed(v);
    } else {
      out << ",,,,,";
    }
    out << "\n";
  }
  out.flush();
  if (!out) {
    err << kPrefix << "could not write the output\n";
    return 1;
  }
  return 0;
}

}  // namespace kalviro::orbit

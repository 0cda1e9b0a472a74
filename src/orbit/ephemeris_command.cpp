/*
 * Turns a command line into a CSV table of one satellite's positions at evenly spaced times. The
 * arguments are checked in full before the element file is opened; then one set is looked up and
 * propagated row by row with a single propagator state. Rows collect in a buffer that goes to the
 * output in chunks, while complaints go to the error stream. The first row that cannot be computed
 * ends the run, after the rows before it have been written.
 */
#include "orbit/ephemeris_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "elements/set_search.h"
#include "orbit/decay_watch.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/script_arguments.h"
#include "orbit/sgp4.h"
#include "orbit/vector3.h"
#include "platform/files.h"

namespace kalviro::orbit {

namespace {

// Fifteen columns: the UTC text and fourteen numbers. The order must match the WriteFields calls
// in RunEphemerisCommand, and the count kFieldsPerRow.
constexpr const char* kCsvHeader =
    "utc,jd,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,lat_deg,lon_deg,alt_km,az_deg,el_deg,range_km,range_rate_km_s";
constexpr const char* kUsage =
    "usage: ephemeris --tle FILE --sat SELECTOR --start \"YYYY-MM-DD HH:MM:SS\" --step SECONDS --count N "
    "[--observer LAT,LON,ELEV_M] [--precise]";
constexpr long long kMaxCount = 10'000'000;  // a year at 3-second steps
constexpr double kShortestStep_s = 0.001;     // the times' last decimal

// The days the calendar arithmetic writes dates for.
constexpr double kFirstJulianDate = 2299238.5;  // 1583-01-01 0 h
constexpr double kLastJulianDate = 5373483.5;   // 9999-12-31 0 h

}  // namespace

// One table serves both the reading of the arguments and the help text, so the two cannot
// disagree. Entries without a valueName are plain switches.
constexpr common::OptionSpec kOptions[] = {
    {.name = "--tle", .valueName = "FILE", .help = "the two-line element file", .repeatable = false},
    {.name = "--sat",
     .valueName = "SELECTOR",
     .help = "part of the satellite's name, or # and its catalogue number",
     .repeatable = false},
    {.name = "--start",
     .valueName = "\"YYYY-MM-DD HH:MM:SS\"",
     .help = "the first time, UTC (a fraction of the second allowed)",
     .repeatable = false},
    {.name = "--step", .valueName = "SECONDS", .help = "between rows; negative goes backwards", .repeatable = false},
    {.name = "--count", .valueName = "N", .help = "rows, 1 to 10000000", .repeatable = false},
    {.name = "--observer",
     .valueName = "LAT,LON,ELEV_M",
     .help = "adds azimuth, elevation, range and range rate",
     .repeatable = false},
    {.name = "--precise", .help = "deep-space terms, WGS-84 observer"},
    {.name = "--help", .help = "this text"},
};

std::span<const common::OptionSpec> EphemerisOptionTable() { return kOptions; }

std::string EphemerisHelp() { return ScriptCommandHelp(kUsage, kOptions); }

// The checks run in a fixed order and the first failure is the one reported. A help request comes
// back with its other fields at their defaults, so the caller must test help before using them.
std::optional<EphemerisRequest> ParseEphemerisArguments(const std::vector<std::string>& args, std::string& error) {
  using Request = EphemerisRequest;
  ScriptOptionValues given;
  switch (ReadScriptOptions(kOptions, args, given, error)) {
    case ScriptOptionsRead::ok:
      break;
    case ScriptOptionsRead::help: {
      Request help;
      help.help = true;
      return help;
    }
    case ScriptOptionsRead::bad:
      return std::nullopt;
  }
  std::map<std::string, std::string> values;
  // Needs at least one entry in each list, even for a switch such as --precise, whose presence
  // alone counts.
  for (const auto& [name, list] : given) values[name] = list.back();
  const bool precise = values.count("--precise") != 0;
  // With several missing, the first in this order is named. Past this loop the lookups by [] below
  // find existing entries rather than creating empty ones.
  for (const char* required : {"--tle", "--sat", "--start", "--step", "--count"}) {
    if (!values.count(required)) {
      error = std::string("missing ") + required;
      return std::nullopt;
    }
  }
  Request request;
  request.precise = precise;
  request.tlePath = values["--tle"];
  request.selector = values["--sat"];
  // An option can be present with an empty value, which the loop above does not catch.
  if (request.tlePath.empty() || request.selector.empty()) {
    error = request.tlePath.empty() ? "--tle needs a file name" : "--sat needs a name or #number";
    return std::nullopt;
  }
  if (!ParseStart(values["--start"], request.start)) {
    error = "--start must be a UTC time \"YYYY-MM-DD HH:MM:SS\", not '" + values["--start"] + "'";
    return std::nullopt;
  }
  if (!ParseNumber(values["--step"], request.step_s) || std::fabs(request.step_s) > 1e9) {
    error = "--step must be a number of seconds, not '" + values["--step"] + "'";
    return std::nullopt;
  }
  // Rows are written to the millisecond: a shorter step writes one row again and again.
  if (std::fabs(request.step_s) < kShortestStep_s) {
    error = "--step must be at least 0.001 seconds, forwards or backwards, not '" + values["--step"] + "'";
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
  // Every row's time must be a date the calendar can write.
  const double last_s = request.start.seconds + static_cast<double>(request.count - 1) * request.step_s;
  // The rows run one way from the start, so checking the last is enough for the far end. floor,
  // not truncation, puts negative seconds in the day before: a start at 00:00:10 with step -20 and
  // count 2 gives -10 s, hence day -1.
  const double lastDay = request.start.dayJulianDate + std::floor(last_s / 86400.0);
  if (lastDay < kFirstJulianDate || lastDay > kLastJulianDate) {
    error = "--step and --count reach beyond the years 1583 to 9999";
    return std::nullopt;
  }
  return request;
}

namespace {

constexpr int kDecimals = 9;
constexpr std::size_t kChunkBytes = 256 * 1024;
// The columns after the UTC text; the room for a row is reckoned from it, with one comma per field
// and a final newline.
constexpr int kFieldsPerRow = 14;
// Room for the longest row: a UTC text and every field at its longest.
constexpr std::size_t kRowMaxBytes = kUtcTextMaxChars + kFieldsPerRow * (kFixedTextMaxChars + 1) + 1;

// Puts a comma before each value, so it must follow text already in the row. It checks no bounds:
// the caller must have room. Returns the new end.
char* WriteFields(char* p, std::initializer_list<double> values) {
  for (double v : values) {
    *p++ = ',';
    p = WriteFixedText(p, v, kDecimals);
  }
  return p;
}

}  // namespace

int RunEphemerisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* kPrefix = "kalviro ephemeris: ";
  std::string error;
  const std::optional<EphemerisRequest> request = ParseEphemerisArguments(args, error);
  if (!request) {
    err << kPrefix << error << " (" << kUsage << ")\n";
    return 2;
  }
  // Must come before any use of the request, whose paths and count are unset here.
  if (request->help) {
    out << EphemerisHelp();
    return 0;
  }

  platform::Files files(".");
  std::unique_ptr<platform::InputFile> file;
  // A directory leaves file null and so gets the same complaint as a file that cannot be opened.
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
  // A checksum remark does not stop the command; it goes to the error stream, so the CSV holds
  // nothing but rows.
  const std::string note = elements::ChecksumNote(found.setResult);
  if (!note.empty()) err << kPrefix << set.matchName << ": " << note << "\n";

  // Seconds since the epoch counted from the two days' 0 h and the seconds into
  // them, so that no sub-millisecond is lost in a Julian date near 2.5 million.
  const Instant epoch = EpochInstant(set);

  // Shared by all rows, so the mode must be chosen before the first Propagate. The decay watch
  // gets the same mode.
  PropagatorState state;
  state.precise = request->precise;
  OrbitState orbit;
  DecayWatch decay(set, request->precise);
  // Rows are written into one buffer and go out in chunks: a failed write (a
  // full disk) stops the command at the chunk it failed in, not after
  // computing every row.
  std::vector<char> buffer(kChunkBytes + kRowMaxBytes);
  // The buffer is never resized, so this pointer and p stay valid. A row starts with fewer than
  // kChunkBytes in use, and the extra kRowMaxBytes lets it finish without a check per field.
  char* const begin = buffer.data();
  char* p = std::copy_n(kCsvHeader, std::strlen(kCsvHeader), begin);
  *p++ = '\n';
  UtcTextWriter utcWriter;
  // Kept outside the loop because flush and the failure messages quote the time of the latest row.
  char utc[kUtcTextMaxChars];
  std::size_t utcChars = 0;
  // Writes what is buffered and starts again at the beginning. Flushing the stream before testing
  // it brings a write error to light here rather than at exit. On false the complaint is already
  // written, and callers just return 1.
  const auto flush = [&] {
    out.write(begin, p - begin);
    out.flush();
    p = begin;
    if (out) return true;
    err << kPrefix << "could not write the output (stopped at " << std::string_view(utc, utcChars) << " UTC)\n";
    return false;
  };
  for (long long k = 0; k < request->count; ++k) {
    // Multiplied out from the row number rather than added up, so rounding errors do not pile up
    // over millions of rows. The result may be negative or exceed 86400, as the day stays that of
    // the start.
    const double secondsOfStartDay = request->start.seconds + static_cast<double>(k) * request->step_s;
    const Instant instant{request->start.dayJulianDate, secondsOfStartDay};
    const double secondsSinceEpoch = SecondsSinceEpoch(epoch, instant);
    // Written before propagating, so that a failure names this row's time.
    utcChars = static_cast<std::size_t>(utcWriter.Write(utc, instant, 3) - utc);
    const PropagateResult result = Propagate(set, state, secondsSinceEpoch, orbit);
    // The model goes on computing inside the earth; a satellite there has decayed.
    const bool belowSurface = result == PropagateResult::ok && Length(orbit.eciPosition) < kEarthRadius_km;
    // Asked for each row, since a decay found by the watch ends the table even when Propagate
    // returns ok. It also takes precedence in the message below.
    const bool decayed = decay.DecayedAt(secondsSinceEpoch);
    if (decayed || result != PropagateResult::ok || belowSurface) {
      // Sends out the good rows before the complaint; if that write fails, its own message
      // replaces this one.
      if (!flush()) return 1;
      err << kPrefix << "the model cannot compute " << set.matchName << " at " << std::string_view(utc, utcChars)
          << " UTC (";
      if (decayed) {
        // DecayTime is counted from the set's epoch, hence the conversion to a date.
        err << decay.ReasonText() << " from " << UtcText(InstantAfter(epoch, decay.DecayTime()), 3) << " UTC)\n";
      } else {
        err << (belowSurface ? "orbit decayed: below the earth's surface" : FailureText(result)) << ")\n";
      }
      return 1;
    }
    p = std::copy_n(utc, utcChars, p);
    // The first nine numbers; the five after them depend on the observer.
    p = WriteFields(p, {orbit.julianDate, orbit.eciPosition.x, orbit.eciPosition.y, orbit.eciPosition.z,
                        orbit.eciVelocity.x, orbit.eciVelocity.y, orbit.eciVelocity.z, orbit.latitude,
                        orbit.longitude});
    if (request->observer) {
      // Must run before the fields below are read, as it fills them in orbit. The altitude is in
      // nautical miles: 100 becomes 185.2 km.
      DeriveObserverView(*request->observer, orbit);
      p = WriteFields(p, {orbit.altitudeNm * kNauticalMilesToKm, orbit.azimuth, orbit.elevation, orbit.rangeKm,
                          orbit.rangeRate_km_s});
    } else {
      // Five empty fields, altitude included, keep the column count the same without an observer.
      p = std::copy_n(",,,,,", 5, p);
    }
    *p++ = '\n';
    // Tested after a whole row, so a chunk never ends in the middle of one.
    if (static_cast<std::size_t>(p - begin) >= kChunkBytes && !flush()) return 1;
  }
  // Writes the remainder, which for a short table is the whole output, so a full disk still yields
  // status 1.
  return flush() ? 0 : 1;
}

}  // namespace kalviro::orbit

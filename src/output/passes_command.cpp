/*
 * Runs the passes command from its argument list to its exit status. ParseArguments makes a
 * Request, LoadSets reads the element sets it names, and PassesOfSets spreads them over threads,
 * where the coroutine PassesOfSet finds the passes of one set. RunPassesCommand then gathers the
 * results in set order, sorts the rows by time and has WriteRows print them. Pass times count from
 * each set's own epoch, so rows of different sets are compared through Row::aosKey. Workers write
 * no output themselves: messages wait in SetResult until the threads are joined, which keeps them
 * whole and in a fixed order.
 */
#include "output/passes_command.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "elements/satellite_search.h"
#include "elements/set_search.h"
#include "orbit/script_arguments.h"
#include "output/pass_search.h"
#include "output/pass_table.h"
#include "output/pass_visibility.h"
#include "output/prediction_limits.h"
#include "output/side_by_side_search.h"
#include "platform/files.h"

namespace kalviro::output {

namespace {

constexpr const char* kPrefix = "kalviro passes: ";
constexpr const char* kUsage =
    "usage: passes --tle FILE (--sat SELECTOR [--sat SELECTOR ...] | --all) --observer LAT,LON,ELEV_M "
    "--start \"YYYY-MM-DD HH:MM:SS\" --hours H [--min-el DEG] [--visible] [--format csv|json] [--jobs N] [--precise]";
// 366 days, so a whole leap year fits: 8784 hours.
constexpr double kMaxHours = 24.0 * 366.0;
constexpr long long kMaxJobs = 256;
// Sets handed to a worker at a time: enough to keep the counter quiet.
constexpr std::size_t kSetsPerGrab = 8;

struct Request {
  std::string tlePath;
  std::vector<std::string> selectors;
  bool all = false;
  orbit::Instant start;
  double hours = 0.0;
  orbit::ObserverGeometry observer;
  unsigned jobs = 0;  // 0: every core
  PassFilter filter;
  PassTableFormat format = PassTableFormat::csv;
  bool precise = false;  // deep-space terms, ellipsoid observer, elevation above 0
  bool help = false;
};

// One table serves the argument reader, the help text and PassesOptionTable. kUsage is written out
// separately, so a new option has to be added there too.
constexpr common::OptionSpec kOptions[] = {
    {.name = "--tle", .valueName = "FILE", .help = "the two-line element file", .repeatable = false},
    {.name = "--sat",
     .valueName = "SELECTOR",
     .help = "part of a satellite's name, or # and its catalogue number\n(repeatable)"},
    {.name = "--all", .help = "every set in the file"},
    {.name = "--observer",
     .valueName = "LAT,LON,ELEV_M",
     .help = "degrees north, degrees east, metres",
     .repeatable = false},
    {.name = "--start", .valueName = "\"YYYY-MM-DD HH:MM:SS\"", .help = "the first time, UTC", .repeatable = false},
    {.name = "--hours", .valueName = "H", .help = "how long to look ahead", .repeatable = false},
    {.name = "--min-el",
     .valueName = "DEG",
     .help = "only passes whose highest point reaches DEG",
     .repeatable = false},
    {.name = "--visible", .help = "only passes the eye can see"},
    {.name = "--format", .valueName = "csv|json", .help = "the rows as CSV (default) or JSON", .repeatable = false},
    {.name = "--jobs", .valueName = "N", .help = "threads for --all (default: every core)", .repeatable = false},
    {.name = "--precise", .help = "deep-space terms, WGS-84 observer, elevation above 0"},
    {.name = "--help", .help = "this text"},
};

// Request::help: "--help" was given, nothing else read.
std::optional<Request> ParseArguments(const std::vector<std::string>& args, std::string& error) {
  Request request;
  orbit::ScriptOptionValues given;
  // An empty answer accepts the value; the only one refused here is an empty selector.
  const auto check = [](std::string_view option, const std::string& value) {
    return option == "--sat" && value.empty() ? std::string("--sat needs a name or #number") : std::string();
  };
  switch (orbit::ReadScriptOptions(kOptions, args, given, error, check)) {
    case orbit::ScriptOptionsRead::ok:
      break;
    case orbit::ScriptOptionsRead::help:
      // Returned before the checks for required options, so --help works alone.
      request.help = true;
      return request;
    case orbit::ScriptOptionsRead::bad:
      return std::nullopt;
  }
  std::map<std::string, std::string> values;
  // Keeps the last value of each option, which is enough for those given once; the full --sat list
  // is taken from given below. back() needs a non-empty list, for plain switches as well.
  for (const auto& [name, list] : given) values[name] = list.back();
  request.all = values.count("--all") != 0;
  request.filter.visibleOnly = values.count("--visible") != 0;
  request.precise = values.count("--precise") != 0;
  if (given.count("--sat")) request.selectors = given["--sat"];
  // Checked before the values are read below, because values[...] on a missing name would quietly
  // add an empty text.
  for (const char* required : {"--tle", "--observer", "--start", "--hours"}) {
    if (!values.count(required)) {
      error = std::string("missing ") + required;
      return std::nullopt;
    }
  }
  // True when both or neither were given: --all with a --sat compares true with true, and no
  // choice at all compares false with false. Exactly one of them passes.
  if (request.all == !request.selectors.empty()) {
    error = request.all ? "--all takes every set: give no --sat with it" : "missing --sat or --all";
    return std::nullopt;
  }
  request.tlePath = values["--tle"];
  if (request.tlePath.empty()) {
    error = "--tle needs a file name";
    return std::nullopt;
  }
  if (!orbit::ParseObserver(values["--observer"], request.observer)) {
    error = "--observer must be LAT,LON,ELEV_M (degrees north, degrees east, metres), not '" + values["--observer"] +
            "'";
    return std::nullopt;
  }
  if (!orbit::ParseStart(values["--start"], request.start)) {
    error = "--start must be a UTC time \"YYYY-MM-DD HH:MM:SS\", not '" + values["--start"] + "'";
    return std::nullopt;
  }
  if (!orbit::ParseNumber(values["--hours"], request.hours) || request.hours <= 0.0 || request.hours > kMaxHours) {
    error = "--hours must be a number of hours above 0 and at most " + std::to_string(static_cast<int>(kMaxHours)) +
            ", not '" + values["--hours"] + "'";
    return std::nullopt;
  }
  // Without --min-el the filter keeps its default of -90, which lets every elevation through.
  if (values.count("--min-el") &&
      (!orbit::ParseNumber(values["--min-el"], request.filter.minElevation_deg) ||
       std::fabs(request.filter.minElevation_deg) > 90.0)) {
    error = "--min-el must be an elevation in degrees from -90 to 90, not '" + values["--min-el"] + "'";
    return std::nullopt;
  }
  if (values.count("--format")) {
    const std::string& format = values["--format"];
    if (format != "csv" && format != "json") {
      error = "--format must be csv or json, not '" + format + "'";
      return std::nullopt;
    }
    request.format = format == "json" ? PassTableFormat::json : PassTableFormat::csv;
  }
  if (values.count("--jobs")) {
    long long jobs = 0;
    // 0 is refused because Request::jobs uses it for "not given".
    if (!orbit::ParseInteger(values["--jobs"], jobs) || jobs < 1 || jobs > kMaxJobs) {
      error = "--jobs must be a whole number from 1 to " + std::to_string(kMaxJobs) + ", not '" + values["--jobs"] + "'";
      return std::nullopt;
    }
    request.jobs = static_cast<unsigned>(jobs);
  }
  return request;
}

// The sets asked for, in the order asked; false when the file or a set
// cannot be used (the message is written).
bool LoadSets(const Request& request, std::vector<elements::ElementSet>& sets, std::ostream& err) {
  platform::Files files(".");
  auto open = [&]() -> std::unique_ptr<platform::InputFile> {
    // A directory is turned away before opening, so it ends in the same "cannot read" message as a
    // file that does not open.
    if (files.IsDirectory(request.tlePath)) return nullptr;
    return files.OpenForReading(request.tlePath);
  };
  // Reports a set that cannot be used and returns false. A set with only a checksum note is still
  // used, and the note goes to the error stream as a warning.
  auto usable = [&](int setResult, const elements::ElementSet& set, const std::string& what) {
    if (!elements::SetUsable(setResult)) {
      err << kPrefix << "problems with satellite data " << what << " in '" << request.tlePath << "' (set result "
          << setResult << ")\n";
      return false;
    }
    const std::string note = elements::ChecksumNote(setResult);
    if (!note.empty()) err << kPrefix << set.matchName << ": " << note << "\n";
    return true;
  };
  std::unique_ptr<platform::InputFile> file = open();
  if (!file) {
    err << kPrefix << "cannot read element file '" << request.tlePath << "'\n";
    return false;
  }
  // With --all a bad set is reported and left out while reading goes on, so one damaged entry does
  // not cost the rest of the catalogue. The false returned at the end still makes the exit status
  // 1.
  bool allUsable = true;
  if (request.all) {
    elements::SatelliteSearch search = elements::StartSatelliteSearch("*");
    for (;;) {
      elements::ElementSet set;
      const int result = elements::NextMatchingSet(*file, search, set, {});
      if (result == elements::kSetNotFound) break;
      if (usable(result, set, "after '" + set.matchName + "'")) {
        sets.push_back(set);
      } else {
        allUsable = false;
        // These two results mean the file ended inside a set, so there is nothing further to read.
        if (result == elements::kSetEndBeforeLine1 || result == elements::kSetEndBeforeLine2) break;
      }
    }
    // Said only when no bad set was reported; otherwise the messages already written explain the
    // empty list.
    if (sets.empty() && allUsable) {
      err << kPrefix << "no element sets in '" << request.tlePath << "'\n";
      return false;
    }
    return allUsable;
  }
  for (const std::string& selector : request.selectors) {
    // Each selector searches a freshly opened file, so selectors may come in any order, whatever
    // the order of the sets in the file. The first one uses the file opened above. A set matched
    // by two selectors is taken twice.
    if (!file) file = open();
    if (!file) {
      err << kPrefix << "cannot read element file '" << request.tlePath << "'\n";
      return false;
    }
    elements::ElementSet set;
    const elements::SetSearchResult found = elements::FindFirstSet(*file, selector, set, {});
    file.reset();
    if (found.setResult == elements::kSetNotFound) {
      err << kPrefix << "satellite '" << selector << "' not found in '" << request.tlePath << "'\n";
      return false;
    }
    if (!usable(found.setResult, set, "for '" + selector + "'")) return false;
    sets.push_back(set);
  }
  return true;
}

// A pass as found; its text is made only as the table is written, a row at a
// time, since a catalogue has a million of them.
struct Row {
  // Lets sets with different epochs be sorted together. If the request starts 36000 s after one
  // set's epoch, a pass at 39600 s has key 3600; for a set with its start at 7200 s, a pass at
  // 9000 s has key 1800 and comes first.
  double aosKey = 0.0;  // seconds from the request's start
  // Index into the vector LoadSets filled; it leads back to the name and epoch, and settles the
  // order of equal keys.
  std::size_t setIndex = 0;
  core::Pass pass;
  // Filled only when visible passes are asked for.
  VisibleSpan span;
};

// What one set gave: its rows, the notes for the error stream, and whether
// the model failed.
struct SetResult {
  std::vector<Row> rows;
  std::string notes;
  // Makes the exit status 1; rows found before the failure are still printed.
  bool failed = false;
};

// What one set gives, into result; its view checks wait in shared, to be
// computed with those of other sets.
SearchTask<bool> PassesOfSet(const Request& request, const elements::ElementSet& set, std::size_t index,
                             SetResult& result, ViewRequest* shared) {
  if (set.meanMotion < kLowestMeanMotion) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "%s: mean motion %.2f, near or above geosynchronous orbit: passes are predicted only above %.1f\n",
                  set.matchName.c_str(), set.meanMotion, kLowestMeanMotion);
    // In a whole catalogue these sets are simply not passes over anyone.
    if (!request.all) {
      // A set the user named gets a message and counts as failed.
      result.notes = std::string(kPrefix) + buffer;
      result.failed = true;
    }
    // The value true only ends the task; failure is reported through result.failed, here and at
    // the other returns.
    co_return true;
  }
  const orbit::Instant epoch = orbit::EpochInstant(set);
  // Negative when the request begins before the set's epoch.
  const double start = orbit::SecondsSinceEpoch(epoch, request.start);
  const double end = start + request.hours * 3600.0;
  orbit::PropagatorState propagator;
  propagator.precise = request.precise;
  PassFinder finder(set, propagator, request.observer, shared);
  // An empty function: this command gives the search no way to be stopped early.
  const std::function<bool()> noStop;
  orbit::PropagatorState seeing;  // the visibility test's own, so the search's stays where it was
  seeing.precise = request.precise;
  auto utc = [&](double t) { return orbit::UtcText(orbit::InstantAfter(epoch, t), 0); };
  double from = start;
  // Each round looks for one pass between from and end. Only a found pass leads to another round;
  // any other outcome adds its note, if it has one, and ends the set.
  for (;;) {
    core::Pass pass;
    const PassSearchOutcome outcome = co_await finder.Search(from, end, pass, noStop);
    if (outcome == PassSearchOutcome::found) {
      // Moved on before the filters, since a rejected pass also goes back to the top of the loop
      // and would otherwise be searched for again from the same time. The extra second puts the
      // new start past this pass's LOS.
      from = pass.los_s + 1.0;
      // A pass that just reaches the minimum is kept. This cheap test comes before the visibility
      // test, which runs the model at many times along the pass.
      if (pass.maxElevation_deg < request.filter.minElevation_deg) continue;
      VisibleSpan span;
      if (request.filter.visibleOnly) {
        if (!FindVisibleSpan(set, seeing, request.observer, pass, span)) {
          result.failed = true;
          result.notes += std::string(kPrefix) + "the model cannot compute " + set.matchName + "\n";
          co_return true;
        }
        if (!span.visible) continue;
      }
      result.rows.push_back({pass.aos_s - start, index, pass, span});
      continue;
    }
    if (outcome == PassSearchOutcome::alwaysInView) {
      // Being in view throughout is a note, not a failure, so it leaves the exit status alone.
      result.notes += std::string(kPrefix) + set.matchName + ": in view from " + utc(from) +
                      " for longer than the search looks (" + std::to_string(static_cast<int>(kPassSearchReach_s / 3600)) +
                      " hours): no AOS or LOS\n";
    } else if (outcome == PassSearchOutcome::decayed) {
      result.failed = true;
      const orbit::DecayWatch& decay = finder.Decay();
      result.notes += std::string(kPrefix) + "the model cannot compute " + set.matchName + " from " +
                      utc(decay.DecayTime()) + " UTC (" + decay.ReasonText() + "): no passes after it\n";
    } else if (outcome == PassSearchOutcome::modelFailed) {
      result.failed = true;
      const orbit::PropagateResult why = finder.Failure();
      result.notes += std::string(kPrefix) + "the model cannot compute " + set.matchName + " (" +
                      orbit::FailureText(why) +
                      ")\n";
    }
    co_return true;
  }
}

// The rows in their order, each made into text in one record used again.
void WriteRows(std::ostream& out, const Request& request, const std::vector<elements::ElementSet>& sets,
               const std::vector<Row>& rows) {
  // --all labels its rows even when the file holds a single set, so the columns of a catalogue run
  // do not depend on its size.
  const bool labelled = request.all || sets.size() > 1;
  const bool visible = request.filter.visibleOnly;
  const std::size_t first = labelled ? 2 : 0;
  // Sized once for all rows: with labels and visibility, 2 + 8 + 2 = 12 values.
  PassRecord record(first + kPassValueCount + (visible ? kVisibleValueCount : 0));
  // Worked out once for each set rather than for each row, as one set may have many rows.
  std::vector<orbit::Instant> epochs;
  epochs.reserve(sets.size());
  for (const elements::ElementSet& set : sets) epochs.push_back(orbit::EpochInstant(set));
  orbit::UtcTextWriter utc;
  // Returns the same record each time, overwritten by the next call, so the reader must be done
  // with one row before asking for another.
  const auto row = [&](std::size_t i) -> const PassRecord& {
    const Row& r = rows[i];
    const elements::ElementSet& set = sets[r.setIndex];
    if (labelled) {
      // Drops leading spaces, so " 5544" becomes "5544"; a text of spaces alone is kept as it is.
      const std::size_t digits = set.noradText.find_first_not_of(' ');
      // Text in JSON too: a catalogue number may carry leading zeros or a letter.
      record[0] = {set.noradText.substr(digits == std::string::npos ? 0 : digits), true};
      record[1].text = set.matchName;
      record[1].isText = true;
    }
    SetPassValues(record, first, epochs[r.setIndex], r.pass, utc);
    if (visible) SetVisibleValues(record, first + kPassValueCount, epochs[r.setIndex], r.span, utc);
    return record;
  };
  // The same two flags shape the record and the column names, which keeps them in step.
  WritePassTable(out, request.format, PassColumns(labelled, visible), rows.size(), row);
}

std::vector<SetResult> PassesOfSets(const Request& request, const std::vector<elements::ElementSet>& sets) {
  // Given its full size before any thread starts and not resized after, so each worker can write
  // to its own sets' entries without a lock.
  std::vector<SetResult> results(sets.size());
  // hardware_concurrency may return 0 when the number of cores is unknown, hence the least of 1.
  unsigned jobs = request.jobs != 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
  // No more threads than there are groups of eight, rounded up: 20 sets give 27 / 8 = 3. With no
  // sets this is 0, and the calling thread alone runs and finds nothing to do.
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, (sets.size() + kSetsPerGrab - 1) / kSetsPerGrab));
  std::atomic<std::size_t> next{0};
  // Each worker searches its sets side by side.
  auto work = [&] {
    std::size_t first = 0, last = 0;
    // Called whenever the side-by-side search wants another set; nullopt tells it that none are
    // left. first and last hold the part of the worker's current group not yet handed out.
    SearchSideBySide([&](ViewRequest& shared) -> std::optional<SearchTask<bool>> {
      if (first == last) {
        // fetch_add gives each group to one worker only. The counter may run past the end, so both
        // ends are cut to the size: with 20 sets the groups are 0-8, 8-16 and 16-20, and the next
        // grab gets 20-20, which is empty.
        first = std::min(sets.size(), next.fetch_add(kSetsPerGrab));
        last = std::min(sets.size(), first + kSetsPerGrab);
        if (first == last) return std::nullopt;
      }
      const std::size_t i = first++;
      return PassesOfSet(request, sets[i], i, results[i], &shared);
    });
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does a share of the work too.
  for (unsigned j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  // The workers use this function's locals by reference, so they must all end before it returns.
  for (std::thread& w : workers) w.join();
  return results;
}

}  // namespace

// kOptions lasts as long as the program, so the span stays valid for any caller.
std::span<const common::OptionSpec> PassesOptionTable() { return kOptions; }

std::string PassesHelp() { return orbit::ScriptCommandHelp(kUsage, kOptions); }

// Returns 0 when everything went well, 2 for bad arguments, and 1 when a set could not be loaded
// or computed or the output could not be written.
int RunPassesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<Request> request = ParseArguments(args, error);
  if (!request) {
    err << kPrefix << error << " (" << kUsage << ")\n";
    return 2;
  }
  if (request->help) {
    out << PassesHelp();
    return 0;
  }
  std::vector<elements::ElementSet> sets;
  bool ok = LoadSets(*request, sets, err);
  // A named set that cannot be loaded ends the command with no table. With --all the usable sets
  // go on, and ok stays false for the exit status.
  if (!ok && !request->all) return 1;

  std::vector<SetResult> results = PassesOfSets(*request, sets);
  std::vector<Row> rows;
  // Results stand in set order whichever thread made them, so the notes come out the same for any
  // number of jobs.
  for (SetResult& r : results) {
    err << r.notes;
    if (r.failed) ok = false;
    for (Row& row : r.rows) rows.push_back(std::move(row));
  }
  // By AOS, then by the order of the sets.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.aosKey != b.aosKey ? a.aosKey < b.aosKey : a.setIndex < b.setIndex;
  });
  WriteRows(out, *request, sets, rows);
  // Flushed before the test, so that a write error still held back in the buffer shows up in the
  // exit status.
  out.flush();
  if (!out) {
    err << kPrefix << "could not write the output\n";
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace kalviro::output

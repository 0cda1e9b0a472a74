#include "output/pass_predictions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "elements/selection_fixtures.h"
#include "output/brute_force_passes.h"
#include "output/data_output.h"
#include "output/passes_command.h"
#include "output/test_sets.h"
#include "platform/scoped_env.h"
#include "core/program_clock.h"
#include "support/test_program.h"

namespace kalviro::output {
namespace {

// The prediction run on the 80 x 25 screen for the ISS (or another bundled
// set) over the default home, the clock in UTC at 2018-01-21 19:00 (or
// another time), answering the keys given.
struct PredictionRun {
  explicit PredictionRun(std::vector<std::string> keys, double meanMotion = 0.0, double minimumElevation_deg = 0.0,
                         const char* satellite = "ISS (ZARYA)",
                         platform::LocalInstant clock = platform::LocalInstant{{2018, 1, 21}, 19 * 3600.0})
      : t(clock), frontend(std::move(keys)) {
    core::Program& p = t.program;
    p.settings.utcOffsetHours = 0.0;
    core::ApplyTimeZone(p.clock, p.settings);
    p.satellite.elementSet = testing::BundledSet(satellite);
    if (meanMotion != 0.0) p.satellite.elementSet.meanMotion = meanMotion;
    p.settings.dataOutput.dataCode = 9;
    p.settings.minimumElevation_deg = minimumElevation_deg;
    p.screen().SetTextMode(25);
    t.platform.AttachFrontend(&frontend);
    showPass = PredictPasses(p);
  }
  kalviro::testing::TestProgram t;
  kalviro::testing::ScriptedKeys frontend;
  int showPass = -1;
};

double UtcSecondsAfterEpoch(const elements::ElementSet& set, const std::string& date, const std::string& time) {
  const double jd = common::JulianDateOfDay(std::stoi(date.substr(3, 2)), std::stoi(date.substr(0, 2)),
                                           std::stoi(date.substr(6))) +
                    (std::stoi(time.substr(0, 2)) * 3600.0 + std::stoi(time.substr(3, 2)) * 60.0 +
                     std::stoi(time.substr(6, 2))) / 86400.0;
  return (jd - set.epochJulianDate) * 86400.0;
}

// The table's rows on a screen, field by field: number, date, AOS time and
// azimuth, MAX time, elevation and azimuth, LOS time and azimuth, duration.
using TableRow = std::vector<std::string>;
std::vector<TableRow> TableRows(const std::string& screen) {
  static const std::regex row(
      R"(^ ?(\d+) (\d\d/\d\d/\d{4}) (\d\d:\d\d:\d\d) +([\d.]+)° +(\d\d:\d\d:\d\d) +(\d+)° +([\d.]+)° +(\d\d:\d\d:\d\d) +([\d.]+)° +(\d+:\d\d:\d\d)$)");
  std::vector<TableRow> rows;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::smatch m;
    if (std::regex_match(line, m, row)) rows.emplace_back(m.begin(), m.end());
  }
  return rows;
}

TEST(PassPredictions, TableAgreesWithEverySecondTestedOnItsOwn) {
  PredictionRun run({"N"});
  EXPECT_EQ(run.showPass, 0);
  ASSERT_EQ(run.frontend.Screens().size(), 1u);
  const std::string& screen = run.frontend.Screens()[0];
  EXPECT_NE(screen.find("  ┌─────────25544 AOS─────────┐┌───MAX VISIBILITY───┐┌───────LOS──────┐"), std::string::npos);
  EXPECT_NE(screen.find("Repeat for NEXT 48 HOURS or DISPLAY PASS [N,y,pass#]:"), std::string::npos);
  struct Row {
    double aos, max, los, elevation;
  };
  std::vector<Row> rows;
  const elements::ElementSet& set = run.t.program.satellite.elementSet;
  for (const TableRow& m : TableRows(screen)) {
    const std::string& date = m[2];
    // A row's times share its AOS date; a pass over midnight has a later one.
    double aos = UtcSecondsAfterEpoch(set, date, m[3]);
    double max = UtcSecondsAfterEpoch(set, date, m[5]);
    double los = UtcSecondsAfterEpoch(set, date, m[8]);
    if (max < aos) max += 86400.0;
    if (los < aos) los += 86400.0;
    rows.push_back({aos, max, los, std::stod(m[6])});
  }
  // The window as the run starts it: a whole minute about ten minutes ago.
  const double now = (common::JulianDateOfDay(21, 1, 2018) + 19.0 / 24.0 - set.epochJulianDate) * 86400.0;
  const double start = std::trunc(std::floor(now) / 60.0 - 10.0) * 60.0;
  const std::vector<testing::Interval> expected =
      testing::BruteForcePasses(set, orbit::ObserverGeometryFor(40.25, -105.5, 1650.0), start, 172800.0);
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    // Shown to the whole second.
    EXPECT_NEAR(rows[i].aos, expected[i].aos, 1.0);
    EXPECT_NEAR(rows[i].los, expected[i].los, 1.0);
    EXPECT_NEAR(rows[i].elevation, expected[i].maxElevation, 0.5);  // whole degrees
  }
}

TEST(PassPredictions, TableIsThePassesCommandsSearch) {
  // The run at 19:00 UTC starts its window at 18:50:00 UTC: the command from
  // there finds the same passes, to the second and to the digits shown.
  PredictionRun run({"N"});
  const std::vector<TableRow> table = TableRows(run.frontend.Screens().at(0));
  std::ostringstream out, err;
  ASSERT_EQ(RunPassesCommand({"--tle", testing::BundledElementFile(), "--sat", "#25544", "--observer",
                              "40.25,-105.5,1650", "--start", "2018-01-21 18:50:00", "--hours", "48"},
                             out, err),
            0)
      << err.str();
  std::istringstream lines(out.str());
  std::vector<std::vector<std::string>> command;
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    command.push_back(fields);
  }
  ASSERT_EQ(table.size(), command.size());
  ASSERT_GE(table.size(), 10u);
  const auto time = [](const std::string& utc) { return utc.substr(11); };
  const auto date = [](const std::string& utc) { return utc.substr(5, 2) + "/" + utc.substr(8, 2) + "/" + utc.substr(0, 4); };
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TableRow& shown = table[i];
    const std::vector<std::string>& c = command[i];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(shown[2], date(c[0]));
    EXPECT_EQ(shown[3], time(c[0]));
    // Azimuths: tenths shown, hundredths written.
    EXPECT_NEAR(std::stod(shown[4]), std::stod(c[1]), 0.0501);
    EXPECT_EQ(shown[5], time(c[2]));
    EXPECT_EQ(std::stoi(shown[6]), std::lround(std::stod(c[3])));
    EXPECT_NEAR(std::stod(shown[7]), std::stod(c[4]), 0.0501);
    EXPECT_EQ(shown[8], time(c[5]));
    EXPECT_NEAR(std::stod(shown[9]), std::stod(c[6]), 0.0501);
  }
}

// In local time with the host's zone, each time is shown in the zone in force
// then: across the start of summer time in Berlin (2018-03-25 01:00 UTC, when
// CET +1 becomes CEST +2, Python zoneinfo) the table is the UTC table moved
// by one hour before and two after.
TEST(PassPredictions, LocalTimesInTheHostsZoneFollowSummerTime) {
  PredictionRun utc({"N"}, 0.0, 0.0, "ISS (ZARYA)", platform::LocalInstant{{2018, 3, 24}, 19 * 3600.0});
  kalviro::testing::ScopedEnv tz("TZ", "Europe/Berlin");
  kalviro::testing::TestProgram t(platform::LocalInstant{{2018, 3, 24}, 20 * 3600.0});
  kalviro::testing::ScriptedKeys keys({"N"});
  core::Program& p = t.program;
  p.settings.utcOffsetHours = 1.0;
  p.settings.hostZone = true;
  core::ApplyTimeZone(p.clock, p.settings);
  core::ReadClock(p.clock, t.platform.clock());
  p.satellite.elementSet = testing::BundledSet("ISS (ZARYA)");
  p.settings.dataOutput.dataCode = 19;
  p.screen().SetTextMode(25);
  t.platform.AttachFrontend(&keys);
  PredictPasses(p);
  EXPECT_NE(keys.Screens().at(0).find(" CET Date CET Time"), std::string::npos) << keys.Screens().at(0);

  const std::vector<TableRow> utcRows = TableRows(utc.frontend.Screens().at(0));
  const std::vector<TableRow> localRows = TableRows(keys.Screens().at(0));
  ASSERT_EQ(localRows.size(), utcRows.size());
  const double change = common::JulianDateOfDay(25, 3, 2018) + 1.0 / 24.0;
  int before = 0, after = 0;
  for (std::size_t i = 0; i < utcRows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const elements::ElementSet& set = p.satellite.elementSet;
    const double aos = UtcSecondsAfterEpoch(set, utcRows[i][2], utcRows[i][3]);
    const double offset = set.epochJulianDate + aos / 86400.0 < change ? 3600.0 : 7200.0;
    (offset == 3600.0 ? before : after) += 1;
    EXPECT_NEAR(UtcSecondsAfterEpoch(set, localRows[i][2], localRows[i][3]) - aos, offset, 0.5);
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

// Passes that stay below the minimum elevation of the settings are listed in
// dark grey from the number to the duration; the others keep their colours.
TEST(PassPredictions, PassesBelowTheMinimumElevationAreGreyed) {
  for (const double minimum_deg : {0.0, 30.0}) {
    SCOPED_TRACE(minimum_deg);
    PredictionRun run({"N"}, 0.0, minimum_deg);
    const platform::Screen& screen = run.t.program.screen();
    const std::regex row(R"(^ ?\d+ \d\d/\d\d/\d{4} \d\d:\d\d:\d\d +[\d.]+° +\d\d:\d\d:\d\d +(\d+)° .*$)");
    int low = 0, high = 0;
    for (int r = 3; r <= 24; ++r) {
      std::string line;
      for (int c = 1; c <= 80; ++c) line += platform::Cp437ToUtf8(std::string(1, static_cast<char>(screen.Cell(r, c).character)));
      std::smatch m;
      if (!std::regex_match(line, m, row)) continue;
      const bool below = std::stoi(m[1]) < minimum_deg;
      (below ? low : high)++;
      for (const int c : {2, 10, 30, 45, 60, 72}) {
        EXPECT_EQ(screen.Cell(r, c).foreground == 8, below) << "row " << r << " column " << c << ": " << line;
      }
    }
    EXPECT_GT(high, 0);
    if (minimum_deg > 0.0) {
      EXPECT_GT(low, 0);
    }
  }
}

TEST(PassPredictions, ADecayInTheWindowIsError6) {
  // The model takes Tiangong 1 inside the earth at 07:51 on 1 July 2018: the
  // window from 29 June lists the passes before it, then the error.
  PredictionRun before({"N"}, 0.0, 0.0, "TIANGONG 1", platform::LocalInstant{{2018, 6, 29}, 12 * 3600.0});
  EXPECT_EQ(before.showPass, 0);
  const std::string& screen = before.frontend.Screens().at(0);
  EXPECT_NE(screen.find("Error 6 in Data Output!"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Repeat for NEXT 48 HOURS"), std::string::npos);
  const std::vector<TableRow> rows = TableRows(screen);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back()[2], "06/30/2018");
  // A window after it has nothing to list; the model alone would still find
  // the orbit above the surface at times.
  PredictionRun after({"N"}, 0.0, 0.0, "TIANGONG 1", platform::LocalInstant{{2018, 7, 5}, 0.0});
  EXPECT_NE(after.frontend.Screens().at(0).find("Error 6 in Data Output!"), std::string::npos);
  EXPECT_TRUE(TableRows(after.frontend.Screens().at(0)).empty());
}

TEST(PassPredictions, ShowingAPassSetsTheClockThirtySecondsBeforeItsMaximum) {
  PredictionRun run({"2", platform::keys::kEnter});
  EXPECT_EQ(run.showPass, 1);
  core::Program& p = run.t.program;
  core::ReadClock(p.clock, p.platform.clock());
  EXPECT_EQ(p.clock.clockKindLabel, "Simulated");
  // Pass 2's maximum as the table showed it.
  const std::string& screen = run.frontend.Screens()[0];
  const std::size_t at = screen.find("\n 2 ");
  ASSERT_NE(at, std::string::npos);
  const std::string maxTime = screen.substr(at + 1 + 33, 8);
  const double shownMax = UtcSecondsAfterEpoch(p.satellite.elementSet, screen.substr(at + 4, 10), maxTime);
  const double clockNow = (p.clock.utcJulianDate - p.satellite.elementSet.epochJulianDate) * 86400.0;
  EXPECT_NEAR(shownMax - clockNow, 30.0, 1.0) << maxTime;
  // Back at the main menu the clock is the computer's again.
  RestoreClockAfterPass(p.dataOutput, p.clock);
  core::ReadClock(p.clock, p.platform.clock());
  EXPECT_EQ(p.clock.clockKindLabel, "Current");
  EXPECT_EQ(p.clock.simulatedOffsetDays, 0.0);
}

TEST(PassPredictions, PassNumberBeyondTheTableAsksAgain) {
  // The two digits form 99, more than the table holds. No Enter is sent; the third key answers the
  // repeated question and ends the dialogue.
  PredictionRun run({"9", "9", "N"});
  EXPECT_EQ(run.showPass, 0);
  EXPECT_EQ(run.frontend.KeysUsed(), 3u);
  // A refused number must not leave the clock marked as borrowed for a pass.
  EXPECT_FALSE(run.t.program.dataOutput.passClockTemporary);
}

// The highest pass number on a screen, 0 when it lists none.
int LastPassNumber(const std::string& screen) {
  // The number and the date that follows it are enough to know a row. Numbers rise down the table,
  // so the last match is the highest.
  const std::regex row(R"(^ ?(\d+) \d\d/\d\d/\d{4} )");
  int last = 0;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) last = std::stoi(m[1]);
  }
  return last;
}

TEST(PassPredictions, NinetyNinePassesOverAllWindowsEndTheSearch) {
  // Each key answers one page, so eight repeats and a final N give nine screens. At about 14
  // passes a window the 99th falls near the eighth.
  PredictionRun run({"Y", "Y", "Y", "Y", "Y", "Y", "Y", "Y", "N"});
  const std::vector<std::string>& screens = run.frontend.Screens();
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_EQ(LastPassNumber(screens[0]), 14);  // numbers go on from window to window
  EXPECT_GT(LastPassNumber(screens[1]), 14);
  int highest = 0;
  // The maximum is taken over the pages because the last one lists no pass.
  for (const std::string& screen : screens) highest = std::max(highest, LastPassNumber(screen));
  EXPECT_EQ(highest, 99);
  EXPECT_EQ(LastPassNumber(screens.back()), 0) << "a page after the 99th pass ends at once";
}

// A key while the table is being worked out stops the search.
class KeyDuringSearch final : public platform::Frontend {
 public:
  // A pump without waiting is taken as the search looking for a key, one with a wait as the
  // prompt. The first gets a single Q; the second has its screen captured and is answered with N,
  // so the dialogue ends.
  void Pump(platform::Platform& platform, int waitMs) override {
    if (waitMs <= 0 && !pressed_) {
      pressed_ = true;
      platform.PushKey("Q");
    } else if (waitMs > 0) {
      screens_.push_back(kalviro::testing::ScriptedKeys::Text(platform));
      platform.PushKey("N");
    }
  }
  std::vector<std::string> screens_;

 private:
  bool pressed_ = false;
};

TEST(PassPredictions, AnyKeyStopsTheSearch) {
  kalviro::testing::TestProgram t(platform::LocalInstant{{2018, 1, 21}, 19 * 3600.0});
  core::Program& p = t.program;
  p.settings.utcOffsetHours = 0.0;
  core::ApplyTimeZone(p.clock, p.settings);
  p.satellite.elementSet = testing::BundledSet("ISS (ZARYA)");
  p.screen().SetTextMode(25);
  KeyDuringSearch frontend;
  t.platform.AttachFrontend(&frontend);
  EXPECT_EQ(PredictPasses(p), 0);
  ASSERT_EQ(frontend.screens_.size(), 1u);
  EXPECT_EQ(LastPassNumber(frontend.screens_[0]), 0);
  EXPECT_NE(frontend.screens_[0].find("Repeat for NEXT 48 HOURS"), std::string::npos);
}

TEST(PassPredictions, MeanMotionFloorIsOnePointFive) {
  // 1.49 lies just below the floor of 1.5 revolutions a day. Enter is the one key supplied, and it
  // answers the notice.
  PredictionRun low({platform::keys::kEnter}, 1.49);
  EXPECT_EQ(low.showPass, 0);
  EXPECT_NE(low.frontend.Screens()[0].find("has a Mean Motion of  1.49, near or above geosynchronous"),
            std::string::npos);
  PredictionRun none({platform::keys::kEnter}, -1.0);  // below any orbit
  EXPECT_NE(none.frontend.Screens()[0].find("The prediction algorithms are intended"), std::string::npos);
}

}  // namespace
}  // namespace kalviro::output

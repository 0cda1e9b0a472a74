// The next-passes list (key N): its rows are the rows "kalviro passes" gives
// for the same satellites over the same 24 hours, on the screen as in the
// list, its "Vis" column is --visible's choice, passes below the minimum
// elevation are greyed, and a number shows that pass in the sky view.

#include "display/next_passes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/key_commands.h"
#include "elements/selection_fixtures.h"
#include "orbit/script_arguments.h"
#include "output/passes_run.h"
#include "output/test_sets.h"
#include "roster/roster_tracking.h"
#include "core/program.h"
#include "core/program_clock.h"
#include "shell/settings_file.h"
#include "support/test_program.h"

namespace kalviro::display {
namespace {

// The saved ISS mission with NOAA 15 and NOAA 18 as real-time roster
// satellites (slots 6 and 7), home Corvin Ridge, UTC-7; noon local is 19:00 UTC.
struct ListFixture {
  ListFixture() : t(platform::LocalInstant{{2018, 1, 21}, 12 * 3600.0}) {
    core::Program& p = t.program;
    std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/display/fixtures/real_time_roster.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(shell::ReadSettingsText(p, text.str()));
    core::ApplyTimeZone(p.clock, p.settings);
    core::ReadClock(p.clock, p.platform.clock());
    p.satellite.elementSet = output::testing::BundledSet("ISS (ZARYA)");
    EXPECT_EQ(roster::PropagateRoster(p.rosterTracking, p.roster, p.elementTexts, 25544, 0, p.clock.utcJulianDate, false),
              2);
  }
  kalviro::testing::TestProgram t;
};

std::vector<std::string> CommandRows(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--tle", output::testing::BundledElementFile(), "--sat", "ISS (ZARYA)", "--sat",
                                   "NOAA 15", "--sat", "NOAA 18", "--observer", "40.25,-105.5,1650", "--start",
                                   "2018-01-21 19:00:00", "--hours", "24"};
  args.insert(args.end(), extra.begin(), extra.end());
  const output::testing::CommandRun run = output::testing::Passes(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return {run.lines.begin() + 1, run.lines.end()};
}

// A planned pass as the command writes it.
std::string AsCsv(const PlannedPass& p) {
  const orbit::Instant epoch = orbit::EpochInstant(p.set);
  auto utc = [&](double t) { return orbit::UtcText(orbit::InstantAfter(epoch, t), 0); };
  auto angle = [](double a) { return orbit::FixedText(a, 2); };
  std::string name = p.set.satelliteName;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return std::to_string(static_cast<long>(p.set.noradNumber)) + "," + name + "," + utc(p.pass.aos_s) + "," +
         angle(p.pass.aosAzimuth_deg) + "," + utc(p.pass.max_s) + "," + angle(p.pass.maxElevation_deg) + "," +
         angle(p.pass.maxAzimuth_deg) + "," + utc(p.pass.los_s) + "," + angle(p.pass.losAzimuth_deg) + "," +
         std::to_string(std::llround(p.pass.Duration_s()));
}

TEST(NextPasses, RowsAreThoseOfThePassesCommand) {
  ListFixture f;
  const std::vector<PlannedPass> passes = NextPasses(f.t.program);
  const std::vector<std::string> rows = CommandRows({});
  ASSERT_GT(rows.size(), 15u);
  ASSERT_EQ(passes.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(AsCsv(passes[i]), rows[i]) << i;

  // "Vis" is what --visible keeps.
  std::set<std::string> visible;
  for (const std::string& row : CommandRows({"--visible"})) visible.insert(row.substr(0, row.rfind(',', row.rfind(',') - 1)));
  int seen = 0;
  for (const PlannedPass& p : passes) {
    EXPECT_EQ(p.seen.visible, visible.count(AsCsv(p)) == 1) << AsCsv(p);
    seen += p.seen.visible;
  }
  EXPECT_GT(seen, 3);
}

// The screen's rows, read back: AOS and LOS to the second, azimuths and the
// maximum to the whole degree, the duration to the second.
TEST(NextPasses, ScreenShowsTheRowsAndGreysTheLowOnes) {
  ListFixture f;
  core::Program& p = f.t.program;
  p.settings.minimumElevation_deg = 10.0;
  kalviro::testing::ScriptedKeys keys({"\r"});
  f.t.platform.AttachFrontend(&keys);
  EXPECT_EQ(ShowNextPasses(p), KeyOutcome::Restart);
  EXPECT_FALSE(p.sky.shown);
  const std::vector<std::string> rows = CommandRows({});
  const std::regex shown(
      R"(^ ?(\d+) (.{15}) (\d\d)/(\d\d) (\d\d:\d\d:\d\d) (\d\d:\d\d:\d\d) +(\d+) +(\d+)° +(\d+) (\d\d:\d\d:\d\d) +(\d+) +(\d+):(\d\d) +(yes|no)$)");
  int matched = 0, greyed = 0;
  for (int r = 1; r <= 25; ++r) {
    std::string line;
    for (int c = 1; c <= 80; ++c)
      line += platform::Cp437ToUtf8(std::string(1, static_cast<char>(p.screen().Cell(r, c).character)));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, shown)) continue;
    const int number = std::stoi(m[1]);
    ASSERT_LE(number, static_cast<int>(rows.size()));
    const std::vector<std::string> csv = output::testing::Fields(rows[static_cast<std::size_t>(number - 1)]);
    SCOPED_TRACE(line);
    EXPECT_EQ(m[2].str().substr(0, csv[1].size()), csv[1]);
    EXPECT_EQ(csv[2].substr(5, 2) + "/" + csv[2].substr(8, 2) + " " + csv[2].substr(11), m[3].str() + "/" + m[4].str() + " " + m[5].str());
    // Local time: seven hours earlier.
    const int utcHour = std::stoi(csv[2].substr(11, 2));
    EXPECT_EQ(std::stoi(m[6].str().substr(0, 2)), (utcHour + 24 - 7) % 24);
    EXPECT_EQ(std::stol(m[7]), std::lround(std::stod(csv[3])) % 360);
    EXPECT_EQ(std::stol(m[8]), std::lround(std::stod(csv[5])));
    EXPECT_EQ(std::stol(m[9]), std::lround(std::stod(csv[6])) % 360);
    EXPECT_EQ(m[10].str(), csv[7].substr(11));
    EXPECT_EQ(std::stol(m[11]), std::lround(std::stod(csv[8])) % 360);
    EXPECT_EQ(std::stol(m[12]) * 60 + std::stol(m[13]), std::stol(csv[9]));
    const bool low = std::stod(csv[5]) < 10.0;
    EXPECT_EQ(p.screen().Cell(r, 5).foreground == 8, low);
    greyed += low;
    ++matched;
  }
  EXPECT_EQ(matched, std::min<int>(18, static_cast<int>(rows.size())));
  EXPECT_GT(greyed, 0);
}

TEST(NextPasses, ANumberShowsThatPassInTheSkyWithoutMovingTheClock) {
  ListFixture f;
  core::Program& p = f.t.program;
  const std::vector<PlannedPass> passes = NextPasses(p);
  ASSERT_GT(passes.size(), 12u);
  const double offset = p.clock.simulatedOffsetDays;
  kalviro::testing::ScriptedKeys keys({"1", "2", "\r"});
  f.t.platform.AttachFrontend(&keys);
  EXPECT_EQ(ShowNextPasses(p), KeyOutcome::Restart);
  ASSERT_TRUE(p.sky.shown);
  ASSERT_TRUE(p.sky.chosen.has_value());
  EXPECT_EQ(p.sky.chosen->set.noradNumber, passes[11].set.noradNumber);
  EXPECT_EQ(p.sky.chosen->pass.aos_s, passes[11].pass.aos_s);
  EXPECT_EQ(p.clock.simulatedOffsetDays, offset);

  // A number beyond the list asks again; "0" cannot begin one.
  kalviro::testing::ScriptedKeys more({"0", "9", "9", "\r", "\r"});
  f.t.platform.AttachFrontend(&more);
  EXPECT_EQ(ShowNextPasses(p), KeyOutcome::Restart);
  EXPECT_EQ(more.KeysUsed(), 5u);
}

}  // namespace
}  // namespace kalviro::display

/*
 * Runs the passes command through Passes and checks its exit status, CSV lines and error text.
 * Rows are held to BruteForcePasses, to the model propagated around the printed times, and to
 * other runs of the command. Args builds the arguments most tests share, and SecondsOf turns
 * printed UTC back into seconds since the epoch so that rows can be compared with computed
 * numbers. The statuses expected are 0 for success, 2 for bad arguments and 1 when the data or the
 * model fails, where rows already found still stand.
 */
#include "output/passes_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/script_arguments.h"
#include "output/brute_force_passes.h"
#include "output/passes_run.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "output/test_sets.h"
#include "support/test_program.h"

namespace kalviro::output {
namespace {

using testing::CommandRun;
using testing::Fields;
using testing::Passes;

// The order matters: the first test reads the start time back as element 3.
const std::vector<std::string> kHome = {"--observer", "40.25,-105.5,1650", "--start", "2018-01-21 00:00:00"};

// The extra arguments go last, after the bundled file, the home, the start and the hours, so a
// test names just what it varies.
std::vector<std::string> Args(std::vector<std::string> extra, const std::string& hours = "48") {
  std::vector<std::string> args = {"--tle", testing::BundledElementFile()};
  args.insert(args.end(), kHome.begin(), kHome.end());
  args.push_back("--hours");
  args.push_back(hours);
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// "YYYY-MM-DD HH:MM:SS" back to seconds since the set's epoch.
double SecondsOf(const std::string& utc, const elements::ElementSet& set) {
  orbit::Instant instant;
  // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(orbit::ParseStart(utc, instant)) << utc;
  return orbit::SecondsSinceEpoch(orbit::EpochInstant(set), instant);
}

TEST(PassesCommand, RowsAgreeWithEverySecondTestedOnItsOwn) {
  for (const char* name : {"ISS (ZARYA)", "NOAA 15"}) {
    SCOPED_TRACE(name);
    const CommandRun run = Passes(Args({"--sat", name}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), kPassesCsvHeader);
    const elements::ElementSet set = testing::BundledSet(name);
    orbit::Instant start;
    ASSERT_TRUE(orbit::ParseStart(kHome[3], start));
    const std::vector<testing::Interval> expected = testing::BruteForcePasses(
        set, orbit::ObserverGeometryFor(40.25, -105.5, 1650.0), orbit::SecondsSinceEpoch(orbit::EpochInstant(set), start),
        48 * 3600.0);
    // One line more than the passes, for the header. The sizes have to agree before the loop
    // indexes both.
    ASSERT_EQ(run.lines.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Fields in order: AOS time and azimuth, maximum time, elevation and azimuth, LOS time and
      // azimuth, duration in seconds.
      const std::vector<std::string> f = Fields(run.lines[i + 1]);
      ASSERT_EQ(f.size(), 8u) << run.lines[i + 1];
      // The times are rounded to the second, so within one second of the grid.
      EXPECT_NEAR(SecondsOf(f[0], set), expected[i].aos, 1.0);
      EXPECT_NEAR(SecondsOf(f[5], set), expected[i].los, 1.0);
      EXPECT_NEAR(std::stod(f[3]), expected[i].maxElevation, 0.01 + 0.005);  // two decimals printed
      // The duration has to fit the printed times, not the unrounded ones: a pass from 100.4 to
      // 700.6 lasts 600.2 s but prints as 100 and 701, which are 601 s apart, and 600.2 would miss
      // the half second allowed.
      EXPECT_NEAR(std::stod(f[7]), SecondsOf(f[5], set) - SecondsOf(f[0], set), 0.5);
      // In "123.45" the point is at index 3 of 6 characters.
      EXPECT_EQ(f[1].find('.'), f[1].size() - 3) << "two decimals: " << f[1];
    }
  }
}

// --precise: AOS the first whole second of topocentric elevation above 0
// from the WGS-84 observer, LOS the last, for a low and a Molniya orbit; the
// rows are not those of the default rule.
TEST(PassesCommand, PreciseRowsAreTheSecondsAboveTheHorizon) {
  for (const char* name : {"ISS (ZARYA)", "MOLNIYA 1-91"}) {
    SCOPED_TRACE(name);
    const CommandRun precise = Passes(Args({"--sat", name, "--precise"}));
    const CommandRun standard = Passes(Args({"--sat", name}));
    ASSERT_EQ(precise.status, 0) << precise.err;
    ASSERT_GT(precise.lines.size(), 1u);
    EXPECT_NE(precise.lines, standard.lines);
    const elements::ElementSet set = testing::BundledSet(name);
    orbit::PropagatorState state;
    // The check uses the same mode as the --precise run, set before the state is first propagated.
    state.precise = true;
    const orbit::ObserverGeometry observer = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
    // Takes seconds since the epoch. Propagate has to come first, since DeriveObserverView works
    // out the elevation from the orbit it fills in.
    auto elevation = [&](double t) {
      orbit::OrbitState orbit;
      EXPECT_EQ(orbit::Propagate(set, state, t, orbit), orbit::PropagateResult::ok);
      orbit::DeriveObserverView(observer, orbit);
      return orbit.elevation;
    };
    for (std::size_t i = 1; i < precise.lines.size(); ++i) {
      const std::vector<std::string> f = Fields(precise.lines[i]);
      ASSERT_EQ(f.size(), 8u);
      const double aos = SecondsOf(f[0], set), los = SecondsOf(f[5], set);
      // Four probes pin both ends to the second: an AOS printed as 10:00:05 needs the satellite
      // above 0 at :05 and not above it at :04, and the LOS is the mirror image.
      EXPECT_GT(elevation(aos), 0.0) << f[0];
      EXPECT_LE(elevation(aos - 1.0), 0.0) << f[0];
      EXPECT_GT(elevation(los), 0.0) << f[5];
      EXPECT_LE(elevation(los + 1.0), 0.0) << f[5];
    }
  }
}

TEST(PassesCommand, ADecayEndsTheRowsWithItsTime) {
  // The model takes Tiangong 1 inside the earth at 07:51:04 on 1 July 2018
  // (and out again at times after): the rows before, the reason, status 1.
  const std::string decay = "from 2018-07-01 07:51:04 UTC (orbit decayed: below the earth's surface)";
  // 240 hours from 25 June reach 5 July, so the decay falls inside the window.
  const CommandRun run = Passes({"--tle", testing::BundledElementFile(), "--sat", "#37820", "--observer",
                                 "40.25,-105.5,1650", "--start", "2018-06-25 00:00:00", "--hours", "240"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("TIANGONG 1 " + decay), std::string::npos) << run.err;
  ASSERT_GT(run.lines.size(), 5u);
  for (std::size_t i = 1; i < run.lines.size(); ++i) {
    // Date and time have fixed widths with the largest unit first, so comparing the text compares
    // the times.
    EXPECT_LT(Fields(run.lines[i])[5], "2018-07-01 07:51:04") << run.lines[i];
  }
  const CommandRun later = Passes({"--tle", testing::BundledElementFile(), "--sat", "#37820", "--observer",
                                   "40.25,-105.5,1650", "--start", "2018-07-05 00:00:00", "--hours", "48"});
  EXPECT_EQ(later.status, 1);
  // The header alone: no row is written even if the model puts the orbit above the surface again.
  EXPECT_EQ(later.lines.size(), 1u);
  EXPECT_NE(later.err.find(decay), std::string::npos) << later.err;
}

TEST(PassesCommand, SeveralSatellitesAreLabelledAndSortedByAos) {
  const CommandRun two = Passes(Args({"--sat", "#25544", "--sat", "NOAA 15"}, "24"));
  ASSERT_EQ(two.status, 0) << two.err;
  // With several satellites two label columns come first, which moves the AOS from field 0 to
  // field 2.
  EXPECT_EQ(two.lines.front(), std::string("catalogue,name,") + kPassesCsvHeader);
  bool iss = false, noaa = false;
  for (std::size_t i = 1; i < two.lines.size(); ++i) {
    iss |= two.lines[i].rfind("25544,ISS (ZARYA),", 0) == 0;
    noaa |= two.lines[i].rfind("25338,NOAA 15,", 0) == 0;
    if (i > 1) {
      EXPECT_LE(Fields(two.lines[i - 1])[2], Fields(two.lines[i])[2]);  // the text sorts as the time
    }
  }
  EXPECT_TRUE(iss && noaa);

  const CommandRun all = Passes(Args({"--all"}, "24"));
  // Success even though the file holds GOES 16, which gives status 1 when it is asked for by name.
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_GT(all.lines.size(), two.lines.size());
  for (std::size_t i = 2; i < all.lines.size(); ++i) {
    // A name with a comma would be quoted; the bundled ones have none.
    const auto a = Fields(all.lines[i - 1]), b = Fields(all.lines[i]);
    ASSERT_EQ(b.size(), 10u) << all.lines[i];
    EXPECT_LE(a[2], b[2]);
  }
  // Every core or one: the same rows.
  const CommandRun one = Passes(Args({"--all", "--jobs", "1"}, "24"));
  // Lines are compared in order, so rows that share an AOS must also come out in the same order
  // however many jobs ran.
  EXPECT_EQ(one.lines, all.lines);
}

TEST(PassesCommand, ErrorsAsTheEphemerisCommand) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 marks arguments that are wrong in themselves, status 1 a well-formed request that
  // cannot be met. The first case names a file "x" and still expects the missing observer to be
  // reported, so arguments are checked before the file matters.
  const std::vector<Case> cases = {
      {{"--tle", "x"}, 2, "missing --observer"},
      {Args({}), 2, "missing --sat or --all"},
      {Args({"--all", "--sat", "ISS"}), 2, "give no --sat"},
      {Args({"--sat", "ISS"}, "0"), 2, "--hours must be"},
      {Args({"--sat", "ISS", "--jobs", "0"}), 2, "--jobs must be"},
      {Args({"--sat", "ISS", "--bogus"}), 2, "unknown argument '--bogus'"},
      {Args({"--sat", "NO SUCH SATELLITE"}), 1, "not found"},
      {Args({"--sat", "GOES 16"}), 1, "near or above geosynchronous"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Passes(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const CommandRun missing = Passes({"--tle", "/nonexistent/file.tle", "--sat", "ISS", "--observer", "0,0,0", "--start",
                              "2018-01-21 00:00:00", "--hours", "1"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read element file"), std::string::npos);
}

TEST(PassesCommand, GarbageFileIsReportedNotFatal) {
  kalviro::testing::TempDirectory directory;
  const std::string path = directory.File("broken.tle");
  {
    // The enclosing block closes the stream, so the text is on disk before the command reads it.
    std::ofstream out(path, std::ios::binary);
    out << "ISS (ZARYA)\r\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\r\n"
        << "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\nBROKEN\r\n1 garbage\r\n";
  }
  const CommandRun run = Passes({"--tle", path, "--all", "--observer", "40.25,-105.5,1650", "--start", "2018-01-21 00:00:00",
                          "--hours", "24"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("problems with satellite data"), std::string::npos) << run.err;
  // The header and at least two rows from the good set, despite status 1 for the broken lines
  // after it.
  EXPECT_GT(run.lines.size(), 2u) << "the usable set's rows stand";
}

// The rows of a whole catalogue are made as they are written, one after
// another in the same record: each is the row its set gives alone, whatever
// row came before it (names of other lengths, other days, visible spans).
TEST(PassesCommand, EveryRowOfACatalogueIsTheRowOfItsSetAlone) {
  const CommandRun all = Passes(Args({"--all", "--visible"}, "72"));
  ASSERT_EQ(all.status, 0) << all.err;
  for (const char* number : {"25544", "20580", "25338", "27607"}) {
    SCOPED_TRACE(number);
    const CommandRun alone = Passes(Args({"--sat", std::string("#") + number, "--visible"}, "72"));
    ASSERT_EQ(alone.status, 0) << alone.err;
    // Starts with the header of the single run, since the catalogue's header has two more columns.
    std::vector<std::string> fromAll = {alone.lines.front()};
    for (std::size_t i = 1; i < all.lines.size(); ++i) {
      const std::string& line = all.lines[i];
      if (line.rfind(std::string(number) + ",", 0) != 0) continue;
      // Cuts after the second comma: in "25338,NOAA 15,2018-..." the commas are at 5 and 13, so
      // the row starts at 14. This works because these names contain no comma.
      fromAll.push_back(line.substr(line.find(',', line.find(',') + 1) + 1));  // without catalogue and name
    }
    EXPECT_GT(fromAll.size(), 1u);
    // Taking one satellite's rows out of a list sorted by AOS keeps their order, so the two lists
    // can be compared directly.
    EXPECT_EQ(fromAll, alone.lines);
  }
}

// A name with a comma or a quote is one CSV field: quoted, its quotes doubled.
TEST(PassesCommand, NamesWithCommasAndQuotesAreOneField) {
  kalviro::testing::TempDirectory directory;
  const std::string path = directory.File("named.tle");
  {
    std::ofstream out(path, std::ios::binary);
    // The name itself holds a comma and two quotes, the characters that force quoting.
    out << "ISS, \"ZARYA\"\r\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\r\n"
        << "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n";
  }
  const CommandRun run = Passes({"--tle", path, "--all", "--observer", "40.25,-105.5,1650", "--start", "2018-01-21 00:00:00",
                                 "--hours", "24"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_GT(run.lines.size(), 2u);
  for (std::size_t i = 1; i < run.lines.size(); ++i) {
    // ISS, "ZARYA" is written as "ISS, ""ZARYA""": of the three quotes at the end, two stand for
    // the name's last quote and one closes the field. The label columns appear with --all even for
    // a single set, and the cut-off date fits both days the 24 hours can touch.
    EXPECT_EQ(run.lines[i].rfind("25544,\"ISS, \"\"ZARYA\"\"\",2018-01-2", 0), 0u) << run.lines[i];
  }
}

}  // namespace
}  // namespace kalviro::output

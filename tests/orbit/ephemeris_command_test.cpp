/*
 * Checks the ephemeris command from its arguments to its CSV rows, mostly by calling
 * RunEphemerisCommand in the test process and in two tests by running the built program through a
 * shell. Each test gets a directory of its own with a small element file in it; the fixture's
 * Ephemeris turns the command's two streams into a status, a list of output lines and an error
 * text, and Cells splits a row into columns. Expected values come from calling Propagate directly,
 * from fixed times, or from physical bounds. The statuses follow one scheme: 0 for a full run, 2
 * for arguments that are refused, 1 for data, decay or output that stops the run.
 */
#include "orbit/ephemeris_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "elements/two_line_parser.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"

namespace kalviro::orbit {
namespace {

// Both lines are 69 characters long with the checksum digit at index 68. Other tests cut and
// overwrite them by index, so their column layout must stay as it is.
const std::string kIssLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kIssLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

class EphemerisCommand : public ::testing::Test {
 protected:
  // The directory name carries the test's name, so tests running at the same time in separate
  // processes do not delete each other's files. The element file starts with a comment line and
  // uses CRLF line ends, so the tests that read it also cover those two forms; the low set is
  // written with plain newlines.
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("kalviro_ephemeris_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
    Write("stations.tle", "-- stations --\r\nISS (ZARYA)\r\n" + kIssLine1 + "\r\n" + kIssLine2 + "\r\n");
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string Write(const std::string& name, const std::string& content) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed to a command. Binary mode keeps the bytes exactly as given.
    std::ofstream(directory_ / name, std::ios::binary) << content;
    return (directory_ / name).string();
  }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  // "low.tle": the ISS with the mean motion of a satellite skimming the
  // atmosphere and the largest drag term the model keeps.
  void WriteLowSet() {
    std::string line1 = kIssLine1;
    // Both replacements are exactly as long as the fields they cover (8 and 11 characters), so
    // later columns do not shift. " 19900-1" has an implied decimal point and an exponent:
    // 0.199e-1, or 0.0199.
    line1.replace(53, 8, " 19900-1");
    // The edit changes the digits the checksum sums up, so the last digit is computed again;
    // without it the set could be refused for its checksum and not reach the decay.
    line1[68] = static_cast<char>('0' + elements::LineChecksum(line1));
    std::string line2 = kIssLine2;
    line2.replace(52, 11, "16.40000000");
    line2[68] = static_cast<char>('0' + elements::LineChecksum(line2));
    Write("low.tle", "LOW\n" + line1 + "\n" + line2 + "\n");
  }

  struct Run {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;
  };
  // Splits only the standard output into lines. The error text stays whole, newlines included,
  // because several tests count them to prove that exactly one line was reported.
  Run Ephemeris(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Run run;
    run.status = RunEphemerisCommand(args, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    run.err = err.str();
    return run;
  }
  // Tests change this list by position: index 3 is the selector, index 7 the step, and index 2 is
  // where another option can go between two pairs. Keep the order when adding to it.
  std::vector<std::string> Basic(const std::string& start, const std::string& count = "3") {
    return {"--tle", Path("stations.tle"), "--sat", "zarya", "--start", start, "--step", "60", "--count", count};
  }

  std::filesystem::path directory_;
};

// getline gives no last cell when the text ends in a comma, so that cell is added by hand. A row
// without an observer ends in five empty columns: its 14 commas end 14 cells, and the added one
// makes 15.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

TEST_F(EphemerisCommand, WritesOneLinePerStepFromTheSameModel) {
  const Run run = Ephemeris(Basic("2018-01-21 00:00:00"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The header and three rows. The rows start at the start time itself, so with a step of 60 the
  // third is two steps later, at 00:02:00.
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0],
            "utc,jd,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,lat_deg,lon_deg,alt_km,az_deg,el_deg,range_km,"
            "range_rate_km_s");
  const auto first = Cells(run.lines[1]);
  ASSERT_EQ(first.size(), 15u);
  EXPECT_EQ(first[0], "2018-01-21 00:00:00.000");
  EXPECT_EQ(Cells(run.lines[3])[0], "2018-01-21 00:02:00.000");
  // Altitude, azimuth, elevation, range and range rate stay empty without an observer, but their
  // commas are still written, so each row has as many columns as the header.
  for (std::size_t i = 10; i < 15; ++i) EXPECT_EQ(first[i], "") << i;

  // The same numbers as the propagator gives directly, to the 9 decimals.
  elements::ElementSet set;
  elements::ParseLine1(kIssLine1, set);
  elements::ParseLine2(kIssLine2, set);
  PropagatorState state;
  OrbitState orbit;
  // 0 h on 21 January is one day after 0 h of the epoch day, less the epoch's
  // 0.89808844 of a day.
  const double seconds = 86400.0 - 0.89808844 * 86400.0;
  ASSERT_EQ(Propagate(set, state, seconds, orbit), PropagateResult::ok);
  EXPECT_NEAR(std::stod(first[1]), orbit.julianDate, 1e-9);
  EXPECT_NEAR(std::stod(first[2]), orbit.eciPosition.x, 1e-9);
  EXPECT_NEAR(std::stod(first[8]), orbit.latitude, 1e-9);
  EXPECT_NEAR(std::stod(first[9]), orbit.longitude, 1e-9);
}

TEST_F(EphemerisCommand, StartAtTheEpochIsTimeZero) {
  // Epoch 18020.89808844: 20 January 2018, 21:33:14.841216 UTC.
  const Run run = Ephemeris(Basic("2018-01-20 21:33:14.841216", "1"));
  ASSERT_EQ(run.status, 0) << run.err;
  elements::ElementSet set;
  elements::ParseLine1(kIssLine1, set);
  elements::ParseLine2(kIssLine2, set);
  PropagatorState state;
  OrbitState orbit;
  ASSERT_EQ(Propagate(set, state, 0.0, orbit), PropagateResult::ok);
  const auto cells = Cells(run.lines[1]);
  EXPECT_EQ(cells[0], "2018-01-20 21:33:14.841");
  const double values[] = {orbit.eciPosition.x, orbit.eciPosition.y, orbit.eciPosition.z,
                           orbit.eciVelocity.x, orbit.eciVelocity.y, orbit.eciVelocity.z};
  // Columns 2 to 7 hold position and then velocity in the order of the array. Rounding to nine
  // decimals uses up to 0.5e-9 of the tolerance.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(std::stod(cells[2 + i]), values[i], 2e-9) << i;
}

TEST_F(EphemerisCommand, ObserverColumns) {
  auto args = Basic("2018-01-21 00:00:00", "2");
  args.insert(args.end(), {"--observer", "40.25,-105.5,1650"});
  const Run run = Ephemeris(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto cells = Cells(run.lines[1]);
  ASSERT_EQ(cells.size(), 15u);
  const double altitudeKm = std::stod(cells[10]);
  // Physical bounds stand in for exact values here: the height of the ISS within 30 km, an azimuth
  // in the half-open range from 0 to 360, and a slant range longer than the height, as it is for a
  // satellite that is not overhead. The range rate may have either sign but cannot much exceed the
  // orbital speed of nearly 8 km/s.
  EXPECT_NEAR(altitudeKm, 405.0, 30.0);
  const double azimuth = std::stod(cells[11]);
  EXPECT_GE(azimuth, 0.0);
  EXPECT_LT(azimuth, 360.0);
  EXPECT_GE(std::stod(cells[12]), -90.0);
  EXPECT_GT(std::stod(cells[13]), altitudeKm);
  EXPECT_LT(std::fabs(std::stod(cells[14])), 8.0);
}

TEST_F(EphemerisCommand, SelectorsAndTimeTexts) {
  auto byNumber = Basic("2018-01-21 23:59:59.9996", "2");
  // A selector starting with # picks the set by catalogue number, where other selectors match the
  // name; Basic's lower-case "zarya" finds "ISS (ZARYA)".
  byNumber[3] = "#25544";
  const Run run = Ephemeris(byNumber);
  ASSERT_EQ(run.status, 0) << run.err;
  // Rounded to the millisecond, across midnight and the month's end.
  EXPECT_EQ(Cells(run.lines[1])[0], "2018-01-22 00:00:00.000");
  auto negative = Basic("2018-01-01 00:00:30", "2");
  // A negative step walks back in time: the second row is 60 seconds before 00:00:30, in the
  // previous year.
  negative[7] = "-60";
  const Run back = Ephemeris(negative);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(Cells(back.lines[2])[0], "2017-12-31 23:59:30.000");
}

// --precise, anywhere among the arguments: the same inertial positions for a
// near-earth set, its sidereal time and geodetic altitude those of the precise
// mode; a deep-space set takes its deep-space terms.
TEST_F(EphemerisCommand, PreciseModeSwitch) {
  auto args = Basic("2018-01-21 00:00:00", "2");
  args.insert(args.end(), {"--observer", "40.25,-105.5,1650"});
  auto preciseArgs = args;
  // Put between the --tle pair and --sat, the switch must not take the next argument as its value,
  // or --sat would be lost.
  preciseArgs.insert(preciseArgs.begin() + 2, "--precise");
  const Run standard = Ephemeris(args);
  const Run precise = Ephemeris(preciseArgs);
  ASSERT_EQ(standard.status, 0) << standard.err;
  ASSERT_EQ(precise.status, 0) << precise.err;
  const auto a = Cells(standard.lines[2]);
  const auto b = Cells(precise.lines[2]);
  // Compared as text, so the two modes must agree to the last written digit, not just within a
  // tolerance.
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(a[k], b[k]) << "column " << k;  // time, jd, x..vz
  EXPECT_NE(a[9], b[9]);    // longitude: another sidereal time
  EXPECT_NE(a[10], b[10]);  // altitude: geodetic
  EXPECT_NEAR(std::stod(a[10]), std::stod(b[10]), 0.1);
  // Repeating the switch is accepted, unlike repeating an option with a value: a second --count is
  // among the refused cases below.
  const Run twice = Ephemeris([&] {
    auto v = preciseArgs;
    v.push_back("--precise");
    return v;
  }());
  EXPECT_EQ(twice.status, 0) << "a switch given twice is still the switch";

  Write("molniya.tle",
        "MOLNIYA 1-91\n1 25485U 98054A   18020.59692113  .00001350  00000-0  30675-3 0  9990\n"
        "2 25485  61.9914  82.2968 7500781 275.3765 275.9103  2.00669830141494\n");
  std::vector<std::string> deep = {"--tle", Path("molniya.tle"), "--sat", "MOLNIYA", "--start", "2018-01-23 00:00:00",
                                   "--step", "60", "--count", "1"};
  // About 2.0067 revolutions a day is a period near 718 minutes, well over the 225 minutes from
  // which SGP4 theory treats an orbit as deep-space. The same arguments run without and then with
  // --precise, so the distance between the two positions comes from the mode alone.
  const Run near = Ephemeris(deep);
  deep.push_back("--precise");
  const Run far = Ephemeris(deep);
  ASSERT_EQ(far.status, 0) << far.err;
  const auto n = Cells(near.lines[1]);
  const auto f = Cells(far.lines[1]);
  const double dx = std::stod(n[2]) - std::stod(f[2]), dy = std::stod(n[3]) - std::stod(f[3]),
               dz = std::stod(n[4]) - std::stod(f[4]);
  EXPECT_GT(std::sqrt(dx * dx + dy * dy + dz * dz), 10.0) << "the deep-space terms move a Molniya orbit by km";
}

TEST_F(EphemerisCommand, BadArgumentsGiveOneLineAndStatus2) {
  const std::string tle = Path("stations.tle");
  // The file named here is readable, so a status of 2 can only come from the arguments. The cases
  // cover missing options, counts and steps that are not usable numbers, dates and times outside
  // the calendar or in another format, an empty selector, bad observers, a repeated option, an
  // unknown one and one left without its value.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--tle", tle},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-21 00:00:00", "--step", "60"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-21 00:00:00", "--step", "60", "--count", "0"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-21 00:00:00", "--step", "60", "--count", "2x"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-21 00:00:00", "--step", "60", "--count", "99999999999"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-21 00:00:00", "--step", "nan", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-21 00:00:00", "--step", "", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-02-29 00:00:00", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-13-01 00:00:00", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 24:00:00", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:60", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01T00:00:00", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:-1", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "", "--start", "2018-01-01 00:00:00", "--step", "1", "--count", "1"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:00", "--step", "1", "--count", "1", "--observer",
       "40,-105"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:00", "--step", "1", "--count", "1", "--observer",
       "91,0,0"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:00", "--step", "1", "--count", "1", "--observer",
       "a,b,c"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:00", "--step", "1", "--count", "1", "--count", "2"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:00", "--step", "1", "--count", "1", "--verbose"},
      {"--tle", tle, "--sat", "ISS", "--start", "2018-01-01 00:00:00", "--step", "1", "--count"},
  };
  for (const auto& args : cases) {
    const Run run = Ephemeris(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(run.status, 2) << joined;
    // Not even the header may be written: the arguments are checked before any output.
    EXPECT_TRUE(run.lines.empty()) << joined;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST_F(EphemerisCommand, UnusableFilesAndSetsGiveStatus1) {
  // In both files the selector does match a name, so the failure comes from the lines after it:
  // one has a second line cut to 50 characters, the other has no element lines at all.
  Write("broken.tle", "ISS (ZARYA)\n" + kIssLine1 + "\n" + kIssLine2.substr(0, 50) + "\n");
  Write("garbage.tle", "ZZ TOP\n\x01\xff garbage\n");
  // On Linux a directory can be opened as an input stream and fails only when it is read, so this
  // case needs the read itself to be checked, not just the opening.
  std::filesystem::create_directories(directory_ / "folder.tle");
  struct Case {
    std::string file, selector, message;
  };
  const Case cases[] = {
      {Path("missing.tle"), "ISS", "cannot read"},
      {Path("folder.tle"), "ISS", "cannot read"},
      {Path("stations.tle"), "HUBBLE", "not found"},
      {Path("stations.tle"), "#12345", "not found"},
      {Path("broken.tle"), "ISS", "problems with satellite data"},
      {Path("garbage.tle"), "ZZ", "problems with satellite data"},
  };
  for (const auto& c : cases) {
    const Run run = Ephemeris({"--tle", c.file, "--sat", c.selector, "--start", "2018-01-21 00:00:00", "--step", "60",
                               "--count", "2"});
    EXPECT_EQ(run.status, 1) << c.file << " " << c.selector;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST_F(EphemerisCommand, DecayStopsWithTheLinesBeforeIt) {
  // ISS with the mean motion of a satellite skimming the atmosphere and the
  // largest drag term the model keeps: decayed well within a year.
  WriteLowSet();
  const Run run = Ephemeris({"--tle", Path("low.tle"), "--sat", "LOW", "--start", "2018-01-21 00:00:00", "--step",
                             "86400", "--count", "365"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("decayed"), std::string::npos) << run.err;
  EXPECT_GT(run.lines.size(), 1u);  // the header and the rows before the decay
  // A full run would give 366 lines, the header and 365 daily rows; fewer means the run stopped at
  // the decay. Rows already written stay in the output although the status is 1.
  EXPECT_LT(run.lines.size(), 366u);
  for (const auto& line : run.lines) EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

TEST_F(EphemerisCommand, APositionInsideTheEarthIsDecay) {
  // The low set of the test above at hourly steps: the model's orbit sinks
  // below the surface before the model itself gives up.
  WriteLowSet();
  // 100000 steps of 600 seconds cover about 694 days, far more than this orbit lasts, so the run
  // has to end by decay and not by its count.
  const Run run = Ephemeris({"--tle", Path("low.tle"), "--sat", "LOW", "--start", "2018-01-21 00:00:00", "--step",
                             "600", "--count", "100000"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("below the earth's surface"), std::string::npos) << run.err;
  ASSERT_GT(run.lines.size(), 1u);
  for (std::size_t i = 1; i < run.lines.size(); ++i) {
    const auto cells = Cells(run.lines[i]);
    // The altitude column is empty without an observer, so the distance from the earth's centre is
    // worked out from the inertial position.
    const double x = std::stod(cells[2]), y = std::stod(cells[3]), z = std::stod(cells[4]);
    EXPECT_GE(std::sqrt(x * x + y * y + z * z), kEarthRadius_km) << run.lines[i];
  }
}

TEST_F(EphemerisCommand, DecayIsFoundTheSameWayWhateverTheStart) {
  // The bundled Tiangong 1 set: inside the earth from 07:51:04.196 on 1 July
  // 2018, though at 09:00 the model alone puts it above the surface again.
  const std::string tle = std::string(KALVIRO_SOURCE_DIR) + "/data/TLE.TXT";
  const std::string decay = "(orbit decayed: below the earth's surface from 2018-07-01 07:51:04.196 UTC)";
  // The steps fall on whole minutes: 07:51:00 is the last row before the decay and 07:52:00, step
  // 9112, is the first one refused. The message therefore names two times, the row where the run
  // stopped and the moment of decay itself.
  const Run early = Ephemeris({"--tle", tle, "--sat", "#37820", "--start", "2018-06-25 00:00:00", "--step", "60",
                               "--count", "100000"});
  EXPECT_EQ(early.status, 1);
  EXPECT_NE(early.err.find("at 2018-07-01 07:52:00.000 UTC " + decay), std::string::npos) << early.err;
  EXPECT_EQ(Cells(early.lines.back())[0], "2018-07-01 07:51:00.000");
  // Each of these starts lies after the decay, so no row may be written, and the message must
  // still give the same moment, to the millisecond, as the early run.
  for (const char* start : {"2018-07-01 09:00:00", "2018-07-02 00:00:00", "2019-01-01 00:00:00"}) {
    SCOPED_TRACE(start);
    const Run late = Ephemeris({"--tle", tle, "--sat", "#37820", "--start", start, "--step", "60", "--count", "100"});
    EXPECT_EQ(late.status, 1);
    EXPECT_EQ(late.lines.size(), 1u) << "the header alone";
    EXPECT_NE(late.err.find(decay), std::string::npos) << late.err;
  }
}

// An output that takes a given number of bytes and then fails, as a full disk does.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  std::size_t taken = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    if (taken + static_cast<std::size_t>(n) > room_) return 0;
    taken += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override { return xsputn(nullptr, 1) == 1 ? c : traits_type::eof(); }

 private:
  std::size_t room_;
};

TEST_F(EphemerisCommand, AWriteErrorStopsAtOnce) {
  // With no room the very first write fails; with 100000 bytes some rows are taken before the
  // failure. In both cases the reported time must lie in the first hour, so within 3600 rows of
  // one second.
  for (const std::size_t room : {std::size_t{0}, std::size_t{100000}}) {
    FullDisk disk(room);
    std::ostream out(&disk);
    std::ostringstream err;
    const int status = RunEphemerisCommand(
        {"--tle", Path("stations.tle"), "--sat", "ISS", "--start", "2018-01-21 00:00:00", "--step", "1", "--count",
         "10000000"},
        out, err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("could not write the output"), std::string::npos) << err.str();
    // Stopped within the first chunks, not after ten million rows (116 days).
    EXPECT_NE(err.str().find("2018-01-21 00:"), std::string::npos) << err.str();
  }
}

TEST_F(EphemerisCommand, AFullDiskEndsTheProgramWithStatus1) {
  // The order of the redirections matters: standard error is first joined to the pipe, and only
  // then is standard output sent to /dev/full, where every write fails for lack of space. The
  // other way round the message would be lost too.
  const std::string command = std::string(KALVIRO_BINARY) + " ephemeris --tle '" + Path("stations.tle") +
                              "' --sat ISS --start '2018-01-21 00:00:00' --step 1 --count 10000000 2>&1 >/dev/full";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // pclose returns a wait status, not the exit code, so it has to be taken apart with the
  // WIFEXITED and WEXITSTATUS macros.
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
  EXPECT_NE(output.find("could not write the output (stopped at 2018-01-21 00:"), std::string::npos) << output;
}

TEST_F(EphemerisCommand, AStepThatDoesNotMoveTheTimeIsRefused) {
  // A step below the millisecond the times are written to repeats one row.
  for (const char* step : {"0", "-0", "+0.0", "0.0004", "-0.0009", "1e-12"}) {
    const Run run = Ephemeris({"--tle", Path("stations.tle"), "--sat", "ISS", "--start", "2018-01-21 00:00:00",
                               "--step", step, "--count", "3"});
    EXPECT_EQ(run.status, 2) << step;
    EXPECT_TRUE(run.lines.empty()) << step;
    EXPECT_NE(run.err.find("--step must be at least 0.001 seconds"), std::string::npos) << run.err;
  }
  for (const char* step : {"0.001", "-0.001"}) {
    const Run run = Ephemeris({"--tle", Path("stations.tle"), "--sat", "ISS", "--start", "2018-01-21 00:00:00",
                               "--step", step, "--count", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Cells(run.lines[2])[0], step[0] == '-' ? "2018-01-20 23:59:59.999" : "2018-01-21 00:00:00.001");
  }
}

TEST_F(EphemerisCommand, RowsMustStayWithinTheCalendarYears) {
  // A step of 1e9 seconds is about 31.7 years. Going back, some 14 steps pass the year 1583; going
  // forward, some 252 pass 9999. Both are far fewer than the 10000 rows asked for, and the span is
  // refused as a bad argument.
  for (const char* step : {"1000000000", "-1000000000"}) {
    const Run run = Ephemeris({"--tle", Path("stations.tle"), "--sat", "ISS", "--start", "2018-01-21 00:00:00",
                               "--step", step, "--count", "10000"});
    EXPECT_EQ(run.status, 2) << step;
    EXPECT_NE(run.err.find("beyond the years 1583 to 9999"), std::string::npos) << run.err;
  }
}

TEST_F(EphemerisCommand, RunsFromTheCommandLine) {
  // Here both streams go to the pipe, so any message on standard error would break the count of
  // three lines: the header and two rows.
  const std::string command = std::string(KALVIRO_BINARY) + " ephemeris --tle '" + Path("stations.tle") +
                              "' --sat ISS --start '2018-01-21 00:00:00' --step 1 --count 2 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3) << output;
  // The search from size - 2 skips the final newline and finds the one before the last line; one
  // past it is where that line starts. The second row's time must stand exactly there.
  EXPECT_EQ(output.find("2018-01-21 00:00:01.000,"), output.rfind('\n', output.size() - 2) + 1) << output;
}

}  // namespace
}  // namespace kalviro::orbit

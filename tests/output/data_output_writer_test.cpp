/*
 * Drives the data output writer with a simulated clock and checks the log file it leaves behind.
 * WriterRun prepares a tracking program, advances its clock second by second, calls the writer
 * after each advance and hands the file back as lines. Most tests then take the date and time from
 * a record, or the known boundary time, and have StateAt propagate the same element set to that
 * instant with a fresh propagator. The expected figures therefore share no running state with the
 * writer. The remaining tests look at when records appear and at how a failed write ends the
 * output.
 */
#include "output/data_output_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "output/data_records.h"
#include "core/output_channel.h"
#include "output/test_sets.h"
#include "core/program_clock.h"
#include "support/test_program.h"

namespace kalviro::output {
namespace {

// A tracking run seen by the writer: the program clock advanced a second at
// a time, the writer called at every step, and the log file read back.
class WriterRun {
 public:
  // start: local time of day on 21 January 2018, the clock in UTC.
  WriterRun(int dataCode, double startSeconds, int interval = 10)
      : t_(platform::LocalInstant{{2018, 1, 21}, startSeconds}) {
    core::Program& p = t_.program;
    // With offset and daylight flag at zero the start time is also UTC, so the times in the
    // records can go straight into StateAt. Both must be set before ApplyTimeZone, which takes
    // them from the settings.
    p.settings.utcOffsetHours = 0.0;
    p.settings.daylightFlag = 0;
    core::ApplyTimeZone(p.clock, p.settings);
    p.satellite.elementSet = testing::BundledSet("ISS (ZARYA)");
    p.satellite.observer = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
    p.settings.dataOutput = {core::kDeviceFile, 9600, interval, dataCode};
    std::string reason;
    p.dataOutput.channel = core::OutputChannel::Open(p.platform, p.settings.dataOutput, &reason);
    EXPECT_TRUE(p.dataOutput.channel) << reason;
    // The resync gets nothing but the program, so the start time has to be read into its clock
    // first.
    Read();
    ResyncDataOutput(p);
  }
  // The writer is called once for every second, so no interval boundary is jumped over. The start
  // time itself gets no call: the first one comes a second later.
  void Steps(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      t_.clock().Advance(1.0);
      Read();
      WriteDataOutput(t_.program);
    }
  }
  // Binary mode keeps the CR, which is checked and then removed. A blank line in the file comes
  // back as an empty string and still counts as a line. A line without its CR fails the check but
  // is returned whole.
  std::vector<std::string> Lines() const {
    std::ifstream in(t_.directory.File(core::kLogFileName), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      EXPECT_FALSE(line.empty() || line.back() != '\r') << "every line ends in CR LF";
      if (!line.empty()) line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  core::Program& program() { return t_.program; }

 private:
  void Read() { core::ReadClock(t_.program.clock, t_.platform.clock()); }
  kalviro::testing::TestProgram t_;
};

// The state at a record's UTC date and time, computed apart from the writer.
orbit::OrbitState StateAt(const elements::ElementSet& set, const std::string& date, double utcSeconds) {
  // The date is read by fixed columns as MM/DD/YYYY. The propagator wants seconds from the set's
  // epoch, hence the difference in days times 86400.
  const int month = std::stoi(date.substr(0, 2)), day = std::stoi(date.substr(3, 2)), year = std::stoi(date.substr(6));
  const double jd = common::JulianDateOfDay(day, month, year) + utcSeconds / 86400.0;
  orbit::PropagatorState propagator;
  orbit::OrbitState o;
  EXPECT_EQ(orbit::Propagate(set, propagator, (jd - set.epochJulianDate) * 86400.0, o), orbit::PropagateResult::ok);
  orbit::DeriveObserverView(orbit::ObserverGeometryFor(40.25, -105.5, 1650.0), o);
  return o;
}

// The seconds run to the end of the text and may carry a fraction: both "12:00:10" and
// "12:00:10.000" give 43210.
double SecondsOf(const std::string& hhmmss) {
  return std::stoi(hhmmss.substr(0, 2)) * 3600.0 + std::stoi(hhmmss.substr(3, 2)) * 60.0 + std::stod(hhmmss.substr(6));
}

// Reading stops at the first text that is not a number, so a damaged record shows up as too few
// values.
std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

TEST(DataOutputWriter, TenSecondBoundariesRunOnAcrossMidnight) {
  WriterRun run(1, 86400.0 - 25.0);  // 23:59:35
  // Fifty steps end at 00:00:25, which takes in five ten-second boundaries, two before midnight
  // and three from midnight on.
  run.Steps(50);
  const std::vector<std::string> lines = run.Lines();
  // Records at :40 and :50 (not at once), at midnight and after.
  ASSERT_EQ(lines.size(), 5u);
  const char* const kExpected[] = {"01/21/2018  23:59:40", "01/21/2018  23:59:50", "01/22/2018  00:00:00",
                                   "01/22/2018  00:00:10", "01/22/2018  00:00:20"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].substr(0, 20), kExpected[i]);
}

TEST(DataOutputWriter, RecordsOfSetsOneToThreeAgreeFieldByField) {
  for (int dataSet : {1, 2, 3}) {
    SCOPED_TRACE(dataSet);
    WriterRun run(dataSet, 19 * 3600.0 + 1.0);
    run.Steps(20);
    const std::vector<std::string> lines = run.Lines();
    // Without this an empty log would pass, as the loop below would check nothing.
    ASSERT_GE(lines.size(), 1u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& r = lines[i];
      // The date fills columns 0 to 9, the time 12 to 19 and the catalog number 22 to 26, so the
      // first value starts at 27.
      ASSERT_EQ(r.substr(22, 5), "25544");
      const orbit::OrbitState o = StateAt(run.program().satellite.elementSet, r.substr(0, 10), SecondsOf(r.substr(12, 8)));
      // Columns after the prefix: widths 10, 10 (and 8).
      const double a = std::stod(r.substr(27, 10)), b = std::stod(r.substr(37, 10));
      if (dataSet == 1) {  // elevation first
        EXPECT_NEAR(a, o.elevation, 0.0005);
        EXPECT_NEAR(b, o.azimuth, 0.0005);
        EXPECT_NEAR(std::stod(r.substr(47, 8)), o.rangeKm, 0.5);
        EXPECT_EQ(r.size(), 55u);
      } else if (dataSet == 2) {
        EXPECT_NEAR(a, o.latitude, 0.0005);
        EXPECT_NEAR(b, o.longitude, 0.0005);
        // The state holds the altitude in nautical miles and the record gives kilometres.
        EXPECT_NEAR(std::stod(r.substr(47, 8)), o.altitudeNm * 1.852, 0.5);
      } else {
        EXPECT_NEAR(a, o.topoRightAscension, 0.0005);
        EXPECT_NEAR(b, o.topoDeclination, 0.0005);
        EXPECT_EQ(r.size(), 47u);
      }
    }
  }
}

TEST(DataOutputWriter, StateVectorsInFeetAndNauticalMiles) {
  struct Case {
    int dataCode;
    double factor;
  };
  // The last digit of the code picks the record's form and the tens digit its unit: 15 is form 5
  // in feet, 26 is form 6 in nautical miles, and 6 alone stays in kilometres.
  for (const Case c : {Case{15, orbit::kKmToFeet}, Case{26, orbit::kKmToNauticalMiles}, Case{6, 1.0}}) {
    SCOPED_TRACE(c.dataCode);
    WriterRun run(c.dataCode, 43200.0 + 5.0);
    // From 12:00:05 ten steps reach 12:00:15, so the only boundary is 12:00:10, or 43210 s.
    run.Steps(10);
    const std::vector<std::string> lines = run.Lines();
    const orbit::OrbitState o = StateAt(run.program().satellite.elementSet, "01/21/2018", 43210.0);
    const double expected[] = {o.eciPosition.x, o.eciPosition.y, o.eciPosition.z,
                               o.eciVelocity.x, o.eciVelocity.y, o.eciVelocity.z};
    std::vector<double> values;
    if (c.dataCode % 10 == 5) {
      ASSERT_EQ(lines.size(), 2u);
      // Epoch 18021.5 + 10 s, in twelve characters.
      EXPECT_EQ(lines[0].substr(0, 20), "25544  18021.500116 ");
      const std::vector<double> first = Numbers(lines[0].substr(20)), second = Numbers(lines[1]);
      values = first;
      values.insert(values.end(), second.begin(), second.end());
      EXPECT_EQ(lines[1].substr(0, 23), std::string(23, ' '));
    } else {
      ASSERT_EQ(lines.size(), 1u);
      std::string record = lines[0];
      // Stream input knows neither the separating commas nor a D exponent, so both are replaced
      // before the numbers are read.
      for (char& ch : record) ch = ch == ',' ? ' ' : ch == 'D' ? 'E' : ch;
      const std::vector<double> all = Numbers(record);
      ASSERT_EQ(all.size(), 10u);
      EXPECT_EQ(all[0], 0.0);
      EXPECT_EQ(all[1], c.dataCode / 10);
      EXPECT_EQ(all[2], 25544.0);
      EXPECT_NEAR(all[3], 18021.5 + 10.0 / 86400.0, 1e-9);
      values.assign(all.begin() + 4, all.end());
    }
    ASSERT_EQ(values.size(), 6u);
    // The absolute part, 1e-5 km, is scaled with the unit and is about 0.033 in feet; the relative
    // part allows for rounding in large values.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(values[static_cast<std::size_t>(i)], expected[i] * c.factor, 1e-5 * c.factor + 1e-9 * std::fabs(expected[i] * c.factor));
  }
}

TEST(DataOutputWriter, LabelledBlockScalesTheStateNotTheElements) {
  WriterRun run(17, 43200.0 + 5.0);
  run.Steps(10);
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), 16u);
  const std::vector<std::string>& block = lines;
  EXPECT_EQ(block[0], "     Satellite Name:         ISS (ZARYA)");
  EXPECT_EQ(block[1], "     Catalog Number:         25544  98067A  ");
  EXPECT_EQ(block[3], std::string(24, ' ') + "01/21/2018  12:00:10.000 UTC");
  const orbit::OrbitState o = StateAt(run.program().satellite.elementSet, "01/21/2018", 43210.0);
  // In each state line the label takes 20 characters and the value the next 21, so the unit starts
  // at column 41.
  EXPECT_EQ(block[4].substr(0, 20), "              ECI X:");
  EXPECT_EQ(block[4].substr(41), " ft");
  EXPECT_EQ(block[7].substr(41), " ft/sec");
  EXPECT_NEAR(std::stod(block[4].substr(20, 21)), o.eciPosition.x * orbit::kKmToFeet, 1e-6);
  EXPECT_NEAR(std::stod(block[9].substr(20, 21)), o.eciVelocity.z * orbit::kKmToFeet, 1e-6);
  EXPECT_NEAR(std::stod(block[12].substr(20, 21)), run.program().satellite.elementSet.bstar, 1e-11);  // not scaled
  EXPECT_EQ(block[15], "");
}

TEST(DataOutputWriter, AscendingNodeBlockAtTheCrossing) {
  // The ISS crosses the equator northwards about every 92 minutes.
  WriterRun run(4, 43200.0, 60);
  run.Steps(2 * 3600);
  const std::vector<std::string> lines = run.Lines();
  // Two hours hold at least one crossing and at most two, and each block is 16 lines long.
  ASSERT_GE(lines.size(), 16u);
  ASSERT_LE(lines.size(), 2 * 16u);
  for (std::size_t at = 0; at + 16 <= lines.size(); at += 16) {
    const std::string& when = lines[at + 3];
    const orbit::OrbitState node = StateAt(run.program().satellite.elementSet, when.substr(24, 10), SecondsOf(when.substr(36, 12)));
    // Near the equator the latitude changes by about 0.05 degrees a second, so this tolerance is
    // some 0.04 s: the time in the block must be that of the crossing, not just the nearest whole
    // second.
    EXPECT_NEAR(node.latitude, 0.0, 0.002) << when;
    EXPECT_NEAR(std::stod(lines[at + 4].substr(20, 21)), node.eciPosition.x, 0.05);
  }
}

TEST(DataOutputWriter, WindowGivesRecordsOnlyBetweenStartAndStop) {
  struct Case {
    double start, stop;
    std::size_t records;
  };
  // Start = stop: exactly one record; a stop before the start ends the window
  // after its first record; a wider window its boundaries.
  for (const Case c : {Case{43215.0, 43215.0, 1}, Case{43215.0, 43000.0, 1}, Case{43215.0, 43240.0, 3}}) {
    WriterRun run(1, 43200.0);
    run.program().dataOutput.window = core::OutputWindow::armed;
    run.program().dataOutput.windowStart = c.start;
    run.program().dataOutput.windowStop = c.stop;
    // Two minutes run well past the latest stop, so a window that failed to close would leave
    // extra records.
    run.Steps(120);
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), c.records) << c.start << "-" << c.stop;
    EXPECT_EQ(lines[0].substr(12, 8), "12:00:20");
    EXPECT_EQ(run.program().dataOutput.window, core::OutputWindow::finished);
  }
}

TEST(DataOutputWriter, WriteFailureClosesTheChannelWithItsReason) {
  WriterRun run(1, 43200.0);
  // The disk is full from now on.
  core::Program& p = run.program();
  // The open channel is given up before its file is replaced. The log name then leads to
  // /dev/full, which can be opened but refuses every write for lack of space, so the failure comes
  // from the writer's first record and not from Open.
  p.dataOutput.channel.reset();
  std::filesystem::remove(p.platform.files.StartDirectory() + core::kLogFileName);
  std::filesystem::create_symlink("/dev/full", p.platform.files.StartDirectory() + core::kLogFileName);
  std::string reason;
  p.dataOutput.channel = core::OutputChannel::Open(p.platform, p.settings.dataOutput, &reason);
  ASSERT_TRUE(p.dataOutput.channel) << reason;
  // Thirty seconds cover three boundaries, so the writer is also called after the channel has
  // gone.
  run.Steps(30);
  EXPECT_FALSE(p.dataOutput.channel);
  EXPECT_FALSE(p.dataOutput.stoppedReason.empty());
}

}  // namespace
}  // namespace kalviro::output

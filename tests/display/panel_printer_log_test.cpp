// The printer node log: page header, node lines, line count and form feed,
// read back from the printer's spool file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "display/panel.h"
#include "display/panel_fixture.h"
#include "display/panel_printer_log.h"

namespace kalviro::display {
namespace {

// GoogleTest builds a new fixture for each test, so the page and line counts and the spool
// directory start afresh.
struct PrinterLogTest : ::testing::Test {
  void SetUp() override {
    unsetenv("KALVIRO_PRINTER");  // the spool file in the start-up directory
    testing::SetUpPanelProgram(t.program, testing::kVga);
    t.program.settings.printerLogging = common::Switch::kOn;
    t.program.settings.features.nodeData = 1;
    // The inputs hold a pointer, so later changes to nodes reach RefreshPanel without being
    // assigned again.
    inputs.nodes = &nodes;
  }
  // Binary mode keeps each CR LF as written. A spool file that does not exist reads as an empty
  // string, so comparing with "" also covers a printer that was never opened.
  std::string Spooled() {
    std::ifstream in(t.directory.File("LPT1.PRN"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Overwrites one record and refreshes once, the way a newly found node reaches the log. The time
  // is in seconds from the reference, here the epoch: 5000.25 prints as 0/01:23:20.
  void Node(orbit::NodeRecord& record, double time, double orbitNumber, double longitude) {
    record = {true, time, 0.0, longitude, orbitNumber};
    RefreshPanel(t.program, inputs);
  }
  testing::TestProgram t;
  orbit::NodeCrossings nodes;
  core::PanelInputs inputs = testing::SampleInputs();
};

// Lets the expected text use plain line feeds; the line endings themselves are checked separately
// on the raw bytes.
std::string WithoutCarriageReturns(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

TEST_F(PrinterLogTest, FirstPageHeaderAndNodeLines) {
  RefreshPanel(t.program, inputs);
  EXPECT_EQ(Spooled(), "");  // no node yet
  Node(nodes.ascending, 5000.25, 12345.0, -112.25);
  EXPECT_EQ(t.program.panel.printerLines, 13);  // 12 header lines without a launch, one node line
  Node(nodes.descending, 7800.5, 12345.5, 66.5);
  // Both records are unchanged, so this checks that a node is logged once and not at every
  // refresh.
  RefreshPanel(t.program, inputs);  // nothing new: nothing printed
  Node(nodes.ascending, 10554.55, 12346.0, -135.4);
  EXPECT_EQ(t.program.panel.printerLines, 15);

  const std::string spooled = Spooled();
  // Every line ends in CR LF.
  for (std::size_t i = 0; i < spooled.size(); ++i) {
    if (spooled[i] == '\n') {
      ASSERT_TRUE(i > 0 && spooled[i - 1] == '\r') << "bare LF at byte " << i;
    }
  }
  // The orbit time is the gap between two ascending nodes: 10554.55 - 5000.25 = 5554.30 s, or
  // 01:32:34.30. The first node of each kind has none before it and leaves the column empty.
  // Elapsed times are rounded, 7800.5 s giving 02:10:01, while orbit 12345.5 prints its whole
  // part. The UT columns repeat because the program clock stands still here.
  const std::string expected =
      "    MERIDANE PLUS: Space Shuttle Tracking Program, Version 9415      Page 1\n"
      "\n"
      "    ORBITAL DATA for ISS (ZARYA)\n"
      "\n"
      "              NORAD Number:          25544\n"
      "              Epoch Date & Time:     12/22/2026  18:00:00 UTC\n"
      "              Epoch Julian Date:     2461397.25\n"
      "              Orbit Inclination:     51.6416°\n"
      "              Orbit Altitude:       225.30 nm\n"
      "\n"
      "                                                                         ORBIT\n"
      "                    UT DATE   UT TIME ORBIT    LONG        T+EPOCH        TIME\n"
      "    Ascend Node: 12/23/2026  12:00:00 12345 -112.25°    0/01:23:20 \n"
      "    Dscend Node: 12/23/2026  12:00:00 12345   66.50°    0/02:10:01 \n"
      "    Ascend Node: 12/23/2026  12:00:00 12346 -135.40°    0/02:55:55 01:32:34.30\n";
  EXPECT_EQ(WithoutCarriageReturns(spooled), expected);
}

TEST_F(PrinterLogTest, LaunchDetailsAndTheMissionClockHeading) {
  // 2461398.0 - 2.5 = 2461395.5, the Julian date expected in the header. The launch adds two lines
  // to it, and metMode 1 changes the elapsed-time heading to MET.
  t.program.mission.launchTime = testing::SampleUtc() - 2.5;
  t.program.mission.metMode = 1;
  core::RefreshMissionTexts(t.program.mission, t.program.settings.utcLabel, t.program.satellite.elementSet.epochJulianDate);
  const std::string header = WithoutCarriageReturns(PrinterPageHeader(t.program));
  EXPECT_NE(header.find("              Launch Date & Time:    12/21/2026  00:00:00 UTC\n"), std::string::npos);
  EXPECT_NE(header.find("              Launch Julian Date:    2461395.5\n"), std::string::npos);
  EXPECT_NE(header.find("ORBIT    LONG            MET        TIME\n"), std::string::npos);
  Node(nodes.ascending, 5000.0, 12345.0, 10.0);
  EXPECT_EQ(t.program.panel.printerLines, 15);  // 14 with a launch, one node line
}

TEST_F(PrinterLogTest, FullPageIsEjectedAndTheNextHasNoDetails) {
  Node(nodes.ascending, 5000.0, 12345.0, 10.0);
  // Stands in for printing a long page. The next node line is the sixtieth, which ejects the page
  // and sets the count back to 0.
  t.program.panel.printerLines = 59;
  Node(nodes.ascending, 10554.0, 12346.0, 10.0);
  EXPECT_EQ(t.program.panel.printerLines, 0);
  EXPECT_EQ(t.program.panel.printerPages, 1);
  EXPECT_EQ(Spooled().back(), '\f');

  // Marks where page 1 ends, so that the checks below see only what the next node adds.
  const std::size_t before = Spooled().size();
  Node(nodes.descending, 13000.0, 12346.5, 10.0);
  EXPECT_EQ(t.program.panel.printerLines, 8);  // 7 header lines on later pages
  const std::string page2 = WithoutCarriageReturns(Spooled().substr(before));
  // Searching backwards from position 0 can match only at the start, so the title must be the very
  // first text after the form feed.
  EXPECT_EQ(page2.rfind("    MERIDANE PLUS: Space Shuttle Tracking Program, Version 9415      Page 2\n", 0), 0u);
  EXPECT_EQ(page2.find("NORAD Number"), std::string::npos);
}

// A time has to be greater than 0 to be logged; 0.0 tests the boundary itself.
TEST_F(PrinterLogTest, NodesAtOrBeforeTheReferenceAreNotLogged) {
  Node(nodes.ascending, 0.0, 12345.0, 10.0);
  Node(nodes.descending, -300.0, 12345.0, 10.0);
  EXPECT_EQ(Spooled(), "");
  t.program.settings.printerLogging = common::Switch::kOff;
  // This time would be logged with the switch on, so the empty spool is due to the switch alone.
  Node(nodes.ascending, 4000.0, 12345.0, 10.0);
  EXPECT_EQ(Spooled(), "");  // logging off
}

}  // namespace
}  // namespace kalviro::display

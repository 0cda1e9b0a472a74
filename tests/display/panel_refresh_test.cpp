// The panel's memory and colours: what a refresh prints again and what it
// leaves alone, the range-rate sampling, the node lines and the colour roles.

#include <gtest/gtest.h>

#include <string>

#include "display/big_clock.h"
#include "display/panel_layout.h"
#include "display/panel.h"
#include "display/panel_fixture.h"
#include "core/panel_memory.h"

namespace kalviro::display {
namespace {

using testing::kEga;
using testing::kVga;
using testing::ColourAt;
using testing::RowText;

// Prints straight to the screen, past the panel's own record of what it last printed. A later read
// of the same cells then shows whether a refresh printed there: marker text that survives means
// the field was skipped. Rows and columns count from 1.
void Scribble(core::Program& program, int row, int column, const std::string& text) {
  program.screen().Locate(row, column);
  program.screen().Print(text);
}

// GoogleTest builds a new fixture for each test, so nothing the panel remembers carries over
// between tests. The starting screen is VGA; a test that needs another screen or map mode calls
// SetUpPanelProgram again and then sets its own fields. Tests edit inputs in place before a
// refresh.
struct PanelTest : ::testing::Test {
  void SetUp() override { testing::SetUpPanelProgram(program(), kVga); }
  core::Program& program() { return t.program; }
  // Read from the geometry on each call, so row numbers stay right after a second set-up with
  // another screen.
  int p() { return t.program.geometry.firstPanelRow; }
  testing::TestProgram t;
  core::PanelInputs inputs = testing::SampleInputs();
};

TEST_F(PanelTest, DatesArePrintedAgainOnlyWhenTheyChange) {
  DrawPanelStatic(program());
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 3, 15, 10), "12/23/2026");
  Scribble(program(), p() + 3, 15, "xxxxxxxxxx");
  Scribble(program(), p() + 4, 15, "yyyyyyyyyy");
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 3, 15, 10), "xxxxxxxxxx");  // same date: left alone
  EXPECT_EQ(RowText(program(), p() + 3, 27, 12), "12:00:00 UTC");  // the time always

  // Half a day after 12:00 UTC crosses midnight in UTC but not in local time. One refresh must
  // therefore reprint the upper date and skip the lower one, which shows that the two dates are
  // remembered separately.
  testing::SetProgramClock(program(), testing::SampleUtc() + 0.5);  // 00:00 UTC next day, 17:00 local
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 3, 15, 10), "12/24/2026");
  EXPECT_EQ(RowText(program(), p() + 4, 15, 10), "yyyyyyyyyy");  // local date unchanged

  DrawPanelStatic(program());  // a redraw prints every date again
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 4, 15, 10), "12/23/2026");

  // The UTC date was printed by the refresh just before and has not changed since, so without the
  // motion map the x's would stay.
  program().display.motionMap = true;  // each page of the motion map needs them
  Scribble(program(), p() + 3, 15, "xxxxxxxxxx");
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 3, 15, 10), "12/24/2026");
}

// The 14 cells from column 66 hold the marker in 66, the acquisition time ending in 72 and the
// loss time ending in 79. Colours are read at those last digits because a shorter time leaves
// blanks on its left.
TEST_F(PanelTest, CountdownColoursAndMarkers) {
  struct Case {
    core::EventCountdowns countdowns;
    const char* text;  // marker, acquisition, blank, loss
    int markerRole;
    // Zero means that the acquisition field is blank and its colour is not checked.
    int acquisitionRole;
    int lossRole;
  };
  // Times round to whole seconds, so 125.4 s reads 2:05 and 59.6 s reads 1:00. The marker needs a
  // loss earlier than the acquisition: 59.6 < 125.4 sets it, 600 against 600 does not. In the
  // second case the loss, at 3000 s, comes after the acquisition and takes role 12. 59940.5 s is
  // half a second past 999:00, so that field goes blank while the marker stays.
  const Case cases[] = {
      {{125.4, 59.6}, "*  2:05   1:00", 10, 10, 14},   // in view, loss within two minutes
      {{120.4, 3000.0}, "   2:00  50:00", 12, 14, 12},  // 120.4 s is yellow
      {{600.0, 600.0}, "  10:00  10:00", 10, 10, 10},   // equal: green, no marker
      {{59940.5, 700.0}, "*        11:40", 10, 0, 10},   // beyond 999:00: blanks
  };
  for (const Case& c : cases) {
    inputs.home = c.countdowns;
    RefreshPanel(program(), inputs);
    EXPECT_EQ(RowText(program(), p(), 66, 14), c.text) << c.text;
    if (c.text[0] == '*') {
      EXPECT_EQ(ColourAt(program(), p(), 66), c.markerRole) << c.text;
    }
    if (c.acquisitionRole != 0) {
      EXPECT_EQ(ColourAt(program(), p(), 72), c.acquisitionRole) << c.text;
    }
    EXPECT_EQ(ColourAt(program(), p(), 79), c.lossRole) << c.text;
  }
}

// Two set-ups in one test: before launch with the satellite below the horizon, then after launch
// in target mode. The elevation stays at -5 throughout, so the last check differs from the earlier
// one through the coordinate mode alone.
TEST_F(PanelTest, ValueColours) {
  // A quarter of a day is six hours, so the clock reads -0/06:00:00: the minus sign must show even
  // though the day count is zero.
  program().mission.launchTime = testing::SampleUtc() + 0.25;
  program().mission.metMode = 1;
  program().satellite.orbitState.elevation = -5.0;
  DrawPanelStatic(program());
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p(), 42, 21), "MET:      -0/06:00:00");
  EXPECT_EQ(ColourAt(program(), p(), 62), 12);      // counting down to launch
  EXPECT_EQ(ColourAt(program(), p() + 1, 79), 12);  // below the horizon
  EXPECT_EQ(RowText(program(), p() + 1, 10, 3), "   ");  // no VIS below 4°
  EXPECT_EQ(ColourAt(program(), p() + 1, 62), 15);  // sunlit

  program().mission.launchTime = testing::SampleUtc() - 0.25;
  // Mode 3 needs a target number as well; without one the panel falls back to azimuth and
  // elevation.
  program().settings.features.coordinateMode = 3;
  program().settings.targetCatalogueNumber = 20580;
  DrawPanelStatic(program());
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p(), 50, 13), "   0/06:00:00");
  EXPECT_EQ(ColourAt(program(), p(), 62), 10);
  EXPECT_EQ(RowText(program(), p() + 1, 64, 16), "TARGET: 20580   ");
  EXPECT_EQ(ColourAt(program(), p() + 2, 78), 14);  // target mode: yellow at any elevation
}

// The limit applies to the distance from the epoch in either direction: 29.9 days keeps role 10,
// while 30.1 days after it and 31 days before it both give role 12.
TEST_F(PanelTest, TPlusEpochTurnsToTheWarningColourPastThirtyDays) {
  program().mission.metMode = 0;
  struct Case {
    double daysSinceEpoch;
    int role;
  };
  const Case cases[] = {{29.9, 10}, {30.1, 12}, {3258.0, 12}, {-31.0, 12}};
  for (const Case& c : cases) {
    program().clock.utcJulianDate = program().satellite.elementSet.epochJulianDate + c.daysSinceEpoch;
    // The flat map and the globe print the elapsed time at different places, so each age is
    // checked in both layouts.
    for (const bool globe : {false, true}) {
      program().settings.mapMode = common::MapModeFromCode(globe ? 500 : 0);
      DrawPanelStatic(program());
      RefreshPanel(program(), inputs);
      const int row = globe ? ortho::kElapsedRow : p();
      const int column = globe ? ortho::kColumn + 3 : 62;
      EXPECT_EQ(ColourAt(program(), row, column), c.role) << c.daysSinceEpoch << (globe ? " globe" : " map");
    }
  }
}

// The rate comes from two refreshes: each leaves its target range and time in the panel's memory,
// and the next divides the change in range by the change in time. The test follows that memory
// through a first sample, a second one, a restart and a missing target.
TEST_F(PanelTest, RangeRateIsSampledFromOneRefreshToTheNext) {
  program().settings.features.coordinateMode = 3;
  program().settings.targetCatalogueNumber = 20580;
  DrawPanelStatic(program());
  // 100 km / 1.852 is 53.996, shown as 54.00 nm.
  inputs.targetPosition_km = orbit::Vector3{4100.0, -3000.0, 4200.5};  // 100 km away
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 2, 64, 16), "Rng:    54.00 nm");
  EXPECT_EQ(RowText(program(), p() + 3, 68, 13), std::string(13, ' '));  // no previous sample

  // One second later the target is 8 km further: 8 km/s.
  program().satellite.orbitState.julianDate += 1.0 / 86400.0;
  inputs.targetPosition_km = orbit::Vector3{4108.0, -3000.0, 4200.5};
  RefreshPanel(program(), inputs);
  const std::string rate = RowText(program(), p() + 3, 68, 13);
  EXPECT_EQ(rate.substr(9), "ft/s");
  // stod skips the leading blanks and stops at the unit. The tolerance covers the printed tenth
  // and the rounding of one second within a Julian date: near 2.46 million days a double moves in
  // steps of about 40 microseconds.
  EXPECT_NEAR(std::stod(rate), 8.0 * 3280.833436679586, 0.2);

  // The target is still there and the time moves on by a second, so only the dropped sample can
  // make the rate blank.
  RestartRangeRateSampling(program().panel);  // F5, F9
  program().satellite.orbitState.julianDate += 1.0 / 86400.0;
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 3, 68, 13), std::string(13, ' '));

  inputs.targetPosition_km.reset();  // the target was not propagated: blanks, sampling restarts
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() + 2, 68, 12), std::string(12, ' '));
  // A remembered range of zero stands for no sample, and RangeRateText then answers with blanks.
  EXPECT_EQ(program().panel.previousTargetRange_km, 0.0);
}

// Each node line has its own remembered node time. The ## markers show which of the two lines a
// refresh has written.
TEST_F(PanelTest, NodeLinesAreRewrittenWhenANodeTimeChangesOrARedrawAsks) {
  orbit::NodeCrossings nodes;
  // The inputs hold a pointer, so later changes to nodes reach the next refresh without being
  // passed again. The record must outlive those refreshes.
  inputs.nodes = &nodes;
  // The value 2 is a one-time request: the refresh writes both lines, even with no node found, and
  // sets it back to 1.
  program().settings.features.nodeData = 2;  // a full redraw asks for the lines
  RefreshPanel(program(), inputs);
  EXPECT_EQ(program().settings.features.nodeData, 1);
  EXPECT_EQ(RowText(program(), p() - 2, 1, 11), " Asc Node: ");
  EXPECT_EQ(RowText(program(), p() - 1, 1, 11), " Dsc Node: ");
  EXPECT_EQ(RowText(program(), p() - 2, 12, 10), std::string(10, ' '));  // no node found yet

  // 2 * 86400 + 3600 s prints as 2/01:00:00, and orbit 12345.5 loses its fraction.
  nodes.descending = {true, 2 * 86400.0 + 3600.0, 0.0, 45.5, 12345.5};
  Scribble(program(), p() - 2, 1, "##");
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() - 1, 1, 39), " Dsc Node: 12345   45.50°    2/01:00:00");
  EXPECT_EQ(RowText(program(), p() - 2, 1, 2), "##");  // the ascending line did not change

  Scribble(program(), p() - 1, 1, "##");
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() - 1, 1, 2), "##");  // same node time: left alone

  program().settings.features.nodeData = 0;
  // A new ascending node would normally rewrite its line, so the surviving marker shows that the
  // setting stops it.
  nodes.ascending = {true, 5000.0, 0.0, -10.0, 12346.0};
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() - 2, 1, 2), "##");  // node data off
}

TEST_F(PanelTest, HelpUnderTheMapLeavesOnlyTheLargeClockRunning) {
  program().display.helpShown = common::Switch::kOn;
  DrawPanelStatic(program());
  const auto before = program().screen().TextLines();
  // Moving on 100 seconds would change the time fields if the refresh still wrote them. The whole
  // screen is compared, so a write anywhere would show.
  testing::SetProgramClock(program(), testing::SampleUtc() + 100.0 / 86400.0);
  RefreshPanel(program(), inputs);
  EXPECT_EQ(program().screen().TextLines(), before);
}

TEST_F(PanelTest, PauseNoteAndLocationLine) {
  program().machine.noCoprocessor = 1;
  program().clock.paused = true;
  DrawPanelStatic(program());
  // The note and the location line both fill the 38 cells from column 42, padded with blanks, so
  // one replaces the other without leftovers.
  EXPECT_EQ(RowText(program(), p() + 4, 42, 38), ">> PAUSE: Press any key ...  <<       ");
  EXPECT_EQ(ColourAt(program(), p() + 4, 45), 13);
  DrawLocationLine(program());  // leaving the pause
  EXPECT_EQ(RowText(program(), p() + 4, 42, 38), "Location:  Corvin Ridge, CA        SLO");
}

// Mode 300 takes the nearest station's name. Mode 200 takes the second location, but only when it
// is both selected and named. Mode 0 keeps the home name even with a second location selected.
TEST_F(PanelTest, LocationNameFollowsTheMapCentre) {
  SetUpPanelProgram(program(), kVga, 300);
  program().stations.count = 2;
  program().stations.stations[1].name = "Guam";
  // The index counts from 0, so 1 picks the station named just above.
  program().display.nearestStation = 1;
  const auto name = [&] { return LocationName(program().settings, program().display, program().stations); };
  EXPECT_EQ(name(), "Guam");
  program().settings.mapMode = common::MapModeFromCode(200);
  EXPECT_EQ(name(), "Corvin Ridge, CA");
  program().display.secondLocationSelected = true;
  EXPECT_EQ(name(), "Corvin Ridge, CA");  // no second location defined
  program().settings.secondLocation.name = "Wallops Island, VA";
  EXPECT_EQ(name(), "Wallops Island, VA");
  program().settings.mapMode = common::MapModeFromCode(0);
  EXPECT_EQ(name(), "Corvin Ridge, CA");
}

// Columns 62 to 80 hold 19 characters, so a 60-character name must be cut there. Text printed past
// column 80 would go on at column 1 of the next row, which is why the starts of rows 2 and 12 are
// read.
TEST_F(PanelTest, NothingRunsPastTheLastColumn) {
  SetUpPanelProgram(program(), kVga, 500);
  program().mission.missionName = std::string(60, 'N');
  program().satellite.orbitState.altitudeNm = 1.0e12;  // far too wide for its picture
  DrawPanelStatic(program());
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), 1, 62, 19), std::string(19, 'N'));
  EXPECT_EQ(RowText(program(), 2, 1, 10), std::string(10, ' '));   // no wrap into the globe
  EXPECT_EQ(RowText(program(), 12, 1, 10), std::string(10, ' '));
}

TEST_F(PanelTest, DemonstrationModeWritesOnlyTheTimeStep) {
  program().display.demonstrationMode = 2;
  program().clock.timeStep = 60;
  DrawPanelStatic(program());
  auto lines = program().screen().TextLines();
  EXPECT_EQ(lines[1], " (x60)");
  // With its own row emptied, the loop can demand that each line of the screen is blank.
  lines[1].clear();
  for (const std::string& line : lines) EXPECT_EQ(line, "");
}

TEST_F(PanelTest, FrequencyModeLeavesTheCountdownRowsToTheFrequencyBlock) {
  SetUpPanelProgram(program(), kVga, 500);
  program().settings.frequencyMode = 1;
  // Marks rows on both sides of the border at row 20, so a countdown written into 18 or 19 would
  // be seen.
  for (int row = 18; row <= 22; ++row) Scribble(program(), row, 62, "frequency block");
  DrawPanelStatic(program());
  RefreshPanel(program(), inputs);
  // Rows 18 and 19 stay as they were; the block itself starts at row 20.
  for (int row = 18; row <= 19; ++row) EXPECT_EQ(RowText(program(), row, 62, 15), "frequency block") << row;
  EXPECT_EQ(RowText(program(), 20, 62, 9), "UpLink:  ");
  EXPECT_EQ(RowText(program(), 23, 62, 9), "  RECV:  ");
}

// The slash is the same in the texts before and at launch. A writer that repainted only changed
// characters would leave it red, so a change of colour has to repaint the whole text.
TEST_F(PanelTest, BigMetClockChangesColourAtLaunchAndRedrawsWhole) {
  SetUpPanelProgram(program(), kEga, 0);
  program().settings.clockSelect = 3;
  program().mission.metMode = 1;
  program().mission.launchTime = testing::SampleUtc() + 1.0 / 86400.0;  // one second to go
  DrawBigClock(program());
  const int p21 = program().geometry.firstPanelRow;
  EXPECT_EQ(ColourAt(program(), p21 + 3, 9), 4);  // red "-" before launch
  testing::SetProgramClock(program(), testing::SampleUtc() + 1.0 / 86400.0);
  DrawBigClock(program());
  EXPECT_EQ(program().panel.largeText[core::kMetClockWriter].shown, "   0/00:00:00");
  EXPECT_EQ(ColourAt(program(), p21 + 3, 14), 2);  // the unchanged "/" is green too
  EXPECT_EQ(RowText(program(), p21 + 3, 36, 4), " MET");
}

}  // namespace
}  // namespace kalviro::display

namespace kalviro::display {
namespace {

// The screen without a clock is the reference. Each clock must alter it, or the test would prove
// nothing, and switching back to none must restore it exactly.
TEST_F(PanelTest, ChangingTheLargeClockLeavesNoOldDigits) {
  struct Case {
    testing::PanelScreen screen;
    int mapMode;
    int globeRadius;
  };
  const Case cases[] = {{testing::kVga, 0, 150}, {testing::kEgaTall, 0, 150}, {testing::kVga, 500, 150},
                        {testing::kVga, 500, 100}};
  for (const Case& c : cases) {
    SetUpPanelProgram(program(), c.screen, c.mapMode);
    program().settings.globeRadius = c.globeRadius;
    auto drawWithClock = [&](int clockSelect) {
      // Clearing comes first, while the old clock selection is still set.
      ClearBigClockArea(program());
      program().settings.clockSelect = clockSelect;
      DrawPanelStatic(program());
      RefreshPanel(program(), inputs);
      DrawBigClock(program());
      return program().screen().TextLines();
    };
    const auto withoutClock = drawWithClock(0);
    EXPECT_NE(drawWithClock(1), withoutClock);
    EXPECT_NE(drawWithClock(3), withoutClock);
    EXPECT_EQ(drawWithClock(0), withoutClock) << c.mapMode << " " << c.screen.textRows;
    // The record of drawn text must go with the pixels; if it stayed, a later clock could take
    // cleared digits as still shown.
    EXPECT_TRUE(program().panel.largeText[core::kUtcClockWriter].shown.empty());
  }
}

// Goes from data to help and back in both layouts, clearing the panel area before each switch, and
// expects the first screen again.
TEST_F(PanelTest, HelpAndDataChangePlacesCleanly) {
  for (int mapMode : {0, 500}) {
    SetUpPanelProgram(program(), testing::kVga, mapMode);
    DrawPanelStatic(program());
    RefreshPanel(program(), inputs);
    const auto data = program().screen().TextLines();
    ClearPanelArea(program());
    program().display.helpShown = common::Switch::kOn;
    DrawPanelStatic(program());
    RefreshPanel(program(), inputs);
    ClearPanelArea(program());
    program().display.helpShown = common::Switch::kOff;
    DrawPanelStatic(program());
    RefreshPanel(program(), inputs);
    auto back = program().screen().TextLines();
    if (mapMode == 0) back[0] = data[0];  // the version note stays on the map until it is redrawn
    EXPECT_EQ(back, data) << mapMode;
  }
}

}  // namespace
}  // namespace kalviro::display

namespace kalviro::display {
namespace {

// The node records as the crossing check fills them, shown by the panel.
TEST_F(PanelTest, NodeLineFromACrossingCheck) {
  orbit::NodeCrossings nodes;
  // Latitude goes from -0.2 to 0.3, so the equator lies 0.2 / 0.5 = 0.4 of the way: 1000 + 0.4 *
  // 10 = 1004 s, or 16:44, and 10 + 0.4 * 4 = 11.60 degrees. The panel cuts orbit fractions, so a
  // printed 12345 means the check stored more than the 12344.95 it was given.
  orbit::CheckNodeCrossing(nodes, 1000.0, -0.2, 10.0, 12344.95, 0.0);
  orbit::CheckNodeCrossing(nodes, 1010.0, 0.3, 14.0, 12344.95, 0.0);  // 40 % of the step after the first
  inputs.nodes = &nodes;
  // With 1 no redraw is requested, so it is the new node time that gets the line written.
  program().settings.features.nodeData = 1;
  RefreshPanel(program(), inputs);
  EXPECT_EQ(RowText(program(), p() - 2, 1, 39), " Asc Node: 12345   11.60°    0/00:16:44");
}

}  // namespace
}  // namespace kalviro::display

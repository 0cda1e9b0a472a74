/*
 * Puts a test program into one fixed state and reads the drawn cells back from its screen.
 * SetUpPanelProgram fills the screen mode, settings, mission and orbit state, then hands over to
 * SetProgramClock, which needs the zone offset already in place. SampleInputs gives the values
 * passed separately at each refresh, and a test may change both before it draws. The remaining
 * helpers look at the result: cell text, cell colour, or whole lines against a stored dump.
 */
#pragma once
// A program set up for the tracking panel: an ISS-like satellite, a fixed
// program clock and orbit state, on a graphics screen of the chosen adapter;
// and the comparison of screen text with committed golden dumps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "core/panel_inputs.h"
#include "platform/screen.h"
#include "roster/roster_slot.h"
#include "core/program.h"
#include "core/program_clock.h"
#include "support/golden.h"
#include "support/test_program.h"

namespace kalviro::testing {

// The defaults are the 30-row VGA screen, so kVga needs no values. The other constants list theirs
// in member order, which must stay as it is. With rows counted from 1, the panel gets rows 26 to
// 30 here, 52 to 60 on kVgaTall, 21 to 25 on kEga and 36 to 43 on kEgaTall.
struct PanelScreen {
  platform::GraphicsMode mode = platform::GraphicsMode::Vga640x480;
  int textRows = 30;
  int firstPanelRow = 26;
  common::Adapter adapterClass = common::Adapter::kVga;
};
inline constexpr PanelScreen kVga{};
inline constexpr PanelScreen kVgaTall{platform::GraphicsMode::Vga640x480, 60, 52, common::Adapter::kVga};
inline constexpr PanelScreen kEga{platform::GraphicsMode::Ega640x350, 25, 21, common::Adapter::kEga};
inline constexpr PanelScreen kEgaTall{platform::GraphicsMode::Ega640x350, 43, 36, common::Adapter::kEga};

// Epoch 12/22/2026 18:00:00 UTC; program clock 12/23/2026 12:00:00 UTC, 05:00:00 MST.
inline double SampleEpoch() { return common::JulianDateOfDay(22, 12, 2026) + 0.75; }
inline double SampleUtc() { return common::JulianDateOfDay(23, 12, 2026) + 0.5; }  // 12:00 UTC

// Derives every clock field from one date, so seconds and texts agree. The local date is worked
// out separately because the offset can cross midnight. With -25200 s, 43200 UTC seconds become
// 18000 local seconds, 05:00:00.
inline void SetProgramClock(core::Program& program, double utcJulianDate) {
  common::ProgramClock& clock = program.clock;
  clock.utcJulianDate = utcJulianDate;
  const common::CalendarDateResult utc = common::CalendarDate(utcJulianDate);
  clock.utcSeconds = utc.fractionOfDay * 86400.0;
  clock.utcDateText = utc.text;
  clock.utcTimeText = common::TimeText(clock.utcSeconds);
  const common::CalendarDateResult local = common::CalendarDate(utcJulianDate + clock.zoneOffsetSeconds / 86400.0);
  clock.localSeconds = local.fractionOfDay * 86400.0;
  clock.localDateText = local.text;
  clock.localTimeText = common::TimeText(clock.localSeconds);
}

// Returns void because the ASSERT macros need it. A failed one leaves this function only, so the
// caller goes on with a half-filled program.
inline void SetUpPanelProgram(core::Program& program, const PanelScreen& screen, int mapMode = 0) {
  ASSERT_TRUE(program.screen().SetGraphicsMode(screen.mode));
  ASSERT_TRUE(program.screen().SetTextRows(screen.textRows));
  // The geometry is copied by hand and must match the mode and row count set on the screen above.
  program.geometry.adapterClass = screen.adapterClass;
  program.geometry.textRows = screen.textRows;
  program.geometry.firstPanelRow = screen.firstPanelRow;
  program.settings.mapMode = common::MapModeFromCode(mapMode);
  program.settings.globeRadius = 150;
  program.settings.elementFileName = "STATIONS.TXT";
  program.settings.features.rosterSatellites = 1;
  program.settings.features.eventTimers = common::Switch::kOn;
  program.settings.features.terminator = common::Switch::kOn;
  program.settings.features.coordinateMode = 1;
  roster::SetDefaultRoster(program.roster);  // relays TDRE and TDRW first
  program.display.mapFileSet = "EARTH3";
  program.display.drawingSeconds = 1.25;
  program.display.gridSpacingMinutes = 600.0;

  elements::ElementSet& set = program.satellite.elementSet;
  set.noradText = "25544";
  set.noradNumber = 25544;
  set.inclination = 51.6416;
  set.epochJulianDate = SampleEpoch();
  program.mission.missionName = "ISS (ZARYA)";
  program.clock.zoneOffsetSeconds = -7.0 * 3600.0;
  program.clock.zoneLabel = " MST";
  // The texts are built from the values of this moment. A test that later changes the launch time
  // or metMode has to call this again.
  core::RefreshMissionTexts(program.mission, program.settings.utcLabel, set.epochJulianDate);
  SetProgramClock(program, SampleUtc());

  // Written directly rather than propagated from the element set, so the expected text does not
  // depend on the orbit model.
  orbit::OrbitState& state = program.satellite.orbitState;
  state.julianDate = SampleUtc();
  state.latitude = -33.87;
  state.longitude = -105.5;
  state.altitudeNm = 225.3;
  state.rangeKm = 1234.5;
  state.elevation = 12.3;
  state.azimuth = 245.6;
  state.topoRightAscension = 5.5;
  state.topoDeclination = -20.25;
  state.eciPosition = {4000.0, -3000.0, 4200.5};
}

inline core::PanelInputs SampleInputs() {
  core::PanelInputs inputs;
  inputs.home = {125.4, 59.6};  // in view, loss in the last two minutes
  inputs.orbitNumber = 12345.678;
  inputs.lightingState = 3;
  inputs.observerDark = true;
  return inputs;
}

// The text of a screen row from a column, as UTF-8, and a cell's colour.
inline std::string RowText(core::Program& program, int row, int column, int length) {
  // Bytes are gathered first and converted once. The result can be longer than length, since a
  // degree sign takes two bytes in UTF-8.
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(program.screen().Cell(row, c).character);
  return platform::Cp437ToUtf8(text);
}

inline int ColourAt(core::Program& program, int row, int column) {
  return program.screen().Cell(row, column).foreground;
}

// Compares the screen text with tests/display/golden/NAME.txt.
inline void ExpectGoldenText(const std::vector<std::string>& lines, const std::string& name) {
  // The path as first argument picks the overload from support/golden.h, so this is not a call to
  // itself.
  ExpectGoldenText(std::filesystem::path(KALVIRO_SOURCE_DIR) / "tests/display/golden" / (name + ".txt"), lines);
}

}  // namespace kalviro::testing

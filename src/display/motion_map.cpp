/*
 * Runs the map on two EGA pages. Starting it saves the text layout, sets up the screen for a globe
 * or a rectangular map and puts drawing and viewing on page 0. A frame then begins by moving the
 * drawing to the other page and ends by showing that page, so the two calls must alternate. The
 * screen holds the page numbers and the geometry mirrors them.
 */
#include "display/motion_map.h"

#include <cmath>

#include "common/display_state.h"
#include "display/adapter.h"
#include "display/display_setup.h"
#include "display/globe_screen.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

constexpr int kStandardRows = 25;
constexpr int kStandardPanelRow = 21;
constexpr int kClkRows = 43;
constexpr int kClkPanelRow = 36;

// Text rows of the mode in use (a change clears every page, so only when needed).
void UseTextRows(platform::Screen& screen, int rows) {
  if (screen.Mode().rows != rows) screen.SetTextRows(rows);
}

}  // namespace

void DrawOnPage(platform::Screen& screen, common::ScreenGeometry& geometry, int page) {
  screen.SetActivePage(page);
  // Read back from the screen rather than copied from the argument, so the geometry holds the page
  // really in use.
  geometry.activePage = screen.ActivePage();
}

void ShowPage(platform::Screen& screen, common::ScreenGeometry& geometry, int page) {
  screen.SetVisualPage(page);
  geometry.visualPage = screen.VisualPage();
}

int MotionMapTextRows(const common::ScreenGeometry& geometry) {
  return geometry.moreRows ? kClkRows : kStandardRows;
}

int MotionMapPanelRow(const common::ScreenGeometry& geometry) {
  return geometry.moreRows ? kClkPanelRow : kStandardPanelRow;
}

void StartMotionMap(core::Program& program) {
  common::DisplayState& d = program.display;
  common::ScreenGeometry& g = program.geometry;
  common::Settings& s = program.settings;
  d.motionMap = true;
  d.helpShown = common::Switch::kOff;
  // Saved before both values are overwritten below; EndMotionMap has only these copies to restore
  // from.
  d.savedTextRows = g.textRows;
  d.savedPanelRow = g.firstPanelRow;
  g.textRows = MotionMapTextRows(g);
  if (common::IsGlobe(s.mapMode)) {
    s.mapMode = common::MapMode::kGlobeOnSatellite;
    SetUpGlobeScreen(program);
  } else {
    // Relies on the order of the MapMode values: kZoom and those after it become the zoom map,
    // those before it the world map.
    s.mapMode = s.mapMode >= common::MapMode::kZoom ? common::MapMode::kZoom : common::MapMode::kWorld;
    display::ApplyMapGeometry(g, common::Adapter::kEga);
    program.screen().SetGraphicsMode(platform::GraphicsMode::Ega640x350);
  }
  // Must follow the mode change, because the test reads the rows of the mode in use.
  UseTextRows(program.screen(), g.textRows);
  g.firstPanelRow = MotionMapPanelRow(g);
  core::ClearScreen(program);
  // Longitude -120 gives true; exactly 90 gives false.
  d.pacificCentred = std::fabs(program.satellite.orbitState.longitude) > 90.0;
  SetMapCentre(program.display, program.satellite.orbitState.latitude, program.satellite.orbitState.longitude);
  core::PrintAt(program, 10, 13, common::ColourRole::kLightGrey, "Switching to EGA Dual-Page Mode ...");
  // With both on page 0, the first frame is drawn on page 1.
  DrawOnPage(program.screen(), g, 0);
  ShowPage(program.screen(), g, 0);
  d.tenSecondTick = true;
  d.minuteTick = true;
}

void EndMotionMap(core::Program& program) {
  common::DisplayState& d = program.display;
  // Without a start the saved rows hold nothing to restore.
  if (!d.motionMap) return;
  common::ScreenGeometry& g = program.geometry;
  d.motionMap = false;
  g.textRows = d.savedTextRows;
  g.firstPanelRow = d.savedPanelRow;
  if (common::IsGlobe(program.settings.mapMode)) {
    SetUpGlobeScreen(program);
  } else {
    display::ApplyMapGeometry(g, g.adapterClass);
    SetAdapterGraphicsMode(program.screen(), program.geometry);
    core::ClearScreen(program);
  }
  g.activePage = program.screen().ActivePage();
  g.visualPage = program.screen().VisualPage();
}

void BeginMotionFrame(platform::Screen& screen, common::ScreenGeometry& geometry) {
  // Swaps 0 and 1. The result is the hidden page only if the previous frame was shown.
  DrawOnPage(screen, geometry, 1 - screen.ActivePage());
}

void ShowMotionFrame(platform::Screen& screen, common::ScreenGeometry& geometry) {
  ShowPage(screen, geometry, screen.ActivePage());
}

}  // namespace kalviro::display

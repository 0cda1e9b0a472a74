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
void UseTextRows(core::Program& program, int rows) {
  if (program.screen().Mode().rows != rows) program.screen().SetTextRows(rows);
}

}  // namespace

void DrawOnPage(core::Program& program, int page) {
  program.screen().SetActivePage(page);
  program.geometry.activePage = program.screen().ActivePage();
}

void ShowPage(core::Program& program, int page) {
  program.screen().SetVisualPage(page);
  program.geometry.visualPage = program.screen().VisualPage();
}

int MotionMapTextRows(const core::Program& program) {
  return program.geometry.moreRows ? kClkRows : kStandardRows;
}

int MotionMapPanelRow(const core::Program& program) {
  return program.geometry.moreRows ? kClkPanelRow : kStandardPanelRow;
}

void StartMotionMap(core::Program& program) {
  common::DisplayState& d = program.display;
  common::ScreenGeometry& g = program.geometry;
  common::Settings& s = program.settings;
  d.motionMap = true;
  d.helpShown = common::Switch::kOff;
  d.savedTextRows = g.textRows;
  d.savedPanelRow = g.firstPanelRow;
  g.textRows = MotionMapTextRows(program);
  if (common::IsGlobe(s.mapMode)) {
    s.mapMode = common::MapMode::kGlobeOnSatellite;
    SetUpGlobeScreen(program);
  } else {
    s.mapMode = s.mapMode >= common::MapMode::kZoom ? common::MapMode::kZoom : common::MapMode::kWorld;
    display::ApplyMapGeometry(g, common::Adapter::kEga);
    program.screen().SetGraphicsMode(platform::GraphicsMode::Ega640x350);
  }
  UseTextRows(program, g.textRows);
  g.firstPanelRow = MotionMapPanelRow(program);
  core::ClearScreen(program);
  d.pacificCentred = std::fabs(program.satellite.orbitState.longitude) > 90.0;
  SetMapCentre(program, program.satellite.orbitState.latitude, program.satellite.orbitState.longitude);
  core::PrintAt(program, 10, 13, common::ColourRole::kLightGrey, "Switching to EGA Dual-Page Mode ...");
  DrawOnPage(program, 0);
  ShowPage(program, 0);
  d.tenSecondTick = true;
  d.minuteTick = true;
}

void EndMotionMap(core::Program& program) {
  common::DisplayState& d = program.display;
  if (!d.motionMap) return;
  common::ScreenGeometry& g = program.geometry;
  d.motionMap = false;
  g.textRows = d.savedTextRows;
  g.firstPanelRow = d.savedPanelRow;
  if (common::IsGlobe(program.settings.mapMode)) {
    SetUpGlobeScreen(program);
  } else {
    display::ApplyMapGeometry(g, g.adapterClass);
    SetAdapterGraphicsMode(program);
    core::ClearScreen(program);
  }
  g.activePage = program.screen().ActivePage();
  g.visualPage = program.screen().VisualPage();
}

void BeginMotionFrame(core::Program& program) { DrawOnPage(program, 1 - program.screen().ActivePage()); }

void ShowMotionFrame(core::Program& program) { ShowPage(program, program.screen().ActivePage()); }

}  // namespace kalviro::display

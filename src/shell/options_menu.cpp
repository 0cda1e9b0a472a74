/*
 * Draws the options menu and applies its keys to the program's settings. The loop redraws the
 * whole menu after a handled key, so the state column shows the values now in force. Drawing reads
 * the settings without changing them; the loop changes them directly or through the step
 * functions, which work on the same settings object. Alarms depend on the event timers, so those
 * two switches are handled together.
 */
#include "shell/options_menu.h"

#include "display/about_screen.h"
#include "locations/maidenhead.h"
#include "platform/keys.h"
#include "shell/city_search.h"
#include "core/console.h"
#include "shell/features_menu.h"
#include "shell/map_colour_editor.h"
#include "shell/observer_location.h"

namespace kalviro::shell {

namespace {

namespace keys = platform::keys;

// A menu line whose state column stays blank, so its text lines up with the others.
constexpr int kBlankState = 100;
// Base of four consecutive state numbers: coordinate mode 2 is shown as state 14 + 2 = 16, so the
// modes must stay within 0 to 3.
constexpr int kCoordinateStates = 14;  // R/D, A/A, XYZ, TGT
// The F2 line ends in column 80 however long the home location's name: a
// longer line would wrap and push every entry below it down a row.
constexpr std::size_t kHomeNameRoom = 80 - 25 + 1 - 28;

void ShowOptionsMenu(core::Program& program) {
  const common::Settings& s = program.settings;
  const common::DisplayFeatures& f = s.features;
  ClearScreen(program);
  ShowHeader(program, core::kMenuClockRow);
  program.screen().Locate(11, 1);
  MenuLine(program, "F1", kBlankState, "Program MERIDANE PLUS Information");
  // The home's grid locator after its name, which gives way to it.
  const std::string locator = locations::MaidenheadLocator(s.homeLocation.latitude, s.homeLocation.longitude);
  // The fixed text and its brackets take 28 of the 56 columns from 25 to 80, which leaves 28. A
  // locator of 6 characters and the space before it would leave 21 for the name, and a longer name
  // is cut there.
  MenuLine(program, "F2", kBlankState,
           "Set New Local Coordinates (" + s.homeLocation.name.substr(0, kHomeNameRoom - locator.size() - 1) + " " +
               locator + ")");
  MenuLine(program, "F3", kBlankState, "Select Display Features");
  MenuLine(program, "F4", kCoordinateStates + f.coordinateMode, "Set Satellite Coordinates: Ra/Dec, Alt/Az, XYZ, TARGET");
  MenuLine(program, "F5", f.nodeData == 2 ? kBlankState : f.nodeData, "Show Ascending & Descending Node Data");
  MenuLine(program, "F6", 10, "Set Map Projection and Size");
  MenuLine(program, "F7", f.eventTimers, "Enable/Disable EVENT TIMERS");
  MenuLine(program, "F8", f.alarms, "Enable/Disable Audible ALARMS");
  MenuLine(program, "F9", kBlankState, "Set User-Definable Map Colors");
  MenuLine(program, "F10", s.printerLogging, "Enable/Disable Printer Logging");
  MenuLine(program, "P", s.preciseMode ? 1 : 0, "Precise Mode (deep-space orbits, WGS-84 observer)");
  MenuLine(program, "ENTER", kBlankState, "Return to MAIN MENU");
  program.screen().NewLine();
  SelectPrompt(program);
  program.screen().SetCursorVisible(true);
}

// Both locations are derived again, whichever of them the search changed.
void SetLocalCoordinates(core::Program& program) {
  shell::SearchCity(program);
  DeriveLocation(program.settings.homeLocation);
  DeriveLocation(program.settings.secondLocation);
}

}  // namespace

// With no target chosen (number 0 or less) mode 2 goes back to 0; with one it goes on to 3. Mode 3
// and unknown values return to 0.
int NextCoordinateMode(int coordinateMode, long targetCatalogueNumber) {
  switch (coordinateMode) {
    case 0: return 1;
    case 1: return 2;
    case 2: return targetCatalogueNumber > 0 ? 3 : 0;
    default: return 0;
  }
}

// World -> quadrant 1 -> zoom -> globe -> world; quadrants 10 to 12 lead
// back to the world map.
common::MapMode NextMapProjection(common::MapMode mapMode) {
  if (mapMode == common::MapMode::kWorld) return common::QuadrantMap(1);
  if (common::IsQuadrant(mapMode)) return common::QuadrantNumber(mapMode) <= 9 ? common::MapMode::kZoom : common::MapMode::kWorld;
  if (common::IsCentredMap(mapMode)) return common::MapMode::kGlobeOnSatellite;
  return common::MapMode::kWorld;
}

void TogglePrinterLogging(core::Program& program) {
  common::Settings& s = program.settings;
  if (common::IsOn(s.printerLogging)) {
    s.printerLogging = common::Switch::kOff;
    // The form feed has to be decided before the counters are cleared, as they tell whether
    // anything was printed.
    if (program.panel.printerLines > 0 || program.panel.printerPages > 0) program.platform.printer.Write("\f");
    program.panel.printerLines = 0;
    program.panel.printerPages = 0;
  } else {
    s.printerLogging = common::Switch::kOn;
    // Saved before the overwrite, or the user's own node data choice would be lost.
    program.display.nodeDataBeforeLog = s.features.nodeData;
    s.features.nodeData = 1;
  }
}

void OptionsMenu(core::Program& program) {
  common::Settings& s = program.settings;
  common::DisplayFeatures& f = s.features;
  for (;;) {
    ShowOptionsMenu(program);
    const std::string key = WaitKeyTicking(program);
    if (key == keys::kF1) {
      display::ShowAboutScreen(program);
    } else if (key == keys::kF2) {
      SetLocalCoordinates(program);
    } else if (key == keys::kF3) {
      FeaturesMenu(program);
      return;
    } else if (key == keys::kF4) {
      f.coordinateMode = NextCoordinateMode(f.coordinateMode, s.targetCatalogueNumber);
    } else if (key == keys::kF5) {
      f.nodeData = f.nodeData != 0 ? 0 : 1;
    } else if (key == keys::kF6) {
      s.mapMode = NextMapProjection(s.mapMode);
      s.autoMaps = common::Switch::kOn;
    } else if (key == keys::kF7) {
      f.eventTimers = common::Toggled(f.eventTimers);
      // This menu keeps the alarms off while the timers are off: switching the timers off clears
      // them, F8 is ignored meanwhile, and switching the timers on again does not bring the alarms
      // back.
      if (!common::IsOn(f.eventTimers)) f.alarms = common::Switch::kOff;
    } else if (key == keys::kF8) {
      if (common::IsOn(f.eventTimers)) f.alarms = common::Toggled(f.alarms);
    } else if (key == keys::kF9) {
      MapColourEditor(program);
    } else if (key == keys::kF10) {
      TogglePrinterLogging(program);
    } else if (key == "P" || key == "p") {
      s.preciseMode = !s.preciseMode;
    } else {
      return;
    }
  }
}

}  // namespace kalviro::shell

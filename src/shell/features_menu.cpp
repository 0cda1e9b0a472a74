/*
 * Shows the display features with their present states and changes them one key at a time.
 * FeaturesMenu works on the settings through a reference, so each change holds at once and there
 * is no cancelling; the menu is redrawn after every change to show the new state.
 */
#include "shell/features_menu.h"

#include "platform/keys.h"
#include "core/console.h"

namespace kalviro::shell {

namespace {

// State words of the cycles: OFF, DOTS, LINE, BOTH and OFF, SATS, TDRS, BOTH.
constexpr int kGroundTrackStates = 30;
// The feature's value is added to the base to pick the word: rosterSatellites at 2 gives 42, the
// third word, TDRS.
constexpr int kRosterStates = 40;
constexpr int kBlankState = 100;

void ShowFeaturesMenu(core::Program& program) {
  const common::DisplayFeatures& f = program.settings.features;
  const bool cga = program.machine.adapter == common::Adapter::kCga;
  ClearScreen(program);
  ShowHeader(program, core::kMenuClockRow);
  program.screen().SetCursorVisible(false);
  program.screen().Locate(10, 1);
  MenuLine(program, "F1", f.localCircles, "Display LOCAL Circles of Visibility");
  MenuLine(program, "F2", kRosterStates + f.rosterSatellites, "Display TDRS and Real Time Satellites");
  MenuLine(program, "F3", f.gridLines, "Display Additional Map Grid Lines");
  if (!cga) MenuLine(program, "F4", f.trackingStations, "Display Tracking Stations");
  MenuLine(program, "F5", kGroundTrackStates + f.groundTrack, "Display Ground Track: DOTS/LINE");
  MenuLine(program, "F6", f.spacecraftCircle, "Display Spacecraft Circle of Visibility");
  MenuLine(program, "F7", f.saaZone, "Display South Atlantic Anomaly Zone");
  MenuLine(program, "F8", f.terminator,
           cga ? "Display Terminator" : "Display Terminator, SUN, and Spacecraft Lighting");
  MenuLine(program, "F9", f.mapFeatures, "Display Map Locations and Features");
  MenuLine(program, "F10", f.lakesAndRivers, "Display Lakes and Rivers");
  program.screen().NewLine();
  MenuLine(program, "ENTER", kBlankState, "Return to MAIN MENU");
}

// Steps 0, 1, 2, 3 and back to 0; a stored value outside that range also restarts at 0.
int NextCycle(int value) { return value >= 0 && value < 3 ? value + 1 : 0; }

}  // namespace

void FeaturesMenu(core::Program& program) {
  namespace keys = platform::keys;
  common::DisplayFeatures& f = program.settings.features;
  const bool cga = program.machine.adapter == common::Adapter::kCga;
  for (;;) {
    ShowFeaturesMenu(program);
    std::string key;
    // Keys with longer names that aren't on the menu are passed over here without a redraw. On a
    // CGA adapter that includes F4, whose line isn't shown, so the F4 toggle below can't be
    // reached there.
    for (;;) {
      key = WaitKeyTicking(program);
      if (key.size() == 1) return;
      if (key == keys::kF1 || key == keys::kF2 || key == keys::kF3 || (key == keys::kF4 && !cga) ||
          key == keys::kF5 || key == keys::kF6 || key == keys::kF7 || key == keys::kF8 || key == keys::kF9 ||
          key == keys::kF10)
        break;
    }
    if (key == keys::kF1) f.localCircles = common::Toggled(f.localCircles);
    if (key == keys::kF2) f.rosterSatellites = NextCycle(f.rosterSatellites);
    // Any value other than 1 counts as off and becomes 1.
    if (key == keys::kF3) f.gridLines = f.gridLines == 1 ? 0 : 1;
    if (key == keys::kF4) f.trackingStations = common::Toggled(f.trackingStations);
    if (key == keys::kF5) f.groundTrack = NextCycle(f.groundTrack);
    if (key == keys::kF6) f.spacecraftCircle = common::Toggled(f.spacecraftCircle);
    if (key == keys::kF7) f.saaZone = common::Toggled(f.saaZone);
    if (key == keys::kF8) f.terminator = common::Toggled(f.terminator);
    if (key == keys::kF9) f.mapFeatures = common::Toggled(f.mapFeatures);
    if (key == keys::kF10) f.lakesAndRivers = common::Toggled(f.lakesAndRivers);
  }
}

}  // namespace kalviro::shell

/*
 * Settles what a live display needs before it draws: the satellite's position, the site it is seen
 * from, the map centre, the look-ahead and the screen mode. The steps share state in Program:
 * CurrentObserverSite reads the stored nearestStation, an index of the kind NearestStation
 * returns, and ChooseObserver turns the site into satellite.observer. PropagateForDisplay derives
 * its view from that observer, so the station index and then the observer have to be current
 * before it runs.
 */
#include "display/display_setup.h"

#include <cmath>
#include <string>

#include "common/display_state.h"
#include "display/adapter.h"
#include "maps/globe_projection.h"
#include "orbit/angles.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::display {

using core::Program;

void UseCentreSite(common::DisplayState& d, const std::string& name, double latitude, double longitude,
                   double elevation) {
  d.centreSiteName = name;
  d.centreSiteLatitude = latitude;
  d.centreSiteLongitude = longitude;
  d.centreSiteElevation = elevation;
}

int NearestStation(const common::StationTable& stations, const orbit::OrbitState& orbitState) {
  int best = -1;
  // Larger than a great-circle angle can be in degrees or radians, so the first station replaces
  // it at once; an empty table leaves best at -1.
  double bestAngle = 600.0;
  for (int i = 0; i < stations.count; ++i) {
    const auto& s = stations.stations[static_cast<std::size_t>(i)];
    const double angle = orbit::GreatCircleAngle(orbitState.latitude, orbitState.longitude, s.latitude, s.longitude);
    if (angle < bestAngle) {
      bestAngle = angle;
      best = i;
    }
  }
  return best;
}

ObserverSite CurrentObserverSite(const common::Settings& settings, const common::DisplayState& d,
                                 const common::StationTable& stations) {
  const common::MapMode mode = settings.mapMode;
  const int station = d.nearestStation;
  // The index is stored state and may be -1 or lie past the end of the table, so it is checked
  // before use. When the check fails, the choice goes on to the locations below.
  if (common::CentresOnStation(mode) && station >= 0 && station < stations.count) {
    const auto& s = stations.stations[static_cast<std::size_t>(station)];
    return {s.name, s.latitude, s.longitude, static_cast<double>(s.elevation)};
  }
  const common::ObserverLocation& second = settings.secondLocation;
  const bool secondSite = common::CentresOnLocation(mode) && d.secondLocationSelected && !second.name.empty();
  const common::ObserverLocation& site = secondSite ? second : settings.homeLocation;
  return {site.name, site.latitude, site.longitude, site.elevation};
}

void ChooseObserver(Program& program) {
  const ObserverSite site = CurrentObserverSite(program.settings, program.display, program.stations);
  program.satellite.observer = orbit::ObserverGeometryFor(site.latitude, site.longitude, site.elevation);
}

// Blocks until a key comes and leaves the screen in 25-line text mode with the cursor on; a caller
// that goes on drawing graphics must set its own mode again.
void ShowDecayedScreen(Program& program) {
  platform::Screen& screen = program.screen();
  screen.SetTextMode(25);
  core::ClearScreen(program);
  std::string number = program.satellite.elementSet.noradText;
  // Leading blanks go so that the number follows the # directly: "  900" becomes "900". A text of
  // blanks alone becomes empty, since erase then takes the whole string.
  number.erase(0, number.find_first_not_of(' '));
  const std::string lines[] = {
      "Satellite " + program.mission.missionName + " (#" + number + ") indicates a current altitude less than",
      "75 nautical miles and has probably decayed. MERIDANE PLUS can NOT",
      "process the orbital data for this satellite!",
      "",
      "Use Function Key F2 from the Main Menu to select another",
      "satellite and verify the satellite NAME and NORAD NUMBER.",
  };
  for (int i = 0; i < 6; ++i) core::PrintAt(program, 2 + i, 10, common::ColourRole::kYellow, lines[i]);
  screen.SetCursorVisible(true);
  core::PrintAt(program, 9, 10, common::ColourRole::kLightRed, "Press any key to return to the Main Menu ... ");
  program.platform.WaitKey();
}

void SetUpRectangularScreen(Program& program) {
  // A state of kColourNever is left as it is, so that choice outlasts the change of mode.
  if (program.machine.adapter == common::Adapter::kCga && program.colours.colourState != common::kColourNever) {
    program.colours.colourState = common::kColourCgaGraphics;
  }
  SetAdapterGraphicsMode(program.screen(), program.geometry);
  program.screen().ResetWindow();
  program.screen().ResetViewport();
}

bool PropagateForDisplay(orbit::TrackedSatellite& satellite, const common::Settings& settings, double displayTime) {
  // Every position the display, the data output, the rig, the rotator and
  // the Doppler shift use comes from this propagator: all follow the mode.
  orbit::SetPreciseMode(satellite.propagator, settings.preciseMode);
  if (orbit::Propagate(satellite.elementSet, satellite.propagator, displayTime, satellite.orbitState) !=
      orbit::PropagateResult::ok) {
    // Leaves before DeriveObserverView, so no view is computed from a position the propagator did
    // not deliver.
    return false;
  }
  orbit::DeriveObserverView(satellite.observer, satellite.orbitState);
  return true;
}

void SetMapCentre(common::DisplayState& d, double latitude, double longitude) {
  // Rounding comes before the sign test below. On a Pacific-centred map longitude -122.5 becomes
  // -7350 and then 14250, while -0.005 rounds to 0 and is not moved by a turn.
  d.centreY = static_cast<int>(std::lround(latitude * 60.0));
  d.centreX = static_cast<int>(std::lround(longitude * 60.0));
  if (d.pacificCentred && d.centreX < 0) d.centreX += 21600;  // arc-minutes in a turn
}

// Zoom maps look up their lead by half-height; globes on the satellite take one inversely
// proportional to the radius: with eccentricity 0 a radius in use of 100 gives 750 seconds, 300
// gives 250. Other modes and the motion map get 0.
double LookAhead(const Program& program) {
  const common::MapMode mode = program.settings.mapMode;
  const common::DisplayState& d = program.display;
  double lookAhead = 0.0;
  if (mode == common::MapMode::kZoom && !d.motionMap) {
    switch (program.settings.zoomHalfHeight) {
      case 450: lookAhead = 90; break;
      case 675: lookAhead = 120; break;
      case 900: lookAhead = 180; break;
      case 1125: lookAhead = 240; break;
      case 1350: lookAhead = 300; break;
      case 1800: lookAhead = 420; break;
      default: lookAhead = 600; break;
    }
  } else if (mode == common::MapMode::kGlobeOnSatellite && !d.motionMap) {
    // The radius as the globe draws it: a damaged setting of 0 divides nothing.
    lookAhead = (1.0 - program.satellite.elementSet.eccentricity / 3.0) * 75000.0 /
                maps::GlobeRadiusInUse(program.settings.globeRadius);
  }
  const double i = program.satellite.elementSet.inclination;
  if (i > 30.0 && (mode == common::MapMode::kZoom || mode == common::MapMode::kGlobeOnSatellite)) {
    // A retrograde orbit counts by its tilt to the equator, so 98 degrees folds to 82. The cosine
    // then shortens the lead, from the full value at 30 degrees to half at 90: here 240 seconds
    // become 240 * cos(52), about 148.
    const double folded = i <= 90.0 ? i : 180.0 - i;
    lookAhead *= std::cos((folded - 30.0) * orbit::kDegToRad);
  }
  return lookAhead;
}

}  // namespace kalviro::display

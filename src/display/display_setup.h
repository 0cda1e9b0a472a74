#pragma once
// What a full set-up of the live display decides before it draws: the
// satellite at the display time, the map centre and the site it stands on, the
// observer of the panel, the look-ahead, the screen, and the decayed-satellite
// screen when there is nothing to show.

#include <string>

namespace kalviro::common {
struct DisplayState;
struct Settings;
struct StationTable;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::orbit {
struct OrbitState;
struct TrackedSatellite;
}

namespace kalviro::display {

// Propagates the current satellite to a display time (seconds since epoch) and
// derives the observer view; false (state unchanged) when the model cannot.
[[nodiscard]] bool PropagateForDisplay(orbit::TrackedSatellite& satellite, const common::Settings& settings,
                                       double displayTime);

// The centre of zoom, location and tracking maps in whole arc-minutes, the
// longitude counted on past 180 E on a Pacific-centred map.
void SetMapCentre(common::DisplayState& display, double latitude, double longitude);

// Seconds of look-ahead for the current map (centred maps lead the satellite).
double LookAhead(const core::Program& program);

// The site that centres location, tracking and station maps.
void UseCentreSite(common::DisplayState& display, const std::string& name, double latitude, double longitude,
                   double elevation);
// The station nearest to the sub-satellite point (the first of equal ones), or -1.
int NearestStation(const common::StationTable& stations, const orbit::OrbitState& orbitState);
// A place the view may be computed for, its name with its own coordinates.
struct ObserverSite {
  std::string name;
  double latitude = 0.0;   // degrees north
  double longitude = 0.0;  // degrees east
  double elevation = 0.0;  // metres
};
// The site of the current map: on tracking and station maps the nearest
// station (the home while the station table has none), on location maps the
// second location when it is chosen and named, else the home location.
ObserverSite CurrentObserverSite(const common::Settings& settings, const common::DisplayState& display,
                                 const common::StationTable& stations);
// The observer whose view the panel shows: the current site.
void ChooseObserver(core::Program& program);
// Text screen, the decayed-satellite message, a key.
void ShowDecayedScreen(core::Program& program);
// The adapter's graphics mode with whole-screen coordinates (CGA text colours off).
void SetUpRectangularScreen(core::Program& program);

}  // namespace kalviro::display

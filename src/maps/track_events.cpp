#include "maps/track_events.h"

#include <memory>

#include "display/display_state.h"
#include "orbit/earth_shape.h"
#include "shell/program.h"

namespace kalviro::maps {

namespace {

orbit::EventSite SiteOf(const shell::ObserverLocation& location) {
  // Derived here, not taken from the location's stored fields, which are only
  // filled when a location is chosen through the menus.
  const orbit::ObserverGeometry g = orbit::ObserverGeometryFor(location.latitude, location.longitude,
                                                               location.elevation);
  orbit::EventSite site;
  site.present = true;
  site.latitude_deg = location.latitude;
  site.longitude_deg = location.longitude;
  site.geocentricLatitude_deg = g.geocentricLatitudeDeg;
  site.distanceKm = g.radiusKm;
  return site;
}

}  // namespace

orbit::EventScanSetup EventScanSetupFor(const shell::Program& program, double displayTime) {
  const shell::Settings& s = program.settings;
  orbit::EventScanSetup setup;
  setup.displayTime = displayTime;
  setup.homeRadius_deg = orbit::HomeCircleRadius(program.orbitState.radiusKm,
                                                 program.observer.geocentricLatitudeDeg, s.homeLocation.elevation);
  setup.globe = display::IsOrthographic(s.mapMode);
  setup.home = SiteOf(s.homeLocation);
  if (!s.secondLocation.name.empty()) setup.second = SiteOf(s.secondLocation);
  setup.sun = s.features.terminator == 1;
  setup.steps = orbit::EventStepsFor(program.machine);
  return setup;
}

TrackEventMinute StartTrackEventScan(shell::Program& program, double displayTime) {
  auto scan = std::make_shared<orbit::EventScan>();
  orbit::BeginEventScan(program.elementSet, program.propagator, EventScanSetupFor(program, displayTime), *scan,
                        program.events);
  return [&program, scan](int minute, double) {
    orbit::EvaluateEventMinute(program.elementSet, program.propagator, *scan, program.events, minute,
                               program.orbitState);
  };
}

}  // namespace kalviro::maps

/*
 * Feeds the visibility event scan from the ground-track pass. EventScanSetupFor turns the
 * settings, sites and roster into the scan's input; StartTrackEventScan uses it once to begin the
 * scan and returns a hook for the minutes that follow. The hook reads the map's orbit state on
 * each call, so that state must already stand at the minute passed in.
 */
#include "maps/track_events.h"

#include <memory>

#include "maps/map_context.h"

namespace kalviro::maps {

orbit::EventScanSetup EventScanSetupFor(const MapContext& map, double displayTime) {
  const common::Settings& settings = map.settings;
  orbit::EventScanSetup setup;
  setup.displayTime = displayTime;
  setup.homeHorizon_km = orbit::HomeHorizonDistance_km(map.observer.geocentricLatitude_deg, settings.homeLocation.elevation);
  setup.globe = IsGlobe(settings.mapMode);
  auto site = [](const common::ObserverLocation& location) {
    const orbit::ObserverGeometry g =
        orbit::ObserverGeometryFor(location.latitude, location.longitude, location.elevation);
    orbit::EventSite s;
    s.present = true;
    s.latitude_deg = location.latitude;
    s.longitude_deg = location.longitude;
    s.geocentricLatitude_deg = g.geocentricLatitude_deg;
    s.distance_km = g.radiusKm;
    return s;
  };
  setup.home = site(settings.homeLocation);
  // Without a name the second site stays as constructed, and its present flag is not set here.
  if (!settings.secondLocation.name.empty()) setup.second = site(settings.secondLocation);
  const int relays = settings.features.rosterSatellites;
  if (relays == 2 || relays == 3) {
    for (std::size_t i = 0; i < setup.relays.size(); ++i) {
      const roster::RosterSlot& slot = map.roster[i];
      // A skipped slot leaves its relay entry as constructed, and the other relay keeps its own
      // index. SlotRadiusKm counts slots from 1, hence the i + 1.
      if (slot.noradNumber <= 0) continue;
      // Its real distance when the roster propagation has its orbit, else geostationary.
      const double distance_km = roster::SlotRadiusKm(map.rosterTracking, static_cast<int>(i) + 1);
      setup.relays[i] = {true, slot.subLatitude, slot.subLongitude, orbit::RelayRadius(distance_km, slot.subLatitude)};
    }
  }
  setup.sun = IsOn(settings.features.terminator);
  setup.steps = orbit::EventStepsFor(map.machine);
  return setup;
}

TrackEventMinute StartTrackEventScan(const MapContext& map, double displayTime) {
  // Shared ownership keeps the scan alive as long as any copy of the hook, and all copies work on
  // the same scan.
  auto scan = std::make_shared<orbit::EventScan>();
  orbit::BeginEventScan(map.elementSet, map.propagator, EventScanSetupFor(map, displayTime), *scan, map.events);
  // The hook outlives this call: it keeps its own copy of the parts.
  return [map, scan](int minute, double) {
    orbit::EvaluateEventMinute(map.elementSet, map.propagator, *scan, map.events, minute, map.orbitState);
  };
}

}  // namespace kalviro::maps

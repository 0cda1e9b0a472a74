/*
 * Takes a snapshot of the live display as a plain record and writes that record as JSON.
 * CaptureViewState reads the program through a const reference, with small helpers that turn the
 * map mode into words and work out the satellite's position again for the chosen site.
 * ViewStateJson then needs nothing but the record, so it can run after the program has moved on.
 * The JSON is built by hand as text: wording goes through Quoted, and decimal figures go through
 * Fixed with a set number of places.
 */
#include "display/view_state.h"

#include <array>
#include <cstdio>

#include "common/display_state.h"
#include "common/json_text.h"
#include "common/text.h"
#include "display/display_setup.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/sun.h"
#include "roster/roster_slot.h"
#include "core/program.h"

namespace kalviro::display {

namespace {

// Any mode that matches none of the tests is taken for a globe, so a new kind of map needs its own
// line above the last return. The sky view is not a map mode here; CaptureViewState puts in that
// word itself.
std::string MapKind(common::MapMode mapMode) {
  if (mapMode == common::MapMode::kWorld) return "world";
  if (common::IsQuadrant(mapMode)) return "quadrant";
  if (mapMode == common::MapMode::kZoom) return "zoom";
  if (mapMode == common::MapMode::kLocation) return "location";
  if (mapMode == common::MapMode::kTracking) return "tracking";
  return "globe";
}

// The first matching test wins. The empty string means that the map follows none of the three.
std::string CentredOn(common::MapMode mapMode) {
  if (common::CentresOnSatellite(mapMode)) return "satellite";
  if (common::CentresOnLocation(mapMode)) return "location";
  if (common::CentresOnStation(mapMode)) return "station";
  return "";
}

std::string Quoted(const std::string& text) { return common::JsonString(text); }

// Decimals are always written out, so 28.5 with four places gives "28.5000" and the text keeps its
// shape from one dump to the next.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Every code other than the three named ones reads as "in shadow".
const char* LightingText(int state) {
  switch (state) {
    case orbit::kSunlit: return "sunlit";
    case orbit::kPartlyLit: return "partly lit";
    case orbit::kJustShadowed: return "just shadowed";
    default: return "in shadow";
  }
}

// The last propagated state seen from the site the dump names (which may have
// changed since, in the menus), with the full eclipse test whatever the panel
// switches: a script gets the same figures from every view.
SatellitePositionState PositionFrom(const orbit::OrbitState& propagated, const ObserverSite& site) {
  SatellitePositionState p;
  // A Julian date of exactly zero marks a state that was never propagated. The record then goes
  // back with computed still false, which PositionJson turns into nulls.
  if (propagated.julianDate == 0.0) return p;
  // Works on a copy because DeriveObserverView writes into the state it is given, and the
  // program's own state must keep the figures of its own observer.
  orbit::OrbitState o = propagated;
  orbit::DeriveObserverView(orbit::ObserverGeometryFor(site.latitude, site.longitude, site.elevation), o);
  orbit::SunState sun;
  // The sun is taken at the satellite's own instant, not at the clock's present time, so the
  // lighting and the subsolar point belong to the position beside them.
  orbit::ComputeSun(o.julianDate, sun);
  p.computed = true;
  p.julianDate = o.julianDate;
  p.latitude_deg = o.latitude;
  p.longitude_deg = o.longitude;
  // The orbit state holds altitude in nautical miles while the record is in kilometres: 220 nm
  // becomes about 407.4 km.
  p.altitude_km = o.altitudeNm * orbit::kNauticalMilesToKm;
  p.azimuth_deg = o.azimuth;
  p.elevation_deg = o.elevation;
  p.range_km = o.rangeKm;
  p.rangeRate_km_s = o.rangeRate_km_s;
  p.lighting = LightingText(orbit::EclipseState(o, sun));
  p.sunLatitude_deg = sun.subSolarLatitude;
  p.sunLongitude_deg = sun.subSolarLongitude;
  return p;
}

std::string PositionJson(const SatellitePositionState& p) {
  // Before the first propagation each figure becomes null instead of 0, since 0 is also a real
  // latitude or longitude. The keys stay, so a script finds the same members either way.
  auto number = [&](double value, int decimals) { return p.computed ? Fixed(value, decimals) : std::string("null"); };
  // Gives a named member without outer braces, because ViewStateJson sets it inside the satellite
  // object. Eight places of a day resolve about a millisecond; the last two braces close the sun
  // and then the position.
  return "\"position\": {\"computed\": " + std::string(p.computed ? "true" : "false") +
         ", \"julianDate\": " + number(p.julianDate, 8) + ", \"latitude\": " + number(p.latitude_deg, 4) +
         ", \"longitude\": " + number(p.longitude_deg, 4) + ", \"altitudeKm\": " + number(p.altitude_km, 3) +
         ", \"azimuth\": " + number(p.azimuth_deg, 4) + ", \"elevation\": " + number(p.elevation_deg, 4) +
         ", \"rangeKm\": " + number(p.range_km, 3) + ", \"rangeRateKmS\": " + number(p.rangeRate_km_s, 5) +
         ", \"lighting\": " + (p.computed ? Quoted(p.lighting) : std::string("null")) +
         ", \"sun\": {\"latitude\": " + number(p.sunLatitude_deg, 4) +
         ", \"longitude\": " + number(p.sunLongitude_deg, 4) + "}}";
}

}  // namespace

// All text is copied into the record, so it stays valid and unchanged while the display runs on.
ViewState CaptureViewState(const core::Program& program) {
  const common::Settings& s = program.settings;
  const common::DisplayState& d = program.display;
  const common::ProgramClock& c = program.clock;
  // The order is that of the numeric coordinate mode, which is used as the index below.
  static constexpr std::array<const char*, 4> kCoordinateModes{"R/D", "A/A", "XYZ", "TGT"};
  ViewState v;
  v.mapMode = common::MapModeCode(s.mapMode);
  // With the sky shown only this word changes; mapMode and centredOn still describe the map mode
  // held in the settings.
  v.mapKind = program.sky.shown ? "sky" : MapKind(s.mapMode);
  v.centredOn = CentredOn(s.mapMode);
  v.pacificCentred = d.pacificCentred;
  v.autoMaps = IsOn(s.autoMaps);
  v.zoomHalfHeight = s.zoomHalfHeight;
  v.globeRadius = s.globeRadius;
  v.timeStep = c.timeStep;
  v.paused = c.paused;
  v.motionMap = d.motionMap;
  v.helpShown = common::IsOn(d.helpShown);
  v.iconBlink = IsOn(s.features.iconBlink);
  v.printerLogging = IsOn(s.printerLogging);
  v.clockSelect = s.clockSelect;
  const int mode = s.features.coordinateMode;
  // The range is tested before the cast, as a negative number would turn into a huge index. Mode 1
  // gives "A/A", while 4 or -1 gives an empty string.
  v.coordinateMode = mode >= 0 && mode <= 3 ? kCoordinateModes[static_cast<std::size_t>(mode)] : "";
  v.units = IsOn(s.unitsNm) ? "nm" : "km";
  v.spacecraftCircle = IsOn(s.features.spacecraftCircle);
  v.localCircles = IsOn(s.features.localCircles);
  // Only the value 1 counts as on; any other number reads as false.
  v.frequencyMode = s.frequencyMode == 1;
  v.secondLocationSelected = d.secondLocationSelected;
  // Blanks that pad the name to a fixed width are cut, so a script can compare the bare name.
  v.satelliteName = common::TrimRight(program.satellite.elementSet.satelliteName);
  v.noradNumber = program.satellite.elementSet.noradText;
  // One lookup serves both the observer fields and the position, so the azimuth, elevation and
  // range belong to the site named beside them.
  const ObserverSite site = CurrentObserverSite(program.settings, program.display, program.stations);
  v.observerName = site.name;
  v.observerLatitude_deg = site.latitude;
  v.observerLongitude_deg = site.longitude;
  v.observerElevation_m = site.elevation;
  v.position = PositionFrom(program.satellite.orbitState, site);
  v.clockKind = c.clockKindLabel;
  v.localDate = c.localDateText;
  v.localTime = c.localTimeText;
  v.utcDate = c.utcDateText;
  v.utcTime = c.utcTimeText;
  v.rosterSatellites = s.features.rosterSatellites;
  v.trackingStations = IsOn(s.features.trackingStations);
  v.mapFeatures = IsOn(s.features.mapFeatures);
  static constexpr std::array<const char*, 3> kModes{"static", "real time", "off"};
  // Slots count from 1 but rosterIcons counts from 0, hence the slot - 1 below: slot 1 reads icon
  // 0.
  for (int slot = 1; slot <= roster::kRosterSlots; ++slot) {
    const roster::RosterSlot& r = roster::SlotAt(program.roster, slot);
    // Number 0 marks an unused slot. Skipping it leaves gaps, which is why each entry carries its
    // slot number.
    if (r.noradNumber == 0) continue;
    const roster::SlotAttributes a = roster::DecodeAttributes(r.attributes);
    // The values fill RosterEntryState by position, so their order must follow its fields;
    // swapping latitude and longitude would still compile. The mode picks its word directly: 0
    // static, 1 real time, 2 off.
    v.roster.push_back({slot, r.noradNumber, common::TrimRight(r.abbreviation), kModes[static_cast<std::size_t>(a.mode)],
                        r.subLatitude, r.subLongitude,
                        program.maps.rosterIcons[static_cast<std::size_t>(slot - 1)].drawn});
  }
  return v;
}

// The order of the member calls is the order of the keys in the output, so moving a call changes
// the text that is written.
std::string ViewStateJson(const ViewState& v) {
  std::string json = "{\n";
  // The opening brace and its newline are two characters, so a longer text means that a member is
  // already there and a comma is due. The value is inserted as it stands and must already be valid
  // JSON.
  auto member = [&](const char* name, const std::string& value) {
    if (json.size() > 2) json += ",\n";
    json += "  \"";
    json += name;
    json += "\": " + value;
  };
  auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  member("mapMode", std::to_string(v.mapMode));
  member("mapKind", Quoted(v.mapKind));
  member("centredOn", Quoted(v.centredOn));
  member("pacificCentred", flag(v.pacificCentred));
  member("autoMaps", flag(v.autoMaps));
  member("zoomHalfHeight", std::to_string(v.zoomHalfHeight));
  member("globeRadius", std::to_string(v.globeRadius));
  member("timeStep", std::to_string(v.timeStep));
  member("paused", flag(v.paused));
  member("motionMap", flag(v.motionMap));
  member("helpShown", flag(v.helpShown));
  member("iconBlink", flag(v.iconBlink));
  member("printerLogging", flag(v.printerLogging));
  member("clockSelect", std::to_string(v.clockSelect));
  member("coordinateMode", Quoted(v.coordinateMode));
  member("units", Quoted(v.units));
  member("spacecraftCircle", flag(v.spacecraftCircle));
  member("localCircles", flag(v.localCircles));
  member("frequencyMode", flag(v.frequencyMode));
  member("secondLocationSelected", flag(v.secondLocationSelected));
  // The position sits inside the satellite object, on a line of its own.
  member("satellite", "{\"name\": " + Quoted(v.satelliteName) + ", \"norad\": " + Quoted(v.noradNumber) + ",\n    " +
                          PositionJson(v.position) + "}");
  // The site is known without any propagation, so its figures are written even when the position
  // is null.
  member("observer", "{\"name\": " + Quoted(v.observerName) + ", \"latitude\": " + Fixed(v.observerLatitude_deg, 4) +
                         ", \"longitude\": " + Fixed(v.observerLongitude_deg, 4) +
                         ", \"elevation\": " + Fixed(v.observerElevation_m, 1) + "}");
  member("clock", "{\"kind\": " + Quoted(v.clockKind) + ", \"localDate\": " + Quoted(v.localDate) +
                      ", \"localTime\": " + Quoted(v.localTime) + ", \"utcDate\": " + Quoted(v.utcDate) +
                      ", \"utcTime\": " + Quoted(v.utcTime) + "}");
  member("rosterSatellites", std::to_string(v.rosterSatellites));
  member("trackingStations", flag(v.trackingStations));
  member("mapFeatures", flag(v.mapFeatures));
  // The same length test as in member: only the opening bracket means no entry yet, so the first
  // one gets no comma.
  std::string roster = "[";
  for (const RosterEntryState& r : v.roster) {
    roster += roster.size() > 1 ? ",\n    " : "\n    ";
    roster += "{\"slot\": " + std::to_string(r.slot) + ", \"norad\": " + std::to_string(r.noradNumber) +
              ", \"abbreviation\": " + Quoted(r.abbreviation) + ", \"mode\": " + Quoted(r.mode) +
              ", \"latitude\": " + Fixed(r.latitude_deg, 4) + ", \"longitude\": " + Fixed(r.longitude_deg, 4) +
              ", \"iconDrawn\": " + flag(r.iconDrawn) + "}";
  }
  // An empty roster closes at once as "[]"; otherwise the bracket goes on its own line.
  member("roster", roster + (v.roster.empty() ? "]" : "\n  ]"));
  return json + "\n}\n";
}

}  // namespace kalviro::display

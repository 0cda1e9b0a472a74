#pragma once
// What the live display is showing, as one record: the map and its zoom or
// globe radius, the switches the keys change, the satellite, the observer and
// the program clock. Headless scripts write it as JSON ("state FILE.json"), so
// a key script can assert what a map shows and not only its text.

#include <string>
#include <vector>

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

// A used roster slot and where the maps put it.
struct RosterEntryState {
  int slot = 0;
  long noradNumber = 0;
  std::string abbreviation;
  std::string mode;  // "static", "real time", "off"
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;
  bool iconDrawn = false;  // a real-time icon on the map now
  bool operator==(const RosterEntryState&) const = default;
};

// Where the satellite is at the last propagation, seen from the observer of
// the view, and the sun at that instant. Nothing is computed before the first
// propagation of the run.
struct SatellitePositionState {
  bool computed = false;
  double julianDate = 0.0;  // UTC
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;
  double altitude_km = 0.0;
  double azimuth_deg = 0.0;
  double elevation_deg = 0.0;
  double range_km = 0.0;
  double rangeRate_km_s = 0.0;  // positive receding
  std::string lighting;         // "sunlit", "partly lit", "just shadowed", "in shadow"
  double sunLatitude_deg = 0.0;
  double sunLongitude_deg = 0.0;
  bool operator==(const SatellitePositionState&) const = default;
};

struct ViewState {
  int mapMode = 0;
  std::string mapKind;  // "world", "quadrant", "zoom", "location", "tracking", "globe", "sky"
  std::string centredOn;  // what a centred map or globe follows: "satellite", "location", "station", ""
  bool pacificCentred = false;
  bool autoMaps = false;
  int zoomHalfHeight = 0;  // arc-minutes
  int globeRadius = 0;
  int timeStep = 1;
  bool paused = false;
  bool motionMap = false;
  bool helpShown = false;
  bool iconBlink = false;
  bool printerLogging = false;
  int clockSelect = 0;          // 0 none, 1 UTC, 2 local, 3 elapsed time
  std::string coordinateMode;   // "R/D", "A/A", "XYZ", "TGT"
  std::string units;            // "nm" or "km"
  bool spacecraftCircle = false;
  bool localCircles = false;
  bool frequencyMode = false;
  bool secondLocationSelected = false;

  std::string satelliteName;
  std::string noradNumber;
  SatellitePositionState position;
  std::string observerName;
  double observerLatitude_deg = 0.0;
  double observerLongitude_deg = 0.0;
  double observerElevation_m = 0.0;

  std::string clockKind;  // "Current" or "Simulated"
  std::string localDate;
  std::string localTime;
  std::string utcDate;
  std::string utcTime;

  // The map marks' switches and the roster.
  int rosterSatellites = 0;  // 0 none, 1 others, 2 relays, 3 both
  bool trackingStations = false;
  bool mapFeatures = false;
  std::vector<RosterEntryState> roster;

  bool operator==(const ViewState&) const = default;
};

ViewState CaptureViewState(const core::Program& program);

// One JSON object, keys in a fixed order, one member a line.
std::string ViewStateJson(const ViewState& state);

}  // namespace kalviro::display

#pragma once
// What the live display is showing, as one record: the map and its zoom or
// globe radius, the switches the keys change, the satellite, the observer and
// the program clock. Headless scripts write it as JSON ("state FILE.json"), so
// a key script can assert what a map shows and not only its text.

#include <string>

namespace kalviro::shell {
struct Program;
}

namespace kalviro::display {

struct ViewState {
  int mapMode = 0;
  std::string mapKind;  // "world", "quadrant", "zoom", "location", "tracking", "globe"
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
  std::string observerName;
  double observerLatitude_deg = 0.0;
  double observerLongitude_deg = 0.0;
  double observerElevation_m = 0.0;

  std::string clockKind;  // "Current" or "Simulated"
  std::string localDate;
  std::string localTime;
  std::string utcDate;
  std::string utcTime;

  bool operator==(const ViewState&) const = default;
};

ViewState CaptureViewState(const shell::Program& program);

// One JSON object, keys in a fixed order, one member a line.
std::string ViewStateJson(const ViewState& state);

}  // namespace kalviro::display

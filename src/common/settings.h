#pragma once
// The records that survive from one run to the next, and the other records every
// part of the program shares (locations, mission, clock, stations, machine).
// Value conventions: a signed switch is a Switch (stored 1 on / -1 off), a flag
// 1 on / 0 off, a cycle a small integer that wraps to 0.

#include <array>
#include <optional>
#include <string>

#include "common/adapter_class.h"
#include "common/map_mode.h"
#include "common/signed_switch.h"

namespace kalviro::common {

inline constexpr int kVersion = 9415;
inline constexpr int kRosterCapacity = 32;
inline constexpr int kElementSlots = kRosterCapacity + 2;  // slot 0 primary, k+1 roster k
inline constexpr double kUtcOffsetNotSet = -99.0;

struct ObserverLocation {
  std::string name;  // empty: no location (second location)
  double longitude = 0.0;  // degrees east
  double latitude = 0.0;   // degrees north, geodetic
  double elevation = 0.0;  // metres
  // Derived whenever the location changes.
  double geocentricLatitude = 0.0;  // degrees
  double radiusKm = 0.0;            // distance from the earth's centre
};

// Default home location and the built-in city code's place.
inline ObserverLocation DefaultHomeLocation() {
  ObserverLocation home;
  home.name = "Corvin Ridge, CA";
  home.longitude = -105.5;
  home.latitude = 40.25;
  home.elevation = 1650.0;
  return home;
}

struct DisplayFeatures {
  Switch localCircles = Switch::kOn;
  int rosterSatellites = 1;    // cycle 0..3
  int gridLines = 1;           // flag
  Switch trackingStations = Switch::kOff;
  int groundTrack = 3;         // cycle 0..3
  Switch spacecraftCircle = Switch::kOn;
  Switch saaZone = Switch::kOff;
  Switch terminator = Switch::kOn;
  Switch mapFeatures = Switch::kOn;
  Switch lakesAndRivers = Switch::kOn;
  int nodeData = 0;            // 0, 1, 2
  int coordinateMode = 1;      // cycle 0..3
  Switch eventTimers = Switch::kOn;
  Switch alarms = Switch::kOn;  // off whenever eventTimers is off
  Switch iconBlink = Switch::kOff;
};

struct DataOutputSettings {
  int device = 9;
  int portSpeed = 9600;
  int intervalSeconds = 10;
  int dataCode = 19;
};

struct Settings {
  int version = kVersion;
  bool readOnlyMode = false;

  std::string elementDirectory;
  std::string elementFileName;
  std::string elementFilePath;
  std::string stationFileName = "KALVIRO.TRK";
  std::string mapDatabaseDirectory;
  std::string featuresLabelFileName = "KALVIRO.LOC";
  std::string outsideProgramDirectory;
  std::string cityFileName = "KALVIRO.CTY";

  double utcOffsetHours = kUtcOffsetNotSet;
  int daylightFlag = 0;
  // The host's zone rules rather than the fixed offset and flag above (which
  // then hold the host's values when last saved, for older readers).
  bool hostZone = false;
  std::string utcLabel = " UTC";

  ObserverLocation homeLocation = DefaultHomeLocation();
  ObserverLocation secondLocation;

  DisplayFeatures features;

  common::MapMode mapMode = common::MapMode::kGlobeOnSatellite;
  Switch autoMaps = Switch::kOff;
  int zoomHalfHeight = 1125;
  int globeRadius = 100;

  Switch unitsNm = Switch::kOn;  // on: nautical miles, off: kilometres
  int clockSelect = 0;
  int frequencyMode = 0;
  long targetCatalogueNumber = 0;
  double lastElevation = 0.0;
  // Passes whose highest point stays below this are greyed in the pass lists.
  double minimumElevation_deg = 0.0;
  // Deep-space terms, the WGS-84 observer and the 2006 sidereal time ("/P").
  bool preciseMode = false;
  Switch printerLogging = Switch::kOff;  // not stored

  long userMapColours = 0;
  DataOutputSettings dataOutput;
};

// An element set held as text: 15-character name, two 69-character lines.
struct ElementSetText {
  std::string name = std::string(15, ' ');
  std::string line1 = std::string(69, ' ');
  std::string line2 = std::string(69, ' ');
};

enum class ResumeState { Restored, Active };

struct MissionRecord {
  std::string missionName;
  std::string lastMissionName;
  std::string satelliteSelector = "HST";
  std::string catalogueText = "     ";
  double launchTime = 0.0;     // UTC Julian date, 0 none
  double launchDate = 0.0;     // launch day at 0h UTC
  double launchSeconds = 0.0;  // UTC seconds of day
  int metMode = 0;             // flag
  ResumeState resumeState = ResumeState::Restored;
  bool missionLoaded = false;
  bool lastSelectionFailed = false;
  // The automatic rebuild of read-only mode failed once; the menu is shown.
  bool rebuildRefused = false;
  // The element epoch split for reference.
  double epochUtcDate = 0.0;     // Julian date at 0h
  double epochUtcSeconds = 0.0;  // UTC seconds of day
  double epochLocalDate = 0.0;
  double epochLocalSeconds = 0.0;
  // Texts refreshed by RefreshMissionTexts.
  std::string epochDateText;
  std::string epochTimeText;
  std::string referenceDateText;
  std::string referenceTimeText;
  double epochMetSeconds = 0.0;
};

struct ProgramClock {
  double simulatedOffsetDays = 0.0;
  double offsetWholeDays = 0.0;
  double offsetSeconds = 0.0;
  std::string clockKindLabel = "Current";
  // The zone as chosen: the host's rules, or the fixed offset and its label.
  bool hostZone = false;
  double fixedZoneOffsetSeconds = 0.0;
  std::string fixedZoneLabel = " LCL";
  // The zone in force at the last reading (with the host's rules they follow
  // the date).
  double zoneOffsetSeconds = 0.0;
  std::string zoneLabel = " LCL";
  int zoneDaylightFlag = 0;
  // A computer clock that holds local time in the host's zone is that zone's
  // time as it was when the clock was started or set, and then runs on
  // evenly, as a PC's clock did: local time - UTC of it then, once found.
  std::optional<double> localClockZoneOffsetSeconds;
  double localSeconds = 0.0;
  int localSecondOfMinute = -1;
  double localDate = 0.0;
  double utcSeconds = 0.0;
  double utcJulianDate = 0.0;
  std::string localTimeText = "00:00:00";
  std::string localDateText = "01/01/2000";
  std::string utcTimeText = "00:00:00";
  std::string utcDateText = "01/01/2000";
  int timeStep = 1;
  bool paused = false;
  int dayCarry = 0;
};

struct TrackingStation {
  std::string name;
  float longitude = 0.0f;
  float latitude = 0.0f;
  int elevation = 0;
  std::string code;
};

inline constexpr int kMaxStations = 25;

struct StationTable {
  std::array<TrackingStation, kMaxStations> stations{};
  int count = 0;
  int source = 2;  // 1 read from the file, 2 built-in table
};

struct MachineInfo {
  int processorClass = 4;
  int coprocessorClass = 4;
  int noCoprocessor = 0;
  Adapter adapter = Adapter::kVga;
  bool monochromeOption = false;
  int clockUtilityVersion = 0;
};

}  // namespace kalviro::common

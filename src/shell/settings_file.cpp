#include "shell/settings_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/calendar.h"
#include "common/number_text.h"
#include "common/record_reader.h"
#include "display/zoom_steps.h"
#include "roster/roster_lines.h"
#include "shell/console.h"
#include "shell/observer_location.h"
#include "shell/write_refusal.h"

namespace kalviro::shell {

namespace {

constexpr int kOldestReadableVersion = 9332;
constexpr int kLaunchTimeLayoutVersion = 9405;
constexpr int kHashSelectorVersion = 9309;
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

bool ColourAdapter(const Program& program) { return IsColourAdapter(program.machine.adapter); }

// Thrown inside the reader when the file ends early or a roster count is out of
// range; caught in ReadSettingsText, which then applies the defaults.
struct Unreadable {};

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : reader_(text) {}
  std::string Text() {
    std::string value;
    if (!reader_.ReadText(value)) throw Unreadable{};
    return value;
  }
  // A number that must be one as a whole (the version: a file that does not
  // start with a number is no settings file of any version).
  double Exact() {
    double value = 0.0;
    if (!reader_.ReadExactNumber(value)) throw Unreadable{};
    return value;
  }
  double Real() {
    double value = 0.0;
    if (!reader_.ReadNumber(value)) throw Unreadable{};
    return value;
  }
  // 16-bit integers as the file holds them; out-of-range values saturate.
  int Int() { return static_cast<int>(std::lround(std::clamp(Real(), -32768.0, 32767.0))); }
  long Long() { return std::lround(std::clamp(Real(), -2147483648.0, 2147483647.0)); }
  Switch SignedSwitch() { return SwitchFromCode(Int()); }
  bool AtEnd() const { return reader_.AtEnd(); }
  void SkipLine() { reader_.SkipLine(); }

 private:
  RecordReader reader_;
};

std::string Fixed(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string FirstElementFile(Program& program, const std::string& extension) {
  const auto files = program.platform.files.List(CurrentDirectory(program), "TLE*" + extension);
  return files.empty() ? "" : files.front().name;
}

void ApplyStoredMapValue(Settings& s, int stored) {
  s.autoMaps = SwitchOf(stored >= 1000);
  s.mapMode = maps::MapModeFromCode(stored % 1000);
}

int StoredMapValue(const Settings& s) { return maps::MapModeCode(s.mapMode) + (IsOn(s.autoMaps) ? 1000 : 0); }

void UnpackDataOutput(DataOutputSettings& d, long packed) {
  d.device = static_cast<int>(packed / 1000000);
  if (d.device == 0) d.device = 9;
  switch ((packed / 100000) % 10) {
    case 3: d.portSpeed = 300; break;
    case 1: d.portSpeed = 1200; break;
    case 2: d.portSpeed = 2400; break;
    default: d.portSpeed = 9600; break;
  }
  d.intervalSeconds = static_cast<int>((packed % 100000) / 100);
  if (d.intervalSeconds == 0) d.intervalSeconds = 10;
  d.dataCode = static_cast<int>(packed % 100);
  if (d.dataCode == 0) d.dataCode = 1;
}

long PackDataOutput(const DataOutputSettings& d) {
  long speedCode = d.portSpeed / 1000;
  if (speedCode == 0) speedCode = 3;  // 300 bits per second
  return d.device * 1000000L + speedCode * 100000L + d.intervalSeconds * 100L + d.dataCode;
}

// Set before reading, so a short file still leaves sensible values.
void PreReadValues(Program& program) {
  Settings& s = program.settings;
  program.mission.resumeState = ResumeState::Restored;
  program.mission.metMode = 0;
  s.utcOffsetHours = kUtcOffsetNotSet;
  s.hostZone = false;
  s.utcLabel = " UTC";
  s.userMapColours = 0;
  s.minimumElevation_deg = 0.0;
  s.preciseMode = false;
  DisplayFeatures& f = s.features;
  f.saaZone = Switch::kOff;
  f.rosterSatellites = 0;
  f.groundTrack = 1;
  f.mapFeatures = Switch::kOff;
  f.lakesAndRivers = Switch::kOn;
  s.unitsNm = Switch::kOn;
  f.coordinateMode = 1;
  f.spacecraftCircle = Switch::kOff;
  f.iconBlink = SwitchOf(IsTwoColourAdapter(program.machine.adapter));
}

void ApplyDefaults(Program& program) {
  Settings& s = program.settings;
  MissionRecord& m = program.mission;
  DisplayFeatures& f = s.features;
  m.resumeState = ResumeState::Restored;
  s.elementDirectory = CurrentDirectory(program);
  s.elementFileName = FirstElementFile(program, ".TXT");
  s.elementFilePath = s.elementDirectory + s.elementFileName;
  s.outsideProgramDirectory = s.elementDirectory;
  s.mapDatabaseDirectory = s.elementDirectory;
  m.satelliteSelector = "HST";
  m.lastMissionName.clear();
  s.homeLocation = DefaultHomeLocation();
  s.secondLocation = ObserverLocation{};
  DeriveLocation(s.homeLocation);
  s.globeRadius = 100;
  const bool colour = ColourAdapter(program);
  ApplyStoredMapValue(s, colour ? 500 : 0);
  f.gridLines = colour ? 1 : 0;
  f.terminator = SwitchOf(colour);
  f.rosterSatellites = colour ? 1 : 0;
  const bool cga = program.machine.adapter == Adapter::kCga;
  f.mapFeatures = SwitchOf(!cga);
  f.lakesAndRivers = SwitchOf(!cga);
  f.groundTrack = 3;
  f.localCircles = Switch::kOn;
  f.spacecraftCircle = Switch::kOn;
  f.eventTimers = Switch::kOn;
  s.frequencyMode = 0;
  f.alarms = Switch::kOn;
  roster::SetDefaultRoster(program.roster);
  s.dataOutput = DataOutputSettings{};
}

bool OnEarth(const ObserverLocation& l) {
  return std::fabs(l.latitude) <= 90.0 && std::fabs(l.longitude) <= 360.0 && std::fabs(l.elevation) <= 100000.0;
}

void ApplyChecks(Program& program) {
  Settings& s = program.settings;
  DisplayFeatures& f = s.features;
  // Numbers no run of the program wrote (NaN, 1e308) take the defaults, so no
  // clock, date or map computation downstream is fed what it cannot hold.
  if (!(std::fabs(s.utcOffsetHours) <= 99.0)) s.utcOffsetHours = kUtcOffsetNotSet;
  if (s.utcOffsetHours != kUtcOffsetNotSet && std::fabs(s.utcOffsetHours) > 24.0) s.utcOffsetHours = kUtcOffsetNotSet;
  MissionRecord& m = program.mission;
  if (m.launchTime != 0.0 && !IsCalendarJulianDate(m.launchTime)) m.launchTime = 0.0;
  if (!std::isfinite(s.lastElevation)) s.lastElevation = 0.0;
  if (!OnEarth(s.homeLocation)) {
    s.homeLocation = DefaultHomeLocation();
    DeriveLocation(s.homeLocation);
  }
  if (!OnEarth(s.secondLocation)) {
    s.secondLocation = ObserverLocation{};
    DeriveLocation(s.secondLocation);
  }
  for (roster::RosterSlot& slot : program.roster) {
    if (!(std::fabs(slot.subLatitude) <= 90.0) || !(std::fabs(slot.subLongitude) <= 360.0)) {
      slot.subLatitude = 0.0;
      slot.subLongitude = 0.0;
    }
  }
  if (f.rosterSatellites < 0 || f.rosterSatellites > 3) f.rosterSatellites = 0;
  if (f.nodeData != 0) f.nodeData = 1;
  if (!IsOn(f.eventTimers)) f.alarms = Switch::kOff;
  if (s.mapDatabaseDirectory.empty()) s.mapDatabaseDirectory = CurrentDirectory(program);
  if (s.featuresLabelFileName.empty()) s.featuresLabelFileName = "KALVIRO.LOC";
  if (s.globeRadius < 100 || s.globeRadius > 4000) s.globeRadius = 100;
  display::ZoomSetUp(s.zoomHalfHeight);
  if (f.gridLines != 0) f.gridLines = 1;
  // Also after defaults: a file that breaks off later may have left any value here.
  if (f.coordinateMode < 0 || f.coordinateMode > 3) f.coordinateMode = 1;
}

// Settings this program added keep to lines of their own after the element
// sets, each a quoted name and its value: readers that know the older layout
// stop before them, and a reader that does not know a name skips its line.
constexpr const char* kMinimumElevationName = "MINIMUM ELEVATION";
// Written only for the host's zone, so the files of fixed zones stay as they were.
constexpr const char* kHostZoneName = "HOST TIME ZONE";
// Written only while on: a file without it reads as the default mode.
constexpr const char* kPreciseModeName = "PRECISE MODE";

void ReadAddedLines(FieldReader& in, Settings& s) {
  try {
    while (!in.AtEnd()) {
      const std::string name = in.Text();
      if (name == kMinimumElevationName) {
        const double value = in.Real();
        if (std::fabs(value) <= 90.0) s.minimumElevation_deg = value;
      } else if (name == kHostZoneName) {
        s.hostZone = in.Int() == 1;
      } else if (name == kPreciseModeName) {
        s.preciseMode = in.Real() == 1.0;
      } else {
        in.SkipLine();
      }
    }
  } catch (const Unreadable&) {
    // A broken last line costs only its own setting.
  }
}

void ReadRosterLine(FieldReader& in, roster::RosterSlot& slot) {
  slot.noradNumber = in.Long();
  slot.abbreviation = Fixed(in.Text(), 5);
  slot.subLatitude = in.Real();
  slot.subLongitude = in.Real();
  slot.attributes = in.Int();
}

void ReadFile(Program& program, std::string_view text) {
  Settings& s = program.settings;
  MissionRecord& m = program.mission;
  DisplayFeatures& f = s.features;
  FieldReader in(text);

  const int version = static_cast<int>(std::clamp(in.Exact(), -32768.0, 32767.0));
  const int absVersion = std::abs(version);
  if (absVersion < kOldestReadableVersion) {
    ClearScreen(program);
    program.screen().Locate(1, 1);
    program.screen().Print("File KALVIRO.INI is for a prior version and has been ignored!");
    program.screen().NewLine();
    AnyKeyPrompt(program);
    throw Unreadable{};
  }
  if (version < 0) s.readOnlyMode = true;

  in.Int();  // resume state: ignored on reading
  m.lastMissionName = in.Text();
  for (ObserverLocation* location : {&s.homeLocation, &s.secondLocation}) {
    location->name = in.Text();
    location->longitude = in.Real();
    location->latitude = in.Real();
    location->elevation = in.Real();
  }
  m.satelliteSelector = in.Text();
  s.elementFilePath = in.Text();
  s.stationFileName = in.Text();
  s.mapDatabaseDirectory = in.Text();
  s.featuresLabelFileName = in.Text();
  s.outsideProgramDirectory = in.Text();
  s.cityFileName = in.Text();
  s.userMapColours = in.Long();
  in.Real();
  s.targetCatalogueNumber = in.Long();
  in.Int();
  s.utcOffsetHours = in.Real();
  s.daylightFlag = in.Int();
  in.Int();  // no-coprocessor flag: recomputed at every start
  f.nodeData = in.Int();
  f.trackingStations = in.SignedSwitch();
  f.gridLines = in.Int();
  m.metMode = in.Int();
  if (absVersion >= kLaunchTimeLayoutVersion) {
    m.launchTime = in.Real();
    s.frequencyMode = in.Int();
  } else {
    const double launchDate = in.Real();
    const double launchSeconds = in.Real();
    m.launchTime = launchSeconds / 86400.0 + launchDate;
    s.frequencyMode = 0;
  }
  s.utcLabel = Fixed(in.Text(), 4);
  f.saaZone = in.SignedSwitch();
  f.rosterSatellites = in.Int();
  f.iconBlink = in.SignedSwitch();
  ApplyStoredMapValue(s, in.Int());
  s.unitsNm = in.SignedSwitch();
  f.coordinateMode = in.Int();
  f.spacecraftCircle = in.SignedSwitch();
  f.terminator = in.SignedSwitch();
  s.zoomHalfHeight = in.Int();
  f.groundTrack = in.Int();
  f.localCircles = in.SignedSwitch();
  s.lastElevation = in.Real();
  s.clockSelect = in.Int();
  s.globeRadius = in.Int();
  f.mapFeatures = in.SignedSwitch();
  f.lakesAndRivers = in.SignedSwitch();
  f.alarms = in.SignedSwitch();
  // A damaged event-timer value (neither 1 nor -1) counts as on.
  f.eventTimers = SwitchOf(in.Int() != -1);
  const long packedOutput = in.Long();

  const int count = in.Int();
  // A count the roster cannot hold means the file is not ours: defaults.
  if (count < 0 || count > roster::kRosterSlots) throw Unreadable{};
  roster::Roster roster{};
  for (int k = 0; k < count; ++k) ReadRosterLine(in, roster[static_cast<std::size_t>(k)]);
  program.roster = roster;
  for (int slot = 0; slot < count + 2; ++slot) {
    ElementSetText& t = program.elementTexts[static_cast<std::size_t>(slot)];
    t.name = Fixed(in.Text(), 15);
    t.line1 = Fixed(in.Text(), 69);
    t.line2 = Fixed(in.Text(), 69);
  }
  ReadAddedLines(in, s);

  if (s.utcOffsetHours == kUtcOffsetNotSet) {
    s.elementFilePath.clear();
    s.stationFileName = "KALVIRO.TRK";
    s.mapDatabaseDirectory.clear();
    s.featuresLabelFileName = "KALVIRO.LOC";
    s.outsideProgramDirectory.clear();
    s.cityFileName = "KALVIRO.CTY";
  }

  const PathParts path = SplitPath(s.elementFilePath);
  const PathParts here = SplitPath(CurrentDirectory(program));
  const std::string drive = path.drive.empty() ? here.drive : path.drive;
  std::string directory = path.directory.empty() && path.drive.empty() ? here.directory : path.directory;
  if (directory.empty() || (directory.back() != '\\' && directory.back() != '/')) directory += '/';
  s.elementDirectory = drive + directory;
  const std::string extension = path.extension.empty() ? ".TXT" : path.extension;
  s.elementFileName = path.name.empty() ? FirstElementFile(program, extension) : path.name + extension;
  s.elementFilePath = s.elementDirectory + s.elementFileName;

  if (s.cityFileName.empty()) s.cityFileName = "KALVIRO.CTY";
  if (s.outsideProgramDirectory.empty()) s.outsideProgramDirectory = CurrentDirectory(program);

  if (absVersion < kHashSelectorVersion && !m.satelliteSelector.empty() && m.satelliteSelector[0] >= '0' &&
      m.satelliteSelector[0] <= '9') {
    m.satelliteSelector = "#" + m.satelliteSelector;
  }
  if (m.satelliteSelector == "#00000" || m.satelliteSelector == "#     ") {
    m.satelliteSelector = "HST";
    m.lastMissionName.clear();
  } else {
    const std::string& sel = m.satelliteSelector;
    m.catalogueText = Fixed(sel.size() >= 5 ? sel.substr(sel.size() - 5) : sel, 5);
  }
  DeriveLocation(s.homeLocation);
  DeriveLocation(s.secondLocation);
  UnpackDataOutput(s.dataOutput, packedOutput);
}

}  // namespace

bool ReadSettingsText(Program& program, std::string_view text) {
  PreReadValues(program);
  bool complete = true;
  try {
    ReadFile(program, text);
  } catch (const Unreadable&) {
    ApplyDefaults(program);
    complete = false;
  }
  ApplyChecks(program);
  return complete;
}

void LoadSettings(Program& program) {
  const auto text = program.platform.files.ReadFile(kSettingsFileName, kMaxSettingsBytes);
  if (!text) {
    PreReadValues(program);
    ApplyDefaults(program);
    ApplyChecks(program);
    return;
  }
  ReadSettingsText(program, *text);
}

std::string SettingsFileText(Program& program) {
  Settings& s = program.settings;
  const MissionRecord& m = program.mission;
  const DisplayFeatures& f = s.features;
  s.elementFilePath = s.elementDirectory + s.elementFileName;
  auto n = [](double v) { return GeneralNumberText(v); };
  auto sw = [](Switch v) { return GeneralNumberText(SwitchCode(v)); };
  auto q = [](const std::string& t) { return QuotedText(t); };
  auto line = [](std::initializer_list<std::string> fields) {
    std::string out;
    for (const auto& field : fields) out += (out.empty() ? "" : ",") + field;
    return out + "\r\n";
  };
  auto location = [&](const ObserverLocation& l) {
    return line({q(l.name), n(l.longitude), n(l.latitude), n(l.elevation)});
  };
  std::string out;
  out += line({n(kVersion)});
  out += line({n(m.resumeState == ResumeState::Active ? 1 : 2), q(m.missionName)});
  out += location(s.homeLocation);
  out += location(s.secondLocation);
  out += line({q("#" + m.catalogueText)});
  out += line({q(s.elementFilePath), q(s.stationFileName), q(s.mapDatabaseDirectory), q(s.featuresLabelFileName)});
  out += line({q(s.outsideProgramDirectory), q(s.cityFileName)});
  // With the host's zone (marked on a line of its own at the end) the offset
  // and flag hold the host's values of this moment, so that a reader that
  // knows no mark still gets the right zone for now.
  const ProgramClock& c = program.clock;
  const double offsetHours = s.hostZone ? c.zoneOffsetSeconds / 3600.0 - c.zoneDaylightFlag : s.utcOffsetHours;
  const int daylightFlag = s.hostZone ? c.zoneDaylightFlag : s.daylightFlag;
  out += line({n(static_cast<double>(s.userMapColours)), "0", n(static_cast<double>(s.targetCatalogueNumber)), "0"});
  out += line({n(offsetHours), n(daylightFlag), n(program.machine.noCoprocessor), n(f.nodeData),
               sw(f.trackingStations), n(f.gridLines)});
  out += line({n(m.metMode), n(m.launchTime), n(s.frequencyMode), q(Fixed(s.utcLabel, 4))});
  out += line({sw(f.saaZone), n(f.rosterSatellites), sw(f.iconBlink), n(StoredMapValue(s)), sw(s.unitsNm),
               n(f.coordinateMode), sw(f.spacecraftCircle), sw(f.terminator)});
  out += line({n(s.zoomHalfHeight), n(f.groundTrack), sw(f.localCircles), n(s.lastElevation), n(s.clockSelect)});
  out += line({n(s.globeRadius), sw(f.mapFeatures), sw(f.lakesAndRivers), sw(f.alarms), sw(f.eventTimers),
               n(static_cast<double>(PackDataOutput(s.dataOutput)))});
  const int count = roster::RosterCount(program.roster);
  out += line({n(count)});
  for (int k = 0; k < count; ++k) out += roster::RosterSlotLine(program.roster[static_cast<std::size_t>(k)]) + "\r\n";
  for (int slot = 0; slot < count + 2; ++slot) {
    const ElementSetText& t = program.elementTexts[static_cast<std::size_t>(slot)];
    out += line({q(Fixed(t.name, 15))});
    out += line({q(Fixed(t.line1, 69))});
    out += line({q(Fixed(t.line2, 69))});
  }
  out += line({q(kMinimumElevationName), n(s.minimumElevation_deg)});
  if (s.hostZone) out += line({q(kHostZoneName), "1"});
  if (s.preciseMode) out += line({q(kPreciseModeName), n(1)});
  return out;
}

void SaveSettings(Program& program) {
  if (program.settings.readOnlyMode) return;
  const auto outcome = program.platform.files.WriteFileAtomic(kSettingsFileName, SettingsFileText(program));
  if (!outcome.written) ShowWriteRefusal(program, kSettingsFileName, outcome.refusal);
}

}  // namespace kalviro::shell

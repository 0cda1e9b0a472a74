/*
 * Loads the program's settings at start and saves them again, around a layout reader and writer
 * that handle the individual fields. Loading runs in stages over the shared program records:
 * starting values, then the file's fields and what they mean together, or defaults if reading
 * fails, and finally range checks. The checks run on each of these ways, so later code gets values
 * within limits even from a damaged file. Saving rebuilds the one derived path and writes the
 * text, unless the settings are read-only.
 */
#include "shell/settings_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/calendar.h"
#include "display/zoom_steps.h"
#include "roster/roster_lines.h"
#include "core/console.h"
#include "shell/observer_location.h"
#include "shell/settings_layout.h"
#include "shell/write_refusal.h"

namespace kalviro::shell {

namespace {

constexpr int kHashSelectorVersion = 9309;
// 1,048,576 bytes, the size limit LoadSettings hands to ReadFile.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

bool ColourAdapter(const core::Program& program) { return common::IsColourAdapter(program.machine.adapter); }

// With ".TXT" this looks for "TLE*.TXT" in the current directory and takes the first name listed.
// No match gives an empty name, which leaves the element path as a bare directory.
std::string FirstElementFile(core::Program& program, const std::string& extension) {
  const auto files = program.platform.files.List(CurrentDirectory(program), "TLE*" + extension);
  return files.empty() ? "" : files.front().name;
}

// Set before reading, so a short file still leaves sensible values.
void PreReadValues(core::Program& program) {
  common::Settings& s = program.settings;
  program.mission.resumeState = common::ResumeState::Restored;
  program.mission.metMode = 0;
  s.utcOffsetHours = common::kUtcOffsetNotSet;
  // The host zone, minimum elevation and precise mode stand on optional lines at the end of the
  // file. A missing line must read as off or zero, so they are reset here rather than left from an
  // earlier load.
  s.hostZone = false;
  s.utcLabel = " UTC";
  s.userMapColours = 0;
  s.minimumElevation_deg = 0.0;
  s.preciseMode = false;
  s.frequencyMode = 0;  // versions before the launch-time layout hold none
  common::DisplayFeatures& f = s.features;
  f.saaZone = common::Switch::kOff;
  f.rosterSatellites = 0;
  f.groundTrack = 1;
  f.mapFeatures = common::Switch::kOff;
  f.lakesAndRivers = common::Switch::kOn;
  s.unitsNm = common::Switch::kOn;
  f.coordinateMode = 1;
  f.spacecraftCircle = common::Switch::kOff;
  f.iconBlink = common::SwitchOf(IsTwoColourAdapter(program.machine.adapter));
}

// Covers only part of the settings: the UTC offset, units and coordinate mode, for instance, are
// not touched. PreReadValues must therefore have run before it.
void ApplyDefaults(core::Program& program) {
  common::Settings& s = program.settings;
  common::MissionRecord& m = program.mission;
  common::DisplayFeatures& f = s.features;
  m.resumeState = common::ResumeState::Restored;
  s.elementDirectory = CurrentDirectory(program);
  s.elementFileName = FirstElementFile(program, ".TXT");
  s.elementFilePath = s.elementDirectory + s.elementFileName;
  s.outsideProgramDirectory = s.elementDirectory;
  s.mapDatabaseDirectory = s.elementDirectory;
  m.satelliteSelector = "HST";
  m.lastMissionName.clear();
  s.homeLocation = common::DefaultHomeLocation();
  s.secondLocation = common::ObserverLocation{};
  DeriveLocation(s.homeLocation);
  s.globeRadius = 100;
  // Map mode, grid, terminator and roster display depend on whether the adapter has colour, while
  // map features and lakes depend on its not being CGA.
  const bool colour = ColourAdapter(program);
  s.autoMaps = common::Switch::kOff;
  s.mapMode = common::MapModeFromCode(colour ? 500 : 0);
  f.gridLines = colour ? 1 : 0;
  f.terminator = common::SwitchOf(colour);
  f.rosterSatellites = colour ? 1 : 0;
  const bool cga = program.machine.adapter == common::Adapter::kCga;
  f.mapFeatures = common::SwitchOf(!cga);
  f.lakesAndRivers = common::SwitchOf(!cga);
  f.groundTrack = 3;
  f.localCircles = common::Switch::kOn;
  f.spacecraftCircle = common::Switch::kOn;
  f.eventTimers = common::Switch::kOn;
  s.frequencyMode = 0;
  f.alarms = common::Switch::kOn;
  roster::SetDefaultRoster(program.roster);
  s.dataOutput = common::DataOutputSettings{};
}

// Written with <= so that NaN, which fails every such comparison, is rejected too. Longitudes up
// to 360 admit both the -180 to 180 and the 0 to 360 way of counting.
bool OnEarth(const common::ObserverLocation& l) {
  return std::fabs(l.latitude) <= 90.0 && std::fabs(l.longitude) <= 360.0 && std::fabs(l.elevation) <= 100000.0;
}

// Changes only values that are out of range, so it can follow either a good read or the defaults.
void ApplyChecks(core::Program& program) {
  common::Settings& s = program.settings;
  common::DisplayFeatures& f = s.features;
  // Numbers no run of the program wrote (NaN, 1e308) take the defaults, so no
  // clock, date or map computation downstream is fed what it cannot hold.
  if (!(std::fabs(s.utcOffsetHours) <= 99.0)) s.utcOffsetHours = common::kUtcOffsetNotSet;
  // An offset such as 30 passes the wider check above but is no time zone. The "not set" mark is
  // exempt, as it is not an offset.
  if (s.utcOffsetHours != common::kUtcOffsetNotSet && std::fabs(s.utcOffsetHours) > 24.0) s.utcOffsetHours = common::kUtcOffsetNotSet;
  common::MissionRecord& m = program.mission;
  // Zero stands for no launch time, so it skips the date test and also replaces a value that is no
  // date.
  if (m.launchTime != 0.0 && !common::IsCalendarJulianDate(m.launchTime)) m.launchTime = 0.0;
  if (!std::isfinite(s.lastElevation)) s.lastElevation = 0.0;
  if (!OnEarth(s.homeLocation)) {
    s.homeLocation = common::DefaultHomeLocation();
    // AfterReading derived its values from the rejected coordinates, so they must be derived again
    // from the replacement.
    DeriveLocation(s.homeLocation);
  }
  if (!OnEarth(s.secondLocation)) {
    s.secondLocation = common::ObserverLocation{};
    DeriveLocation(s.secondLocation);
  }
  for (roster::RosterSlot& slot : program.roster) {
    // The negated comparisons catch NaN as well. Both coordinates are reset together, so that no
    // position is half read and half default.
    if (!(std::fabs(slot.subLatitude) <= 90.0) || !(std::fabs(slot.subLongitude) <= 360.0)) {
      slot.subLatitude = 0.0;
      slot.subLongitude = 0.0;
    }
  }
  if (f.rosterSatellites < 0 || f.rosterSatellites > 3) f.rosterSatellites = 0;
  if (f.nodeData != 0) f.nodeData = 1;
  // Alarms cannot stay on without the event timers.
  if (!common::IsOn(f.eventTimers)) f.alarms = common::Switch::kOff;
  if (s.mapDatabaseDirectory.empty()) s.mapDatabaseDirectory = CurrentDirectory(program);
  if (s.featuresLabelFileName.empty()) s.featuresLabelFileName = "KALVIRO.LOC";
  // A radius out of range goes back to 100 and not to the nearer limit: 5000 gives 100, not 4000.
  if (s.globeRadius < 100 || s.globeRadius > 4000) s.globeRadius = 100;
  display::ZoomSetUp(s.zoomHalfHeight);
  if (f.gridLines != 0) f.gridLines = 1;
  // Also after defaults: a file that breaks off later may have left any value here.
  if (f.coordinateMode < 0 || f.coordinateMode > 3) f.coordinateMode = 1;
}

// What the fields read mean together: file names reset for a file never set
// up, the element file's parts, the selector of older versions.
void AfterReading(core::Program& program, int version) {
  common::Settings& s = program.settings;
  common::MissionRecord& m = program.mission;

  // An unset offset marks a file never set up. The names emptied here are filled further on: the
  // element path and outside directory below, the map directory in ApplyChecks.
  if (s.utcOffsetHours == common::kUtcOffsetNotSet) {
    s.elementFilePath.clear();
    s.stationFileName = "KALVIRO.TRK";
    s.mapDatabaseDirectory.clear();
    s.featuresLabelFileName = "KALVIRO.LOC";
    s.outsideProgramDirectory.clear();
    s.cityFileName = "KALVIRO.CTY";
  }

  const core::PathParts path = core::SplitPath(s.elementFilePath);
  const core::PathParts here = core::SplitPath(CurrentDirectory(program));
  const std::string drive = path.drive.empty() ? here.drive : path.drive;
  // The current directory is used only if the path names neither drive nor directory. A path with
  // just a drive, such as "D:NASA.TXT", gets "/" from the next line and so points to that drive's
  // root.
  std::string directory = path.directory.empty() && path.drive.empty() ? here.directory : path.directory;
  // Directory and file name are joined without a separator, here and in SettingsFileText, so the
  // directory has to end with one.
  if (directory.empty() || (directory.back() != '\\' && directory.back() != '/')) directory += '/';
  s.elementDirectory = drive + directory;
  const std::string extension = path.extension.empty() ? ".TXT" : path.extension;
  s.elementFileName = path.name.empty() ? FirstElementFile(program, extension) : path.name + extension;
  s.elementFilePath = s.elementDirectory + s.elementFileName;

  if (s.cityFileName.empty()) s.cityFileName = "KALVIRO.CTY";
  if (s.outsideProgramDirectory.empty()) s.outsideProgramDirectory = CurrentDirectory(program);

  if (version < kHashSelectorVersion && !m.satelliteSelector.empty() && m.satelliteSelector[0] >= '0' &&
      m.satelliteSelector[0] <= '9') {
    m.satelliteSelector = "#" + m.satelliteSelector;
  }
  // A selector whose number is all zeros or blanks names no satellite; the blank form is what gets
  // saved while the catalogue text is blank. The last mission's name goes with it.
  if (m.satelliteSelector == "#00000" || m.satelliteSelector == "#     ") {
    m.satelliteSelector = "HST";
    m.lastMissionName.clear();
  } else {
    const std::string& sel = m.satelliteSelector;
    // Keeps the last five characters: "#25544" gives "25544", and a shorter "HST" is blank-filled
    // to five.
    m.catalogueText = roster::FixedText(sel.size() >= 5 ? sel.substr(sel.size() - 5) : sel, 5);
  }
  DeriveLocation(s.homeLocation);
  DeriveLocation(s.secondLocation);
}

}  // namespace

bool ReadSettingsText(core::Program& program, std::string_view text) {
  PreReadValues(program);
  bool complete = true;
  try {
    // The layout is read first, as the argument; if that throws, AfterReading is skipped and the
    // defaults take over. A broken line after the element sets does not throw this far, so the
    // result is still true.
    AfterReading(program, ReadSettingsLayout(program, text));
  } catch (const Unreadable&) {
    ApplyDefaults(program);
    complete = false;
  }
  ApplyChecks(program);
  return complete;
}

void LoadSettings(core::Program& program) {
  const auto text = program.platform.files.ReadFile(kSettingsFileName, kMaxSettingsBytes);
  if (!text) {
    // The same steps as for an unreadable text, in the same order, because ApplyDefaults builds on
    // the starting values.
    PreReadValues(program);
    ApplyDefaults(program);
    ApplyChecks(program);
    return;
  }
  ReadSettingsText(program, *text);
}

std::string SettingsFileText(core::Program& program) {
  common::Settings& s = program.settings;
  // The file holds only the joined path, while the program works with directory and name; without
  // this line a newly chosen element file would be saved under its old path.
  s.elementFilePath = s.elementDirectory + s.elementFileName;
  return SettingsLayoutText(program);
}

void SaveSettings(core::Program& program) {
  // Read-only mode is switched on by a negative version number in the file itself, which this
  // check keeps from being overwritten.
  if (program.settings.readOnlyMode) return;
  const auto outcome = program.platform.files.WriteFileAtomic(kSettingsFileName, SettingsFileText(program));
  if (!outcome.written) ShowWriteRefusal(program, kSettingsFileName, outcome.refusal);
}

}  // namespace kalviro::shell

#include "shell/settings_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/number_text.h"
#include "common/record_reader.h"
#include "roster/roster_lines.h"
#include "core/console.h"

namespace kalviro::shell {

namespace {

constexpr int kOldestReadableVersion = 9332;
// Before it, line 10 held the launch day and its seconds, and no frequency mode.
constexpr int kLaunchTimeLayoutVersion = 9405;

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
  common::Switch SignedSwitch() { return common::SwitchFromCode(Int()); }
  bool AtEnd() const { return reader_.AtEnd(); }
  void SkipLine() { reader_.SkipLine(); }
  bool AtLineStart() const { return reader_.AtLineStart(); }

 private:
  common::RecordReader reader_;
};

// What the fields read so far tell the fields after them.
struct ReadState {
  int version = 0;  // without its read-only sign
  double launchDate = 0.0;
  int rosterCount = 0;
};

// One field of a line. The index is that of the line's repetition: it picks
// the location, roster slot or element set the field binds.
struct Field {
  void (*read)(FieldReader& in, core::Program& program, ReadState& state, std::size_t index);
  // None for a field that only older versions hold.
  std::string (*write)(core::Program& program, std::size_t index);
  int readFrom = 0;          // the oldest version that holds it
  int readBefore = INT_MAX;  // the first version that no longer does
};
using Line = std::vector<Field>;

constexpr Field Since(int version, Field field) {
  field.readFrom = version;
  return field;
}
constexpr Field Before(int version, Field field) {
  field.readBefore = version;
  return field;
}

// How often a group of lines stands in the file.
enum class Repeat { kOnce, kPerLocation, kPerRosterSlot, kPerElementSet };

struct Block {
  Repeat repeat;
  std::vector<Line> lines;
};

// A setting added after the element sets: its quoted name, then its fields.
struct NamedLine {
  const char* name;
  bool (*written)(const core::Program& program);
  Line fields;
};

// The record a field binds, by the type of its member.
template <class Record>
Record& RecordAt(core::Program& program, std::size_t index);
template <>
common::Settings& RecordAt<common::Settings>(core::Program& program, std::size_t) {
  return program.settings;
}
template <>
common::DisplayFeatures& RecordAt<common::DisplayFeatures>(core::Program& program, std::size_t) {
  return program.settings.features;
}
template <>
common::MissionRecord& RecordAt<common::MissionRecord>(core::Program& program, std::size_t) {
  return program.mission;
}
template <>
common::ObserverLocation& RecordAt<common::ObserverLocation>(core::Program& program, std::size_t index) {
  return index == 0 ? program.settings.homeLocation : program.settings.secondLocation;
}
template <>
roster::RosterSlot& RecordAt<roster::RosterSlot>(core::Program& program, std::size_t index) {
  return program.roster[index];
}
template <>
common::ElementSetText& RecordAt<common::ElementSetText>(core::Program& program, std::size_t index) {
  return program.elementTexts[index];
}

template <class>
struct MemberOf;
template <class Record, class Value>
struct MemberOf<Value Record::*> {
  using RecordType = Record;
};

template <auto Member>
auto& Bound(core::Program& program, std::size_t index) {
  return RecordAt<typename MemberOf<decltype(Member)>::RecordType>(program, index).*Member;
}

// How each type of value is read and written.
void ReadValue(FieldReader& in, std::string& value) { value = in.Text(); }
void ReadValue(FieldReader& in, double& value) { value = in.Real(); }
void ReadValue(FieldReader& in, int& value) { value = in.Int(); }
void ReadValue(FieldReader& in, long& value) { value = in.Long(); }
void ReadValue(FieldReader& in, common::Switch& value) { value = in.SignedSwitch(); }
// A flag written only as 1.
void ReadValue(FieldReader& in, bool& value) { value = in.Real() == 1.0; }
std::string ValueText(const std::string& value) { return common::QuotedText(value); }
std::string ValueText(double value) { return common::GeneralNumberText(value); }
std::string ValueText(int value) { return common::GeneralNumberText(value); }
std::string ValueText(long value) { return common::GeneralNumberText(static_cast<double>(value)); }
std::string ValueText(common::Switch value) { return common::GeneralNumberText(SwitchCode(value)); }
std::string ValueText(bool value) { return common::GeneralNumberText(value ? 1 : 0); }

template <auto Member>
constexpr Field Plain() {
  return {[](FieldReader& in, core::Program& p, ReadState&, std::size_t i) { ReadValue(in, Bound<Member>(p, i)); },
          [](core::Program& p, std::size_t i) { return ValueText(Bound<Member>(p, i)); }};
}

// A text cut or blank-filled to its width, when read and when written.
template <auto Member, std::size_t Width>
constexpr Field Fixed() {
  return {[](FieldReader& in, core::Program& p, ReadState&, std::size_t i) {
            Bound<Member>(p, i) = roster::FixedText(in.Text(), Width);
          },
          [](core::Program& p, std::size_t i) { return common::QuotedText(roster::FixedText(Bound<Member>(p, i), Width)); }};
}

// A number written to a picture (the roster slot's columns).
template <auto Member, const char* Picture>
constexpr Field Pictured() {
  return {Plain<Member>().read, [](core::Program& p, std::size_t i) { return common::FormatPicture(Picture, Bound<Member>(p, i)); }};
}

// A whole number in all its digits (a catalogue number).
template <auto Member>
constexpr Field Digits() {
  return {Plain<Member>().read, [](core::Program& p, std::size_t i) { return std::to_string(Bound<Member>(p, i)); }};
}

// A place kept for fields no longer used: written 0, skipped on reading.
constexpr Field kUnused = {[](FieldReader& in, core::Program&, ReadState&, std::size_t) { in.Real(); },
                           [](core::Program&, std::size_t) { return std::string("0"); }};

void ReadVersion(FieldReader& in, core::Program& program, ReadState& state, std::size_t) {
  const int version = static_cast<int>(std::clamp(in.Exact(), -32768.0, 32767.0));
  state.version = std::abs(version);
  if (state.version < kOldestReadableVersion) {
    ClearScreen(program);
    program.screen().Locate(1, 1);
    program.screen().Print("File KALVIRO.INI is for a prior version and has been ignored!");
    program.screen().NewLine();
    core::AnyKeyPrompt(program);
    throw Unreadable{};
  }
  // A negative version: the file is not to be written.
  if (version < 0) program.settings.readOnlyMode = true;
}

// The mission's state and name, resumed from on the next start as the last
// mission; the state is ignored on reading.
constexpr Field kResumeState = {
    [](FieldReader& in, core::Program&, ReadState&, std::size_t) { in.Int(); },
    [](core::Program& p, std::size_t) { return ValueText(p.mission.resumeState == common::ResumeState::Active ? 1.0 : 2.0); }};
constexpr Field kMissionName = {
    [](FieldReader& in, core::Program& p, ReadState&, std::size_t) { p.mission.lastMissionName = in.Text(); },
    [](core::Program& p, std::size_t) { return common::QuotedText(p.mission.missionName); }};
constexpr Field kSatelliteSelector = {
    [](FieldReader& in, core::Program& p, ReadState&, std::size_t) { p.mission.satelliteSelector = in.Text(); },
    [](core::Program& p, std::size_t) { return common::QuotedText("#" + p.mission.catalogueText); }};

// With the host's zone (marked on a line of its own at the end) the offset and
// flag hold the host's values of this moment, so that a reader that knows no
// mark still gets the right zone for now.
constexpr Field kUtcOffset = {Plain<&common::Settings::utcOffsetHours>().read, [](core::Program& p, std::size_t) {
                                const common::ProgramClock& c = p.clock;
                                return ValueText(p.settings.hostZone ? c.zoneOffsetSeconds / 3600.0 - c.zoneDaylightFlag
                                                                     : p.settings.utcOffsetHours);
                              }};
constexpr Field kDaylightFlag = {Plain<&common::Settings::daylightFlag>().read, [](core::Program& p, std::size_t) {
                                   return ValueText(p.settings.hostZone ? p.clock.zoneDaylightFlag
                                                                        : p.settings.daylightFlag);
                                 }};
// Recomputed at every start: written for older readers, skipped on reading.
constexpr Field kNoCoprocessor = {kUnused.read,
                                  [](core::Program& p, std::size_t) { return ValueText(p.machine.noCoprocessor); }};

constexpr Field kOldLaunchDate = {
    [](FieldReader& in, core::Program&, ReadState& state, std::size_t) { state.launchDate = in.Real(); }, nullptr};
constexpr Field kOldLaunchSeconds = {[](FieldReader& in, core::Program& p, ReadState& state, std::size_t) {
                                       p.mission.launchTime = in.Real() / 86400.0 + state.launchDate;
                                     },
                                     nullptr};

// The map mode, plus 1000 with automatic maps.
constexpr Field kMapValue = {[](FieldReader& in, core::Program& p, ReadState&, std::size_t) {
                               const int stored = in.Int();
                               p.settings.autoMaps = common::SwitchOf(stored >= 1000);
                               p.settings.mapMode = common::MapModeFromCode(stored % 1000);
                             },
                             [](core::Program& p, std::size_t) {
                               const common::Settings& s = p.settings;
                               return ValueText(common::MapModeCode(s.mapMode) + (common::IsOn(s.autoMaps) ? 1000.0 : 0.0));
                             }};

// A damaged event-timer value (neither 1 nor -1) counts as on.
constexpr Field kEventTimers = {
    [](FieldReader& in, core::Program& p, ReadState&, std::size_t) {
      p.settings.features.eventTimers = common::SwitchOf(in.Int() != -1);
    },
    Plain<&common::DisplayFeatures::eventTimers>().write};

void UnpackDataOutput(common::DataOutputSettings& d, long packed) {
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

long PackDataOutput(const common::DataOutputSettings& d) {
  long speedCode = d.portSpeed / 1000;
  if (speedCode == 0) speedCode = 3;  // 300 bits per second
  return d.device * 1000000L + speedCode * 100000L + d.intervalSeconds * 100L + d.dataCode;
}

// Device, port speed, interval and data code in one number.
constexpr Field kDataOutput = {
    [](FieldReader& in, core::Program& p, ReadState&, std::size_t) { UnpackDataOutput(p.settings.dataOutput, in.Long()); },
    [](core::Program& p, std::size_t) { return ValueText(PackDataOutput(p.settings.dataOutput)); }};

// A count the roster cannot hold means the file is not ours: defaults.
constexpr Field kRosterCount = {[](FieldReader& in, core::Program& p, ReadState& state, std::size_t) {
                                  state.rosterCount = in.Int();
                                  if (state.rosterCount < 0 || state.rosterCount > roster::kRosterSlots)
                                    throw Unreadable{};
                                  p.roster = roster::Roster{};
                                },
                                [](core::Program& p, std::size_t) { return ValueText(roster::RosterCount(p.roster)); }};

// Slot 0 is the primary satellite's, slot k + 1 roster slot k's.
const std::vector<Block>& Layout() {
  using roster::RosterSlot;
  static const std::vector<Block> layout = {
      {Repeat::kOnce,
       {
           {{ReadVersion, [](core::Program&, std::size_t) { return ValueText(common::kVersion); }}},
           {kResumeState, kMissionName},
       }},
      {Repeat::kPerLocation,
       {
           {Plain<&common::ObserverLocation::name>(), Plain<&common::ObserverLocation::longitude>(),
            Plain<&common::ObserverLocation::latitude>(), Plain<&common::ObserverLocation::elevation>()},
       }},
      {Repeat::kOnce,
       {
           {kSatelliteSelector},
           {Plain<&common::Settings::elementFilePath>(), Plain<&common::Settings::stationFileName>(),
            Plain<&common::Settings::mapDatabaseDirectory>(), Plain<&common::Settings::featuresLabelFileName>()},
           {Plain<&common::Settings::outsideProgramDirectory>(), Plain<&common::Settings::cityFileName>()},
           {Plain<&common::Settings::userMapColours>(), kUnused, Plain<&common::Settings::targetCatalogueNumber>(), kUnused},
           {kUtcOffset, kDaylightFlag, kNoCoprocessor, Plain<&common::DisplayFeatures::nodeData>(),
            Plain<&common::DisplayFeatures::trackingStations>(), Plain<&common::DisplayFeatures::gridLines>()},
           {Plain<&common::MissionRecord::metMode>(), Since(kLaunchTimeLayoutVersion, Plain<&common::MissionRecord::launchTime>()),
            Since(kLaunchTimeLayoutVersion, Plain<&common::Settings::frequencyMode>()),
            Before(kLaunchTimeLayoutVersion, kOldLaunchDate), Before(kLaunchTimeLayoutVersion, kOldLaunchSeconds),
            Fixed<&common::Settings::utcLabel, 4>()},
           {Plain<&common::DisplayFeatures::saaZone>(), Plain<&common::DisplayFeatures::rosterSatellites>(),
            Plain<&common::DisplayFeatures::iconBlink>(), kMapValue, Plain<&common::Settings::unitsNm>(),
            Plain<&common::DisplayFeatures::coordinateMode>(), Plain<&common::DisplayFeatures::spacecraftCircle>(),
            Plain<&common::DisplayFeatures::terminator>()},
           {Plain<&common::Settings::zoomHalfHeight>(), Plain<&common::DisplayFeatures::groundTrack>(),
            Plain<&common::DisplayFeatures::localCircles>(), Plain<&common::Settings::lastElevation>(),
            Plain<&common::Settings::clockSelect>()},
           {Plain<&common::Settings::globeRadius>(), Plain<&common::DisplayFeatures::mapFeatures>(),
            Plain<&common::DisplayFeatures::lakesAndRivers>(), Plain<&common::DisplayFeatures::alarms>(), kEventTimers, kDataOutput},
           {kRosterCount},
       }},
      {Repeat::kPerRosterSlot,
       {
           {Digits<&RosterSlot::noradNumber>(), Fixed<&RosterSlot::abbreviation, roster::kAbbreviationWidth>(),
            Pictured<&RosterSlot::subLatitude, roster::kSubLatitudePicture>(),
            Pictured<&RosterSlot::subLongitude, roster::kSubLongitudePicture>(),
            Pictured<&RosterSlot::attributes, roster::kAttributesPicture>()},
       }},
      {Repeat::kPerElementSet,
       {
           {Fixed<&common::ElementSetText::name, roster::kElementNameWidth>()},
           {Fixed<&common::ElementSetText::line1, roster::kElementLineWidth>()},
           {Fixed<&common::ElementSetText::line2, roster::kElementLineWidth>()},
       }},
  };
  return layout;
}

// An elevation outside the sky leaves the default.
constexpr Field kMinimumElevation = {[](FieldReader& in, core::Program& p, ReadState&, std::size_t) {
                                       const double value = in.Real();
                                       if (std::fabs(value) <= 90.0) p.settings.minimumElevation_deg = value;
                                     },
                                     Plain<&common::Settings::minimumElevation_deg>().write};
// Read as a 16-bit integer, as the fields before the element sets are.
constexpr Field kHostZone = {
    [](FieldReader& in, core::Program& p, ReadState&, std::size_t) { p.settings.hostZone = in.Int() == 1; },
    Plain<&common::Settings::hostZone>().write};

// Settings this program added keep to lines of their own after the element
// sets: readers that know the older layout stop before them, and a reader that
// does not know a name skips its line.
const std::vector<NamedLine>& AddedLines() {
  static const std::vector<NamedLine> lines = {
      {"MINIMUM ELEVATION", [](const core::Program&) { return true; }, {kMinimumElevation}},
      // Written only for the host's zone, so the files of fixed zones stay as they were.
      {"HOST TIME ZONE", [](const core::Program& p) { return p.settings.hostZone; }, {kHostZone}},
      // Written only while on: a file without it reads as the default mode.
      {"PRECISE MODE", [](const core::Program& p) { return p.settings.preciseMode; }, {Plain<&common::Settings::preciseMode>()}},
  };
  return lines;
}

std::size_t Repetitions(Repeat repeat, int rosterCount) {
  switch (repeat) {
    case Repeat::kOnce: return 1;
    case Repeat::kPerLocation: return 2;
    case Repeat::kPerRosterSlot: return static_cast<std::size_t>(rosterCount);
    case Repeat::kPerElementSet: return static_cast<std::size_t>(rosterCount) + 2;
  }
  return 0;
}

void ReadAddedLines(FieldReader& in, core::Program& program, ReadState& state) {
  try {
    while (!in.AtEnd()) {
      const std::string name = in.Text();
      const auto& lines = AddedLines();
      const auto line = std::find_if(lines.begin(), lines.end(), [&](const NamedLine& l) { return name == l.name; });
      if (line != lines.end()) {
        for (const Field& field : line->fields) field.read(in, program, state, 0);
      }
      // The rest of the name's line, and no more: a later program's line may
      // hold no value (the name ended it) or a field more than ours.
      if (!in.AtLineStart()) in.SkipLine();
    }
  } catch (const Unreadable&) {
    // A broken last line costs only its own setting.
  }
}

std::string LineText(const Line& fields, core::Program& program, std::size_t index, std::string out = {}) {
  bool first = out.empty();
  for (const Field& field : fields) {
    if (!field.write) continue;
    if (!first) out += ',';
    out += field.write(program, index);
    first = false;
  }
  return out + "\r\n";
}

}  // namespace

int ReadSettingsLayout(core::Program& program, std::string_view text) {
  FieldReader in(text);
  ReadState state;
  for (const Block& block : Layout()) {
    for (std::size_t k = 0; k < Repetitions(block.repeat, state.rosterCount); ++k) {
      for (const Line& line : block.lines) {
        for (const Field& field : line) {
          if (state.version >= field.readFrom && state.version < field.readBefore) field.read(in, program, state, k);
        }
      }
    }
  }
  ReadAddedLines(in, program, state);
  return state.version;
}

std::string SettingsLayoutText(core::Program& program) {
  std::string out;
  const int rosterCount = roster::RosterCount(program.roster);
  for (const Block& block : Layout()) {
    for (std::size_t k = 0; k < Repetitions(block.repeat, rosterCount); ++k) {
      for (const Line& line : block.lines) out += LineText(line, program, k);
    }
  }
  for (const NamedLine& line : AddedLines()) {
    if (line.written(program)) out += LineText(line.fields, program, 0, common::QuotedText(line.name));
  }
  return out;
}

}  // namespace kalviro::shell

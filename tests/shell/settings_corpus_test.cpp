// Every settings file the tests hold, files the program wrote after menu walks,
// older versions and damaged copies: what the reader makes of each (all the
// records it fills, dumped) and what the writer then writes, against frozen
// results. The results were frozen from the reader and writer as they were
// before the layout became one table; a change in either shows here first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings.h"
#include "roster/roster_slot.h"
#include "shell/settings_file.h"
#include "support/golden.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

const std::filesystem::path kSourceDirectory = KALVIRO_SOURCE_DIR;

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Bytes as they are, but for line ends and the test's own directory, so the
// dump reads as text and does not depend on where the test runs.
std::string Shown(std::string text, const std::string& directory) {
  for (std::size_t at = 0; (at = text.find(directory, at)) != std::string::npos;) text.replace(at, directory.size(), "<dir>/");
  std::string out;
  for (char c : text) {
    if (c == '\r') out += "<CR>";
    else if (c == '\n') out += "<LF>\n";
    else out += c;
  }
  return out;
}

struct Dump {
  std::string text;
  void Add(const std::string& name, const std::string& value) { text += name + "=" + value + "\n"; }
  void Add(const std::string& name, double value) { Add(name, Number(value)); }
};

void DumpLocation(Dump& d, const std::string& name, const common::ObserverLocation& l) {
  d.Add(name + ".name", "[" + l.name + "]");
  d.Add(name + ".longitude", l.longitude);
  d.Add(name + ".latitude", l.latitude);
  d.Add(name + ".elevation", l.elevation);
  d.Add(name + ".geocentricLatitude", l.geocentricLatitude);
  d.Add(name + ".radiusKm", l.radiusKm);
}

// Every record the reader fills, then the text the writer makes of them.
std::string ReadAndWrite(testing::TestProgram& t, const std::string& text) {
  const bool complete = ReadSettingsText(t.program, text);
  const core::Program& p = t.program;
  const common::Settings& s = p.settings;
  const common::DisplayFeatures& f = s.features;
  const common::MissionRecord& m = p.mission;
  Dump d;
  d.Add("complete", complete);
  d.Add("screen", "[" + t.platform.screen.TextLines()[0] + "]");
  d.Add("readOnlyMode", s.readOnlyMode);
  d.Add("elementDirectory", "[" + s.elementDirectory + "]");
  d.Add("elementFileName", "[" + s.elementFileName + "]");
  d.Add("elementFilePath", "[" + s.elementFilePath + "]");
  d.Add("stationFileName", "[" + s.stationFileName + "]");
  d.Add("mapDatabaseDirectory", "[" + s.mapDatabaseDirectory + "]");
  d.Add("featuresLabelFileName", "[" + s.featuresLabelFileName + "]");
  d.Add("outsideProgramDirectory", "[" + s.outsideProgramDirectory + "]");
  d.Add("cityFileName", "[" + s.cityFileName + "]");
  d.Add("utcOffsetHours", s.utcOffsetHours);
  d.Add("daylightFlag", s.daylightFlag);
  d.Add("hostZone", s.hostZone);
  d.Add("utcLabel", "[" + s.utcLabel + "]");
  DumpLocation(d, "home", s.homeLocation);
  DumpLocation(d, "second", s.secondLocation);
  d.Add("localCircles", common::SwitchCode(f.localCircles));
  d.Add("rosterSatellites", f.rosterSatellites);
  d.Add("gridLines", f.gridLines);
  d.Add("trackingStations", SwitchCode(f.trackingStations));
  d.Add("groundTrack", f.groundTrack);
  d.Add("spacecraftCircle", SwitchCode(f.spacecraftCircle));
  d.Add("saaZone", SwitchCode(f.saaZone));
  d.Add("terminator", SwitchCode(f.terminator));
  d.Add("mapFeatures", SwitchCode(f.mapFeatures));
  d.Add("lakesAndRivers", SwitchCode(f.lakesAndRivers));
  d.Add("nodeData", f.nodeData);
  d.Add("coordinateMode", f.coordinateMode);
  d.Add("eventTimers", SwitchCode(f.eventTimers));
  d.Add("alarms", SwitchCode(f.alarms));
  d.Add("iconBlink", SwitchCode(f.iconBlink));
  d.Add("mapMode", common::MapModeCode(s.mapMode));
  d.Add("autoMaps", SwitchCode(s.autoMaps));
  d.Add("zoomHalfHeight", s.zoomHalfHeight);
  d.Add("globeRadius", s.globeRadius);
  d.Add("unitsNm", SwitchCode(s.unitsNm));
  d.Add("clockSelect", s.clockSelect);
  d.Add("frequencyMode", s.frequencyMode);
  d.Add("targetCatalogueNumber", static_cast<double>(s.targetCatalogueNumber));
  d.Add("lastElevation", s.lastElevation);
  d.Add("minimumElevation_deg", s.minimumElevation_deg);
  d.Add("preciseMode", s.preciseMode);
  d.Add("userMapColours", static_cast<double>(s.userMapColours));
  d.Add("dataOutput", std::to_string(s.dataOutput.device) + " " + std::to_string(s.dataOutput.portSpeed) + " " +
                          std::to_string(s.dataOutput.intervalSeconds) + " " + std::to_string(s.dataOutput.dataCode));
  d.Add("missionName", "[" + m.missionName + "]");
  d.Add("lastMissionName", "[" + m.lastMissionName + "]");
  d.Add("satelliteSelector", "[" + m.satelliteSelector + "]");
  d.Add("catalogueText", "[" + m.catalogueText + "]");
  d.Add("launchTime", m.launchTime);
  d.Add("metMode", m.metMode);
  d.Add("resumeState", m.resumeState == common::ResumeState::Active);
  for (std::size_t k = 0; k < p.roster.size(); ++k) {
    const roster::RosterSlot& r = p.roster[k];
    if (r == roster::RosterSlot{}) continue;  // unused slots are left out of the dump
    d.Add("roster" + std::to_string(k), Number(static_cast<double>(r.noradNumber)) + " [" + r.abbreviation + "] " +
                                            Number(r.subLatitude) + " " + Number(r.subLongitude) + " " +
                                            std::to_string(r.attributes));
  }
  for (std::size_t k = 0; k < p.elementTexts.size(); ++k) {
    const common::ElementSetText& e = p.elementTexts[k];
    const common::ElementSetText blank;
    if (e.name == blank.name && e.line1 == blank.line1 && e.line2 == blank.line2) continue;
    d.Add("elements" + std::to_string(k), "[" + e.name + "][" + e.line1 + "][" + e.line2 + "]");
  }
  d.Add("written", "\n" + SettingsFileText(t.program));
  return Shown(d.text, t.platform.files.CurrentDirectory());
}

std::string ReadAndWrite(const std::string& text) {
  testing::TestProgram t;
  t.platform.PushKey(" ");  // for the prior-version notice
  return ReadAndWrite(t, text);
}

std::string FileText(const std::filesystem::path& path) { return testing::ReadGoldenFile(path); }

// Copies of the settings files of the tests as they were when the results
// were frozen (named by their place under tests/), so that a script that
// changes its own files later does not change this corpus.
const std::filesystem::path kCorpus = kSourceDirectory / "tests/shell/settings_corpus";

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::filesystem::path Golden(const std::string& name) {
  return kSourceDirectory / "tests/shell/golden/settings_corpus" / (name + ".txt");
}

// The settings files of the end-to-end scripts: their fixtures and the files
// the program wrote at the end of their menu walks.
TEST(SettingsCorpus, EverySettingsFileOfTheTestsReadsAndWritesAsBefore) {
  const auto files = CorpusFiles();
  ASSERT_GE(files.size(), 30u);
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    testing::ExpectGoldenText(Golden(name), ReadAndWrite(FileText(path)));
  }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string BaseFile() { return FileText(kCorpus / "e2e_roster_target_settings.ini"); }

// Older layouts, switches and numbers out of their range, added lines.
TEST(SettingsCorpus, VersionsAndOddValuesReadAndWriteAsBefore) {
  const std::string base = BaseFile();
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string tenth = "\r\n0,0,0,\" UTC\"\r\n";
  const Case cases[] = {
      {"version_9404_launch_date_and_seconds",
       Replaced(Replaced(base, "9415", "9404"), tenth, "\r\n1,2449504.5,43200,\" EST\"\r\n")},
      {"version_9332_oldest", Replaced(Replaced(base, "9415", "9332"), tenth, "\r\n0,2449504.5,600,\"ABCDEFG\"\r\n")},
      {"version_9331_prior", Replaced(base, "9415", "9331")},
      {"version_9308_numeric_selector", Replaced(Replaced(base, "9415", "9308"), tenth, "\r\n1,0,0,\" UTC\"\r\n")},
      {"numeric_selector", Replaced(base, "\"#25544\"", "\"25544\"")},
      {"no_selector", Replaced(base, "\"#25544\"", "\"#00000\"")},
      {"read_only", "-" + base},
      {"version_not_a_number", Replaced(base, "9415", "9415x")},
      {"switches_and_sixteen_bit_overflow",
       Replaced(base, "\r\n-1,1,-1,0,1,3,1,1\r\n", "\r\n7,99999,-2,1250,0,-40000,5,-1\r\n")},
      {"long_overflow", Replaced(base, "\r\n0,0,20580,0\r\n", "\r\n1e300,0,-1e300,0\r\n")},
      {"roster_count_too_large", Replaced(base, "\r\n6\r\n", "\r\n33\r\n")},
      {"roster_count_negative", Replaced(base, "\r\n6\r\n", "\r\n-1\r\n")},
      {"zone_never_set", Replaced(base, "\r\n-7,", "\r\n-99,")},
      {"added_lines", base + "\"MINIMUM ELEVATION\",12.5\r\n\"HOST TIME ZONE\",1\r\n\"PRECISE MODE\",1\r\n"},
      {"added_lines_odd", base + "\"A LATER ONE\",1,2\r\n\"MINIMUM ELEVATION\",95\r\n\"HOST TIME ZONE\",0.6\r\n"
                                 "\"PRECISE MODE\",0.6\r\n\"MINIMUM ELEVATION\""},
      {"added_lines_half_values", base + "\"HOST TIME ZONE\",1.4\r\n\"PRECISE MODE\",1.0\r\n\"MINIMUM ELEVATION\",-90"},
      {"one_record_a_line", [&] {
         std::string t = base;
         for (std::size_t at = 0; (at = t.find(',', at)) != std::string::npos;) t.replace(at, 1, "\n");
         return t;
       }()},
      {"empty", ""},
      {"garbage", "garbage\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectGoldenText(Golden(std::string("case_") + c.name), ReadAndWrite(c.text));
  }
}

// A damaged file cut at every field: one line a cut, the whole result folded
// into a check number (the cuts' dumps are alike but for a few values).
TEST(SettingsCorpus, EveryCutOfAFileReadsAndWritesAsBefore) {
  const std::string base = BaseFile() + "\"MINIMUM ELEVATION\",12.5\r\n\"HOST TIME ZONE\",1\r\n\"PRECISE MODE\",1\r\n";
  std::string summary;
  for (std::size_t cut = 0; cut <= base.size(); ++cut) {
    if (cut != base.size() && base[cut] != ',' && base[cut] != '\r') continue;
    const std::string result = ReadAndWrite(base.substr(0, cut));
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : result) hash = (hash ^ c) * 1099511628211ull;
    char line[64];
    std::snprintf(line, sizeof line, "%zu %s %016llx\n", cut, result.substr(0, 10).c_str(),
                  static_cast<unsigned long long>(hash));
    summary += line;
  }
  testing::ExpectGoldenText(Golden("cuts"), summary);
}

// Records the program itself holds, written and read back.
TEST(SettingsCorpus, WrittenRecordsReadAndWriteAsBefore) {
  struct Case {
    const char* name;
    void (*set)(core::Program&);
  };
  const Case cases[] = {
      {"defaults_vga", [](core::Program&) {}},
      {"defaults_cga", [](core::Program& p) { p.machine.adapter = common::Adapter::kCga; }},
      {"full_roster_and_odd_texts",
       [](core::Program& p) {
         p.settings.utcOffsetHours = 5.75;
         p.settings.homeLocation.name = "A \"quoted\" place, here";
         p.mission.missionName = "NAME,WITH,COMMAS";
         p.mission.catalogueText = "12345";
         for (std::size_t k = 0; k < p.roster.size(); ++k)
           p.roster[k] = {static_cast<long>(10000 + k * 997), "R" + std::to_string(k), -89.5 + k, 359.99 - k * 11,
                          static_cast<int>(k * 311)};
         p.roster[3].noradNumber = 123456789;
         for (std::size_t k = 0; k < p.elementTexts.size(); ++k) p.elementTexts[k].name = "SET " + std::to_string(k);
         p.settings.lastElevation = 1.0 / 3.0;
         p.settings.minimumElevation_deg = -0.1;
         p.settings.dataOutput = {3, 2400, 999, 7};
         p.settings.preciseMode = true;
       }},
      {"host_zone",
       [](core::Program& p) {
         p.settings.hostZone = true;
         p.clock.zoneOffsetSeconds = -14400;
         p.clock.zoneDaylightFlag = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestProgram writer;
    c.set(writer.program);
    const std::string text = SettingsFileText(writer.program);
    testing::ExpectGoldenText(Golden(std::string("written_") + c.name),
                              Shown(text, writer.platform.files.CurrentDirectory()) + "---\n" + ReadAndWrite(text));
  }
}

}  // namespace
}  // namespace kalviro::shell

#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include <fstream>

#include "common/calendar.h"
#include "platform/scoped_env.h"
#include "core/program_clock.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

void Fill(core::Program& p) {
  common::Settings& s = p.settings;
  s.utcOffsetHours = -7;
  s.daylightFlag = 1;
  s.homeLocation = {"Boulder, CO", -105.27, 40.015, 1655, 0, 0};
  s.secondLocation = {"Kiruna", 20.22, 67.86, 530, 0, 0};
  s.elementDirectory = p.platform.files.CurrentDirectory();
  s.elementFileName = "TLE.TXT";
  s.mapDatabaseDirectory = s.elementDirectory;
  s.outsideProgramDirectory = s.elementDirectory;
  s.features.nodeData = 2;
  s.features.trackingStations = common::Switch::kOn;
  s.features.saaZone = common::Switch::kOn;
  s.features.coordinateMode = 2;
  s.mapMode = common::MapModeFromCode(100);
  s.autoMaps = common::Switch::kOn;
  s.zoomHalfHeight = 1800;
  s.globeRadius = 500;
  s.lastElevation = -12.5;
  s.minimumElevation_deg = 12.5;
  s.userMapColours = 91011;
  s.targetCatalogueNumber = 20580;
  s.dataOutput = {2, 300, 30, 19};
  p.mission.missionName = "ISS (ZARYA)";
  p.mission.catalogueText = "25544";
  p.mission.resumeState = common::ResumeState::Active;
  p.mission.launchTime = 2451149.5;
  p.mission.metMode = 1;
  roster::SetDefaultRoster(p.roster);
  p.roster[5] = {25544, "ISS  ", 51.5, -120.25, 1110};
  p.elementTexts[0].name = "ISS (ZARYA)    ";
  p.elementTexts[0].line1 = "1 25544U 98067A   18001.50000000  .00002182  00000-0  40768-4 0  9990";
  p.elementTexts[0].line2 = "2 25544  51.6400 247.4627 0001000 130.5360 325.0288 15.50000000 10004";
}

TEST(SettingsFile, ExactLayout) {
  testing::TestProgram t;
  Fill(t.program);
  const std::string text = SettingsFileText(t.program);
  const std::string dir = t.platform.files.CurrentDirectory();
  std::string expected =
      "9415\r\n"
      "1,\"ISS (ZARYA)\"\r\n"
      "\"Boulder, CO\",-105.27,40.015,1655\r\n"
      "\"Kiruna\",20.22,67.86,530\r\n"
      "\"#25544\"\r\n"
      "\"" + dir + "TLE.TXT\",\"KALVIRO.TRK\",\"" + dir + "\",\"KALVIRO.LOC\"\r\n"
      "\"" + dir + "\",\"KALVIRO.CTY\"\r\n"
      "91011,0,20580,0\r\n"
      "-7,1,0,2,1,1\r\n"
      "1,2451149.5,0,\" UTC\"\r\n"
      "1,1,-1,1100,1,2,1,1\r\n"
      "1800,3,1,-12.5,0\r\n"
      "500,1,1,1,1,2303019\r\n"
      "6\r\n"
      "19883,\"TDRE \",  0.00000, -41.08000,10010\r\n"
      "21639,\"TDRW \",  0.00000,-174.14000,10010\r\n"
      "22314,\"TDR5 \",  0.00000,-138.33000,10002\r\n"
      "19548,\"TDR2 \",  0.00000, -61.66000,10002\r\n"
      "13969,\"TDR1 \",  0.00000,-170.48000,10002\r\n"
      "25544,\"ISS  \", 51.50000,-120.25000, 1110\r\n"
      "\"ISS (ZARYA)    \"\r\n"
      "\"1 25544U 98067A   18001.50000000  .00002182  00000-0  40768-4 0  9990\"\r\n"
      "\"2 25544  51.6400 247.4627 0001000 130.5360 325.0288 15.50000000 10004\"\r\n";
  for (int slot = 1; slot < 8; ++slot)
    expected += "\"" + std::string(15, ' ') + "\"\r\n\"" + std::string(69, ' ') + "\"\r\n\"" + std::string(69, ' ') + "\"\r\n";
  expected += "\"MINIMUM ELEVATION\",12.5\r\n";
  EXPECT_EQ(text, expected);
}

// Settings added since the classic layout follow the element sets, where a
// reader of that layout has stopped: the classic fields read the same with or
// without them, and each added line is read on its own.
TEST(SettingsFile, AddedLinesAfterTheElementSets) {
  testing::TestProgram a;
  Fill(a.program);
  const std::string text = SettingsFileText(a.program);
  const std::string added = "\"MINIMUM ELEVATION\",12.5\r\n";
  ASSERT_EQ(text.substr(text.size() - added.size()), added);
  const std::string classic = text.substr(0, text.size() - added.size());
  struct Case {
    std::string tail;
    double minimum_deg;
  };
  const Case cases[] = {
      {"", 0.0},  // as the classic layout was written
      {added, 12.5},
      {"\"A LATER SETTING\",1,\"two\"\r\n\"MINIMUM ELEVATION\",-3\r\n", -3.0},
      {"\"MINIMUM ELEVATION\",95\r\n", 0.0},  // not an elevation
      {"\"MINIMUM ELEVATION\"", 0.0},           // broken off
      {"\"MINIMUM ELEVATION\",7", 7.0},         // no line end
      // A later program's lines: one with no value, a known one with a field
      // more. Each costs only itself, never the line after it.
      {"\"A LATER FLAG\"\r\n\"MINIMUM ELEVATION\",-4\r\n", -4.0},
      {"\"MINIMUM ELEVATION\",5,6\r\n\"MINIMUM ELEVATION\",8\r\n", 8.0},
      {"\"MINIMUM ELEVATION\",5,\"more\"\r\n", 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    testing::TestProgram b;
    b.program.settings.minimumElevation_deg = 44.0;  // a re-read does not keep it
    ASSERT_TRUE(ReadSettingsText(b.program, classic + c.tail));
    EXPECT_DOUBLE_EQ(b.program.settings.minimumElevation_deg, c.minimum_deg);
    b.program.settings.minimumElevation_deg = 12.5;
    b.program.mission.missionName = b.program.mission.lastMissionName;
    b.program.mission.resumeState = common::ResumeState::Active;
    b.program.settings.features.nodeData = 2;
    EXPECT_EQ(SettingsFileText(b.program), text) << "every classic field read as before";
  }
}

// The precise mode is an added line of its own, written only while on, so a
// file of the default mode is byte for byte what it was.
TEST(SettingsFile, PreciseModeLineOnlyWhileOn) {
  testing::TestProgram a;
  Fill(a.program);
  const std::string defaultText = SettingsFileText(a.program);
  EXPECT_EQ(defaultText.find("PRECISE MODE"), std::string::npos);
  a.program.settings.preciseMode = true;
  const std::string preciseText = SettingsFileText(a.program);
  EXPECT_EQ(preciseText, defaultText + "\"PRECISE MODE\",1\r\n");
  struct Case {
    std::string text;
    bool precise;
  };
  const Case cases[] = {
      {preciseText, true},
      {defaultText, false},
      {defaultText + "\"PRECISE MODE\",0\r\n", false},
      {defaultText + "\"PRECISE MODE\",\"yes\"\r\n", false},  // garbage: the default
      {defaultText + "\"PRECISE MODE\",1", true},                 // no line end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(defaultText.size()));
    testing::TestProgram b;
    b.program.settings.preciseMode = !c.precise;  // a re-read does not keep it
    ASSERT_TRUE(ReadSettingsText(b.program, c.text));
    EXPECT_EQ(b.program.settings.preciseMode, c.precise);
    EXPECT_DOUBLE_EQ(b.program.settings.minimumElevation_deg, 12.5);
  }
}

TEST(SettingsFile, RoundTripGivesTheSameRecords) {
  testing::TestProgram a;
  Fill(a.program);
  const std::string text = SettingsFileText(a.program);
  testing::TestProgram b;
  ASSERT_TRUE(ReadSettingsText(b.program, text));
  const common::Settings& s = b.program.settings;
  EXPECT_EQ(b.program.mission.lastMissionName, "ISS (ZARYA)");
  EXPECT_EQ(b.program.mission.satelliteSelector, "#25544");
  EXPECT_EQ(b.program.mission.catalogueText, "25544");
  EXPECT_EQ(b.program.mission.resumeState, common::ResumeState::Restored);
  EXPECT_DOUBLE_EQ(b.program.mission.launchTime, 2451149.5);
  EXPECT_EQ(s.homeLocation.name, "Boulder, CO");
  EXPECT_DOUBLE_EQ(s.homeLocation.latitude, 40.015);
  EXPECT_GT(s.homeLocation.radiusKm, 6360);
  EXPECT_EQ(s.secondLocation.name, "Kiruna");
  EXPECT_EQ(s.elementFileName, "TLE.TXT");
  EXPECT_EQ(s.features.nodeData, 1);  // 2 (rewrite pending) comes back as on
  EXPECT_EQ(common::MapModeCode(s.mapMode), 100);
  EXPECT_EQ(s.autoMaps, common::Switch::kOn);
  EXPECT_EQ(s.zoomHalfHeight, 1800);
  EXPECT_EQ(s.dataOutput.device, 2);
  EXPECT_EQ(s.dataOutput.portSpeed, 300);
  EXPECT_EQ(s.dataOutput.intervalSeconds, 30);
  EXPECT_EQ(s.targetCatalogueNumber, 20580);
  EXPECT_EQ(b.program.roster[5].noradNumber, 25544);
  EXPECT_DOUBLE_EQ(b.program.roster[5].subLongitude, -120.25);
  EXPECT_EQ(b.program.roster[6].noradNumber, 0);
  EXPECT_EQ(b.program.elementTexts[0].line2, a.program.elementTexts[0].line2);
  // Written again, the file is the same byte for byte (but for the resume state).
  b.program.mission.missionName = b.program.mission.lastMissionName;
  b.program.mission.resumeState = common::ResumeState::Active;
  b.program.settings.features.nodeData = 2;
  EXPECT_EQ(SettingsFileText(b.program), text);
}

// The host's zone is marked on a line of its own after the element sets,
// where readers of the older layout never look; line 9 then holds the host's
// offset and flag at saving, so such a reader gets the zone right for now.
TEST(SettingsFile, TheHostsZoneIsMarkedWhereOlderReadersDoNotLook) {
  testing::ScopedEnv tz("TZ", "Asia/Kathmandu");
  testing::TestProgram a;
  Fill(a.program);
  a.program.settings.hostZone = true;
  core::ApplyTimeZone(a.program.clock, a.program.settings);
  core::ReadClock(a.program.clock, a.platform.clock());
  const std::string text = SettingsFileText(a.program);
  EXPECT_NE(text.find("\r\n91011,0,20580,0\r\n5.75,0,0,2,1,1\r\n"), std::string::npos) << text;
  const std::string mark = "\"HOST TIME ZONE\",1\r\n";
  ASSERT_GE(text.size(), mark.size());
  EXPECT_EQ(text.substr(text.size() - mark.size()), mark);

  testing::TestProgram b;
  ASSERT_TRUE(ReadSettingsText(b.program, text));
  EXPECT_TRUE(b.program.settings.hostZone);

  // Without the mark (a file written before it, or read by a reader that
  // stops after the element sets) it is the fixed zone it holds: +5:45 now,
  // as the host's rules say. A fixed zone writes no mark.
  const std::string body = text.substr(0, text.size() - mark.size());
  for (const std::string& unmarked : {body, body + "\"HOST TIME ZONE\",7\r\n"}) {
    testing::TestProgram c;
    ASSERT_TRUE(ReadSettingsText(c.program, unmarked));
    EXPECT_FALSE(c.program.settings.hostZone);
    core::ApplyTimeZone(c.program.clock, c.program.settings);
    core::ReadClock(c.program.clock, c.platform.clock());
    EXPECT_DOUBLE_EQ(c.program.clock.zoneOffsetSeconds, 20700.0);
    EXPECT_EQ(c.program.clock.zoneLabel, " LCL");
    EXPECT_EQ(SettingsFileText(c.program).find("HOST TIME ZONE"), std::string::npos);
  }
}

TEST(SettingsFile, DamagedFilesGiveDefaults) {
  testing::TestProgram a;
  Fill(a.program);
  const std::string good = SettingsFileText(a.program);
  const std::string cases[] = {
      "",
      "garbage",
      good.substr(0, good.size() / 2),
      good.substr(0, 40),
      std::string("9415\r\n") + std::string(5000, '"'),
      std::string(200000, ','),
  };
  for (const auto& text : cases) {
    testing::TestProgram b;
    EXPECT_FALSE(ReadSettingsText(b.program, text)) << text.substr(0, 30);
    EXPECT_EQ(b.program.mission.satelliteSelector, "HST");
    EXPECT_EQ(common::MapModeCode(b.program.settings.mapMode), 500);  // VGA default: orthographic
    EXPECT_EQ(b.program.roster[0].noradNumber, 19883);
    EXPECT_EQ(b.program.settings.globeRadius, 100);
  }
}

TEST(SettingsFile, EdgeCases) {
  testing::TestProgram a;
  Fill(a.program);
  std::string text = SettingsFileText(a.program);

  {  // read-only mode
    testing::TestProgram b;
    // A minus sign before the version, giving -9415, switches read-only mode on while the rest is
    // read as usual. SaveSettings must then create no file.
    ASSERT_TRUE(ReadSettingsText(b.program, "-" + text));
    EXPECT_TRUE(b.program.settings.readOnlyMode);
    SaveSettings(b.program);
    EXPECT_FALSE(b.platform.files.Exists(kSettingsFileName));
  }
  {  // "#00000" resumes nothing
    std::string t = text;
    t.replace(t.find("\"#25544\""), 8, "\"#00000\"");
    testing::TestProgram b;
    // The file as a whole is still accepted; the default satellite takes the place of the stored
    // one and the mission name is dropped.
    ASSERT_TRUE(ReadSettingsText(b.program, t));
    EXPECT_EQ(b.program.mission.satelliteSelector, "HST");
    EXPECT_EQ(b.program.mission.lastMissionName, "");
  }
  {  // a roster count the table cannot hold
    std::string t = text;
    t.replace(t.find("\r\n6\r\n"), 5, "\r\n33\r\n");
    testing::TestProgram b;
    // The count is checked before entries are stored, and a bad one makes the whole read fail.
    EXPECT_FALSE(ReadSettingsText(b.program, t));
  }
  {  // older line 10: launch date and seconds
    std::string t = text;
    t.replace(0, 4, "9404");
    // Under version 9404 the third value is seconds of the day, added to the date: 2449504.5 +
    // 43200 / 86400 = 2449505.0.
    t.replace(t.find("1,2451149.5,0,"), 14, "1,2449504.5,43200,");
    testing::TestProgram b;
    ASSERT_TRUE(ReadSettingsText(b.program, t));
    EXPECT_DOUBLE_EQ(b.program.mission.launchTime, 2449505.0);
    EXPECT_EQ(b.program.settings.frequencyMode, 0);
  }
  {  // a zone never set resets the file names
    std::string t = text;
    t.replace(t.find("-7,1,0,2,1,1"), 12, "-99,0,0,0,-1,1");
    testing::TestProgram b;
    ASSERT_TRUE(ReadSettingsText(b.program, t));
    EXPECT_EQ(b.program.settings.stationFileName, "KALVIRO.TRK");
    EXPECT_EQ(b.program.settings.elementFileName, "");  // no TLE*.TXT in the directory
  }
  {  // a prior version: message, a key, defaults
    testing::TestProgram b;
    // The notice waits for a key, so one must be queued before the read starts.
    b.platform.PushKey(" ");
    EXPECT_FALSE(ReadSettingsText(b.program, "9331\r\n"));
    EXPECT_EQ(b.platform.screen.TextLines()[0], "File KALVIRO.INI is for a prior version and has been ignored!");
  }
}

TEST(SettingsFile, AbsurdNumbersTakeTheDefaults) {
  testing::TestProgram a;
  Fill(a.program);
  const std::string good = SettingsFileText(a.program);
  struct Change {
    const char* from;
    const char* to;
  };
  const Change changes[] = {
      {"\"Boulder, CO\",-105.27,40.015,1655", "\"Boulder, CO\",1e308,40.015,1655"},
      {"\"Kiruna\",20.22,67.86,530", "\"Kiruna\",20.22,1e300,530"},
      {"-7,1,0,2,1,1", "1e308,1,0,2,1,1"},
      {"1,2451149.5,0,", "1,1e15,0,"},
      {"\"ISS  \", 51.50000,", "\"ISS  \",1e300,"},
  };
  std::string text = good;
  for (const auto& c : changes) {
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::strlen(c.from), c.to);
  }
  testing::TestProgram b;
  ASSERT_TRUE(ReadSettingsText(b.program, text));
  const common::Settings& s = b.program.settings;
  EXPECT_EQ(s.homeLocation.name, common::DefaultHomeLocation().name);
  EXPECT_DOUBLE_EQ(s.homeLocation.longitude, common::DefaultHomeLocation().longitude);
  EXPECT_EQ(s.secondLocation.name, "");
  EXPECT_EQ(s.utcOffsetHours, common::kUtcOffsetNotSet);
  EXPECT_EQ(b.program.mission.launchTime, 0.0);
  EXPECT_EQ(b.program.roster[5].subLatitude, 0.0);
  EXPECT_EQ(b.program.roster[5].subLongitude, 0.0);
  // The values a run writes stay as they are.
  testing::TestProgram c;
  ASSERT_TRUE(ReadSettingsText(c.program, good));
  EXPECT_DOUBLE_EQ(c.program.mission.launchTime, 2451149.5);
  EXPECT_DOUBLE_EQ(c.program.settings.homeLocation.longitude, -105.27);
  EXPECT_DOUBLE_EQ(c.program.settings.utcOffsetHours, -7.0);
}

TEST(SettingsFile, SaveWritesTheFileAndLoadReadsIt) {
  testing::TestProgram a;
  Fill(a.program);
  SaveSettings(a.program);
  std::ifstream in(a.directory.File("KALVIRO.INI"), std::ios::binary);
  // The extra parentheses keep the compiler from reading this line as a function declaration.
  std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(onDisk, SettingsFileText(a.program));
  // Fill doesn't set lastMissionName, so finding the name there shows that it came from the file.
  LoadSettings(a.program);
  EXPECT_EQ(a.program.mission.lastMissionName, "ISS (ZARYA)");
}

}  // namespace
}  // namespace kalviro::shell

/*
 * Checks how LoadStations fills the station table from a file or falls back on the built-in one.
 * Each test writes a file into a TestProgram's own directory, loads it and looks at the count, the
 * source (1 for the file, 2 for built in) and the fields. A bad record ends the reading: stations
 * before it stay, and if it is the very first, the built-in table is used.
 */
#include "shell/station_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/test_program.h"

namespace kalviro::shell {
namespace {

// Makes well-formed records in the order name, longitude, latitude, elevation, code. For i = 1 the
// line is "Station 1",1.5,-1,101,"S1". The latitude is -i, so a large count would run off the
// earth.
std::string StationLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "\"Station " + std::to_string(i) + "\"," + std::to_string(i) + ".5,-" + std::to_string(i) + ",10" +
            std::to_string(i) + ",\"S" + std::to_string(i) + "\"\r\n";
  return text;
}

// Copies of the values to check, since the program that holds the table ends with LoadFrom.
struct Loaded {
  int count;
  int source;
  std::string firstName;
};

// Loads the table from a file holding the text (none when the text is null).
Loaded LoadFrom(const char* text, const std::string& fileName = "KALVIRO.TRK") {
  testing::TestProgram t;
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadStations opens the file.
  if (text != nullptr) std::ofstream(t.directory.File(fileName), std::ios::binary) << text;
  t.program.settings.stationFileName = "KALVIRO.TRK";
  LoadStations(t.program);
  const common::StationTable& table = t.program.stations;
  return {table.count, table.source, table.count > 0 ? table.stations[0].name : ""};
}

TEST(StationTable, FileOrBuiltInTable) {
  const std::string thirty = StationLines(30);
  const std::string four = StationLines(3) + "\"Cut\",1,2\r\n";
  // Good records follow the bad one, so a count of 2 shows that reading stops there and does not
  // skip ahead.
  const std::string malformedThird = StationLines(2) + "\"Bad\",1x,2,3,\"B\"\r\n" + StationLines(2);
  const std::string huge = StationLines(2) + std::string(200000, ' ') + StationLines(2);
  // 2e45, like 1e300 below, is a well-formed number that fits a double but not a float; -91 in the
  // table lies just past the pole.
  const std::string offEarth = StationLines(2) + "\"Far\",-156.7,2e45,0,\"FAR\"\r\n" + StationLines(2);
  const std::string offEarthLongitude = StationLines(1) + "\"Far\",1e300,20,0,\"FAR\"\r\n";
  struct Case {
    const char* what;
    const char* text;
    int count;
    int source;
    const char* firstName;
  };
  // The rows keep c_str() pointers into the strings above, which must stay alive and unchanged. An
  // empty file still counts as read: no stations, source 1.
  const Case cases[] = {
      {"no file", nullptr, 16, 2, "Maui, Hawaii"},
      {"empty file", "", 0, 1, ""},
      {"30 stations", thirty.c_str(), 25, 1, "Station 1"},
      {"fourth record stops after its third field", four.c_str(), 3, 1, "Station 1"},
      {"malformed number in the third record", malformedThird.c_str(), 2, 1, "Station 1"},
      // A coordinate off the earth ends the table as a malformed number does.
      {"latitude off the earth in the third record", offEarth.c_str(), 2, 1, "Station 1"},
      {"longitude off the earth in the second record", offEarthLongitude.c_str(), 1, 1, "Station 1"},
      {"first station off the earth", "\"A\",1,-91,0,\"A\"\r\n", 16, 2, "Maui, Hawaii"},
      {"first record unreadable", "\"Only a name\"\r\n", 16, 2, "Maui, Hawaii"},
      {"first number malformed", "\"A\",east,1,2,\"A\"\r\n", 16, 2, "Maui, Hawaii"},
      {"binary garbage", "\x01\x02\xff\xfe,,,\"", 16, 2, "Maui, Hawaii"},
      // Read no further than its opening: the two stations before the blanks.
      {"huge file", huge.c_str(), 2, 1, "Station 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = LoadFrom(c.text);
    EXPECT_EQ(loaded.count, c.count);
    EXPECT_EQ(loaded.source, c.source);
    EXPECT_EQ(loaded.firstName, c.firstName);
  }
}

TEST(StationTable, FieldsAsTheFileHoldsThem) {
  testing::TestProgram t;
  // The name on disk is in lower case but the settings end up with upper case, so the lookup must
  // find it whatever the case. The text also has a comma inside quotes, blanks around a number and
  // no line end after the last record.
  std::ofstream(t.directory.File("kalviro.trk"), std::ios::binary)
      << "\"Goldstone, CA\", -116.8833 ,35.35,926,\"GDS\"\n"
      << "Wallops Island,-75.4667,\n37.9333,12,WAL";  // unquoted, continued on the next line
  t.program.settings.stationFileName = "";
  LoadStations(t.program);
  EXPECT_EQ(t.program.settings.stationFileName, "KALVIRO.TRK");
  const common::StationTable& table = t.program.stations;
  ASSERT_EQ(table.count, 2);
  EXPECT_EQ(table.source, 1);
  EXPECT_EQ(table.stations[0].name, "Goldstone, CA");
  EXPECT_FLOAT_EQ(table.stations[0].longitude, -116.8833f);
  EXPECT_FLOAT_EQ(table.stations[0].latitude, 35.35f);
  EXPECT_EQ(table.stations[0].elevation, 926);
  EXPECT_EQ(table.stations[0].code, "GDS");
  EXPECT_EQ(table.stations[1].name, "Wallops Island");
  EXPECT_FLOAT_EQ(table.stations[1].latitude, 37.9333f);
  EXPECT_EQ(table.stations[1].code, "WAL");
}

TEST(StationTable, BundledFileGivesItsTwentyFiveStations) {
  testing::TestProgram t;
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/data/KALVIRO.TRK", std::ios::binary);
  // A bundled file that cannot be opened gives an empty copy, and the count below then fails.
  std::ofstream(t.directory.File("KALVIRO.TRK"), std::ios::binary) << in.rdbuf();
  LoadStations(t.program);
  EXPECT_EQ(t.program.stations.count, 25);
  EXPECT_EQ(t.program.stations.source, 1);
  // Index 24 is the last place in a table that takes 25, so the final record was read through to
  // its fifth field.
  EXPECT_EQ(t.program.stations.stations[24].code.empty(), false);
}

}  // namespace
}  // namespace kalviro::shell

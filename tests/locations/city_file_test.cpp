/*
 * Checks the city list from text to record and back: one line is parsed into a name and three
 * numbers, names are searched, fixed codes are looked up, and a new city is added to the end of a
 * file. The parsing, search and code tests need no file, while the two append tests each build
 * their own TestProgram and compare the whole file byte for byte. The first append test also feeds
 * the written line back to the parser, so writer and reader are held to one format.
 */
#include "locations/city_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_program.h"

namespace kalviro::locations {
namespace {

// Longitude comes before latitude in a line, and a number may lack the zero before its point, as
// in -.2299. A field that is absent reads as 0, like the elevation of the Nowhere line. The cut
// name keeps 30 characters.
TEST(CityFile, ReadsLinesAsTheFileHoldsThem) {
  struct Case {
    const char* line;
    const char* name;
    double longitude, latitude, elevation;
  };
  const Case cases[] = {
      {"\"Paris, France\",2.3488,48.8534,42", "Paris, France", 2.3488, 48.8534, 42},
      {"\"Quito, Ecuador\",-78.5249,-.2299,2850", "Quito, Ecuador", -78.5249, -0.2299, 2850},
      // Unquoted: the name ends at the first comma; what is not a number reads as 0.
      {"Nowhere,abc,12.5", "Nowhere", 0, 12.5, 0},
      {"  \"Blank Around\" , 1 , 2 , 3  ", "Blank Around", 1, 2, 3},
      // A name longer than a typed one may be is cut.
      {"\"An extremely long city name that goes on\",1,2,3", "An extremely long city name th", 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto city = ParseCityLine(c.line);
    ASSERT_TRUE(city.has_value());
    EXPECT_EQ(city->name, c.name);
    EXPECT_DOUBLE_EQ(city->longitude, c.longitude);
    EXPECT_DOUBLE_EQ(city->latitude, c.latitude);
    EXPECT_DOUBLE_EQ(city->elevation, c.elevation);
  }
  // Only a line with nothing but blanks gives no city; unreadable numbers alone do not reject one.
  EXPECT_FALSE(ParseCityLine("").has_value());
  EXPECT_FALSE(ParseCityLine("   ").has_value());
}

// The search text is given in capitals and matches inside a word too: SAN is found in "Thousand".
TEST(CityFile, MatchesTheTextAnywhereInTheNameInAnyCase) {
  EXPECT_TRUE(CityNameMatches("San Diego, CA", "SAN"));
  EXPECT_TRUE(CityNameMatches("Thousand Oaks, CA", "SAN"));
  EXPECT_TRUE(CityNameMatches("Villeparisis, France", "PARIS"));
  EXPECT_TRUE(CityNameMatches("Paris", "PARIS"));
  EXPECT_FALSE(CityNameMatches("Pari", "PARIS"));
  EXPECT_FALSE(CityNameMatches("Calgary, Canada", "CALX"));
}

TEST(CityFile, BuiltInCodes) {
  const auto cal = BuiltInLocation("CAL");
  ASSERT_TRUE(cal.has_value());
  EXPECT_EQ(cal->name, "Calaveras, CA");
  EXPECT_DOUBLE_EQ(cal->longitude, -120.555278);
  EXPECT_DOUBLE_EQ(cal->latitude, 38.14725);
  EXPECT_DOUBLE_EQ(cal->elevation, 485);
  const auto jsc = BuiltInLocation("JSC");
  ASSERT_TRUE(jsc.has_value());
  EXPECT_EQ(jsc->name, "Johnson Space Center, TX");
  EXPECT_DOUBLE_EQ(jsc->longitude, -95.35);
  EXPECT_DOUBLE_EQ(jsc->latitude, 29.767);
  const auto hom = BuiltInLocation("HOM");
  ASSERT_TRUE(hom.has_value());
  EXPECT_EQ(hom->name, "Corvin Ridge, CA");
  EXPECT_DOUBLE_EQ(hom->latitude, 40.25);
  // Codes match whole and in exact case, so CALGARY does not fall back to CAL.
  EXPECT_FALSE(BuiltInLocation("cal").has_value());  // the caller upper-cases
  EXPECT_FALSE(BuiltInLocation("CALGARY").has_value());
}

TEST(CityFile, AppendedLineReadsBackAndKeepsEveryOldLine) {
  testing::TestProgram t;
  const std::string path = t.directory.File("KALVIRO.CTY");
  // The old last line has no ending: it must stay a line of its own.
  std::ofstream(path, std::ios::binary) << "\"Paris, France\",2.3488,48.8534,42\r\n\"Lyon, France\",4.8467,45.7485,175";
  common::ObserverLocation city;
  // Double quotes delimit the name in the file, so those inside it must be written as single ones
  // or the name would end early on reading.
  city.name = "My \"Hill\"";
  city.longitude = -0.5;
  city.latitude = 51.25;
  city.elevation = 1000 / 3.280833436679586;
  // The lower-case name has to reach the existing upper-case file, or the old lines would be
  // missing from the text compared below.
  AppendCity(t.platform.files, "kalviro.cty", city);
  const std::string text = t.platform.files.ReadFile("KALVIRO.CTY").value_or("");
  EXPECT_EQ(text,
            "\"Paris, France\",2.3488,48.8534,42\r\n\"Lyon, France\",4.8467,45.7485,175\r\n"
            "\"My 'Hill'\",-.5,51.25,304.8006\r\n");
  // The piece taken still ends in CR LF, which the parser must tolerate. Elevation is compared
  // with the four decimals written, not with the longer quotient set above.
  const auto back = ParseCityLine(text.substr(text.rfind("\"My")));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->name, "My 'Hill'");
  EXPECT_NEAR(back->elevation, 304.8006, 1e-9);
}

// Only the name is set, so the zeros come from the record's defaults; a new file starts directly
// with the city, without an empty line first.
TEST(CityFile, AppendCreatesAMissingFile) {
  testing::TestProgram t;
  common::ObserverLocation city;
  city.name = "Here";
  AppendCity(t.platform.files, "NEW.CTY", city);
  EXPECT_EQ(t.platform.files.ReadFile("NEW.CTY").value_or(""), "\"Here\",0,0,0\r\n");
}

}  // namespace
}  // namespace kalviro::locations

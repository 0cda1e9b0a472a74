/*
 * Follows map features from text to pixels. Parsing turns comma-separated records into a list and
 * copes with damaged input, a threshold that depends on the map decides how important a feature
 * must be, and drawing puts the marks and names on the screen. The drawing tests write a features
 * file into the test directory, load it into the program and then count coloured pixels around the
 * places where the map projection puts the points.
 */
#include "display/map_features.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/display_state.h"
#include "maps/map_test_support.h"

namespace kalviro::display {
namespace {

TEST(ParseMapFeatures, FieldsQuotedOrNotAndTheMonochromeCodes) {
  // The fields are name, longitude, latitude, code and importance. Blanks around numbers are
  // ignored, and quotes keep the comma inside a name. The third record breaks after a comma, so
  // the 0 on the next line is its code.
  const std::string text =
      "\"PARIS\",2.35,48.86,10,50\r\n"
      "LIMA, -77.03 , -12.05,-3,100\r\n"
      "\"A, B\",1,2,\r\n0,300\n";
  const maps::MapFeatureList f = ParseMapFeatures(text, false);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].name, "PARIS");
  EXPECT_DOUBLE_EQ(f[0].longitude_deg, 2.35);
  EXPECT_DOUBLE_EQ(f[0].latitude_deg, 48.86);
  EXPECT_EQ(f[0].code, 10);
  EXPECT_EQ(f[0].importance, 50);
  EXPECT_EQ(f[1].name, "LIMA");
  EXPECT_EQ(f[1].code, -3);
  // A record continues on the next line.
  EXPECT_EQ(f[2].name, "A, B");
  EXPECT_EQ(f[2].importance, 300);

  struct Case {
    int code, mono;
  };
  // For monochrome, the codes 1 and 7 become 7, while 8 and 14 become 15. The sign survives, as in
  // -9 to -15, because it decides how the name is placed; 0 stays 0.
  for (const Case c : {Case{1, 7}, Case{7, 7}, Case{8, 15}, Case{14, 15}, Case{-1, -7}, Case{-7, -7}, Case{-9, -15},
                       Case{0, 0}}) {
    const auto m = ParseMapFeatures("\"X\",0,0," + std::to_string(c.code) + ",1", true);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].code, c.mono) << c.code;
  }
}

TEST(ParseMapFeatures, BrokenFilesGiveWhatCameBefore) {
  const std::string good = "\"ONE\",1,1,2,50\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::size_t count;
  };
  // A record cut short is dropped, but one with an impossible position is skipped and reading goes
  // on: the latitude 95 comes first, and the good record after it still counts.
  const Case cases[] = {
      {"empty", "", 0},
      {"truncated record", good + "\"TWO\",1,", 1},
      {"binary garbage", std::string("\x01\x02\xff\"\x00zz", 8), 0},
      {"a point off the earth is skipped", "\"BAD\",1,95,2,50\r\n" + good, 1},
      {"a longitude beyond a full turn is skipped", good + "\"TWO\",400,1,1,1", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMapFeatures(c.text, false).size(), c.count) << c.what;
  // A huge file is cut at a bound instead of slowing every redraw.
  std::string huge;
  for (int i = 0; i < 30000; ++i) huge += good;
  EXPECT_EQ(ParseMapFeatures(huge, false).size(), 20000u);
}

// The world map and the quadrant have fixed limits here. The centred maps follow 270000 /
// half-height: 900 gives 300, 1125 gives 240 and 450 gives 600, so zooming in shows less important
// places.
TEST(FeatureThreshold, ByMap) {
  EXPECT_EQ(FeatureThreshold(common::MapMode::kWorld, 900), 50);
  EXPECT_EQ(FeatureThreshold(common::QuadrantMap(5), 900), 100);
  EXPECT_EQ(FeatureThreshold(common::MapMode::kZoom, 900), 300);
  EXPECT_EQ(FeatureThreshold(common::MapMode::kLocation, 1125), 240);
  EXPECT_EQ(FeatureThreshold(common::MapMode::kTracking, 450), 600);
}

struct FeaturesOnMap : maps::testing::MapProgram {
  FeaturesOnMap() {
    program.settings.features.mapFeatures = common::Switch::kOn;
    program.settings.featuresLabelFileName = "KALVIRO.LOC";
  }
  void Write(const std::string& text) { maps::testing::SyntheticMapSet::WriteBytes(directory.File("KALVIRO.LOC"), text); }
  // Loading comes first because drawing works from the list it fills in the program.
  void Draw() {
    LoadMapFeatures(program);
    maps::SelectMapWindow(program);
    maps::LeaveMapWindow(program);
    DrawMapFeatures(program);
  }
};

TEST(DrawMapFeatures, MarkAndNameWhereTheMapPutsThemAndOnlyImportantOnes) {
  FeaturesOnMap t;
  // Importance 50 shows on the world map, 60 does not.
  t.Write("\"AB\",30,20,10,50\r\n\"CD\",-60,-30,-11,50\r\n\"EF\",90,0,13,60\r\n");
  t.Draw();
  // World map: x = 1 + 638 (60 lon + 10800) / 21600, y = 398 - 398 (60 lat + 5100) / 10200 + 1.
  auto pixel = [](double lat, double lon) {
    // Adding 0.5 before floor rounds to the nearest pixel. For AB, x = 373.17 and y = 153.18,
    // which gives the pixel (373, 153).
    return platform::PixelPoint{static_cast<int>(std::floor(1.0 + 638.0 * (60.0 * lon + 10800.0) / 21600.0 + 0.5)),
                                static_cast<int>(std::floor(399.0 - 398.0 * (60.0 * lat + 5100.0) / 10200.0 + 0.5))};
  };
  const platform::PixelPoint ab = pixel(20, 30);
  // The mark's circle of radius 2 round the point, in role 12; the name 9 rows higher (VGA).
  EXPECT_EQ(t.Pixel(ab.x_px + 2, ab.y_px), 12);
  // The centre keeps the background, so the mark is a ring and not a disc.
  EXPECT_EQ(t.Pixel(ab.x_px, ab.y_px), 0);
  EXPECT_GT(t.CountColour(10, ab.x_px - 10, ab.y_px - 9, ab.x_px + 10, ab.y_px - 5), 10);
  // A negative code: the name centred on the point, no mark.
  const platform::PixelPoint cd = pixel(-30, -60);
  // The code -11 draws in colour 11: the sign only moves the name onto the point and suppresses
  // the mark.
  EXPECT_GT(t.CountColour(11, cd.x_px - 10, cd.y_px, cd.x_px + 10, cd.y_px + 4), 10);
  EXPECT_EQ(t.CountColour(12, cd.x_px - 3, cd.y_px - 3, cd.x_px + 3, cd.y_px + 3), 0);
  EXPECT_EQ(t.CountColour(13), 0);
}

TEST(DrawMapFeatures, NothingWhenOffOrTheFileIsMissing) {
  FeaturesOnMap off;
  off.Write("\"AB\",30,20,10,50\r\n");
  // Overrides the fixture's switch before Draw, with the file in place, so the switch alone keeps
  // the map empty.
  off.program.settings.features.mapFeatures = common::Switch::kOff;
  off.Draw();
  EXPECT_EQ(off.CountColour(10), 0);
  FeaturesOnMap missing;
  missing.Draw();
  EXPECT_TRUE(missing.program.maps.features.empty());
}

}  // namespace
}  // namespace kalviro::display

/*
 * Checks how ChooseMap answers for a satellite's latitude and longitude under three map modes. The
 * meaning of the number depends on the mode: on the world map 1 asks for the other centring, with
 * quadrants it is the map's number from 1 to 12, and on a zoom map 1 asks for a redraw. Each test
 * therefore sets the mode before it asks.
 */
#include "maps/choose_map.h"

#include <gtest/gtest.h>

#include "maps/map_test_support.h"
#include "maps/map_window.h"

namespace kalviro::maps {
namespace {

// Exactly 90 east or west belongs to the Atlantic map: that map stays, and the Pacific one flips.
TEST(ChooseMap, WorldMapFlipsWhenTheSatelliteIsOnTheFarSide) {
  testing::MapProgram t;
  struct Case {
    bool pacific;
    double lon;
    int expected;
  } cases[] = {
      {false, 0, 0},   {false, 90, 0},   {false, -90, 0},  {false, 90.01, 1}, {false, -135, 1},
      {true, 180, 0},  {true, -120, 0},  {true, 90.01, 0}, {true, 90, 1},     {true, -90, 1},
      {true, 10, 1},   {false, 270, 0},  // 270 is 90W
  };
  t.program.settings.mapMode = common::MapModeFromCode(0);
  for (const Case& c : cases) {
    t.program.display.pacificCentred = c.pacific;
    EXPECT_EQ(ChooseMap(t.program, 10, c.lon), c.expected) << (c.pacific ? "Pacific " : "Atlantic ") << c.lon;
  }
}

// The result is the column's first number plus 0, 1 or 2 for the row: latitude -60, longitude 100
// gives 7 + 2 = 9.
TEST(ChooseMap, QuadrantBoundaries) {
  testing::MapProgram t;
  t.program.settings.mapMode = common::MapModeFromCode(5);
  struct Case {
    double lat, lon;
    int expected;
  } cases[] = {
      // Rows: north above 30, middle -30..30 inclusive, south below -30.
      {30.01, 0, 4},   {30, 0, 5},      {-30, 0, 5},      {-30.01, 0, 6},
      // Columns: 135W..45W -> 1, 45E..135E -> 7, across the date line -> 10, else 4.
      {0, -135, 2},    {0, -45, 2},     {0, -44.99, 5},   {0, 45, 8},    {0, 135, 8},
      {0, 135.01, 11}, {0, 180, 11},    {0, -180, 11},    {0, -135.01, 11},
      {60, -100, 1},   {-60, 100, 9},   {-60, 170, 12},   {60, 20, 4},
      // A longitude given as 0..360 finds the same quadrant.
      {0, 260, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseMap(t.program, c.lat, c.lon), c.expected) << c.lat << " " << c.lon;
}

TEST(ChooseMap, ZoomMapAsksForARedrawNearTheEdge) {
  testing::MapProgram t;  // VGA, H 398
  t.program.settings.mapMode = common::MapModeFromCode(100);
  t.program.settings.zoomHalfHeight = 1125;
  t.program.display.centreX = 0;
  t.program.display.centreY = 0;
  // The window has to be selected after mode, height and centre are set, because the pixel
  // positions below depend on it.
  SelectMapWindow(t.program);
  // 75 degrees wide: 638 px for 4500 arc-minutes.
  struct Case {
    double lat, lon;
    int expected;
  } cases[] = {
      {0, 0, 0},
      {0, -35.0, 0},  // 22 pixels from the left
      {0, -36.0, 1},  // 14
      {0, 35.0, 0},   // column 618
      {0, 36.0, 1},   // column 626
      {17.0, 0, 0},   // row 20
      {17.5, 0, 1},   // row 14
      {-17.5, 0, 1},  // row 386, below H - 20
  };
  // The map reaches 37.5 degrees to each side and 18.75 up and down, so the cases giving 1 are
  // still on it: the redraw comes before the satellite leaves.
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMap(t.program, c.lat, c.lon), c.expected)
        << c.lat << " " << c.lon << " at " << MapToPixel(t.program, c.lat, c.lon).x_px << ","
        << MapToPixel(t.program, c.lat, c.lon).y_px;
  }
}

}  // namespace
}  // namespace kalviro::maps

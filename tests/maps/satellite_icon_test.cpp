/*
 * Checks the moving icon that marks a spacecraft on the map: its shape, its colours, and how it
 * saves and gives back the pixels beneath it. Forget takes the satellite's name, picks the shape
 * and drops the saved pixels; later draws reuse that shape without a name, and erase writes the
 * saved pixels back. This state lives in the program's icon record, so the order of calls matters:
 * forget first, then draws and erases. The last tests cover the lighting colours and the blink
 * condition.
 */
#include "maps/satellite_icon.h"

#include <gtest/gtest.h>

#include <vector>

#include "maps/map_test_support.h"
#include "maps/map_window.h"
#include "maps/rectangular_map.h"

namespace kalviro::maps {
namespace {

using testing::MapProgram;
using testing::SyntheticMapSet;

std::vector<std::uint8_t> Page(MapProgram& t) { return t.screen().Pixels(0); }

// A world map with grid and coastlines under the icon.
void DrawBusyMap(MapProgram& t) {
  // Points are longitude then latitude in sixtieths of a degree. At 90 W, x = -5400, the first
  // line stands at 600 * 4600 / 10000 = 276, or 4.6 N, close under the shuttle case at 5 N. The
  // second line passes through 0, 0, under the mid-map case.
  SyntheticMapSet()
      .Segment(1, {{-10000, 0}, {0, 600}, {10000, -300}})
      .Segment(2, {{-600, -3000}, {600, 3000}})
      .WriteTo(t.directory.path().string(), "EARTH4");
  t.program.settings.features.gridLines = 1;
  DrawRectangularMap(t.program);
}

TEST(SatelliteIcon, EraseLeavesTheMapExactlyAsBefore) {
  // The cases put the icon over drawn lines and across map edges, where pixels cut off by the edge
  // must not be written back anywhere.
  struct Case {
    const char* name;
    const char* satellite;
    double lat, lon;
  } cases[] = {
      {"satellite mid-map", "HST", 0.0, 0.0},
      {"shuttle on a coastline", "STS-31", 5.0, -90.0},
      {"clipped at the left edge", "ISS", 20.0, -180.0},
      {"clipped at the top", "sts 41", 85.0, 60.0},
      {"clipped at the bottom", "NOAA 19", -85.0, 170.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapProgram t;
    DrawBusyMap(t);
    const std::vector<std::uint8_t> before = Page(t);
    const std::vector<std::uint8_t> kindsBefore = t.screen().Kinds(0);
    SatelliteIcon(t.program, kIconForget, {.satelliteName = c.satellite});
    SatelliteIcon(t.program, kIconDraw, {.latitude_deg = c.lat, .longitude_deg = c.lon, .colourRole = common::ColourRole::kYellow});
    // Without this check, a draw that did nothing would let the comparisons after the erase pass.
    EXPECT_NE(Page(t), before);
    // Drawn twice without an erase: the second draw must not save the first icon.
    SatelliteIcon(t.program, kIconDraw, {.latitude_deg = c.lat, .longitude_deg = c.lon + 1.0, .colourRole = common::ColourRole::kLightRed});
    SatelliteIcon(t.program, kIconErase);
    EXPECT_EQ(Page(t), before);
    // And what drew each pixel: the coastline under the icon is coastline again.
    EXPECT_EQ(t.screen().Kinds(0), kindsBefore);
    // A second erase writes nothing.
    t.screen().SetPixel(320, 200, 4);
    SatelliteIcon(t.program, kIconErase);
    EXPECT_EQ(t.Pixel(320, 200), 4);
  }
}

TEST(SatelliteIcon, ShapesColoursAndTheBlackCentre) {
  struct Case {
    common::Adapter adapter;
    const char* satellite;
    // Counts the black centre too. HST on VGA gives 11 + 42 + 32 = 85; the bar adds only 14 of its
    // 15 rows because the body already holds the middle one.
    int pixels;  // size of the shape
    int top, bottom, left, right;  // extent around the centre
  } cases[] = {
      // Bar of 15 rows, body of 11 columns, four panels of 2 x 4 on each side.
      {common::Adapter::kVga, "HST", 11 + 3 * 14 + 4 * 2 * 4, -7, 7, -5, 5},
      {common::Adapter::kCga, "HST", 11 + 3 * 10 + 4 * 2 * 4, -5, 5, -5, 5},
      {common::Adapter::kVga, "STS-1", 2 + 3 + 4 + 5 + 10 + 11 + 10 + 5 + 4 + 3 + 2, -5, 5, -4, 6},
      {common::Adapter::kCga, "Sts", 59, -5, 5, -4, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.satellite);
    MapProgram t(c.adapter);
    SelectMapWindow(t.program);
    LeaveMapWindow(t.program);
    // A uniform background shows every pixel of the shape.
    t.screen().FilledBox(0, 0, 639, 2 * t.program.geometry.mapHalfHeight - 1, 2);
    SatelliteIcon(t.program, kIconForget, {.satelliteName = c.satellite});
    SatelliteIcon(t.program, kIconDraw, {.latitude_deg = 0, .longitude_deg = 0, .colourRole = common::ColourRole::kYellow});
    const platform::PixelPoint centre = MapToPixel(t.program, 0, 0);
    // CGA shows the icon in colour 1 whatever role is asked for, while VGA gives yellow as 14.
    const int iconColour = c.adapter == common::Adapter::kCga ? 1 : 14;
    if (c.adapter != common::Adapter::kCga) {
      EXPECT_EQ(t.CountColour(iconColour), c.pixels - 1);
      EXPECT_EQ(t.Pixel(centre.x_px, centre.y_px), 0);
      // The same count as over the whole screen, so no icon pixel lies outside the stated extent.
      EXPECT_EQ(t.CountColour(iconColour, centre.x_px + c.left, centre.y_px + c.top, centre.x_px + c.right,
                              centre.y_px + c.bottom),
                c.pixels - 1);
    } else {
      // Two colours: only the black centre stands out on a lit background.
      EXPECT_EQ(t.CountColour(0, 0, 0, 639, 159), 1);
      EXPECT_EQ(t.Pixel(centre.x_px, centre.y_px), 0);
    }
    // Each pixel of the shape is saved once, the centre included: 85 saved for HST on VGA, though
    // only 84 are yellow.
    EXPECT_EQ(t.program.maps.icon.savedCount, c.pixels);
  }
}

TEST(SatelliteIcon, ShuttleNoseAndSatellitePanels) {
  MapProgram t;
  SelectMapWindow(t.program);
  LeaveMapWindow(t.program);
  SatelliteIcon(t.program, kIconForget, {.satelliteName = "STS-135"});
  SatelliteIcon(t.program, kIconDraw, {.latitude_deg = 0, .longitude_deg = 0, .colourRole = common::ColourRole::kWhite});
  const platform::PixelPoint c = MapToPixel(t.program, 0, 0);
  // The shuttle is not symmetric: it reaches 6 columns east of the centre but only 4 west, so
  // column -5 stays black.
  EXPECT_EQ(t.Pixel(c.x_px + 6, c.y_px), 15) << "the nose points east";
  EXPECT_EQ(t.Pixel(c.x_px - 5, c.y_px), 0);
  EXPECT_EQ(t.Pixel(c.x_px - 2, c.y_px - 5), 15);
  EXPECT_EQ(t.Pixel(c.x_px - 1, c.y_px - 5), 0);
  // Erase has to come before the next forget, which would drop the saved pixels and leave the
  // shuttle on the screen beneath the satellite.
  SatelliteIcon(t.program, kIconErase);
  // Two letters are too few for the shuttle's "STS" prefix, so this name gets the satellite shape.
  SatelliteIcon(t.program, kIconForget, {.satelliteName = "ST"});
  EXPECT_EQ(t.program.maps.icon.kind, IconKind::kSatellite);
  SatelliteIcon(t.program, kIconDraw, {.latitude_deg = 0, .longitude_deg = 0, .colourRole = common::ColourRole::kWhite});
  EXPECT_EQ(t.Pixel(c.x_px + 5, c.y_px + 4), 15);
  EXPECT_EQ(t.Pixel(c.x_px + 5, c.y_px + 5), 0);
  // The gap between body and panel stays background.
  EXPECT_EQ(t.Pixel(c.x_px + 3, c.y_px + 2), 0);
  EXPECT_EQ(t.Pixel(c.x_px + 1, c.y_px - 7), 15);
  EXPECT_EQ(t.Pixel(c.x_px + 2, c.y_px - 7), 0);
}

TEST(SatelliteIcon, ForgetAtAFullRedrawDropsTheSavedPicture) {
  MapProgram t;
  DrawBusyMap(t);
  SatelliteIcon(t.program, kIconForget, {.satelliteName = "HST"});
  SatelliteIcon(t.program, kIconDraw, {.latitude_deg = 10, .longitude_deg = 10, .colourRole = common::ColourRole::kWhite});
  // A fresh map: the old icon's pixels must not come back onto it.
  DrawBusyMap(t);
  const std::vector<std::uint8_t> fresh = Page(t);
  // Forget writes no pixels itself; it only leaves the erase below with nothing to restore.
  SatelliteIcon(t.program, kIconForget, {.satelliteName = "HST"});
  SatelliteIcon(t.program, kIconErase);
  EXPECT_EQ(Page(t), fresh);
}

TEST(SatelliteIcon, StaysOutOfThePanelRowsAndOffTheGlobesFarSide) {
  MapProgram t;
  SelectMapWindow(t.program);
  LeaveMapWindow(t.program);
  SatelliteIcon(t.program, kIconForget, {.satelliteName = "HST"});
  // At 85S the bar reaches below row H + 1 = 399 on VGA.
  SatelliteIcon(t.program, kIconDraw, {.latitude_deg = -85, .longitude_deg = 0, .colourRole = common::ColourRole::kWhite});
  EXPECT_EQ(t.CountColour(15, 0, 400, 639, 479), 0);
  // The icon is cut pixel by pixel: the rows still on the map are drawn even though the rest is
  // left out.
  EXPECT_GT(t.CountColour(15, 0, 390, 639, 399), 0);
  // Clears the white icon so that the count over the whole screen at the end can be zero.
  SatelliteIcon(t.program, kIconErase);
  // The globe centred on 0 N 0 E: a point at 180 E lies behind it.
  t.program.settings.mapMode = common::MapModeFromCode(500);
  SatelliteIcon(t.program, kIconDraw, {.latitude_deg = 0, .longitude_deg = 180, .colourRole = common::ColourRole::kWhite});
  EXPECT_FALSE(t.program.maps.icon.drawn);
  EXPECT_EQ(t.CountColour(15), 0);
}

TEST(IconLightingRole, RolesByLightingState) {
  EXPECT_EQ(RoleIndex(IconLightingRole(3, true)), 15);
  EXPECT_EQ(RoleIndex(IconLightingRole(2, true)), 14);
  EXPECT_EQ(RoleIndex(IconLightingRole(1, true)), 12);
  EXPECT_EQ(RoleIndex(IconLightingRole(0, true)), 7);
  // State 0 gives 7 only when the second argument is true; otherwise it gives 15.
  EXPECT_EQ(RoleIndex(IconLightingRole(0, false)), 15);
  // States outside 0 to 3 fall back to 15, above and below the range alike.
  EXPECT_EQ(RoleIndex(IconLightingRole(7, true)), 15);
  EXPECT_EQ(RoleIndex(IconLightingRole(-1, true)), 15);
}

TEST(IconBlinks, OnlyWithBlinkOnOutsideTheMotionMap) {
  MapProgram t;
  t.program.settings.features.iconBlink = common::Switch::kOn;
  EXPECT_TRUE(IconBlinks(t.program));
  t.program.display.motionMap = true;
  EXPECT_FALSE(IconBlinks(t.program));
  // Reset so that the last check depends on the blink switch alone.
  t.program.display.motionMap = false;
  t.program.settings.features.iconBlink = common::Switch::kOff;
  EXPECT_FALSE(IconBlinks(t.program));
}

}  // namespace
}  // namespace kalviro::maps

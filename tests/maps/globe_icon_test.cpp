// The satellite icon on the globe, the redraw request of the view centred on
// the satellite, the busy mark of the motion map and the globe screen set-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "maps/globe_busy_mark.h"
#include "maps/globe_test_support.h"
#include "maps/satellite_icon.h"

namespace kalviro::maps {
namespace {

using testing::GlobeProgram;
using testing::kBlue;

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// IconPosition works from the settings, so no screen is set up here. A point on the limb still
// counts as visible: at 90 E, gx is 100 and (100 + 111) x 2.1628959 = 456.4, hence column 456.
TEST(GlobeIcon, PositionIsTheNearestPixelOfTheProjectionAndNothingBehindTheGlobe) {
  struct Case {
    const char* what;
    common::Adapter adapter;
    double lat, lon;
    bool shown;
    platform::PixelPoint at;
  };
  // R 100 around (0, 0): 30 E lies at gx = 50; 30 N at gy = 50 x aspect.
  const Case cases[] = {
      {"VGA centre", common::Adapter::kVga, 0.0, 0.0, true, {240, 240}},
      // (161 x 2.1628959 = 348.23; 61 x 2.1628959 = 131.94)
      {"VGA 30 E", common::Adapter::kVga, 0.0, 30.0, true, {348, 240}},
      {"VGA 30 N", common::Adapter::kVga, 30.0, 0.0, true, {240, 132}},
      // EGA: (152 - 68.571) x 1.1485149 = 95.82
      {"EGA 30 N", common::Adapter::kEga, 30.0, 0.0, true, {240, 96}},
      {"on the limb", common::Adapter::kVga, 0.0, 90.0, true, {456, 240}},
      {"behind", common::Adapter::kVga, 10.0, 120.0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobeProgram t(c.adapter, 100, 0.0, 0.0);
    const auto at = IconPosition(t.program, c.lat, c.lon);
    ASSERT_EQ(at.has_value(), c.shown);
    if (c.shown) {
      EXPECT_EQ(*at, c.at);
    }
  }
}

// The whole screen is painted colour 4 first, panel and outline included. A pixel that the icon
// changes outside its area, or one that the erase does not put back, then shows up in a plain
// colour count.
TEST(GlobeIcon, DrawnInsideTheGlobeAreaOnlyAndErasedCleanly) {
  GlobeProgram t(common::Adapter::kVga, 100, 0.0, 0.0);
  ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
  // The globe viewport would confine the box to the globe area, so both are reset for the fill,
  // and the globe window is selected again before the icon is drawn.
  t.screen().ResetViewport();
  t.screen().ResetWindow();
  t.screen().FilledBox(0, 0, 639, 479, 4);
  SelectGlobeWindow(t.program, GlobeConstantsFor(t.program));
  SatelliteIcon(t.program, kIconForget, {"NOAA 19"});
  // At the right limb of a larger globe the icon reaches past column 479.
  t.program.settings.globeRadius = 110;
  // gx = 110 x 109 / 110 = 109, just inside the window's edge at 110. That is column (109 + 111) x
  // 2.1628959 = 475.8, so 476, and five pixels further right is column 481.
  const double lon = std::asin(109.0 / 110.0) * kRadToDeg;
  SatelliteIcon(t.program, kIconDraw, {"NOAA 19", 0.0, lon, common::ColourRole::kWhite});
  const platform::PixelPoint at = *IconPosition(t.program, 0.0, lon);
  // Guards the test itself: the icon has to reach past the area for the panel check below to mean
  // something.
  EXPECT_GE(at.x_px + 5, 480);
  EXPECT_EQ(t.Pixel(at.x_px, at.y_px), 0);        // the black centre
  EXPECT_EQ(t.Pixel(at.x_px - 5, at.y_px), 15);
  EXPECT_EQ(t.CountColour(15, 480, 0, 639, 479), 0);  // the panel keeps its pixels
  SatelliteIcon(t.program, kIconErase);
  // Erasing has to restore what lay under the icon, here colour 4, and not paint it black.
  EXPECT_EQ(t.CountColour(4, 0, 0, 639, 479), 640 * 480);
}

// The cases at 79 and 81 units bracket the limit at R 100. It is a distance, not a limit per axis:
// 60 east and 60 north are each within it, but the root of 3600 + 3600 is 84.9. The distance is
// taken before the aspect is applied, or the EGA point 79 units north would count as 108.
TEST(GlobeIcon, TheViewOnTheSatelliteAsksForARedrawOutsideItsCentralRegion) {
  struct Case {
    const char* what;
    common::Adapter adapter;
    int mode;
    double lat, lon;
    bool redraw;
  };
  // R 100 around (0, 0): gx = 100 sin(lon), unscaled gy = 100 sin(lat).
  const double in = std::asin(0.79) * kRadToDeg;
  const double out = std::asin(0.81) * kRadToDeg;
  const Case cases[] = {
      {"79 units east", common::Adapter::kVga, 500, 0.0, in, false},
      {"81 units east", common::Adapter::kVga, 500, 0.0, out, true},
      {"EGA 79 units north (108 scaled)", common::Adapter::kEga, 500, in, 0.0, false},
      {"EGA 81 units north", common::Adapter::kEga, 500, out, 0.0, true},
      {"diagonal 0.6, 0.6: 84.9 units", common::Adapter::kVga, 500, std::asin(0.6) * kRadToDeg,
       std::asin(0.6 / std::cos(std::asin(0.6))) * kRadToDeg, true},
      {"behind the globe", common::Adapter::kVga, 500, 0.0, 170.0, true},
      {"a location view never follows", common::Adapter::kVga, 600, 0.0, out, false},
      {"nor a station view", common::Adapter::kVga, 700, 0.0, 170.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new program for each case, since a redraw request left set by one case would spoil the
    // next.
    GlobeProgram t(c.adapter, 100, 0.0, 0.0);
    t.program.settings.mapMode = common::MapModeFromCode(c.mode);
    ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
    SatelliteIcon(t.program, kIconForget, {"ISS"});
    SatelliteIcon(t.program, kIconDraw, {"ISS", c.lat, c.lon, common::ColourRole::kWhite});
    EXPECT_EQ(t.program.display.redrawRequest, c.redraw);
  }
}

TEST(BusyMark, BlinksOnTheVisiblePageInTheMotionMapOnly) {
  GlobeProgram t(common::Adapter::kEga, 100, 0.0, 0.0);
  t.program.display.motionMap = true;
  ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
  platform::Screen& screen = t.screen();
  // Drawing on page 1 while page 0 is in view.
  screen.SetActivePage(1);
  // Cell reads the page in view, which is why the same call finds a blank once page 1 is made
  // visible below.
  auto mark = [&] { return screen.Cell(kBusyMarkRow, kBusyMarkColumn).character; };
  BusyMark(t.program, true);
  EXPECT_EQ(mark(), 1);
  // The mark goes to page 0, but page 1 must be active again afterwards, or the rest of the map
  // would be drawn on the page in view.
  EXPECT_EQ(screen.ActivePage(), 1);
  BusyMark(t.program, true);
  EXPECT_EQ(mark(), ' ');
  BusyMark(t.program, true);
  EXPECT_EQ(mark(), 1);
  BusyMark(t.program, false);
  EXPECT_EQ(mark(), ' ');
  BusyMark(t.program, true);  // off leaves the toggle set: the next mark shows
  EXPECT_EQ(mark(), 1);
  // Nothing reached the page being drawn.
  screen.SetVisualPage(1);
  EXPECT_EQ(mark(), ' ');

  // Two ways to get no mark: demo 0 runs without the motion map, demo 2 has the motion map but in
  // demonstration mode 2.
  for (int demo : {0, 2}) {
    GlobeProgram u(common::Adapter::kEga, 100, 0.0, 0.0);
    u.program.display.motionMap = demo != 0;
    u.program.display.demonstrationMode = demo;
    ASSERT_TRUE(display::SetUpGlobeScreen(u.program));
    BusyMark(u.program, true);
    EXPECT_EQ(u.screen().Cell(kBusyMarkRow, kBusyMarkColumn).character, ' ') << demo;
  }
}

TEST(SetUpGlobeScreen, ModesOutlineAndWindowPerAdapter) {
  struct Case {
    const char* what;
    common::Adapter adapter;
    bool motionMap;
    int radius;
    int mode, width, height;
    bool outline;
  };
  const Case cases[] = {
      {"VGA", common::Adapter::kVga, false, 150, 12, 640, 480, true},
      {"VGA whole disc: no outline", common::Adapter::kVga, false, 100, 12, 640, 480, false},
      {"EGA", common::Adapter::kEga, false, 500, 9, 640, 350, true},
      {"CGA", common::Adapter::kCga, false, 500, 2, 640, 200, true},
      {"Hercules in its own mode", common::Adapter::kHercules, false, 500, 3, 720, 348, true},
      {"motion map on VGA", common::Adapter::kVga, true, 500, 9, 640, 350, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobeProgram t(c.adapter, c.radius, 0.0, 0.0);
    t.program.display.motionMap = c.motionMap;
    // Starting from a text screen with something on it shows that the set-up switches the mode
    // itself.
    t.screen().SetTextMode(25);
    t.screen().Print("left over");
    ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
    const platform::ModeInfo& m = t.screen().Mode();
    EXPECT_EQ(m.mode, c.mode);
    EXPECT_EQ(m.widthPx, c.width);
    EXPECT_EQ(m.heightPx, c.height);
    EXPECT_EQ(t.screen().ActivePage(), 0);
    EXPECT_EQ(t.screen().VisualPage(), 0);
    const GlobeConstants k = GlobeConstantsFor(t.program);
    // Without an outline the same pixels must be black, so one expected colour serves both kinds
    // of case.
    const int outline = c.outline ? t.Role(kBlue) : 0;
    EXPECT_EQ(t.Pixel(479, 50), outline);
    EXPECT_EQ(t.Pixel(200, 0), outline);
    // On Hercules the EGA constants put the lower outline on row 349, but the screen ends at row
    // 347, so there is no pixel to read.
    if (k.bottomRow_px + 1 < c.height) {
      EXPECT_EQ(t.Pixel(200, k.bottomRow_px + 1), outline);
    }
    EXPECT_EQ(t.Pixel(480, 50), 0);
    // The window: (0, 0) maps to the middle of the viewport, x -110 to its left column.
    EXPECT_EQ(t.screen().WorldToPixel(-110.0, k.windowHalfHeight), (platform::PixelPoint{1, 1}));
    // (Hercules has the EGA constants on 348 rows: its viewport ends on row 347.)
    const int lastRow = std::min(k.bottomRow_px, c.height - 1);
    EXPECT_EQ(t.screen().WorldToPixel(110.0, -k.windowHalfHeight), (platform::PixelPoint{478, lastRow}));
    if (c.motionMap) {
      // Both pages prepared alike.
      t.screen().SetActivePage(1);
      EXPECT_EQ(t.Pixel(479, 50), outline);
    }
  }
}

TEST(ClearGlobeArea, ClearsInsideTheOutline) {
  // R 500, because the outline that must survive the clearing is not drawn at R 100.
  GlobeProgram t(common::Adapter::kVga, 500, 0.0, 0.0);
  ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
  t.screen().SetPixel(240, 240, 14);
  t.screen().SetPixel(600, 100, 14);  // the panel
  display::ClearGlobeArea(t.program);
  EXPECT_EQ(t.Pixel(240, 240), 0);
  EXPECT_EQ(t.Pixel(600, 100), 14);
  EXPECT_EQ(t.Pixel(479, 240), t.Role(kBlue));
  EXPECT_EQ(t.Pixel(0, 240), t.Role(kBlue));
}

}  // namespace
}  // namespace kalviro::maps

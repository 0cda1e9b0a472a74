#include "display/roster_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display/display_state.h"
#include "maps/map_test_support.h"
#include "maps/map_window.h"
#include "roster/roster_slot.h"

namespace kalviro::display {
namespace {

// World map (Atlantic) on VGA: an independent equirectangular pixel.
platform::PixelPoint WorldPixel(double lat, double lon) {
  return {static_cast<int>(std::floor(1.0 + 638.0 * (60.0 * lon + 10800.0) / 21600.0 + 0.5)),
          static_cast<int>(std::floor(399.0 - 398.0 * (60.0 * lat + 5100.0) / 10200.0 + 0.5))};
}

struct RosterOnMap : maps::testing::MapProgram {
  RosterOnMap() {
    program.settings.features.rosterSatellites = 1;
    program.orbitState.radiusKm = 6378.135 + 400.0;
    program.elementSet.noradNumber = 25544;
    roster::Roster& r = program.roster;
    roster::SetDefaultRoster(r);
    roster::SlotAt(r, 6) = {20580, "HST  ", 20.0, 30.0, 10111};  // real time, colour 11
    roster::SlotAt(r, 7) = {37820, "TG1  ", -10.0, -50.0, 4009};  // static, size 4, colour 9, no label
    roster::SlotAt(r, 8) = {25544, "ISS  ", 0.0, 60.0, 10112};    // the current satellite: not drawn
    maps::SelectMapWindow(program);
    maps::LeaveMapWindow(program);
    // A patterned background, so that a wrong restore shows.
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x) program.screen().SetPixel(x, y, (x + y) % 3 == 0 ? 1 : 0);
  }
  std::vector<std::uint8_t> Pixels() { return program.screen().Pixels(0); }
};

TEST(RosterMarks, IconsWhereTheMapPutsThemAndTheRealTimeOnesMoveWithoutATrace) {
  RosterOnMap t;
  const auto before = t.Pixels();
  RosterMarks(t.program, kRosterFullDrawing);
  const platform::PixelPoint hst = WorldPixel(20.0, 30.0);
  // Real time: white centre, the cornerless square in the slot's colour.
  EXPECT_EQ(t.Pixel(hst.x_px, hst.y_px), 15);
  EXPECT_EQ(t.Pixel(hst.x_px - 3, hst.y_px), 11);
  EXPECT_EQ(t.Pixel(hst.x_px + 1, hst.y_px + 3), 11);
  EXPECT_NE(t.Pixel(hst.x_px + 3, hst.y_px + 3), 11);
  // Its label on a black box below it.
  EXPECT_GT(t.CountColour(11, hst.x_px - 16, hst.y_px + 5, hst.x_px + 16, hst.y_px + 9), 15);
  // Static: a circle of its icon size round a set centre pixel, no label.
  const platform::PixelPoint tg = WorldPixel(-10.0, -50.0);
  EXPECT_EQ(t.Pixel(tg.x_px, tg.y_px), 9);
  EXPECT_EQ(t.Pixel(tg.x_px + 4, tg.y_px), 9);
  EXPECT_EQ(t.CountColour(9, tg.x_px - 16, tg.y_px + 5, tg.x_px + 16, tg.y_px + 12), 0);
  // The current satellite's slot is left to its own icon.
  const platform::PixelPoint iss = WorldPixel(0.0, 60.0);
  EXPECT_EQ(t.CountColour(12, iss.x_px - 4, iss.y_px - 4, iss.x_px + 4, iss.y_px + 4), 0);

  // Move the real-time satellite a few times: erasing gives back every pixel
  // the icons covered, so only the label and the static icon remain.
  auto afterFull = t.Pixels();
  t.program.display.tenSecondTick = false;
  for (int step = 1; step <= 5; ++step) {
    RosterMarks(t.program, kRosterErase);
    roster::SlotAt(t.program.roster, 6).subLongitude = 30.0 + 2.0 * step;
    RosterMarks(t.program, kRosterDrawAgain);
  }
  RosterMarks(t.program, kRosterErase);
  std::vector<std::uint8_t> expected = afterFull;
  // Without the icon of the full drawing.
  const int width = 640;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const std::size_t i = static_cast<std::size_t>((hst.y_px + dy) * width + hst.x_px + dx);
      expected[i] = before[i];
    }
  EXPECT_EQ(t.Pixels(), expected);
}

TEST(RosterMarks, ADotEveryTenSecondsWhileTheGroundTrackIsShown) {
  RosterOnMap t;
  t.program.settings.features.groundTrack = 3;
  RosterMarks(t.program, kRosterFullDrawing);
  const platform::PixelPoint hst = WorldPixel(20.0, 30.0);
  t.program.display.tenSecondTick = true;
  RosterMarks(t.program, kRosterErase);
  EXPECT_EQ(t.Pixel(hst.x_px, hst.y_px), 11);
  EXPECT_NE(t.Pixel(hst.x_px - 3, hst.y_px), 11);
}

TEST(RosterMarks, RelaySatellitesWithTheirZoneAndTheExclusionLabel) {
  RosterOnMap t;
  t.program.settings.features.rosterSatellites = 2;
  RosterMarks(t.program, kRosterFullDrawing);
  // Relay circles in role 4, "ZOE" above 72.5 E on the equator; the others hidden.
  EXPECT_GT(t.CountColour(4), 500);
  const platform::PixelPoint zoe = WorldPixel(0.0, 72.5);
  EXPECT_GT(t.CountColour(4, zoe.x_px - 15, zoe.y_px - 6, zoe.x_px + 15, zoe.y_px - 2), 15);
  const platform::PixelPoint hst = WorldPixel(20.0, 30.0);
  EXPECT_NE(t.Pixel(hst.x_px, hst.y_px), 15);
  // On CGA nothing at all.
  RosterOnMap cga;
  cga.program.geometry.adapterClass = Adapter::kCga;
  const auto before = cga.Pixels();
  RosterMarks(cga.program, kRosterFullDrawing);
  EXPECT_EQ(cga.Pixels(), before);
}

}  // namespace
}  // namespace kalviro::display

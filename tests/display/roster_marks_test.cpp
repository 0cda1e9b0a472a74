#include "display/roster_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/display_state.h"
#include "maps/map_test_support.h"
#include "maps/map_window.h"
#include "roster/roster_slot.h"
#include "roster/roster_tracking.h"
#include "support/bundled_sets.h"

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
    program.satellite.orbitState.radiusKm = 6378.135 + 400.0;
    program.satellite.elementSet.noradNumber = 25544;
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
  cga.program.geometry.adapterClass = common::Adapter::kCga;
  const auto before = cga.Pixels();
  RosterMarks(cga.program, kRosterFullDrawing);
  EXPECT_EQ(cga.Pixels(), before);
}

// The point radius_deg from (lat, lon) along a bearing (degrees east of
// north), by the navigators' formula, not the one the maps use.
struct LatLon {
  double lat = 0.0;
  double lon = 0.0;
};
LatLon Destination(double lat_deg, double lon_deg, double radius_deg, double bearing_deg) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double p = lat_deg * kRad, d = radius_deg * kRad, b = bearing_deg * kRad;
  const double lat = std::asin(std::sin(p) * std::cos(d) + std::cos(p) * std::sin(d) * std::cos(b));
  double lon = lon_deg + std::atan2(std::sin(b) * std::sin(d) * std::cos(p), std::cos(d) - std::sin(p) * std::sin(lat)) / kRad;
  lon = std::remainder(lon, 360.0);
  return {lat / kRad, lon};
}

// The horizon angle from the WGS-72 ellipsoid itself (radius at a geocentric
// latitude), not the series the program uses.
double EllipsoidHorizon_deg(double latitude_deg, double radius_km) {
  constexpr double kA = 6378.135, kF = 1.0 / 298.26, kRad = 3.14159265358979323846 / 180.0;
  const double e2 = kF * (2.0 - kF);
  const double c = std::cos(latitude_deg * kRad);
  const double earth = kA * std::sqrt((1.0 - e2) / (1.0 - e2 * c * c));
  return std::acos(earth / radius_km) / kRad;
}

// In the motion map a real-time roster satellite with its circle switch set
// gets its circle of visibility: round its propagated sub-point, of its own
// horizon angle, in its colour. Every pixel of that colour lies on the circle
// an independent computation gives (or on the icon and label), and the circle
// is closed all round.
TEST(RosterMarks, MotionMapCirclesOfRealTimeSatellites) {
  struct Case {
    const char* what;
    bool motionMap;
    int attributes;
    int rosterSatellites;
    bool circle;
  };
  for (const Case& c : {Case{"motion map, circle on", true, 10131, 1, true},
                        Case{"all satellites shown", true, 10131, 3, true},
                        Case{"outside the motion map", false, 10131, 1, false},
                        Case{"circle switch off", true, 10111, 1, false},
                        Case{"relay satellites only", true, 10131, 2, false}}) {
    SCOPED_TRACE(c.what);
    RosterOnMap t;
    core::Program& p = t.program;
    p.display.motionMap = c.motionMap;
    p.settings.features.rosterSatellites = c.rosterSatellites;
    // Only slot 6 in colour 11; the relay satellite west is moved where its
    // icon and label cannot cover the circle.
    roster::SlotAt(p.roster, 6).attributes = c.attributes;
    roster::SlotAt(p.roster, 2).subLongitude = 100.0;
    p.elementTexts[7] = testing::kHstText;
    // 2018-01-21 00:00 UTC, as a full set-up propagates with horizon angles.
    const int propagated =
        roster::PropagateRoster(p.rosterTracking, p.roster, p.elementTexts, 25544, 0, 2458139.5, true);
    ASSERT_GE(propagated, 1);
    const roster::RosterSlot& hst = roster::SlotAt(p.roster, 6);
    const double radiusKm = p.rosterTracking.satellites[5].radiusKm;
    ASSERT_GT(radiusKm, 6378.135 + 400.0);
    const double horizon = EllipsoidHorizon_deg(hst.subLatitude, radiusKm);
    ASSERT_GT(horizon, 15.0);

    RosterMarks(p, kRosterFullDrawing);

    // The independent circle, densely sampled, and the icon's corner.
    std::vector<platform::PixelPoint> ring;
    for (int k = 0; k < 3600; ++k) {
      const LatLon q = Destination(hst.subLatitude, hst.subLongitude, horizon, k / 10.0);
      ring.push_back(WorldPixel(q.lat, q.lon));
    }
    const platform::PixelPoint centre = WorldPixel(hst.subLatitude, hst.subLongitude);
    const auto nearRing = [&](int x, int y) {
      for (const platform::PixelPoint& r : ring)
        if (std::abs(r.x_px - x) <= 1 && std::abs(r.y_px - y) <= 1) return true;
      return false;
    };
    const auto onIconOrLabel = [&](int x, int y) {
      return std::abs(x - centre.x_px) <= 20 && y >= centre.y_px - 3 && y <= centre.y_px + 10;
    };
    int onCircle = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x) {
        if (t.Pixel(x, y) != 11 || onIconOrLabel(x, y)) continue;
        EXPECT_TRUE(nearRing(x, y)) << "colour 11 off the circle at " << x << "," << y;
        ++onCircle;
      }
    if (!c.circle) {
      EXPECT_EQ(onCircle, 0);
      continue;
    }
    // Closed all round: the independent circle finds the colour within a pixel
    // at every 3.6 degrees of bearing.
    for (std::size_t k = 0; k < ring.size(); k += 36) {
      const platform::PixelPoint r = ring[k];
      EXPECT_GT(t.CountColour(11, r.x_px - 1, r.y_px - 1, r.x_px + 1, r.y_px + 1), 0)
          << "gap at bearing " << k / 10.0 << " (" << r.x_px << "," << r.y_px << ")";
    }
  }
}

// Without a coprocessor the icons move only on ten-second ticks.
TEST(RosterMarks, IconsMoveEveryTickWithACoprocessorElseEveryTenSeconds) {
  struct Case {
    bool tenSecondTick;
    int noCoprocessor;
    bool moves;
  };
  const Case cases[] = {{false, 0, true}, {true, 0, true}, {true, 1, true}, {false, 1, false}};
  for (const Case& c : cases) {
    common::DisplayState display;
    display.tenSecondTick = c.tenSecondTick;
    common::MachineInfo machine;
    machine.noCoprocessor = c.noCoprocessor;
    EXPECT_EQ(RosterMovesThisTick(display, machine), c.moves) << c.tenSecondTick << " " << c.noCoprocessor;
  }
}

}  // namespace
}  // namespace kalviro::display

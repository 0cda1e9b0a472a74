// The terminator and the sun marker on a rectangular map: where their pixels
// go by day and by night, the batches of the refresh, and that erasing gives
// back exactly the pixels that were there.
#include "maps/terminator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "display/adapter.h"
#include "display/globe_screen.h"
#include "maps/globe_projection.h"
#include "maps/map_window.h"
#include "maps/sun_marker.h"
#include "orbit/angles.h"
#include "orbit/sun.h"
#include "support/test_program.h"

namespace kalviro::maps {
namespace {

constexpr int kYellow = 14;

// A world map on VGA whose pixels all differ from their neighbours, so a
// pixel written back to the wrong place shows.
struct MapScreen {
  testing::TestProgram t;
  core::Program& p = t.program;

  explicit MapScreen(bool pacific = false) {
    p.settings.mapMode = common::MapModeFromCode(0);
    p.display.pacificCentred = pacific;
    EXPECT_TRUE(display::SetAdapterGraphicsMode(p.screen(), p.geometry));
    SelectMapWindow(p);
    LeaveMapWindow(p);
    platform::Screen& s = p.screen();
    for (int y = 0; y < s.Mode().heightPx; ++y)
      for (int x = 0; x < s.Mode().widthPx; ++x) s.SetPixel(x, y, (x * 7 + y * 3) % 14);  // never yellow
  }
  std::vector<std::uint8_t> Pixels() const { return t.program.platform.screen.Pixels(0); }
  int YellowCount() const {
    int n = 0;
    for (std::uint8_t c : Pixels()) n += c == kYellow;
    return n;
  }
  void SunAt(double julianDate) { orbit::ComputeSun(julianDate, p.satellite.sun); }
};

// 2018 March 20, 12 h UT: the sun near the equinox over the Greenwich
// meridian; and 18 h later, over the Pacific at night for Europe.
constexpr double kNoonEquinox = 2458198.0;
constexpr double kLater = kNoonEquinox + 0.75;

TEST(Terminator, DrawnAtNinetyDegreesFromTheSunByDayAndByNight) {
  for (double jd : {kNoonEquinox, kLater}) {
    MapScreen m;
    m.SunAt(jd);
    DrawTerminator(m.p, kSkyMarkDraw);
    EXPECT_TRUE(m.p.terminator.complete);
    int shown = 0;
    for (const TerminatorMark& mark : m.p.terminator.points) {
      if (mark.hidden) continue;
      ++shown;
      EXPECT_EQ(m.p.screen().GetPixel(mark.x_px, mark.y_px), kYellow);
      EXPECT_NE(mark.colour, kYellow);
    }
    // The world map spans +-85 degrees: the points beyond it are hidden.
    EXPECT_GT(shown, 600);
    EXPECT_LT(shown, orbit::kTerminatorPoints);
    // The terminator crosses the equator 90 degrees either side of the
    // sub-solar meridian; there the pixel is yellow.
    const double lon = m.p.satellite.sun.subSolarLongitude;
    for (double side : {-90.0, 90.0}) {
      double crossing = lon + side;
      if (crossing > 180.0) crossing -= 360.0;
      if (crossing <= -180.0) crossing += 360.0;
      const platform::PixelPoint px = MapToPixel(m.p, 0.0, crossing);
      bool nearby = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) nearby |= m.p.screen().GetPixel(px.x_px + dx, px.y_px + dy) == kYellow;
      EXPECT_TRUE(nearby) << jd << " " << crossing;
    }
    // The sub-solar point itself is in daylight, far from any point.
    const platform::PixelPoint sun = MapToPixel(m.p, m.p.satellite.sun.subSolarLatitude, lon);
    EXPECT_NE(m.p.screen().GetPixel(sun.x_px, sun.y_px), kYellow);
  }
}

TEST(Terminator, EraseGivesBackEveryPixelBatchByBatch) {
  MapScreen m;
  const auto before = m.Pixels();
  m.SunAt(kNoonEquinox);
  DrawTerminator(m.p, kSkyMarkErase);  // nothing drawn yet: nothing to give back
  EXPECT_EQ(m.Pixels(), before);
  DrawTerminator(m.p, kSkyMarkDraw);
  const int full = m.YellowCount();
  ASSERT_GT(full, 300);
  // Twelve erases of 60 points each give the whole map back.
  for (int batch = 0; batch < 12; ++batch) {
    DrawTerminator(m.p, kSkyMarkErase);
    EXPECT_EQ(m.p.terminator.eraseIndex, (batch + 1) % 12 * kTerminatorBatch);
    if (batch < 11) {
      EXPECT_GT(m.YellowCount(), 0);
    }
  }
  EXPECT_EQ(m.Pixels(), before);
}

TEST(Terminator, TenSecondRefreshesMoveOneBatchAtATime) {
  MapScreen m;
  const auto before = m.Pixels();
  m.SunAt(kNoonEquinox);
  RefreshTerminatorAndSunMarker(m.p);
  EXPECT_EQ(m.p.terminator.drawIndex, 0);
  // Two minutes of ten-second refreshes renew every batch for the moving sun.
  for (int tick = 1; tick <= 12; ++tick) {
    m.SunAt(kNoonEquinox + tick * 10.0 / 86400.0);
    RefreshTerminatorAndSunMarker(m.p);
    EXPECT_EQ(m.p.terminator.drawIndex, tick % 12 * kTerminatorBatch);
    EXPECT_EQ(m.p.terminator.eraseIndex, m.p.terminator.drawIndex);
  }
  // What is on the screen is the terminator for the last sun.
  for (const TerminatorMark& mark : m.p.terminator.points) {
    if (!mark.hidden) {
      EXPECT_EQ(m.p.screen().GetPixel(mark.x_px, mark.y_px), kYellow);
    }
  }
  // A full round of erases and the marker's erase leave the map as it was.
  for (int batch = 0; batch < 12; ++batch) DrawTerminator(m.p, kSkyMarkErase);
  DrawSunMarker(m.p, kSkyMarkErase);
  EXPECT_EQ(m.Pixels(), before);
}

TEST(Terminator, ResetForgetsTheSavedPicture) {
  MapScreen m;
  m.SunAt(kNoonEquinox);
  DrawTerminator(m.p, kSkyMarkDraw);
  DrawSunMarker(m.p, kSkyMarkDraw);
  // A full redraw puts a fresh map under the marks.
  DrawTerminator(m.p, kSkyMarkReset);
  DrawSunMarker(m.p, kSkyMarkReset);
  m.p.screen().ClearScreen();
  const auto fresh = m.Pixels();
  DrawTerminator(m.p, kSkyMarkErase);
  DrawSunMarker(m.p, kSkyMarkErase);
  EXPECT_EQ(m.Pixels(), fresh);
  EXPECT_FALSE(m.p.terminator.complete);
  DrawTerminator(m.p, kSkyMarkDraw);  // the next draw is a complete one again
  EXPECT_TRUE(m.p.terminator.complete);
}

TEST(Terminator, PacificCentredMapPlacesWesternPointsOnTheRight) {
  MapScreen m(true);
  m.SunAt(kNoonEquinox);  // terminator near 90 W and 90 E
  DrawTerminator(m.p, kSkyMarkDraw);
  const platform::PixelPoint west = MapToPixel(m.p, 0.0, m.p.satellite.sun.subSolarLongitude - 90.0);
  EXPECT_GT(west.x_px, 319);  // 270 degrees on a 0..360 map
  bool nearby = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) nearby |= m.p.screen().GetPixel(west.x_px + dx, west.y_px + dy) == kYellow;
  EXPECT_TRUE(nearby);
}

TEST(SunMarker, RingOfTwentyFourAroundTheSubSolarPoint) {
  MapScreen m;
  const auto before = m.Pixels();
  m.SunAt(kNoonEquinox);
  DrawSunMarker(m.p, kSkyMarkDraw);
  ASSERT_TRUE(m.p.sunMarker.drawn);
  EXPECT_EQ(m.p.sunMarker.savedCount, kSunMarkerPixels);
  EXPECT_EQ(m.YellowCount(), kSunMarkerPixels);
  const platform::PixelPoint c = MapToPixel(m.p, m.p.satellite.sun.subSolarLatitude, m.p.satellite.sun.subSolarLongitude);
  EXPECT_NE(m.p.screen().GetPixel(c.x_px, c.y_px), kYellow);  // the centre stays open
  for (auto [dx, dy] : {std::pair{4, 0}, std::pair{-4, 0}, std::pair{0, 4}, std::pair{0, -4}, std::pair{3, 3},
                        std::pair{-3, -3}, std::pair{-4, 1}})
    EXPECT_EQ(m.p.screen().GetPixel(c.x_px + dx, c.y_px + dy), kYellow) << dx << "," << dy;
  // Drawing again for a moved sun does not leave the old ring behind.
  m.SunAt(kNoonEquinox + 0.01);
  DrawSunMarker(m.p, kSkyMarkDraw);
  EXPECT_EQ(m.YellowCount(), kSunMarkerPixels);
  DrawSunMarker(m.p, kSkyMarkErase);
  EXPECT_EQ(m.Pixels(), before);
  DrawSunMarker(m.p, kSkyMarkErase);  // a second erase changes nothing
  EXPECT_EQ(m.Pixels(), before);
}

TEST(SunMarker, NotOnCgaAndClippedAtTheMapEdge) {
  {
    MapScreen m;
    m.p.machine.adapter = common::Adapter::kCga;
    m.SunAt(kNoonEquinox);
    DrawSunMarker(m.p, kSkyMarkDraw);
    EXPECT_FALSE(m.p.sunMarker.drawn);
  }
  {
    // The sub-solar point near the date line on an Atlantic-centred map: the
    // half of the ring beyond the map's edge is neither saved nor drawn.
    MapScreen m;
    const auto before = m.Pixels();
    m.p.satellite.sun.subSolarLatitude = 0.0;
    m.p.satellite.sun.subSolarLongitude = 179.5;
    DrawSunMarker(m.p, kSkyMarkDraw);
    EXPECT_TRUE(m.p.sunMarker.drawn);
    EXPECT_LT(m.p.sunMarker.savedCount, kSunMarkerPixels);
    EXPECT_GT(m.p.sunMarker.savedCount, 0);
    for (int i = 0; i < m.p.sunMarker.savedCount; ++i) EXPECT_LE(m.p.sunMarker.saved[i].x_px, kMapRight_px);
    DrawSunMarker(m.p, kSkyMarkErase);
    EXPECT_EQ(m.Pixels(), before);
  }
}

TEST(Terminator, OnTheGlobeOnlyTheNearSideIsDrawn) {
  // A globe centred on the sub-solar point shows the terminator as its limb,
  // all of it on the edge; centred 90 degrees away, half of it faces the viewer.
  testing::TestProgram t;
  core::Program& p = t.program;
  p.settings.mapMode = common::MapModeFromCode(600);
  p.settings.globeRadius = 100;
  ASSERT_TRUE(display::SetUpGlobeScreen(p));
  orbit::ComputeSun(kNoonEquinox, p.satellite.sun);
  p.display.globeCentreLatitude = 0.0;
  p.display.globeCentreLongitude = p.satellite.sun.subSolarLongitude + 90.0;
  const auto before = p.platform.screen.Pixels(0);
  const auto kindsBefore = p.platform.screen.Kinds(0);
  RefreshTerminatorAndSunMarker(p);
  int shown = 0;
  for (int i = 0; i < orbit::kTerminatorPoints; ++i) {
    const TerminatorMark& mark = p.terminator.points[static_cast<std::size_t>(i)];
    const orbit::GroundPoint g = orbit::TerminatorPoint(p.satellite.sun, i);
    EXPECT_EQ(mark.hidden, !GlobeVisible(GlobePoint(p, g.latitude_deg, g.longitude_deg).depth)) << i;
    if (mark.hidden) continue;
    ++shown;
    EXPECT_EQ(p.screen().GetPixel(mark.x_px, mark.y_px), kYellow);
    EXPECT_LE(mark.x_px, kGlobeRight_px);
  }
  EXPECT_NEAR(shown, orbit::kTerminatorPoints / 2, 4);
  // The sub-solar point is on the limb of this view: hidden or not, the ring
  // is only drawn where the globe shows it.
  const GlobeXY sun = GlobePoint(p, p.satellite.sun.subSolarLatitude, p.satellite.sun.subSolarLongitude);
  EXPECT_EQ(p.sunMarker.drawn, GlobeVisible(sun.depth));
  for (int batch = 0; batch < 12; ++batch) DrawTerminator(p, kSkyMarkErase);
  DrawSunMarker(p, kSkyMarkErase);
  EXPECT_EQ(p.platform.screen.Pixels(0), before);
  EXPECT_EQ(p.platform.screen.Kinds(0), kindsBefore);

  // Centred on the sun's antipode the sun marker is hidden.
  p.display.globeCentreLongitude = p.satellite.sun.subSolarLongitude + 180.0;
  p.display.globeCentreLatitude = -p.satellite.sun.subSolarLatitude;
  DrawSunMarker(p, kSkyMarkDraw);
  EXPECT_FALSE(p.sunMarker.drawn);
  p.display.globeCentreLongitude = p.satellite.sun.subSolarLongitude;
  p.display.globeCentreLatitude = p.satellite.sun.subSolarLatitude;
  DrawSunMarker(p, kSkyMarkDraw);
  EXPECT_TRUE(p.sunMarker.drawn);
  EXPECT_EQ(p.sunMarker.savedCount, kSunMarkerPixels);
}

}  // namespace
}  // namespace kalviro::maps

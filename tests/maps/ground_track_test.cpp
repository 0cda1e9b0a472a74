#include "maps/ground_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "elements/two_line_parser.h"
#include "display/globe_screen.h"
#include "maps/globe_projection.h"
#include "maps/map_test_support.h"
#include "maps/map_window.h"
#include "maps/track_events.h"
#include "maps/visibility_circles.h"
#include "orbit/angles.h"
#include "orbit/sgp4.h"

namespace kalviro::maps {
namespace {

using testing::MapProgram;

// A kept point as one number: -1 behind the globe, 0 no dot waiting, else the
// role of its dot.
constexpr int kHidden = -1;
int DotNumber(const TrackPoint& p) { return p.hidden ? kHidden : p.dotRole ? RoleIndex(*p.dotRole) : 0; }

constexpr int kLineGreen = 2;
constexpr int kLightGreen = 10;
constexpr int kLightRed = 12;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// ISS (ZARYA), January 2018, from gpredict's satellite data.
void UseIss(core::Program& program) {
  elements::ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", program.satellite.elementSet);
  elements::ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", program.satellite.elementSet);
  orbit::ResetPropagator(program.satellite.propagator);
}

// Two hours after the epoch, on a whole minute plus 25 s.
constexpr double kDisplayTime_s = 7225.0;
constexpr double kFirstMinute_s = 7200.0 - 90 * 60.0;

struct TrackProgram : MapProgram {
  explicit TrackProgram(int mapMode = 0, int groundTrack = 3) {
    UseIss(program);
    program.settings.mapMode = common::MapModeFromCode(mapMode);
    program.settings.features.groundTrack = groundTrack;
    SelectMapWindow(program);
    LeaveMapWindow(program);
  }
  void Draw(const TrackEventMinute& events = {}) { DrawTrackRectangular(program, kDisplayTime_s, events); }
  // Where a track minute lies on the map, computed on its own.
  platform::PixelPoint PixelOfMinute(int minute) {
    orbit::OrbitState state;
    orbit::PropagatorState propagator;
    EXPECT_EQ(orbit::Propagate(program.satellite.elementSet, propagator, kFirstMinute_s + 60.0 * minute, state),
              orbit::PropagateResult::ok);
    return MapToPixel(program, state.latitude, state.longitude);
  }
  int PixelAt(platform::PixelPoint p) { return Pixel(p.x_px, p.y_px); }
  const TrackPoint& Kept(int minute) { return program.tracks.track.points[static_cast<std::size_t>(minute)]; }
};

TEST(GroundTrack, EventMinutesFollowTheCoprocessorStep) {
  struct Case {
    int noCoprocessor;
    int first, step;
  };
  for (const Case c : {Case{0, 90, 2}, Case{1, 96, 8}}) {
    TrackProgram t;
    t.program.machine.noCoprocessor = c.noCoprocessor;
    std::vector<int> minutes;
    t.Draw([&](int minute, double time_s) {
      minutes.push_back(minute);
      EXPECT_DOUBLE_EQ(time_s, kFirstMinute_s + 60.0 * minute);
      // The pass has just propagated to the minute.
      EXPECT_NEAR(t.program.satellite.orbitState.julianDate, t.program.satellite.elementSet.epochJulianDate + time_s / 86400.0, 1e-9);
    });
    ASSERT_FALSE(minutes.empty());
    EXPECT_EQ(minutes.front(), c.first);
    EXPECT_LE(minutes.back(), 419);
    EXPECT_GT(minutes.back(), 419 - c.step);
    for (std::size_t i = 1; i < minutes.size(); ++i) EXPECT_EQ(minutes[i] - minutes[i - 1], c.step);
  }
}

TEST(GroundTrack, PassFillsTheEventTablesAsAScanOnItsOwnDoes) {
  for (int noCoprocessor : {0, 1}) {
    TrackProgram t;
    t.program.machine.noCoprocessor = noCoprocessor;
    // Home under the track, so there are acquisitions and losses to find.
    t.program.settings.homeLocation.latitude = 30.0;
    t.program.settings.homeLocation.longitude = -90.0;
    t.program.settings.features.terminator = common::Switch::kOn;
    EXPECT_EQ(orbit::Propagate(t.program.satellite.elementSet, t.program.satellite.propagator, kDisplayTime_s, t.program.satellite.orbitState), orbit::PropagateResult::ok);
    const orbit::EventScanSetup setup = EventScanSetupFor(t.program, kDisplayTime_s);
    t.Draw(StartTrackEventScan(t.program, kDisplayTime_s));

    orbit::EventTables alone;
    orbit::PropagatorState propagator;
    orbit::ScanEvents(t.program.satellite.elementSet, propagator, setup, alone);
    int stored = 0;
    for (int target = 0; target < orbit::kEventTargets; ++target) {
      for (int i = 0; i < orbit::kEventEntries; ++i) {
        const auto& mine = t.program.satellite.events[target].entries[static_cast<std::size_t>(i)];
        const auto& theirs = alone[target].entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(mine.kind, theirs.kind) << target << " " << i;
        EXPECT_DOUBLE_EQ(mine.time, theirs.time) << target << " " << i;
        stored += mine.kind != 0;
      }
    }
    // The sun alone changes several times in five and a half hours.
    EXPECT_GE(stored, 6) << noCoprocessor;
  }
}

TEST(GroundTrack, KeptPointsHoldTheirTimeAndDotColour) {
  struct Case {
    int groundTrack;
    int pastRole, futureRole;
  };
  for (const Case c : {Case{1, kLightRed, kLightGreen}, Case{3, kLightRed, kYellow}, Case{2, 0, 0}}) {
    TrackProgram t(0, c.groundTrack);
    t.Draw();
    for (int minute = kFirstKeptMinute; minute < kKeptMinutesEnd; ++minute) {
      const TrackPoint& p = t.Kept(minute);
      EXPECT_DOUBLE_EQ(p.time, kFirstMinute_s + 60.0 * minute);
      const platform::PixelPoint expected = t.PixelOfMinute(minute);
      EXPECT_EQ(p.x, static_cast<float>(expected.x_px));
      EXPECT_EQ(p.y, static_cast<float>(expected.y_px));
      EXPECT_EQ(DotNumber(p), minute < 92 ? c.pastRole : c.futureRole) << minute;
    }
  }
}

TEST(GroundTrack, DotsSitOnTheMinutesAndLeaveOutEvenMinutesFrom360) {
  TrackProgram t(0, 1);
  t.Draw();
  EXPECT_EQ(t.PixelAt(t.PixelOfMinute(100)), kLightGreen);
  // A minute's dot is drawn with the next minute's step, in its colour: the
  // past colour runs up to minute 90.
  EXPECT_EQ(t.PixelAt(t.PixelOfMinute(90)), kLightRed);
  EXPECT_EQ(t.PixelAt(t.PixelOfMinute(91)), kLightGreen);
  EXPECT_EQ(t.PixelAt(t.PixelOfMinute(359)), kLightGreen);
  // With a coprocessor minutes 360, 362 ... are event minutes and not drawn;
  // 361, 363 ... are.
  for (int minute : {361, 371, 401}) EXPECT_EQ(t.PixelAt(t.PixelOfMinute(minute)), kLightGreen) << minute;
  for (int minute : {360, 370, 400}) EXPECT_EQ(t.PixelAt(t.PixelOfMinute(minute)), 0) << minute;
}

// The pairs of kept minutes whose track jumps across the map's seam.
std::vector<int> SeamCrossings(TrackProgram& t) {
  std::vector<int> after;
  for (int minute = kFirstKeptMinute + 1; minute < kKeptMinutesEnd; ++minute)
    if (std::fabs(t.Kept(minute).x - t.Kept(minute - 1).x) >= 300.0f) after.push_back(minute);
  return after;
}

// Longest run of one colour along a row of the map.
int LongestRun(TrackProgram& t, int colour) {
  int longest = 0;
  for (int y = 1; y <= 398; ++y) {
    int run = 0;
    for (int x = 0; x < 640; ++x) {
      run = t.Pixel(x, y) == colour ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

TEST(GroundTrack, CrossingTheDateLineSplitsAtBothEdgesWithoutADot) {
  TrackProgram t(0, 3);
  t.Draw();
  const std::vector<int> crossings = SeamCrossings(t);
  ASSERT_GE(crossings.size(), 2u);
  for (int minute : crossings) {
    const TrackPoint& q = t.Kept(minute - 1);
    const TrackPoint& p = t.Kept(minute);
    // The row where the track meets the edges lies between the two minutes.
    const int yTop = static_cast<int>(std::min(q.y, p.y));
    const int yBottom = static_cast<int>(std::max(q.y, p.y));
    auto edgeHasLine = [&](int x) {
      for (int y = yTop; y <= yBottom; ++y)
        if (t.Pixel(x, y) == kLineGreen) return true;
      return false;
    };
    EXPECT_TRUE(edgeHasLine(1)) << minute;
    EXPECT_TRUE(edgeHasLine(638)) << minute;
    // The minute before the crossing has no dot: its segment was split.
    EXPECT_EQ(t.Pixel(static_cast<int>(q.x), static_cast<int>(q.y)), kLineGreen) << minute;
  }
  // No line runs across the map.
  EXPECT_LT(LongestRun(t, kLineGreen), 60);
}

TEST(GroundTrack, AQuadrantMapSplitsWithItsOwnTurn) {
  // Quadrant 11 spans 90 E .. 90 W across the date line, so the track's seam
  // is at 0 degrees, far off this map: nothing may run across it.
  TrackProgram t(11, 2);
  t.Draw();
  EXPECT_GT(t.CountColour(kLineGreen, 0, 0, 639, 399), 500);
  EXPECT_LT(LongestRun(t, kLineGreen), 60);
}

TEST(GroundTrack, ZoomMapDrawsNothingOutsideAndKeepsNoColourThere) {
  // A zoom map two hours of track wide far from most of the track: points
  // left of the map at both ends of their step are dropped.
  TrackProgram t;
  t.program.settings.mapMode = common::MapModeFromCode(100);
  t.program.settings.zoomHalfHeight = 450;
  // Centred on the track's point of minute 150.
  orbit::OrbitState at;
  orbit::PropagatorState propagator;
  EXPECT_EQ(orbit::Propagate(t.program.satellite.elementSet, propagator, kFirstMinute_s + 60.0 * 150, at), orbit::PropagateResult::ok);
  t.program.display.centreX = static_cast<int>(std::lround(at.longitude * 60.0));
  t.program.display.centreY = static_cast<int>(std::lround(at.latitude * 60.0));
  SelectMapWindow(t.program);
  LeaveMapWindow(t.program);
  t.Draw();
  // The steps with one end on the map are drawn up to its edge.
  int edgePixels = 0;
  for (int y = 1; y <= 398; ++y)
    for (int x : {0, 1, 638, 639}) edgePixels += t.Pixel(x, y) == kLineGreen;
  EXPECT_GE(edgePixels, 2);
  EXPECT_GT(t.CountColour(kLineGreen, 2, 1, 637, 398), 300);
  int outside = 0;
  for (int minute = kFirstKeptMinute + 1; minute < kKeptMinutesEnd; ++minute) {
    const TrackPoint& p = t.Kept(minute);
    const TrackPoint& q = t.Kept(minute - 1);
    if ((p.x <= 0 && q.x <= 0) || (p.x >= 640 && q.x >= 640)) {
      ++outside;
      EXPECT_EQ(DotNumber(p), 0) << minute;
    }
  }
  EXPECT_GT(outside, 100);
  // Nothing below the map: the panel rows stay clear.
  EXPECT_EQ(t.CountColour(kLineGreen, 0, 400, 639, 479), 0);
  EXPECT_EQ(t.CountColour(kYellow, 0, 400, 639, 479), 0);
}

TEST(RecolourPassedTrack, EachPassedDotTurnsRedOnce) {
  TrackProgram t(0, 3);
  t.Draw();
  const double later = kDisplayTime_s + 20 * 60.0;  // minutes up to 110 have passed
  RecolourPassedTrack(t.program, later);
  for (int minute = 95; minute <= 110; ++minute) {
    EXPECT_EQ(DotNumber(t.Kept(minute)), 0) << minute;
    EXPECT_EQ(t.PixelAt(t.PixelOfMinute(minute)), kLightRed) << minute;
  }
  EXPECT_EQ(DotNumber(t.Kept(111)), kYellow);
  EXPECT_EQ(t.PixelAt(t.PixelOfMinute(112)), kYellow);
  // Something drawn over a recoloured dot stays: it is not plotted again.
  const platform::PixelPoint p = t.PixelOfMinute(100);
  t.screen().SetPixel(p.x_px, p.y_px, 5);
  RecolourPassedTrack(t.program, later);
  EXPECT_EQ(t.PixelAt(p), 5);
}

TEST(RecolourPassedTrack, LineOnlyTrackIsLeftAlone) {
  TrackProgram t(0, 2);
  t.Draw();
  const std::vector<std::uint8_t> before = t.screen().Pixels(0);
  RecolourPassedTrack(t.program, kDisplayTime_s + 3 * 3600.0);
  EXPECT_EQ(t.screen().Pixels(0), before);
}

TEST(RecolourPassedTrack, ADotUnderTheSpacecraftCircleShowsWhenTheCircleGoes) {
  TrackProgram t(0, 1);
  t.program.settings.features.spacecraftCircle = common::Switch::kOn;
  t.Draw();
  // The circle's centre on minute 130's point, radius chosen so the circle
  // passes through the dot of minute 120 (both lie on the track).
  const int dotMinute = 120;
  orbit::OrbitState centre;
  orbit::OrbitState dot;
  orbit::PropagatorState propagator;
  EXPECT_EQ(orbit::Propagate(t.program.satellite.elementSet, propagator, kFirstMinute_s + 60.0 * 130, centre), orbit::PropagateResult::ok);
  EXPECT_EQ(orbit::Propagate(t.program.satellite.elementSet, propagator, kFirstMinute_s + 60.0 * dotMinute, dot), orbit::PropagateResult::ok);
  t.program.satellite.orbitState.latitude = centre.latitude;
  t.program.satellite.orbitState.longitude = centre.longitude;
  const platform::PixelPoint dotPixel = t.PixelOfMinute(dotMinute);
  bool covered = false;
  for (double radius = 30.0; radius < 45.0 && !covered; radius += 0.05) {
    SpacecraftCircle(t.program, kCircleDraw, radius);
    covered = t.PixelAt(dotPixel) == kWhite;
  }
  ASSERT_TRUE(covered);
  RecolourPassedTrack(t.program, kFirstMinute_s + 60.0 * dotMinute);
  EXPECT_EQ(t.PixelAt(dotPixel), kWhite);  // the circle stays whole
  SpacecraftCircle(t.program, kCircleErase, 0.0);
  EXPECT_EQ(t.PixelAt(dotPixel), kLightRed);
}

// The globe centred under the ISS's track an hour after the display time.
struct GlobeTrackProgram : TrackProgram {
  explicit GlobeTrackProgram(int groundTrack = 3, int radius = 100) : TrackProgram(0, groundTrack) {
    program.settings.mapMode = common::MapModeFromCode(600);
    program.settings.globeRadius = radius;
    orbit::OrbitState at;
    orbit::PropagatorState propagator;
    EXPECT_EQ(orbit::Propagate(program.satellite.elementSet, propagator, kDisplayTime_s + 3600.0, at), orbit::PropagateResult::ok);
    program.display.globeCentreLatitude = at.latitude;
    program.display.globeCentreLongitude = at.longitude;
    EXPECT_TRUE(display::SetUpGlobeScreen(program));
  }
  void Draw() { DrawTrackGlobe(program, kDisplayTime_s); }
  GlobeXY GlobeOfMinute(int minute) {
    orbit::OrbitState state;
    orbit::PropagatorState propagator;
    EXPECT_EQ(orbit::Propagate(program.satellite.elementSet, propagator, kFirstMinute_s + 60.0 * minute, state), orbit::PropagateResult::ok);
    return GlobePoint(program, state.latitude, state.longitude);
  }
};

TEST(GroundTrackGlobe, KeepsVisibleMinutesAndMarksHiddenOnes) {
  GlobeTrackProgram t;
  t.Draw();
  int visible = 0, hidden = 0;
  for (int minute = kFirstKeptMinute; minute < kKeptMinutesEnd; ++minute) {
    const GlobeXY g = t.GlobeOfMinute(minute);
    const TrackPoint& p = t.Kept(minute);
    if (!GlobeVisible(g.depth)) {
      ++hidden;
      EXPECT_EQ(DotNumber(p), kHidden) << minute;
      continue;
    }
    if (minute == 90 || minute == 359) {
      EXPECT_EQ(DotNumber(p), 0) << minute;  // never kept on the globe
      continue;
    }
    ++visible;
    EXPECT_NEAR(p.x, g.gx, 1e-3) << minute;
    EXPECT_NEAR(p.y, g.gy, 1e-3) << minute;
    EXPECT_EQ(DotNumber(p), minute < 92 ? kLightRed : kYellow) << minute;
  }
  EXPECT_GT(visible, 50);
  EXPECT_GT(hidden, 50);
  EXPECT_TRUE(t.program.tracks.track.onGlobe);
}

TEST(GroundTrackGlobe, DotsAreDrawnWhereTheyAreRecolouredAndNothingLeavesTheGlobe) {
  GlobeTrackProgram t(1, 150);
  t.Draw();
  // Nothing right of the globe's area, where the panel goes.
  EXPECT_EQ(t.CountColour(kLightGreen, 480, 0, 639, 479), 0);
  int checked = 0;
  for (int minute = 120; minute < 200; ++minute) {
    const TrackPoint& p = t.Kept(minute);
    if (DotNumber(p) <= 0 || !p.onScreen) continue;
    EXPECT_EQ(t.Pixel(p.pixelX_px, p.pixelY_px), kLightGreen) << minute;
    ++checked;
  }
  ASSERT_GT(checked, 10);
  RecolourPassedTrack(t.program, kFirstMinute_s + 60.0 * 200);
  for (int minute = 120; minute < 200; ++minute) {
    const TrackPoint& p = t.Kept(minute);
    if (p.onScreen && DotNumber(p) == 0 && GlobeVisible(t.GlobeOfMinute(minute).depth) &&
        GlobeVisible(t.GlobeOfMinute(minute + 1).depth)) {
      EXPECT_EQ(t.Pixel(p.pixelX_px, p.pixelY_px), kLightRed) << minute;
    }
  }
}

TEST(SpacecraftCircleGlobe, EraseRestoresTheGlobeAndLargeGlobesSkipIt) {
  for (int radius : {100, 150, 500, 1000}) {
    GlobeTrackProgram t(3, radius);
    t.program.settings.features.spacecraftCircle = common::Switch::kOn;
    t.Draw();
    const std::vector<std::uint8_t> before = t.screen().Pixels(0);
    const std::vector<std::uint8_t> kindsBefore = t.screen().Kinds(0);
    t.program.satellite.orbitState.latitude = t.program.display.globeCentreLatitude;
    t.program.satellite.orbitState.longitude = t.program.display.globeCentreLongitude;
    // 10 degrees: 87 window units on the largest globe drawn, inside the view.
    SpacecraftCircle(t.program, kCircleDraw, 10.0);
    const int white = t.CountColour(kWhite);
    if (radius >= 1000) {
      EXPECT_EQ(white, 0);
    } else {
      EXPECT_GT(white, 100) << radius;
      EXPECT_EQ(t.CountColour(kWhite, 480, 0, 639, 479), 0) << radius;
    }
    SpacecraftCircle(t.program, kCircleErase, 10.0);
    EXPECT_EQ(t.screen().Pixels(0), before) << radius;
    EXPECT_EQ(t.screen().Kinds(0), kindsBefore) << radius;
  }
}

TEST(DrawCircleGlobe, ANearSideCircleClosesAndAFarSideOneDrawsNothing) {
  GlobeTrackProgram t(0, 100);
  const double lat = t.program.display.globeCentreLatitude;
  const double lon = t.program.display.globeCentreLongitude;
  DrawCircleGlobe(t.program, lat, lon, 30.0, common::ColourRole::kLightGrey);
  // Round the centre: lit at the four points 30 degrees away on the disc.
  const GlobeConstants k = GlobeConstantsFor(t.program);
  const GlobeXY centre = GlobePoint(t.program, lat, lon);
  const platform::PixelPoint c = GlobeToPixel(k, centre.gx, centre.gy);
  const int r_px = static_cast<int>(std::lround(100.0 * std::sin(30.0 * orbit::kDegToRad) * k.kx));
  auto litNear = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (t.Pixel(x + dx, y + dy) == 7) return true;
    return false;
  };
  EXPECT_TRUE(litNear(c.x_px + r_px, c.y_px));
  EXPECT_TRUE(litNear(c.x_px - r_px, c.y_px));
  EXPECT_TRUE(litNear(c.x_px, c.y_px + r_px));
  EXPECT_TRUE(litNear(c.x_px, c.y_px - r_px));
  const int drawn = t.CountColour(7);
  // The antipode's circle lies wholly behind the globe.
  DrawCircleGlobe(t.program, -lat, lon + 180.0, 30.0, common::ColourRole::kLightGrey);
  EXPECT_EQ(t.CountColour(7), drawn);
}

}  // namespace
}  // namespace kalviro::maps

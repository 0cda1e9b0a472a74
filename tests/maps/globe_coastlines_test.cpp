// Coastlines, lakes and rivers on the globe, and ENTER stopping a drawing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/globe_test_support.h"
#include "platform/keys.h"

namespace kalviro::maps {
namespace {

using testing::GlobeProgram;
using testing::kCyan;
using testing::kLightBlue;
using testing::SyntheticMapSet;

constexpr int kDeg = 60;  // arc-minutes

// The colour at the window position of a point, whether or not it is on the
// visible side (a line from a hidden point starts at its projection).
int AtProjection(GlobeProgram& t, double lat, double lon) {
  const GlobeXY p = GlobePoint(t.program, lat, lon);
  return t.program.screen().Point(p.gx, p.gy);
}

// The colour of a line drawn between two points, found at their midpoint (or
// a pixel next to it, where the line's steps may pass); 0 when there is none.
int AtMidpoint(GlobeProgram& t, double lat1, double lon1, double lat2, double lon2) {
  const GlobeXY a = GlobePoint(t.program, lat1, lon1);
  const GlobeXY b = GlobePoint(t.program, lat2, lon2);
  const platform::PixelPoint m = t.program.screen().WorldToPixel((a.gx + b.gx) / 2, (a.gy + b.gy) / 2);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (const int c = t.Pixel(m.x_px + dx, m.y_px + dy); c > 0) return c;
  return 0;
}

TEST(DrawGlobeSegments, LinesOnlyTowardsPointsOnTheVisibleSide) {
  GlobeProgram t(common::Adapter::kVga, 100, 0.0, 0.0);
  t.program.settings.features.gridLines = 0;
  SyntheticMapSet set;
  // Behind (100 E) to in front (60 E): drawn, from the hidden point's projection.
  set.Segment(1, {{100 * kDeg, 20 * kDeg}, {60 * kDeg, 20 * kDeg}});
  // In front (-60) to behind (-100): nothing.
  set.Segment(2, {{-60 * kDeg, -30 * kDeg}, {-100 * kDeg, -30 * kDeg}});
  // Single points: plotted when in front only.
  set.Segment(3, {{10 * kDeg, 40 * kDeg}});
  set.Segment(4, {{150 * kDeg, 40 * kDeg}});
  t.WriteSet(set);
  t.Draw();
  const int cyan = t.Role(kCyan);
  EXPECT_EQ(AtProjection(t, 20, 100), cyan);
  EXPECT_EQ(AtMidpoint(t, 20, 100, 20, 60), cyan);
  EXPECT_EQ(AtProjection(t, 20, 60), cyan);
  EXPECT_EQ(AtMidpoint(t, -30, -60, -30, -100), 0);
  EXPECT_EQ(AtProjection(t, 40, 10), cyan);
  EXPECT_EQ(AtProjection(t, 40, 150), 0);
}

TEST(DrawGlobeSegments, LakesAndRiversInLightBlueWhenSwitchedOn) {
  for (int lakes : {1, -1}) {
    SCOPED_TRACE(lakes);
    GlobeProgram t(common::Adapter::kVga, 150, 10.0, 10.0);
    t.program.settings.features.gridLines = 0;
    t.program.settings.features.lakesAndRivers = common::SwitchFromCode(lakes);
    SyntheticMapSet set;
    set.Segment(552, {{0, 0}, {10 * kDeg, 20 * kDeg}});
    set.Segment(553, {{20 * kDeg, 0}, {30 * kDeg, 20 * kDeg}});
    set.Segment(851, {{-10 * kDeg, 30 * kDeg}, {0, 40 * kDeg}});
    t.WriteSet(set, "EARTH3");
    t.Draw();
    EXPECT_EQ(AtMidpoint(t, 0, 0, 20, 10), t.Role(kCyan));
    EXPECT_EQ(AtMidpoint(t, 0, 20, 20, 30), lakes == 1 ? t.Role(kLightBlue) : 0);
    EXPECT_EQ(AtMidpoint(t, 30, -10, 40, 0), lakes == 1 ? t.Role(kLightBlue) : 0);
  }
}

TEST(DrawGlobeSegments, ZoomedInSegmentsOutsideTheBandAreNotRead) {
  // Segment 2's points are damaged; it lies at 60 N. Up to R 200 every segment
  // is read, so the damage is counted; from R 201 on, with the centre on the
  // equator, the band ends at 9000 / R degrees and the segment is passed over.
  struct Case {
    int radius;
    int errors;
  };
  for (const Case c : {Case{200, 1}, Case{201, 0}, Case{500, 0}, Case{4000, 0}}) {
    SCOPED_TRACE(c.radius);
    GlobeProgram t(common::Adapter::kVga, c.radius, 0.0, 0.0);
    SyntheticMapSet set;
    set.Segment(1, {{-kDeg, 0}, {kDeg, 0}});
    set.Segment(2, {{0, 60 * kDeg}, {kDeg, 61 * kDeg}});
    for (const char* name : {"EARTH1", "EARTH2", "EARTH3", "EARTH4"}) t.WriteSet(set, name, {2});
    t.Draw();
    EXPECT_EQ(t.program.maps.globe.coastlineErrors, c.errors);
    EXPECT_GT(t.CountColour(t.Role(kCyan), 0, 0, 479, 479), 0);
  }
}

TEST(DrawGlobeSegments, DamagedRecordsAreCountedAndTheRestIsDrawn) {
  GlobeProgram t(common::Adapter::kVga, 100, 0.0, 0.0);
  t.program.settings.features.gridLines = 0;
  SyntheticMapSet set;
  set.Segment(1, {{0, 0}, {10 * kDeg, 10 * kDeg}});
  set.Segment(2, {{0, -10 * kDeg}, {10 * kDeg, -20 * kDeg}});
  set.Segment(3, {{-20 * kDeg, 0}, {-30 * kDeg, 10 * kDeg}});
  t.WriteSet(set, "EARTH4", {2});  // segment 2's first point
  // An index record pointing far beyond the globe file.
  std::string index = set.IndexBytes();
  index[3 * 14 + 0] = '\xFF';
  index[3 * 14 + 1] = '\xFF';
  index[3 * 14 + 2] = '\x0F';
  index[3 * 14 + 4] = 5;  // four points
  testing::SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCX"), index);
  t.Draw();
  EXPECT_EQ(t.program.maps.globe.coastlineErrors, 2);
  EXPECT_EQ(AtMidpoint(t, 0, 0, 10, 10), t.Role(kCyan));
  EXPECT_EQ(AtMidpoint(t, -10, 0, -20, 10), 0);
  EXPECT_EQ(AtMidpoint(t, 0, -20, 10, -30), t.Role(kCyan));
}

TEST(DrawGlobeSegments, AGarbageIndexDrawsNothingAndDoesNotCrash) {
  GlobeProgram t(common::Adapter::kVga, 100, 0.0, 0.0);
  t.program.settings.features.gridLines = 0;
  t.WriteSet(SyntheticMapSet{});
  std::string garbage(851 * 14 - 5, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7919 % 251);
  testing::SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.MCX"), garbage);
  SyntheticMapSet::WriteBytes(t.directory.File("EARTH4.XYZ"), std::string(6 * 1000, '\x7F'));
  t.Draw();
  EXPECT_FALSE(t.program.display.abortRequest);
  EXPECT_GT(t.program.maps.globe.coastlineErrors, 0);
  EXPECT_EQ(t.CountColour(t.Role(kCyan), 0, 0, 479, 479), 0);
}

// ----- ENTER ---------------------------------------------------------------

// The drawing polls after the grid, before the coastlines, after them and
// after the lakes (no labels below R 500). An empty entry stands for a poll
// that finds no key.
TEST(DrawGlobe, EnterStopsTheDrawingAtEachPoll) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    bool aborted, axes, coastlines, lakes;
  };
  const std::string enter = platform::keys::kEnter;
  const Case cases[] = {
      {"no key", {}, false, true, true, true},
      {"after the grid", {enter}, true, false, false, false},
      {"before the coastlines", {"", enter}, true, true, false, false},
      {"after the coastlines", {"", "", enter}, true, true, true, false},
      {"after the lakes", {"", "", "", enter}, true, true, true, true},
      {"another key is no abort", {"A", "B", "C", "D"}, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobeProgram t(common::Adapter::kVga, 100, 0.0, 0.0);
    t.program.settings.features.gridLines = 0;
    SyntheticMapSet set;
    set.Segment(1, {{10 * kDeg, 10 * kDeg}, {20 * kDeg, 20 * kDeg}});
    set.Segment(600, {{-10 * kDeg, 10 * kDeg}, {-20 * kDeg, 20 * kDeg}});
    t.WriteSet(set);
    for (const std::string& k : c.keys) t.platform.PushKey(k);
    t.Draw();
    EXPECT_EQ(t.program.display.abortRequest, c.aborted);
    EXPECT_EQ(t.At(0.0, 45.0) != 0, c.axes);
    EXPECT_EQ(AtMidpoint(t, 10, 10, 20, 20) != 0, c.coastlines);
    EXPECT_EQ(AtMidpoint(t, 10, -10, 20, -20) != 0, c.lakes);
  }
}

TEST(DrawGlobe, TheMotionMapIsNotStoppedByEnter) {
  GlobeProgram t(common::Adapter::kEga, 100, 0.0, 0.0);
  t.program.display.motionMap = true;
  SyntheticMapSet set;
  set.Segment(1, {{10 * kDeg, 10 * kDeg}, {20 * kDeg, 20 * kDeg}});
  t.WriteSet(set);
  t.platform.PushKey(platform::keys::kEnter);
  t.Draw();
  EXPECT_FALSE(t.program.display.abortRequest);
  EXPECT_EQ(AtMidpoint(t, 10, 10, 20, 20), t.Role(kCyan));
  // The key is left for the loop.
  EXPECT_EQ(t.platform.PollKeyNoWait(), platform::keys::kEnter);
}

}  // namespace
}  // namespace kalviro::maps

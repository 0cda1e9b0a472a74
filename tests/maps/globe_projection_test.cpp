/*
 * Checks the orthographic projection that takes a latitude and longitude to globe window units
 * plus a depth, and from there to screen pixels. Constants chosen by adapter and map mode feed the
 * pixel step, while a view built from radius, aspect and centre feeds the projection step.
 * Expected values come from hand-worked tables and from a second, vector-based form of the
 * projection, so an error has to occur in both forms to go unnoticed. The last test covers the
 * corner of the drawing area, which depends on the map mode and the adapter.
 */
#include "maps/globe_projection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "maps/map_test_support.h"

namespace kalviro::maps {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Window units; the projection is a handful of multiplications.
constexpr double kTightUnits = 1e-9;

TEST(GlobeConstantsFor, TheAdapterTable) {
  struct Case {
    common::Adapter adapterClass;
    bool motionMap;
    GlobeConstants expected;
  };
  // In each set ky0 is windowHalfHeight + 1, so the window's top edge lies one window unit, scaled
  // by ky, below row 0. Here the bottom edge gives (111 + 110) x 2.1628959 = 478.0, the
  // bottomRow_px. A change to one of these values has to keep that relation.
  const GlobeConstants vga{110.0, 478, 1.0, 2.1628959, 2.1628959, 111.0, 9};
  const GlobeConstants ega{151.0, 348, 1.3714286, 2.1628959, 1.1485149, 152.0, 10};
  const GlobeConstants cga{264.0, 198, 2.4, 2.1628959, 0.37429112, 265.0, 6};
  const Case cases[] = {
      {common::Adapter::kVga, false, vga}, {common::Adapter::kEga, false, ega}, {common::Adapter::kCga, false, cga},
      // Hercules: its own mode with the EGA constants.
      {common::Adapter::kHercules, false, ega},
      // The motion map is an EGA screen on every adapter but CGA.
      {common::Adapter::kVga, true, ega},
      {common::Adapter::kEga, true, ega},
      {common::Adapter::kHercules, true, ega},
      {common::Adapter::kCga, true, cga},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.adapterClass)) + (c.motionMap ? " motion map" : ""));
    EXPECT_EQ(GlobeConstantsFor(c.adapterClass, c.motionMap), c.expected);
  }
  // The pixel constants cover the viewport: -110..110 spans columns 2..478 and
  // the window's height spans its rows.
  for (const GlobeConstants& k : {vga, ega, cga}) {
    // Columns use the offset 111 on every adapter: (110 + 111) x 2.1628959 = 478.0.
    EXPECT_EQ(GlobeToPixel(k, kGlobeWindowHalfWidth, 0.0).x_px, kGlobeRight_px);
    EXPECT_EQ(GlobeToPixel(k, 0.0, -k.windowHalfHeight).y_px, k.bottomRow_px);
    // The top row differs with ky: 2.16 gives row 2 on VGA, 1.15 row 1 on EGA and 0.37 row 0 on
    // CGA, hence a bound instead of one value.
    EXPECT_LE(GlobeToPixel(k, 0.0, k.windowHalfHeight).y_px, 2);
  }
}

// Radii are held to 100..4000: anything smaller, negative ones included, becomes 100 and anything
// larger 4000, while values in between, such as 150, pass unchanged.
TEST(GlobeRadiusInUse, SmallAndDamagedRadii) {
  const std::array<std::array<int, 2>, 8> cases{
      {{-5, 100}, {50, 100}, {100, 100}, {150, 150}, {4000, 4000}, {4001, 4000}, {5000, 4000}, {99999, 4000}}};
  for (const auto& [given, used] : cases) EXPECT_EQ(GlobeRadiusInUse(given), used) << given;
}

// An independent form of the same projection: the point's unit vector taken
// along the view's east, north and towards-viewer directions.
GlobeXY ByBasis(double radius, double aspect, double lat0, double lon0, double lat, double lon) {
  const double d = kPi / 180.0;
  const double p[3] = {std::cos(lat * d) * std::cos(lon * d), std::cos(lat * d) * std::sin(lon * d), std::sin(lat * d)};
  const double towards[3] = {std::cos(lat0 * d) * std::cos(lon0 * d), std::cos(lat0 * d) * std::sin(lon0 * d),
                             std::sin(lat0 * d)};
  // Built from the longitude alone, so it stays a unit vector even when the view is centred on a
  // pole, where east has no direction of its own.
  const double east[3] = {-std::sin(lon0 * d), std::cos(lon0 * d), 0.0};
  const double north[3] = {-std::sin(lat0 * d) * std::cos(lon0 * d), -std::sin(lat0 * d) * std::sin(lon0 * d),
                           std::cos(lat0 * d)};
  auto dot = [&](const double* a) { return a[0] * p[0] + a[1] * p[1] + a[2] * p[2]; };
  // Only the north component is stretched by the aspect. The depth stays unscaled: it is the
  // cosine of the angle from the view's centre, 1 at the centre, 0 on the limb and negative
  // behind.
  return {radius * dot(east), radius * aspect * dot(north), dot(towards)};
}

TEST(GlobePoint, CentreLimbAndFarSide) {
  struct Case {
    const char* what;
    double lat0, lon0, lat, lon;
    GlobeXY expected;  // R 100, aspect 1
  };
  // Position alone can't tell the near side from the far side: 120 degrees east lands at gx 86.6,
  // just where 60 degrees east does, and only the depth of -0.5 instead of 0.5 separates them.
  const Case cases[] = {
      {"centre", 40.25, -105.5, 40.25, -105.5, {0.0, 0.0, 1.0}},
      {"centre on the date line", -20.0, 180.0, -20.0, -180.0, {0.0, 0.0, 1.0}},
      {"east limb", 0.0, 0.0, 0.0, 90.0, {100.0, 0.0, 0.0}},
      {"west limb", 0.0, 30.0, 0.0, -60.0, {-100.0, 0.0, 0.0}},
      {"north pole on the top limb", 0.0, 75.0, 90.0, 0.0, {0.0, 100.0, 0.0}},
      {"south pole seen from 45 S", -45.0, 10.0, -90.0, 0.0, {0.0, -100.0 * std::sqrt(0.5), std::sqrt(0.5)}},
      {"antipode: behind, projected onto the centre", 30.0, 20.0, -30.0, -160.0, {0.0, 0.0, -1.0}},
      {"far side east", 0.0, 0.0, 0.0, 120.0, {100.0 * std::sin(120.0 * kPi / 180.0), 0.0, -0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GlobeXY p = GlobePoint(MakeGlobeView(100.0, 1.0, c.lat0, c.lon0), c.lat, c.lon);
    EXPECT_NEAR(p.gx, c.expected.gx, 1e-9);
    EXPECT_NEAR(p.gy, c.expected.gy, 1e-9);
    EXPECT_NEAR(p.depth, c.expected.depth, 1e-12);
  }
  // The limb itself counts as hidden; a point needs a depth strictly above zero to be visible.
  EXPECT_FALSE(GlobeVisible(0.0));
  EXPECT_TRUE(GlobeVisible(1e-12));
}

TEST(GlobePoint, AgreesWithTheViewBasisEverywhere) {
  // The centres include a pole, a point close to the other pole and two near the date line, where
  // angle formulas are most likely to go wrong.
  const double centres[][2] = {{0, 0}, {40.25, -105.5}, {-63, 170}, {89.9, 10}, {-90, 0}, {12, -179.5}};
  for (const auto& c : centres)
    for (double aspect : {1.0, 1.3714286, 2.4})
      for (int lat = -90; lat <= 90; lat += 15)
        for (int lon = -180; lon < 180; lon += 20) {
          const GlobeView view = MakeGlobeView(4000.0, aspect, c[0], c[1]);
          const GlobeXY got = GlobePoint(view, lat, lon);
          const GlobeXY want = ByBasis(4000.0, aspect, c[0], c[1], lat, lon);
          // The tolerance grows with the radius, to 4e-6 window units here. ASSERT ends the test
          // at the first mismatch, which keeps one error from being reported for thousands of grid
          // points.
          ASSERT_NEAR(got.gx, want.gx, 4000.0 * kTightUnits) << c[0] << " " << c[1] << " " << lat << " " << lon;
          ASSERT_NEAR(got.gy, want.gy, 4000.0 * aspect * kTightUnits);
          ASSERT_NEAR(got.depth, want.depth, kTightUnits);
        }
}

TEST(GlobePoint, GlobeRecordsProjectLikeTheirLatitudeAndLongitude) {
  const GlobeView view = MakeGlobeView(500.0, 1.3714286, 52.0, 13.0);
  // Longitude comes first, and both are in minutes of arc: 13 deg 24 min E is 804, 52 deg 31 min N
  // is 3151.
  const PointRecord berlin{13 * 60 + 24, 52 * 60 + 31};
  const GlobePointRecord r = GlobePointOf(berlin);
  // The record holds the point's unit vector times 10000 as integers, so dividing restores the
  // components.
  const GlobeXY fromRecord = GlobePointOfVector(view, r.x / 10000.0, r.y / 10000.0, r.z / 10000.0);
  const GlobeXY fromAngles = GlobePoint(view, berlin.latitude / 60.0, berlin.longitude / 60.0);
  // The records keep four decimals: within a thousandth of the radius.
  EXPECT_NEAR(fromRecord.gx, fromAngles.gx, 0.5);
  // Wider than for gx because the aspect stretches the rounding error too: 0.5 x 1.3714286 is
  // about 0.69.
  EXPECT_NEAR(fromRecord.gy, fromAngles.gy, 0.7);
  EXPECT_NEAR(fromRecord.depth, fromAngles.depth, 1e-3);
}

TEST(GlobeToPixel, AdapterConstantsAndTheTruncation) {
  struct Case {
    const char* what;
    GlobeConstants k;
    double gx, gy;
    platform::PixelPoint truncated;  // INT(value + 0.5)
    platform::PixelPoint nearest;    // the icon's rounding
  };
  const GlobeConstants vga = GlobeConstantsFor(common::Adapter::kVga, false);
  const GlobeConstants ega = GlobeConstantsFor(common::Adapter::kEga, false);
  const GlobeConstants cga = GlobeConstantsFor(common::Adapter::kCga, false);
  // With both scales at 1 and ky0 at 0, the value before rounding is simply gx + 111 across and
  // -gy down, so exact halves can be fed in: gx -110.5 gives 0.5.
  GlobeConstants unit = vga;
  unit.kx = 1.0;
  unit.ky = 1.0;
  unit.ky0 = 0.0;
  const Case cases[] = {
      // (111 x 2.1628959 = 240.08)
      {"VGA centre", vga, 0.0, 0.0, {240, 240}, {240, 240}},
      // (111.3 x 2.1628959 = 240.73)
      {"VGA just below the centre", vga, 0.0, -0.3, {240, 241}, {240, 241}},
      // (152 x 1.1485149 = 174.57; 265 x 0.37429112 = 99.19)
      {"EGA centre", ega, 0.0, 0.0, {240, 175}, {240, 175}},
      {"CGA centre", cga, 0.0, 0.0, {240, 99}, {240, 99}},
      {"VGA top left of the window", vga, -110.0, 110.0, {2, 2}, {2, 2}},
      // A half: INT(x + 0.5) goes up, the nearest pixel to the even one.
      {"half", unit, -110.5, -0.5, {1, 1}, {0, 0}},
      {"one and a half", unit, -109.5, -1.5, {2, 2}, {2, 2}},
      // Left of column 0: INT rounds down, it does not cut towards zero.
      {"just left of the screen", unit, -111.7, 0.7, {-1, -1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GlobeToPixel(c.k, c.gx, c.gy), c.truncated);
    EXPECT_EQ(GlobeToNearestPixel(c.k, c.gx, c.gy), c.nearest);
  }
  // Broken values land far off the screen instead of anywhere on it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // C++ leaves the conversion of NaN or an oversized double to int undefined, so the outcome is
  // pinned here. Rows grow downwards, which is why a hugely negative gy must give a large positive
  // row.
  EXPECT_LT(GlobeToPixel(vga, nan, 0.0).x_px, -1000);
  EXPECT_GT(GlobeToPixel(vga, 1e300, -1e300).y_px, 100000);
}

TEST(MarkAreaCorner, GlobeAreaOrRectangularMapArea) {
  testing::MapProgram vga(common::Adapter::kVga);
  vga.program.settings.mapMode = common::MapModeFromCode(600);
  // The corner is the last pixel inside the area, counted from 0: a globe area 480 pixels wide
  // ends at column 479.
  EXPECT_EQ(MarkAreaCorner(vga.program), (platform::PixelPoint{479, 479}));
  vga.program.settings.mapMode = common::MapModeFromCode(0);
  EXPECT_EQ(MarkAreaCorner(vga.program), (platform::PixelPoint{639, 399}));
  testing::MapProgram ega(common::Adapter::kEga);
  ega.program.settings.mapMode = common::MapModeFromCode(500);
  EXPECT_EQ(MarkAreaCorner(ega.program), (platform::PixelPoint{479, 349}));
}

}  // namespace
}  // namespace kalviro::maps

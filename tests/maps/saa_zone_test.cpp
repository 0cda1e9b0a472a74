#include "maps/saa_zone.h"

#include <gtest/gtest.h>

#include "maps/map_test_support.h"
#include "maps/map_window.h"

namespace kalviro::maps {
namespace {

using testing::MapProgram;

constexpr int kGrey = 7;

TEST(SaaZone, SizeGrowsWithAltitudeBetweenItsLimits) {
  struct Case {
    double altitudeNm;
    int halfWidth_deg;
    double aspect;
  };
  const Case cases[] = {
      {100.0, 40, 0.4},           // below 160 nm: the smallest zone
      {160.5, 40, 0.4},           // growth nearest(0.5) = 0, halves to even
      {250.0, 55, 90 / 800.0 + 0.4},
      {349.0, 72, 189 / 800.0 + 0.4},
      {350.0, 72, 190 / 800.0 + 0.4},
      {5000.0, 72, 190 / 800.0 + 0.4},  // above 350 nm: the largest
  };
  for (const Case& c : cases) {
    const SaaEllipse e = SaaEllipseFor(c.altitudeNm);
    EXPECT_EQ(e.halfWidth_deg, c.halfWidth_deg) << c.altitudeNm;
    EXPECT_DOUBLE_EQ(e.aspect, c.aspect) << c.altitudeNm;
  }
}

// Columns of the map holding a grey pixel.
std::pair<int, int> GreySpan(MapProgram& t) {
  int left = 640, right = -1;
  for (int y = 1; y <= 398; ++y)
    for (int x = 1; x <= 638; ++x)
      if (t.Pixel(x, y) == kGrey) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

TEST(SaaZone, EllipseCentredOffBrazilOnBothCentrings) {
  for (bool pacific : {false, true}) {
    MapProgram t;
    t.program.settings.features.saaZone = common::Switch::kOn;
    t.program.display.pacificCentred = pacific;
    SelectMapWindow(t.program);
    DrawSaaZone(t.program, 250.0);  // 55 degrees each way of 20 W
    LeaveMapWindow(t.program);
    if (!pacific) {
      const auto [left, right] = GreySpan(t);
      EXPECT_NEAR(left, MapToPixel(t.program, -38.0, -75.0).x_px, 2);
      EXPECT_NEAR(right, MapToPixel(t.program, -38.0, 35.0).x_px, 2);
    } else {
      // 0..360 E: the zone's eastern part comes from the copy at 20 W, its
      // western part from the copy at 340 E; nothing between 40 E and 280 E.
      const int from = MapToPixel(t.program, -38.0, 40.0).x_px;
      const int to = MapToPixel(t.program, -38.0, -80.0).x_px;
      EXPECT_EQ(t.CountColour(kGrey, from, 1, to, 398), 0);
      EXPECT_GT(t.CountColour(kGrey, 1, 1, from, 398), 10);
      EXPECT_GT(t.CountColour(kGrey, to, 1, 638, 398), 10);
    }
    // Its top: aspect x horizontal radius in pixels above the centre row.
    const int centreRow = MapToPixel(t.program, -38.0, -20.0).y_px;
    const double halfWidth_px = 55.0 * 638.0 / 360.0;
    const int centreColumn = MapToPixel(t.program, -38.0, -20.0).x_px;
    int top = 400;
    for (int y = 1; y <= 398; ++y)
      if (t.Pixel(centreColumn, y) == kGrey) top = std::min(top, y);
    EXPECT_NEAR(centreRow - top, (90 / 800.0 + 0.4) * halfWidth_px, 2.0) << pacific;
  }
}

TEST(SaaZone, NothingWhenOffOrOnTheGlobe) {
  for (auto [feature, mode] : {std::pair{common::Switch::kOff, 0}, std::pair{common::Switch::kOn, 500}}) {
    MapProgram t;
    t.program.settings.features.saaZone = feature;
    t.program.settings.mapMode = common::MapModeFromCode(mode);
    DrawSaaZone(t.program, 250.0);
    EXPECT_EQ(t.CountColour(kGrey), 0);
  }
}

}  // namespace
}  // namespace kalviro::maps

/*
 * Pins how map modes are classified and how they convert to and from integer codes. One table
 * lists the expected answers of the predicates for each kind of mode, and two further tests send
 * numbers through a conversion and back. The tests share no state, so their order does not matter.
 */
#include "common/map_mode.h"

#include <gtest/gtest.h>

namespace kalviro::maps {
namespace {

TEST(MapMode, EachKindAnswersEachQuestion) {
  struct Case {
    MapMode mode;
    bool quadrant, globe, fixed, centred, onSatellite, onLocation, onStation, automatic;
  };
  // mode                      quad   globe  fixed  centred sat    loc    station auto
  const Case cases[] = {
      {MapMode::kWorld,            false, false, true,  false, false, false, false, true},
      {QuadrantMap(1),             true,  false, true,  false, false, false, false, true},
      {QuadrantMap(12),            true,  false, true,  false, false, false, false, true},
      {MapMode::kZoom,             false, false, false, true,  true,  false, false, true},
      {MapMode::kLocation,         false, false, false, true,  false, true,  false, false},
      {MapMode::kTracking,         false, false, false, true,  false, false, true,  false},
      {MapMode::kGlobeOnSatellite, false, true,  false, false, true,  false, false, false},
      {MapMode::kGlobeOnLocation,  false, true,  false, false, false, true,  false, false},
      {MapMode::kGlobeOnStation,   false, true,  false, false, false, false, true,  false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MapModeCode(c.mode));
    EXPECT_EQ(IsQuadrant(c.mode), c.quadrant);
    EXPECT_EQ(IsGlobe(c.mode), c.globe);
    // Rectangular has no column of its own because it must be the exact opposite of globe: kZoom
    // expects true, kGlobeOnStation false.
    EXPECT_EQ(IsRectangular(c.mode), !c.globe);
    EXPECT_EQ(IsFixedMap(c.mode), c.fixed);
    EXPECT_EQ(IsCentredMap(c.mode), c.centred);
    EXPECT_EQ(CentresOnSatellite(c.mode), c.onSatellite);
    EXPECT_EQ(CentresOnLocation(c.mode), c.onLocation);
    EXPECT_EQ(CentresOnStation(c.mode), c.onStation);
    EXPECT_EQ(FollowsAutomaticMaps(c.mode), c.automatic);
  }
}

TEST(MapMode, QuadrantNumbersRoundTrip) {
  // Quadrant numbers start at 1, which leaves 0 free as the answer for modes that are not
  // quadrants.
  for (int n = 1; n <= kQuadrantCount; ++n) EXPECT_EQ(QuadrantNumber(QuadrantMap(n)), n);
  EXPECT_EQ(QuadrantNumber(MapMode::kWorld), 0);
  EXPECT_EQ(QuadrantNumber(MapMode::kZoom), 0);
}

TEST(MapMode, StoredCodesOutsideTheListBecomeTheWorldMap) {
  // Each pair is a stored code and the code it must come back as. 12 is the last quadrant and
  // survives, 13 falls in the gap before 100 and becomes 0, and so do negatives.
  const std::pair<int, int> cases[] = {{0, 0},     {1, 1},     {12, 12},   {13, 0},   {99, 0},   {-1, 0},
                                       {100, 100}, {150, 0},   {200, 200}, {300, 300}, {400, 0}, {500, 500},
                                       {600, 600}, {700, 700}, {800, 0},   {-500, 0}};
  for (const auto& [code, expected] : cases) EXPECT_EQ(MapModeCode(MapModeFromCode(code)), expected) << code;
}

}  // namespace
}  // namespace kalviro::maps

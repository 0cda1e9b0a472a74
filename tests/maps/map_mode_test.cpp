/*
 * Checks how map modes are classified and how stored integer codes become modes. A table puts
 * world, quadrant, zoom, location, tracking and globe modes through the same predicates. The other
 * tests take quadrant numbers to modes and back, and pass good and bad codes through
 * MapModeFromCode and MapModeCode.
 */
#include "common/map_mode.h"

#include <gtest/gtest.h>

namespace kalviro::maps {
namespace {

TEST(MapMode, EachKindAnswersEachQuestion) {
  struct Case {
    common::MapMode mode;
    bool quadrant, globe, fixed, centred, onSatellite, onLocation, onStation, automatic;
  };
  // mode                      quad   globe  fixed  centred sat    loc    station auto
  const Case cases[] = {
      {common::MapMode::kWorld,            false, false, true,  false, false, false, false, true},
      {common::QuadrantMap(1),             true,  false, true,  false, false, false, false, true},
      {common::QuadrantMap(12),            true,  false, true,  false, false, false, false, true},
      {common::MapMode::kZoom,             false, false, false, true,  true,  false, false, true},
      {common::MapMode::kLocation,         false, false, false, true,  false, true,  false, false},
      {common::MapMode::kTracking,         false, false, false, true,  false, false, true,  false},
      {common::MapMode::kGlobeOnSatellite, false, true,  false, false, true,  false, false, false},
      {common::MapMode::kGlobeOnLocation,  false, true,  false, false, false, true,  false, false},
      {common::MapMode::kGlobeOnStation,   false, true,  false, false, false, false, true,  false},
  };
  for (const Case& c : cases) {
    // The expectations are shared by all rows, so a failure needs the mode's code to show which
    // row broke.
    SCOPED_TRACE(common::MapModeCode(c.mode));
    EXPECT_EQ(common::IsQuadrant(c.mode), c.quadrant);
    EXPECT_EQ(common::IsGlobe(c.mode), c.globe);
    // Rectangular must be the exact opposite of globe, so it has no column of its own.
    EXPECT_EQ(common::IsRectangular(c.mode), !c.globe);
    EXPECT_EQ(common::IsFixedMap(c.mode), c.fixed);
    // Globes answer false here although they too centre on something; only rectangular maps count
    // as centred.
    EXPECT_EQ(common::IsCentredMap(c.mode), c.centred);
    EXPECT_EQ(common::CentresOnSatellite(c.mode), c.onSatellite);
    EXPECT_EQ(common::CentresOnLocation(c.mode), c.onLocation);
    EXPECT_EQ(common::CentresOnStation(c.mode), c.onStation);
    EXPECT_EQ(common::FollowsAutomaticMaps(c.mode), c.automatic);
  }
}

TEST(MapMode, QuadrantNumbersRoundTrip) {
  for (int n = 1; n <= common::kQuadrantCount; ++n) EXPECT_EQ(common::QuadrantNumber(common::QuadrantMap(n)), n);
  // Zero means "not a quadrant", which is why real quadrant numbers start at 1.
  EXPECT_EQ(common::QuadrantNumber(common::MapMode::kWorld), 0);
  EXPECT_EQ(common::QuadrantNumber(common::MapMode::kZoom), 0);
}

TEST(MapMode, StoredCodesOutsideTheListBecomeTheWorldMap) {
  // Codes must match exactly and are not rounded to a nearby hundred: 150 gives 0, not 100.
  const std::pair<int, int> cases[] = {{0, 0},     {1, 1},     {12, 12},   {13, 0},   {99, 0},   {-1, 0},
                                       {100, 100}, {150, 0},   {200, 200}, {300, 300}, {400, 0}, {500, 500},
                                       {600, 600}, {700, 700}, {800, 0},   {-500, 0}};
  for (const auto& [code, expected] : cases) EXPECT_EQ(common::MapModeCode(common::MapModeFromCode(code)), expected) << code;
}

}  // namespace
}  // namespace kalviro::maps

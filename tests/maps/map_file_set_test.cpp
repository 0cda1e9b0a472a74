/*
 * Checks the inclusive upper limits at which a measure moves on to the next file set: 900, 1350
 * and 1800, with negatives in set 1.
 */
#include "maps/map_file_set.h"

#include <gtest/gtest.h>

namespace kalviro::maps {
namespace {

TEST(FileSetForMeasure, Boundaries) {
  const int measures[] = {0, 450, 900, 901, 1350, 1351, 1800, 1801, 2700, 5400, 30000, -5};
  const int sets[] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 1};
  for (std::size_t i = 0; i < std::size(measures); ++i)
    EXPECT_EQ(FileSetForMeasure(measures[i]), sets[i]) << measures[i];
  EXPECT_EQ(FileSetName(3), "EARTH3");
}

}  // namespace
}  // namespace kalviro::maps

#include "locations/maidenhead.h"

#include <gtest/gtest.h>

#include <string>

namespace kalviro::locations {
namespace {

// Half the smallest cell of a six-character locator is 2.5' x 1.25'; the
// centres below are exact to far better than a metre.
constexpr double kMicrodegree = 1e-6;

TEST(Maidenhead, CentresOfLocators) {
  struct Case {
    const char* locator;
    double latitude_deg, longitude_deg;
  };
  // By the definition: field 20 x 10 degrees from 180 W, 90 S; square 2 x 1;
  // subsquare 5' x 2.5'; extended square 30" x 15"; the centre of the cell.
  const Case cases[] = {
      {"JO62QM", 52.0 + 12.0 / 24.0 + 1.0 / 48.0, 12.0 + 16.0 * 2.0 / 24.0 + 1.0 / 24.0},  // Berlin
      {"jo62qm", 52.5208333333, 13.375},
      {"  JO62qm ", 52.5208333333, 13.375},
      {"JO62", 52.5, 13.0},
      {"JO", 55.0, 10.0},
      {"DN70gg", 40.0 + 6.0 / 24.0 + 1.0 / 48.0, -106.0 + 6.0 / 12.0 + 1.0 / 24.0},  // the default home
      {"FN31pr", 41.0 + 17.0 / 24.0 + 1.0 / 48.0, -74.0 + 15.0 / 12.0 + 1.0 / 24.0},
      {"JO62QM55", 52.0 + 12.0 / 24.0 + 5.0 / 240.0 + 1.0 / 480.0, 12.0 + 16.0 / 12.0 + 5.0 / 120.0 + 1.0 / 240.0},
      {"AA00aa", -90.0 + 1.0 / 48.0, -180.0 + 1.0 / 24.0},
      {"RR99xx", 90.0 - 1.0 / 48.0, 180.0 - 1.0 / 24.0},
  };
  for (const Case& c : cases) {
    const auto centre = MaidenheadCentre(c.locator);
    ASSERT_TRUE(centre.has_value()) << c.locator;
    EXPECT_NEAR(centre->latitude_deg, c.latitude_deg, kMicrodegree) << c.locator;
    EXPECT_NEAR(centre->longitude_deg, c.longitude_deg, kMicrodegree) << c.locator;
  }
}

TEST(Maidenhead, TextsThatAreNoLocator) {
  for (const char* text : {"", " ", "J", "JO6", "SO62", "JS62", "JO6A", "JO62QY", "JO62QM5", "JO62QM5A", "12AB",
                           "JO62QM55AA", "40.25", "J062QM", "JO-2QM"}) {
    EXPECT_FALSE(MaidenheadCentre(text).has_value()) << text;
  }
}

TEST(Maidenhead, LocatorOfAPlace) {
  struct Case {
    double latitude_deg, longitude_deg;
    const char* locator;
  };
  const Case cases[] = {
      {40.25, -105.5, "DN70gg"},     {52.5200, 13.4050, "JO62qm"}, {48.1372, 11.5756, "JN58sd"},
      {41.7147, -72.7272, "FN31pr"}, {-33.8688, 151.2093, "QF56od"}, {0.0, 0.0, "JJ00aa"},
      {90.0, 179.99, "RR99xx"},      {-90.0, -180.0, "AA00aa"},
      {90.0, 180.0, "AR09ax"},  // 180 E is 180 W
      {10.0, 190.0, "AK50aa"},  // 190 E is 170 W
  };
  for (const Case& c : cases) EXPECT_EQ(MaidenheadLocator(c.latitude_deg, c.longitude_deg), c.locator) << c.locator;
  // A cell's centre gives the cell back.
  for (const char* locator : {"JO62qm", "DN70gg", "AA00aa", "RR99xx", "QF56od"}) {
    const auto centre = MaidenheadCentre(locator);
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(MaidenheadLocator(centre->latitude_deg, centre->longitude_deg), locator);
  }
}

}  // namespace
}  // namespace kalviro::locations

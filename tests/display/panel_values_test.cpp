/*
 * Checks the functions that turn orbit and clock numbers into the panel's fixed-width texts and
 * colour roles. They are called directly, with no program or screen, and the tests share no state.
 * Most tests run a table of inputs against exact strings in which the blanks count, because a
 * field has to cover what stood there before. A leading % marks a number too wide for its picture,
 * which is then printed in full and makes the text longer.
 */
#include "display/panel_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kalviro::display {
namespace {

// The letter follows the sign of the value before rounding, while the digits show it after
// rounding. Neither function limits its range: -105.5 passes through the latitude text unchanged.
TEST(PanelValues, LatitudeAndLongitudeKeepTheSignBesideTheHemisphere) {
  struct Case {
    double degrees;
    const char* latitude;
    const char* longitude;
  };
  const Case cases[] = {
      {-33.87, "  -33.87°S", "  -33.87°W"},
      {0.0, "    0.00°N", "    0.00°E"},
      {51.499, "   51.50°N", "   51.50°E"},
      {-105.5, " -105.50°S", " -105.50°W"},
      {179.996, "  180.00°N", "  180.00°E"},
      {-0.001, "    0.00°S", "    0.00°W"},  // rounds to 0, still south and west
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LatitudeText(c.degrees), c.latitude) << c.degrees;
    EXPECT_EQ(LongitudeText(c.degrees), c.longitude) << c.degrees;
  }
}

// Both layouts use the same number picture; the flat map's text adds four blanks after the degree
// sign.
TEST(PanelValues, InclinationPicturesOfBothLayouts) {
  EXPECT_EQ(InclinationText(51.6416, false), " 51.6416°    ");
  EXPECT_EQ(InclinationText(51.6416, true), " 51.6416°");
  EXPECT_EQ(InclinationText(0.05, true), "  0.0500°");
}

// Rounding would show an orbit before it is reached: 1.999 must read 1.99, not 2.00. A sixth digit
// before the point overflows the picture, so 123456.7 gets the % and ten characters instead of
// eight.
TEST(PanelValues, OrbitNumberIsTruncatedToHundredthsNotRounded) {
  struct Case {
    std::optional<double> orbitNumber;
    const char* text;
  };
  const Case cases[] = {
      {12345.678, "12345.67"},
      {1.999, "    1.99"},
      {0.0, "    0.00"},
      {99999.999, "99999.99"},
      {123456.7, "%123456.70"},
      {std::nullopt, "        "},  // not counted yet: blanks, never a made-up number
  };
  for (const Case& c : cases) EXPECT_EQ(OrbitNumberText(c.orbitNumber), c.text);
}

// Seconds are rounded to a whole number before the sign, days and time are taken from them. So
// -0.3 s becomes a plain zero in the after-launch colour, and 86399.7 s becomes one full day
// rather than 0/24:00:00.
TEST(PanelValues, ElapsedClockCountsUpAfterAndDownBeforeLaunch) {
  struct Case {
    double seconds;
    bool orthographic;
    const char* text;
    int role;
    const char* largeText;
    int largeRole;
  };
  // The globe's text has two more cells for the day than the flat map's. Day 12345 therefore fits
  // on the globe but gets a % on the flat map, while the large text takes five digits without one.
  // Roles 10 and 12 of the small text go with 2 and 4 of the large one.
  const Case cases[] = {
      {0.0, false, "   0/00:00:00", 10, "   0/00:00:00", 2},
      {90061.0, false, "   1/01:01:01", 10, "   1/01:01:01", 2},
      {86399.7, false, "   1/00:00:00", 10, "   1/00:00:00", 2},  // day and time agree at the rounding
      {-1.0, false, "  -0/00:00:01", 12, "  -0/00:00:01", 4},
      {-0.3, false, "   0/00:00:00", 10, "   0/00:00:00", 2},
      {-3600.4, false, "  -0/01:00:00", 12, "  -0/01:00:00", 4},
      {-86399.0, false, "  -0/23:59:59", 12, "  -0/23:59:59", 4},
      {-86400.0, false, "  -1/00:00:00", 12, "  -1/00:00:00", 4},
      {-90061.0, false, "  -1/01:01:01", 12, "  -1/01:01:01", 4},
      {-5.0, true, "    -0/00:00:05", 12, "  -0/00:00:05", 4},
      {12345.0 * 86400.0 + 7.0, true, " 12345/00:00:07", 10, "12345/00:00:07", 2},
      {12345.0 * 86400.0, false, "%12345/00:00:00", 10, "12345/00:00:00", 2},
  };
  for (const Case& c : cases) {
    const ElapsedClock clock = ElapsedClockFor(c.seconds, c.orthographic);
    EXPECT_EQ(clock.text, c.text) << c.seconds;
    EXPECT_EQ(RoleIndex(clock.role), c.role) << c.seconds;
    EXPECT_EQ(clock.largeText, c.largeText) << c.seconds;
    EXPECT_EQ(RoleIndex(clock.largeRole), c.largeRole) << c.seconds;
  }
}

TEST(PanelValues, LightingSymbolsAndVis) {
  EXPECT_EQ(LightingSymbolFor(3, true).text, "☼");
  EXPECT_EQ(RoleIndex(LightingSymbolFor(3, true).role), 15);
  EXPECT_EQ(LightingSymbolFor(2, true).text, "+");
  EXPECT_EQ(RoleIndex(LightingSymbolFor(2, true).role), 14);
  EXPECT_EQ(LightingSymbolFor(1, true).text, "-");
  EXPECT_EQ(RoleIndex(LightingSymbolFor(1, true).role), 12);
  EXPECT_EQ(LightingSymbolFor(0, true).text, " ");
  EXPECT_EQ(LightingSymbolFor(3, false).text, " ");  // lighting not shown

  struct Case {
    bool dark;
    int lighting;
    double elevation;
    bool vis;
  };
  // VIS needs darkness, a lighting value above 0 and at least 4 degrees of elevation. Each false
  // case breaks just one of these, and 4.0 and 3.9 sit on either side of the limit.
  const Case cases[] = {
      {true, 3, 4.0, true}, {true, 1, 45.0, true}, {true, 3, 3.9, false},
      {false, 3, 45.0, false}, {true, 0, 45.0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowsVis(c.dark, c.lighting, c.elevation), c.vis) << c.elevation;
}

TEST(PanelValues, TimeStepNote) {
  // Normal speed gives five blanks, as wide as (x10), so printing it wipes an earlier note.
  EXPECT_EQ(TimeStepText(1), "     ");
  EXPECT_EQ(TimeStepText(10), "(x10)");
  EXPECT_EQ(TimeStepText(60), "(x60)");
}

TEST(PanelValues, CoordinateModesAndLabels) {
  EXPECT_EQ(EffectiveCoordinateMode(3, 0), 1);  // no target number: azimuth and elevation
  EXPECT_EQ(EffectiveCoordinateMode(3, 25544), 3);
  EXPECT_EQ(EffectiveCoordinateMode(0, 0), 0);
  // A mode outside the known ones also falls back to azimuth and elevation.
  EXPECT_EQ(EffectiveCoordinateMode(7, 0), 1);

  using Labels = std::array<std::string, 3>;
  // The flag picks the layout: the same label can be spaced differently, and the target heading is
  // two characters longer with it set.
  EXPECT_EQ(CoordinateLabels(0, false, 0), (Labels{"Rng:   ", "RA :", "DEC:"}));
  EXPECT_EQ(CoordinateLabels(0, true, 0), (Labels{"Rng:   ", "RA: ", "DEC:"}));
  EXPECT_EQ(CoordinateLabels(1, false, 0), (Labels{"Rng:   ", "Alt:", "Azm:"}));
  EXPECT_EQ(CoordinateLabels(2, true, 0), (Labels{"X:     ", "Y:  ", "Z:  "}));
  EXPECT_EQ(CoordinateLabels(3, false, 20580), (Labels{"TARGET: 20580   ", "Rng:", "Vel:"}));
  EXPECT_EQ(CoordinateLabels(3, true, 20580), (Labels{"TARGET:   20580   ", "Rng:", "Vel:"}));
}

// The unit switch converts distances only: 1852 km reads 1000.00 nm, while the angles stay the
// same with either setting.
TEST(PanelValues, CoordinateValuesInTheDistanceUnit) {
  orbit::OrbitState state;
  state.rangeKm = 1852.0;  // 1000 nm
  state.topoRightAscension = 5.5;
  state.topoDeclination = -20.254;
  state.elevation = -3.0;
  state.azimuth = 245.6;
  state.eciPosition = {-1852.0, 3704.0, 0.0};
  using Values = std::array<std::string, 3>;
  EXPECT_EQ(CoordinateValues(0, state, common::Switch::kOn), (Values{"  1000.00 nm", "     5.50h  ", "   -20.25°   "}));
  EXPECT_EQ(CoordinateValues(1, state, common::Switch::kOn), (Values{"  1000.00 nm", "    -3.00°  ", "   245.60°   "}));
  EXPECT_EQ(CoordinateValues(1, state, common::Switch::kOff), (Values{"  1852.00 km", "    -3.00°  ", "   245.60°   "}));
  EXPECT_EQ(CoordinateValues(2, state, common::Switch::kOn), (Values{" -1000.00 nm", "  2000.00 nm", "     0.00 nm"}));
}

TEST(PanelValues, RangeRateOnlyWithinItsPlausibleWindow) {
  // Samples 1/1024 day (84.375 s) apart, so every difference is exact.
  const double jd = 2461400.0;
  const double step_s = 84.375;
  // 1/1024 is a power of two, so a Julian date holds it without rounding, and 86400 / 1024 gives
  // the 84.375 s above.
  const double previousJd = jd - 1.0 / 1024.0;
  struct Case {
    double range;
    double rate_kms;
    common::Switch unitsNm;
    const char* text;
  };
  const std::string blank(13, ' ');
  const Case cases[] = {
      {1000.0, -10.0, common::Switch::kOn, "-32808.3 ft/s"},
      {1000.0, -10.0, common::Switch::kOff, "-10000.00 m/s"},
      {1000.0, 0.25, common::Switch::kOn, "   820.2 ft/s"},
      {1000.0, 0.25, common::Switch::kOff, "   250.00 m/s"},
      {4999.0, 1000.0, common::Switch::kOn, "%3280833.4 ft/s"},  // the fastest rate still shown
      {5000.0, 0.25, common::Switch::kOn, blank.c_str()},          // too far
      {1000.0, -100.0, common::Switch::kOn, blank.c_str()},        // implausible
      {4999.0, 1000.02, common::Switch::kOn, blank.c_str()},
  };
  for (const Case& c : cases) {
    // Works back to the earlier range from the wanted rate: -10 km/s at 1000 km gives 1000 +
    // 843.75 = 1843.75 km. A shrinking range thus has a negative rate.
    const double previous = c.range - c.rate_kms * step_s;
    EXPECT_EQ(RangeRateText(c.range, jd, previous, previousJd, c.unitsNm), c.text) << c.range << " " << c.rate_kms;
  }
  EXPECT_EQ(RangeRateText(1000.0, jd, 0.0, previousJd, common::Switch::kOn), blank);  // no previous sample
  // Two samples at the same time would mean dividing by zero, so the answer is blanks.
  EXPECT_EQ(RangeRateText(1000.0, jd, 999.0, jd, common::Switch::kOn), blank);         // same instant
}

// In one line the orbit number is cut, 1234.9 to 1234, while the longitude is rounded, -33.456 to
// -33.46.
TEST(PanelValues, NodeValuesAndDaySplit) {
  orbit::NodeRecord node;
  node.found = true;
  node.time = 90061.4;
  node.longitude = -33.456;
  node.orbitNumber = 1234.9;
  EXPECT_EQ(NodeValuesText(node), " 1234  -33.46°    1/01:01:01");

  // 86399.6 s rounds to 86400 before it is split, so the day and the time carry over together.
  EXPECT_EQ(SplitDaysAndTime(86399.6).days, 1);
  EXPECT_EQ(SplitDaysAndTime(86399.6).time, "00:00:00");
  EXPECT_EQ(SplitDaysAndTime(3723.2).time, "01:02:03");
}

}  // namespace
}  // namespace kalviro::display

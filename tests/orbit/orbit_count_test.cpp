/*
 * Checks how revolutions are counted: the search for an ascending node, the reference built from
 * it, and the detection of node crossings between two steps. Most tests parse one ISS set, alter a
 * field if needed, let SetUpOrbitCount fill an OrbitCountReference for a Julian date and only then
 * read it through OrbitNumber. Node times are seconds from the set's epoch, and the same
 * PropagatorState serves the search and the latitude checks after it.
 */
#include "orbit/orbit_count.h"

#include <gtest/gtest.h>

#include <cmath>

#include "elements/two_line_parser.h"

namespace kalviro::orbit {
namespace {

// ISS, from the bundled element file.
constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

// The parsers return a value that tests false on success. A failed line is recorded, but the set
// is still returned.
elements::ElementSet Parse(const char* line1, const char* line2) {
  elements::ElementSet set;
  EXPECT_FALSE(elements::ParseLine1(line1, set));
  EXPECT_FALSE(elements::ParseLine2(line2, set));
  return set;
}

double LatitudeAt(const elements::ElementSet& set, PropagatorState& p, double t) {
  OrbitState o;
  EXPECT_EQ(Propagate(set, p, t, o), PropagateResult::ok);
  return o.latitude;
}

TEST(OrbitCount, AscendingNodeWithinOneSecond) {
  const auto set = Parse(kIss1, kIss2);
  PropagatorState p;
  OrbitState o;
  for (double start : {0.0, 1000.0, 2500.0, 86400.0}) {
    const auto node = FindAscendingNode(set, p, o, start);
    ASSERT_TRUE(node) << start;
    // The crossing lies within a second of the result.
    const double before = LatitudeAt(set, p, *node - 1.0);
    const double at = LatitudeAt(set, p, *node);
    const double after = LatitudeAt(set, p, *node + 1.0);
    // The three cases are a crossing in the second before the node, in the second after it, or
    // anywhere across the two.
    EXPECT_TRUE((before < 0.0 && at >= 0.0) || (at < 0.0 && after >= 0.0) || (before < 0 && after > 0)) << start;
    // The node may lie on either side of the start, but less than one mean revolution away, here
    // 86400 / 15.5419 = 5559 s.
    EXPECT_LT(std::fabs(*node - start), 86400.0 / set.meanMotion) << start;
  }
}

TEST(OrbitCount, ReferenceAndNumbers) {
  const auto set = Parse(kIss1, kIss2);
  PropagatorState p;
  OrbitState o;
  OrbitCountReference ref;
  SetUpOrbitCount(set, p, o, set.epochJulianDate + 2.0, ref);
  // ISS: a nodal period of about 92.6 minutes.
  EXPECT_NEAR(ref.period_s, 86400.0 / set.meanMotion, 30.0);
  EXPECT_GT(ref.nodeTime, 2 * 86400.0 - ref.period_s - 2);
  // The 0.1 keeps a quotient just short of a whole number from losing a revolution: 30.98 counts
  // as 31.
  EXPECT_EQ(ref.revolutionsToNode, std::floor((ref.nodeTime - ref.epochNodeTime) / ref.period_s + 0.1));
  // Just after the reference node the orbit number is a whole number plus a little.
  const double n = OrbitNumber(ref, set.revAtEpoch, ref.nodeTime + 10.0);
  EXPECT_NEAR(n - std::floor(n), 10.0 / ref.period_s, 1e-9);
  EXPECT_EQ(std::floor(n), set.revAtEpoch + ref.revolutionsToNode);
}

TEST(OrbitCount, SlowOrbitsCountFromTheEpoch) {
  // A geosynchronous-region set: mean motion 1.0.
  auto set = Parse("1 19548U 88091B   18020.50000000 -.00000100  00000-0  00000+0 0  9995",
                   "2 19548  13.5000 340.0000 0003000 300.0000  60.0000  1.00270000 10002");
  // Replaces the parsed 1.0027 so that a revolution is exactly 86400 s and half a day adds exactly
  // 0.5.
  set.meanMotion = 1.0;
  PropagatorState p;
  OrbitState o;
  OrbitCountReference ref;
  SetUpOrbitCount(set, p, o, set.epochJulianDate + 5.5, ref);
  EXPECT_DOUBLE_EQ(ref.period_s, 86400.0);
  EXPECT_DOUBLE_EQ(OrbitNumber(ref, set.revAtEpoch, 43200.0), set.revAtEpoch + 0.5);
}

TEST(OrbitCount, NoMeanMotionGivesAStandingCountNotInfinity) {
  // NaN fails every ordered comparison and 1e308 is finite and positive, so a check for "zero or
  // less" alone would miss both.
  for (const double meanMotion : {0.0, -1.0, std::nan(""), 1e308}) {
    auto set = Parse(kIss1, kIss2);
    set.meanMotion = meanMotion;
    PropagatorState p;
    OrbitState o;
    OrbitCountReference ref;
    SetUpOrbitCount(set, p, o, set.epochJulianDate + 1.0, ref);
    EXPECT_EQ(ref.omega, 0.0) << meanMotion;
    EXPECT_DOUBLE_EQ(OrbitNumber(ref, set.revAtEpoch, 43200.0), set.revAtEpoch) << meanMotion;
  }
}

TEST(OrbitCount, EquatorialOrbitHasNoNode) {
  auto set = Parse(kIss1, kIss2);
  // In the equator plane the latitude has no sign change to find, so the reference falls back to
  // node time 0 and the mean-motion period.
  set.inclination = 0.0;
  PropagatorState p;
  ResetPropagator(p);
  OrbitState o;
  EXPECT_FALSE(FindAscendingNode(set, p, o, 0.0));
  OrbitCountReference ref;
  SetUpOrbitCount(set, p, o, set.epochJulianDate, ref);
  EXPECT_DOUBLE_EQ(ref.nodeTime, 0.0);
  EXPECT_NEAR(ref.period_s, 86400.0 / set.meanMotion, 1e-9);
}

TEST(OrbitCount, NodeCrossingInterpolates) {
  NodeCrossings nodes;
  CheckNodeCrossing(nodes, 100.0, -0.2, 10.0, 7.95, 0.0);
  EXPECT_FALSE(nodes.ascending.found);  // no previous step yet
  // Latitude goes from -0.2 to 0.3, so the crossing is 0.2 / 0.5 = 0.4 of the step: longitude 10 +
  // 0.4 * 4 = 11.6, time 100 + 0.4 * 10 plus the offset of 500.
  CheckNodeCrossing(nodes, 110.0, 0.3, 14.0, 7.95, 500.0);
  ASSERT_TRUE(nodes.ascending.found);
  EXPECT_NEAR(nodes.ascending.longitude, 11.6, 1e-12);
  EXPECT_NEAR(nodes.ascending.time, 104.0 + 500.0, 1e-12);  // 40 % of the step after tp
  EXPECT_DOUBLE_EQ(nodes.ascending.orbitNumber, 8.0);       // rounded up by the 0.1 margin
  CheckNodeCrossing(nodes, 120.0, -0.1, 18.0, 8.02, 0.0);
  ASSERT_TRUE(nodes.descending.found);
  // The descending node keeps the number as given, unrounded. Its fraction is 0.3 / 0.4 = 0.75,
  // hence longitude 14 + 0.75 * 4 = 17.
  EXPECT_DOUBLE_EQ(nodes.descending.orbitNumber, 8.02);
  EXPECT_NEAR(nodes.descending.longitude, 17.0, 1e-12);
}

}  // namespace
}  // namespace kalviro::orbit

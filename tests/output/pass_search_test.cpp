/*
 * Holds the passes PassFinder finds to those BruteForcePasses lists for the same elements,
 * observer and window. A search is a chain of Next calls: each starts one second after the LOS of
 * the pass before and the chain ends at the first outcome other than found. The comparison runs
 * over chosen satellites and places, then over the bundled sets from one home. The remaining tests
 * cover a start in mid-pass and the outcomes that bring no pass. Times are seconds since the epoch
 * of the element set.
 */
#include "output/pass_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "elements/two_line_parser.h"
#include "orbit/frames.h"
#include "output/brute_force_passes.h"
#include "output/test_sets.h"

namespace kalviro::output {
namespace {

// The reference has its AOS and LOS on a grid of whole seconds from the start, so a finer answer
// may lie up to one step away.
constexpr double kOneSecond = 1.0;
constexpr double kHundredthDegree = 0.01;
constexpr double kWindow_s = 172800.0;

// Collects passes until Next returns something other than found, so a failed or stopped search
// looks here like a window that ended. The count is read after the loop to cover the whole search;
// a null pointer skips it.
std::vector<core::Pass> SearchedPasses(const elements::ElementSet& set, const orbit::ObserverGeometry& observer,
                                 double start_s, long* evaluations = nullptr) {
  orbit::PropagatorState state;
  PassFinder finder(set, state, observer);
  std::vector<core::Pass> passes;
  double from = start_s;
  for (core::Pass pass; finder.Next(from, start_s + kWindow_s, pass) == PassSearchOutcome::found;) {
    passes.push_back(pass);
    // A search that starts in view goes back to the true AOS, so starting again at or before this
    // LOS could return the same pass. The window's end stays fixed while the start moves.
    from = pass.los_s + 1.0;
  }
  if (evaluations) *evaluations = finder.Evaluations();
  return passes;
}

// Degrees north and east, metres, and days from the epoch, which may be negative: -0.6 starts the
// window 51840 s before it.
struct Case {
  const char* satellite;
  double latitude, longitude, elevation_m;
  double startAfterEpoch_days;
};

class PassSearchAgainstBruteForce : public ::testing::TestWithParam<Case> {};

TEST_P(PassSearchAgainstBruteForce, EveryPassWithinOneSecondAndMaximumWithinAHundredthDegree) {
  const Case& c = GetParam();
  const elements::ElementSet set = testing::BundledSet(c.satellite);
  const orbit::ObserverGeometry observer = orbit::ObserverGeometryFor(c.latitude, c.longitude, c.elevation_m);
  // A start on no whole second of the epoch: the grid is the start's.
  const double start = c.startAfterEpoch_days * 86400.0 + 0.37;
  const std::vector<testing::Interval> expected = testing::BruteForcePasses(set, observer, start, kWindow_s);
  long evaluations = 0;
  const std::vector<core::Pass> found = SearchedPasses(set, observer, start, &evaluations);
  ASSERT_EQ(found.size(), expected.size()) << c.satellite;
  ASSERT_FALSE(expected.empty()) << "a case without passes shows nothing";
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(std::string(c.satellite) + " pass " + std::to_string(i + 1));
    EXPECT_NEAR(found[i].aos_s, expected[i].aos, kOneSecond);
    EXPECT_NEAR(found[i].los_s, expected[i].los, kOneSecond);
    EXPECT_NEAR(found[i].maxElevation_deg, expected[i].maxElevation, kHundredthDegree);
    // The maximum's time is not compared with the reference; it is held between AOS and LOS.
    EXPECT_GE(found[i].max_s, found[i].aos_s);
    EXPECT_LE(found[i].max_s, found[i].los_s);
  }
  // The point of the search: far fewer evaluations than seconds in the window.
  EXPECT_LT(evaluations, 20000) << c.satellite;
}

INSTANTIATE_TEST_SUITE_P(
    RealSets, PassSearchAgainstBruteForce,
    ::testing::Values(Case{"ISS (ZARYA)", 40.25, -105.5, 1650.0, 0.3},  // the default home
                      Case{"ISS (ZARYA)", -33.9, 18.4, 10.0, 1.1}, Case{"ISS (ZARYA)", 51.5, -0.1, 20.0, -0.6},
                      Case{"HST", 0.5, -78.0, 2800.0, 0.2}, Case{"NOAA 15", 78.2, 15.6, 5.0, 0.0},
                      Case{"NOAA 15", -77.8, 166.7, 20.0, 2.5}, Case{"OSCAR 7 (AO-7)", 40.25, -105.5, 1650.0, 0.7},
                      Case{"MOLNIYA 1-91", 55.7, 37.6, 150.0, 0.1}, Case{"GPS BIIF-1  (PRN 25)", 40.25, -105.5, 1650.0, 0.0},
                      Case{"TIANGONG 1", 30.0, 120.0, 0.0, 0.4}));

// Every bundled set the predictions take (all kinds of orbit: low, sun-
// synchronous, eccentric, navigation), one day each from the default home.
TEST(PassSearch, EveryBundledSetAgainstBruteForceForADay) {
  std::ifstream in(testing::BundledElementFile(), std::ios::binary);
  std::vector<std::string> names;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // A name counts when lines starting with "1 " and "2 " follow it. The extra step of 2 with the
  // loop's own lands on the next name, while a stray line moves the scan on by one, so it finds
  // its place again.
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i + 1].rfind("1 ", 0) == 0 && lines[i + 2].rfind("2 ", 0) == 0) {
      std::string name = lines[i];
      while (!name.empty() && name.back() == ' ') name.pop_back();
      names.push_back(name);
      i += 2;
    }
  }
  // Guards against a file that was misread: with few or no names the loop below would prove
  // nothing.
  ASSERT_GT(names.size(), 30u);
  const orbit::ObserverGeometry home = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
  int checked = 0;
  for (const std::string& name : names) {
    const elements::ElementSet set = testing::BundledSet(name);
    // In revolutions per day, the same floor below which PredictPasses refuses a set.
    if (set.meanMotion < 1.5) continue;
    SCOPED_TRACE(name);
    const double start = 0.25 * 86400.0;
    const std::vector<testing::Interval> expected = testing::BruteForcePasses(set, home, start, 86400.0);
    orbit::PropagatorState state;
    PassFinder finder(set, state, home);
    std::vector<core::Pass> found;
    double from = start;
    for (core::Pass pass; finder.Next(from, start + 86400.0, pass) == PassSearchOutcome::found; from = pass.los_s + 1.0)
      found.push_back(pass);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].aos_s, expected[i].aos, kOneSecond);
      EXPECT_NEAR(found[i].los_s, expected[i].los, kOneSecond);
      EXPECT_NEAR(found[i].maxElevation_deg, expected[i].maxElevation, kHundredthDegree);
    }
    ++checked;
  }
  EXPECT_GT(checked, 25);
}

TEST(PassSearch, SatelliteInViewAtTheStartHasItsTrueEarlierAos) {
  const elements::ElementSet set = testing::BundledSet("ISS (ZARYA)");
  const orbit::ObserverGeometry observer = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
  const std::vector<core::Pass> passes = SearchedPasses(set, observer, 0.3 * 86400.0);
  ASSERT_FALSE(passes.empty());
  const core::Pass middle = passes.front();
  // A whole second well inside the pass: AOS 100.0 and LOS 701.0 give 400.5, floored to 400.
  const double inside = std::floor((middle.aos_s + middle.los_s) / 2.0);
  const std::vector<core::Pass> again = SearchedPasses(set, observer, inside);
  ASSERT_FALSE(again.empty());
  EXPECT_LT(again.front().aos_s, inside);
  EXPECT_NEAR(again.front().aos_s, middle.aos_s, kOneSecond);
  EXPECT_NEAR(again.front().los_s, middle.los_s, kOneSecond);
}

TEST(PassSearch, NeverAndAlwaysInViewEndTheWindow) {
  orbit::PropagatorState state;
  // A geostationary satellite seen from under it, and from the far side.
  const elements::ElementSet geo = testing::BundledSet("GOES 16");
  core::Pass pass;
  PassFinder under(geo, state, orbit::ObserverGeometryFor(0.0, -75.2, 0.0));
  EXPECT_EQ(under.Next(0.0, kWindow_s, pass), PassSearchOutcome::alwaysInView);
  orbit::PropagatorState other;
  PassFinder far(geo, other, orbit::ObserverGeometryFor(0.0, 105.0, 0.0));
  EXPECT_EQ(far.Next(0.0, kWindow_s, pass), PassSearchOutcome::windowEnded);
  // 48 hours in fewer than 100 evaluations means steps of about half an hour on average, so long
  // spans out of view have to be skipped.
  EXPECT_LT(far.Evaluations(), 100);
}

TEST(PassSearch, StopTestEndsTheSearch) {
  const elements::ElementSet set = testing::BundledSet("GOES 16");
  orbit::PropagatorState state;
  PassFinder finder(set, state, orbit::ObserverGeometryFor(0.0, -75.2, 0.0));
  core::Pass pass;
  // The same satellite and place give alwaysInView without a stop test, so this outcome shows the
  // test was asked before the window was used up.
  EXPECT_EQ(finder.Next(0.0, kWindow_s, pass, [] { return true; }), PassSearchOutcome::stopped);
}

TEST(PassSearch, ModelFailureIsReported) {
  elements::ElementSet set = testing::BundledSet("ISS (ZARYA)");
  set.meanMotion = 0.0;  // no orbit the model can compute
  orbit::PropagatorState state;
  PassFinder finder(set, state, orbit::ObserverGeometryFor(40.25, -105.5, 1650.0));
  core::Pass pass;
  EXPECT_EQ(finder.Next(0.0, kWindow_s, pass), PassSearchOutcome::modelFailed);
  // After modelFailed, Failure holds the propagator's own reason.
  EXPECT_NE(finder.Failure(), orbit::PropagateResult::ok);
}

}  // namespace
}  // namespace kalviro::output

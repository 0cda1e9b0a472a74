// Passes in the precise mode against skyfield's find_events at 0 degrees for
// WGS-84 observers (tools/references/make_precise_passes_reference.py, which
// says how the fixture was made): low, sun-synchronous and deep-space orbits
// over 48 hours at three sites, one near the pole.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/script_arguments.h"
#include "output/pass_search.h"
#include "output/test_sets.h"

namespace kalviro::output {
namespace {

struct ReferencePass {
  double aos = 0.0, max = 0.0, los = 0.0, maxElevation = 0.0;
};

struct ReferenceSite {
  double latitude = 0.0, longitude = 0.0, elevation_m = 0.0;
  std::vector<ReferencePass> passes;
};

struct ReferenceSet {
  std::string name;
  std::vector<ReferenceSite> sites;
};

std::vector<ReferenceSet> ReadFixture() {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/output/fixtures/precise_passes_skyfield.txt");
  std::vector<ReferenceSet> sets;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line == "END") continue;
    std::istringstream cells(line);
    if (line.rfind("SET ", 0) == 0) {
      sets.push_back({line.substr(4), {}});
    } else if (line.rfind("SITE ", 0) == 0) {
      std::string word;
      ReferenceSite site;
      cells >> word >> site.latitude >> site.longitude >> site.elevation_m;
      sets.back().sites.push_back(site);
    } else {
      ReferencePass pass;
      cells >> pass.aos >> pass.max >> pass.los >> pass.maxElevation;
      sets.back().sites.back().passes.push_back(pass);
    }
  }
  return sets;
}

constexpr double kWindow_s = 48.0 * 3600.0;
constexpr double kTwoSeconds = 2.0;
constexpr double kMaximumTolerance_deg = 0.05;
constexpr double kLeastElevationFound_deg = 0.2;
constexpr double kGridAllowance_s = 0.1;

TEST(PrecisePasses, EqualSkyfieldsEventsForLowSunSynchronousAndDeepSpaceOrbits) {
  const std::vector<ReferenceSet> sets = ReadFixture();
  ASSERT_EQ(sets.size(), 5u);
  orbit::Instant start;
  ASSERT_TRUE(orbit::ParseStart("2018-01-21 00:00:00", start));
  int compared = 0;
  double worstTime = 0.0, worstElevation = 0.0;
  for (const ReferenceSet& reference : sets) {
    const elements::ElementSet set = testing::BundledSet(reference.name);
    const double start_s = orbit::SecondsSinceEpoch(orbit::EpochInstant(set), start);
    for (const ReferenceSite& site : reference.sites) {
      SCOPED_TRACE(reference.name + " at " + std::to_string(site.latitude));
      orbit::PropagatorState propagator;
      propagator.precise = true;
      PassFinder finder(set, propagator, orbit::ObserverGeometryFor(site.latitude, site.longitude, site.elevation_m));
      std::vector<core::Pass> found;
      double from = start_s;
      for (core::Pass pass; finder.Next(from, start_s + kWindow_s, pass) == PassSearchOutcome::found;) {
        // The reference holds the passes wholly inside the window.
        if (pass.aos_s > start_s + 1.0 && pass.los_s < start_s + kWindow_s - 1.0) found.push_back(pass);
        from = pass.los_s + 1.0;
      }
      // Every reference pass that rises above 0.2 degrees is found, and
      // every pass found is one of the reference's.
      std::size_t next = 0;
      for (const ReferencePass& expected : site.passes) {
        while (next < found.size() && found[next].los_s - start_s < expected.aos - kTwoSeconds) ++next;
        if (next == found.size() || found[next].aos_s - start_s > expected.los) {
          EXPECT_LT(expected.maxElevation, kLeastElevationFound_deg) << "pass at " << expected.aos << " s missed";
          continue;
        }
        const core::Pass& pass = found[next++];
        ++compared;
        EXPECT_NEAR(pass.aos_s - start_s, expected.aos, kTwoSeconds);
        EXPECT_NEAR(pass.los_s - start_s, expected.los, kTwoSeconds);
        // Closer still: AOS is the first whole second above the horizon, LOS
        // the last (the reference's times are exact to a millisecond; a tenth
        // of a second is left for the two models' earth rotations).
        EXPECT_GT(pass.aos_s - start_s - expected.aos, -kGridAllowance_s);
        EXPECT_LT(pass.aos_s - start_s - expected.aos, 1.0 + kGridAllowance_s);
        EXPECT_LT(pass.los_s - start_s - expected.los, kGridAllowance_s);
        EXPECT_GT(pass.los_s - start_s - expected.los, -1.0 - kGridAllowance_s);
        EXPECT_NEAR(pass.maxElevation_deg, expected.maxElevation, kMaximumTolerance_deg) << "pass at " << expected.aos;
        worstTime = std::max({worstTime, std::fabs(pass.aos_s - start_s - expected.aos),
                              std::fabs(pass.los_s - start_s - expected.los)});
        worstElevation = std::max(worstElevation, std::fabs(pass.maxElevation_deg - expected.maxElevation));
      }
      EXPECT_EQ(next, found.size()) << "a pass found that the reference does not have";
    }
  }
  EXPECT_GT(compared, 100);
  RecordProperty("worst_aos_los_s", std::to_string(worstTime));
  RecordProperty("worst_max_elevation_deg", std::to_string(worstElevation));
}

}  // namespace
}  // namespace kalviro::output

// Pass searches side by side against the same searches one at a time: every
// pass, outcome and evaluation count the same, bit for bit; and the highest
// second of every short pass against all its seconds looked at one by one.
#include "output/side_by_side_search.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orbit/earth_shape.h"
#include "output/test_sets.h"

namespace kalviro::output {
namespace {

// The bundled sets come first, then one turned copy of each, then the decaying set and the
// unusable one, so n bundled sets give 2n + 2. At least two bundled sets are needed, since the
// last two are built from sets[0] and sets[1].
std::vector<elements::ElementSet> Sets() {
  std::vector<elements::ElementSet> sets = testing::AllBundledSets();
  // Copies turned to other times, one with heavy drag and one the model
  // cannot propagate at all.
  const std::size_t bundled = sets.size();
  // The bound is the count taken before the loop: the body appends to the same vector, so testing
  // against sets.size() would never end.
  for (std::size_t k = 0; k < bundled; ++k) {
    elements::ElementSet turned = sets[k];
    turned.raAscendNode += 97.0;
    // The turn grows with the index and is not wrapped here: the first copy adds 0, the fourth 3 *
    // 41 = 123, the tenth 369.
    turned.meanAnomaly += 41.0 * static_cast<double>(k);
    sets.push_back(turned);
  }
  elements::ElementSet decaying = sets[0];
  decaying.bstar = 0.019;
  decaying.meanMotion = 16.3;
  sets.push_back(decaying);
  elements::ElementSet unusable = sets[1];
  unusable.meanMotion = 0.0;
  sets.push_back(unusable);
  return sets;
}

// What one search leaves behind, in the same form for both ways of searching so that the two can
// be compared member by member.
struct Found {
  std::vector<core::Pass> passes;
  PassSearchOutcome last = PassSearchOutcome::found;
  orbit::PropagateResult failure = orbit::PropagateResult::ok;
  long evaluations = 0;
};

// Seconds from each set's own epoch: the window runs from 25920 to 198720.
constexpr double kStart_s = 0.3 * 86400.0;
constexpr double kWindow_s = 2.0 * 86400.0;

void Record(PassFinder& finder, PassSearchOutcome outcome, Found& found) {
  found.last = outcome;
  found.failure = finder.Failure();
  found.evaluations = finder.Evaluations();
}

// The reference search. It asks for one pass after another until the outcome is anything but
// found, so a failing model ends the loop just as an exhausted window does.
Found Alone(const elements::ElementSet& set, const orbit::ObserverGeometry& observer) {
  orbit::PropagatorState state;
  PassFinder finder(set, state, observer);
  Found found;
  double from = kStart_s;
  for (;;) {
    core::Pass pass;
    const PassSearchOutcome outcome = finder.Next(from, kStart_s + kWindow_s, pass);
    if (outcome != PassSearchOutcome::found) {
      Record(finder, outcome, found);
      return found;
    }
    found.passes.push_back(pass);
    // Starting one second after LOS keeps the pass just found from being found again.
    from = pass.los_s + 1.0;
  }
}

// The same loop as a coroutine, which may be suspended at each co_await. Start, window and step
// past LOS must stay equal to those in Alone, or the evaluation counts would differ. The reference
// parameters are not copied into the coroutine, so the set, observer and result must outlive the
// task.
SearchTask<bool> Together(const elements::ElementSet& set, const orbit::ObserverGeometry& observer, ViewRequest* shared,
                          Found& found) {
  orbit::PropagatorState state;
  PassFinder finder(set, state, observer, shared);
  const std::function<bool()> noStop;
  double from = kStart_s;
  for (;;) {
    core::Pass pass;
    const PassSearchOutcome outcome = co_await finder.Search(from, kStart_s + kWindow_s, pass, noStop);
    if (outcome != PassSearchOutcome::found) {
      Record(finder, outcome, found);
      co_return true;
    }
    found.passes.push_back(pass);
    from = pass.los_s + 1.0;
  }
}

// Compares bit patterns, which is stricter than ==: 0.0 and -0.0 differ, while a NaN equals one
// with the same bits.
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(SideBySideSearch, EverySetFindsWhatItFindsAlone) {
  const std::vector<elements::ElementSet> sets = Sets();
  const orbit::ObserverGeometry home = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
  // Sized before any task starts, because each task holds a reference to its element and growth
  // would leave it dangling.
  std::vector<Found> together(sets.size());
  std::size_t next = 0;
  // Hands out one task per call and nullopt once the sets run out; each task writes to the slot of
  // its own set, so the order of finishing does not matter.
  SearchSideBySide([&](ViewRequest& shared) -> std::optional<SearchTask<bool>> {
    if (next == sets.size()) return std::nullopt;
    const std::size_t i = next++;
    return Together(sets[i], home, &shared, together[i]);
  });
  ASSERT_EQ(next, sets.size());
  std::size_t passes = 0;
  bool failed = false;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    SCOPED_TRACE(sets[i].matchName + " #" + std::to_string(i));
    const Found alone = Alone(sets[i], home);
    EXPECT_EQ(together[i].last, alone.last);
    EXPECT_EQ(together[i].failure, alone.failure);
    EXPECT_EQ(together[i].evaluations, alone.evaluations);
    ASSERT_EQ(together[i].passes.size(), alone.passes.size());
    for (std::size_t p = 0; p < alone.passes.size(); ++p) {
      const core::Pass& a = alone.passes[p];
      const core::Pass& b = together[i].passes[p];
      EXPECT_TRUE(Same(a.aos_s, b.aos_s) && Same(a.los_s, b.los_s) && Same(a.max_s, b.max_s) &&
                  Same(a.maxElevation_deg, b.maxElevation_deg) && Same(a.aosAzimuth_deg, b.aosAzimuth_deg) &&
                  Same(a.losAzimuth_deg, b.losAzimuth_deg) && Same(a.maxAzimuth_deg, b.maxAzimuth_deg))
          << "pass " << p;
    }
    passes += alone.passes.size();
    failed = failed || alone.last == PassSearchOutcome::modelFailed;
  }
  EXPECT_GT(passes, 500u);
  EXPECT_TRUE(failed) << "the unusable set ends its search side by side as alone";
}

// The highest second of a short pass is found without looking at every
// second; it must be the one every second looked at gives (the first of equals).
TEST(SideBySideSearch, HighestSecondOfEveryShortPassIsTheHighestOfAllItsSeconds) {
  const std::vector<elements::ElementSet> sets = Sets();
  const orbit::ObserverGeometry home = orbit::ObserverGeometryFor(-33.9, 18.4, 20.0);
  int checked = 0;
  for (std::size_t i = 0; i < sets.size(); i += 3) {
    const Found found = Alone(sets[i], home);
    orbit::PropagatorState state;
    PassFinder looker(sets[i], state, home);
    for (const core::Pass& pass : found.passes) {
      if (pass.Duration_s() > 1800.0) continue;
      // -91 lies below any real elevation, so the first second looked at always replaces it.
      double best_s = pass.aos_s, bestElevation = -91.0, azimuth = 0.0;
      for (double t = pass.aos_s; t <= pass.los_s; t += 1.0) {
        double elevation = 0.0;
        ASSERT_TRUE(looker.LookAngles(t, elevation, azimuth));
        // Strictly greater keeps the earlier second on a tie: 10, 12, 12 degrees at seconds 100,
        // 101, 102 give 101.
        if (elevation > bestElevation) {
          bestElevation = elevation;
          best_s = t;
        }
      }
      EXPECT_EQ(pass.max_s, best_s) << sets[i].matchName << " pass at " << pass.aos_s;
      EXPECT_EQ(pass.maxElevation_deg, bestElevation);
      ++checked;
    }
  }
  // Guards against a run that passes because there was hardly a pass to compare.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace kalviro::output

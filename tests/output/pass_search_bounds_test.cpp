// The out-of-view bound against every second looked at on its own: from
// any second out of view, the seconds the bound promises hold no second in
// view, for every bundled set the search takes (and a decaying one) seen
// from four places; and it promises enough to be worth asking.
#include "output/pass_search_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "output/test_sets.h"

namespace kalviro::output {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStart_s = 0.25 * 86400.0;
constexpr double kWindow_s = 2.0 * 86400.0;

std::vector<elements::ElementSet> SearchedSets() {
  std::vector<elements::ElementSet> sets;
  for (const elements::ElementSet& set : testing::AllBundledSets()) {
    if (set.meanMotion >= 1.5) sets.push_back(set);
  }
  elements::ElementSet decaying = sets.front();
  decaying.bstar = 0.019;
  decaying.meanMotion = 16.3;
  sets.push_back(decaying);
  return sets;
}

struct Place {
  double latitude_deg, longitude_deg;
};

TEST(OutOfViewBound, NoSecondInViewWithinWhatItPromises) {
  const std::vector<elements::ElementSet> sets = SearchedSets();
  ASSERT_GT(sets.size(), 25u);
  const Place places[] = {{40.25, -105.5}, {78.2, 15.6}, {0.5, -78.0}, {-60.0, 140.0}};
  const std::size_t seconds = static_cast<std::size_t>(kWindow_s) + 1;
  for (const elements::ElementSet& set : sets) {
    SCOPED_TRACE(set.matchName);
    orbit::PropagatorState state;
    std::vector<orbit::Vector3> r(seconds), v(seconds);
    std::size_t computed = 0;
    for (; computed < seconds; ++computed) {
      const double t = kStart_s + static_cast<double>(computed);
      if (orbit::PropagateInertial(set, state, t / 60.0, r[computed], v[computed]) != orbit::PropagateResult::ok) break;
    }
    ASSERT_GT(computed, 3600u);
    // The turn rate the search gives the bound: at perigee, from the mean elements.
    const double n = set.meanMotion * 2.0 * kPi / 86400.0;
    const double e = set.eccentricity;
    const double turn = 1.05 * n * std::sqrt(1.0 + e) / std::pow(1.0 - e, 1.5);
    double longest = 0.0;
    for (const Place& place : places) {
      SCOPED_TRACE(place.latitude_deg);
      const double latitude = orbit::GeocentricLatitude(place.latitude_deg) * kPi / 180.0;
      const double cosLat = std::cos(latitude), sinLat = std::sin(latitude);
      const OutOfViewBound bound(set.meanMotion, set.eccentricity, set.inclination, orbit::kEarthRadius_km,
                                 orbit::kEarthRotation_rad_s * cosLat);
      std::vector<orbit::Vector3> o(computed);
      std::vector<char> inView(computed);
      for (std::size_t k = 0; k < computed; ++k) {
        const double jd = (kStart_s + static_cast<double>(k)) / 86400.0 + set.epochJulianDate;
        const double l = orbit::GreenwichSiderealTime(jd, orbit::UtHoursOf(jd)) + place.longitude_deg * kPi / 180.0;
        o[k] = {cosLat * std::cos(l), cosLat * std::sin(l), sinLat};
        const double radius = orbit::Length(r[k]);
        inView[k] = orbit::Dot(o[k], r[k]) / radius - orbit::kEarthRadius_km / radius > 0.0;
      }
      // The next second in view after each second (past the end: none known).
      std::vector<std::size_t> nextInView(computed + 1, computed + 1000000);
      for (std::size_t k = computed; k-- > 0;) nextInView[k] = inView[k] ? k : nextInView[k + 1];
      int failures = 0;
      for (std::size_t k = 0; k < computed && failures < 5; k += 7) {
        if (inView[k]) continue;
        const double promised = bound.Seconds(o[k], r[k], v[k], orbit::Length(r[k]), turn);
        longest = std::max(longest, promised);
        if (!(static_cast<double>(nextInView[k] - k) > promised)) {
          ADD_FAILURE() << "from " << k << " s it promises " << promised << " s, in view after " << nextInView[k] - k;
          ++failures;
        }
      }
    }
    // A low orbit is skipped for most of a revolution after each pass.
    if (set.meanMotion > 11.0) {
      EXPECT_GT(longest, 0.5 * 86400.0 / set.meanMotion);
    }
  }
}

}  // namespace
}  // namespace kalviro::output

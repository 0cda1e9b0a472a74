// The decay watch against every second tested on its own with the same model:
// its decay time is the first second the orbit cannot be computed or lies
// inside the earth, and it is the same whatever time is asked about first.
#include "orbit/decay_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elements/two_line_parser.h"
#include "orbit/earth_shape.h"
#include "orbit/script_arguments.h"
#include "orbit/vector3.h"
#include "output/test_sets.h"

namespace kalviro::orbit {
namespace {

constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";

elements::ElementSet Iss() {
  elements::ElementSet set;
  EXPECT_FALSE(elements::ParseLine1(kIss1, set));
  EXPECT_FALSE(elements::ParseLine2(kIss2, set));
  return set;
}

// Whether the model puts the set inside the earth at t, or cannot compute it.
bool Bad(const elements::ElementSet& set, PropagatorState& state, double t) {
  Vector3 r, v;
  return PropagateInertial(set, state, t / 60.0, r, v) != PropagateResult::ok || !(Length(r) >= kEarthRadius_km);
}

struct Decaying {
  const char* name;
  double meanMotion, eccentricity, bstar;
  double within_s;  // the brute force looks this far
};

void PrintTo(const Decaying& d, std::ostream* os) { *os << d.name; }

class DecayAgainstEverySecond : public ::testing::TestWithParam<Decaying> {};

TEST_P(DecayAgainstEverySecond, FirstDecayedSecondIsTheWatchs) {
  const Decaying& c = GetParam();
  elements::ElementSet set = Iss();
  set.meanMotion = c.meanMotion;
  set.eccentricity = c.eccentricity;
  set.bstar = c.bstar;
  PropagatorState state;
  int decays = 0;
  // After the epoch and before it (where the model's drag terms sink the
  // orbit too), each side on its own.
  for (const double dir : {1.0, -1.0}) {
    SCOPED_TRACE(dir);
    double first = 0.0;
    for (double t = 0.0; t <= c.within_s; t += 1.0) {
      if (Bad(set, state, dir * t)) {
        first = t;
        break;
      }
    }
    DecayWatch watch(set);
    if (first == 0.0) {
      EXPECT_FALSE(watch.DecayedAt(dir * c.within_s));
      continue;
    }
    ++decays;
    EXPECT_FALSE(watch.DecayedAt(dir * (first - 1.0)));
    ASSERT_TRUE(watch.DecayedAt(dir * first));
    EXPECT_GT(dir * watch.DecayTime(), first - 1.0);
    EXPECT_LE(dir * watch.DecayTime(), first);
    EXPECT_TRUE(watch.BelowSurface());
    EXPECT_STREQ(watch.ReasonText(), "orbit decayed: below the earth's surface");
  }
  EXPECT_GE(decays, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, DecayAgainstEverySecond,
    ::testing::Values(Decaying{"skimming", 16.4, 0.0003646, 0.0199, 86400.0},
                      // Perigee about 60 km up: it sinks at the perigees, a dip
                      // of moments at first, deeper every orbit.
                      Decaying{"eccentric", 12.6, 0.17, 0.002, 3.0 * 86400.0},
                      Decaying{"days", 16.0, 0.0003646, 0.01, 4.0 * 86400.0}),
    [](const auto& setInfo) { return std::string(setInfo.param.name); });

TEST(DecayWatch, SameDecayWhateverTheFirstQuestion) {
  // The bundled Tiangong 1 set: the model takes it inside the earth on
  // 1 July 2018 and out again at times after.
  const elements::ElementSet set = output::testing::BundledSet("TIANGONG 1");
  const Instant epoch = EpochInstant(set);
  auto at = [&](const std::string& utc) {
    Instant i;
    EXPECT_TRUE(ParseStart(utc, i));
    return SecondsSinceEpoch(epoch, i);
  };
  const double reemerged = at("2018-07-01 09:00:00");
  PropagatorState state;
  ASSERT_FALSE(Bad(set, state, reemerged)) << "the model alone calls this time good";

  DecayWatch early(set);
  EXPECT_FALSE(early.DecayedAt(at("2018-06-25 00:00:00")));
  ASSERT_TRUE(early.DecayedAt(reemerged));
  const double decay = early.DecayTime();
  EXPECT_EQ(UtcText(InstantAfter(epoch, decay), 0), "2018-07-01 07:51:04");
  for (const char* first : {"2018-07-01 09:00:00", "2018-07-01 07:52:00", "2018-07-03 00:00:00", "2019-01-01 00:00:00"}) {
    SCOPED_TRACE(first);
    DecayWatch watch(set);
    ASSERT_TRUE(watch.DecayedAt(at(first)));
    EXPECT_EQ(watch.DecayTime(), decay);
    EXPECT_FALSE(watch.DecayedAt(decay - 0.01));
  }
  // Every minute up to three days before, and every second of those three
  // days, the model keeps the orbit outside the earth.
  const double finalDays = decay - 3.0 * 86400.0;
  for (double t = 0.0; t < finalDays; t += 60.0) ASSERT_FALSE(Bad(set, state, t)) << t;
  double firstBad = 0.0;
  for (double t = std::ceil(finalDays);; t += 1.0) {
    if (Bad(set, state, t)) {
      firstBad = t;
      break;
    }
  }
  EXPECT_GT(decay, firstBad - 1.0);
  EXPECT_LE(decay, firstBad);
}

// A watch whose looks its caller propagates (as the pass search does, in
// batches) answers as one that propagates them itself, on both sides of the
// epoch and whatever it is asked first; asked again it needs nothing more.
TEST(DecayWatch, FedLooksGiveTheSameAnswers) {
  elements::ElementSet tiangong = output::testing::BundledSet("TIANGONG 1");
  elements::ElementSet skimming = Iss();
  skimming.meanMotion = 16.4;
  skimming.bstar = 0.0199;
  elements::ElementSet unusable = Iss();
  unusable.meanMotion = 0.0;
  elements::ElementSet lasting = Iss();
  for (elements::ElementSet* set : {&tiangong, &skimming, &unusable, &lasting}) {
    for (const double asked : {200.0 * 86400.0, 3600.0, -3600.0, -86400.0, 0.0}) {
      SCOPED_TRACE(asked);
      DecayWatch alone(*set), fed(*set);
      PropagatorState state;
      int looks = 0;
      for (double at = 0.0; fed.NextLook(asked, at); ++looks) {
        ASSERT_FALSE(fed.SurelyGoodAt(asked)) << "sure while it still has to look at " << at;
        Vector3 r, v;
        const PropagateResult result = PropagateInertial(*set, state, at * (1.0 / 60.0), r, v);
        fed.Look(asked, at, result, r, v);
        ASSERT_LT(looks, 100000);
      }
      double more = 0.0;
      EXPECT_FALSE(fed.NextLook(asked, more));
      const bool decayed = alone.DecayedAt(asked);
      // Sure of no decay only where there is none, and for a lasting orbit
      // everywhere it has looked.
      if (fed.SurelyGoodAt(asked)) {
        EXPECT_FALSE(decayed);
      }
      if (set == &lasting || set == &unusable) {
        EXPECT_TRUE(fed.SurelyGoodAt(asked));
      }
      ASSERT_EQ(fed.DecayedAt(asked), decayed);
      if (decayed) {
        EXPECT_EQ(fed.DecayTime(), alone.DecayTime());
        EXPECT_EQ(fed.BelowSurface(), alone.BelowSurface());
      }
    }
  }
}

TEST(DecayWatch, UnusableElementsAreNoDecay) {
  elements::ElementSet set = Iss();
  set.meanMotion = 0.0;
  DecayWatch watch(set);
  EXPECT_FALSE(watch.DecayedAt(0.0));
  EXPECT_FALSE(watch.DecayedAt(86400.0));
  // A set that lasts: nothing within a year either way.
  const elements::ElementSet lasting = Iss();
  DecayWatch iss(lasting);
  EXPECT_FALSE(iss.DecayedAt(365.0 * 86400.0));
  EXPECT_FALSE(iss.DecayedAt(-30.0 * 86400.0));
}

}  // namespace
}  // namespace kalviro::orbit

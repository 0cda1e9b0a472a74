#include "orbit/sgp4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "elements/two_line_parser.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"

namespace kalviro::orbit {
namespace {

using elements::ElementSet;

// ISS (ZARYA), January 2018, from gpredict's satellite data.
ElementSet Iss() {
  ElementSet set;
  elements::ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", set);
  elements::ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", set);
  return set;
}

// NOAA 15, same source: a different orbit for the change-of-set test.
ElementSet Noaa15() {
  ElementSet set;
  elements::ParseLine1("1 25338U 98030A   18020.96742132  .00000016  00000-0  25641-4 0  9995", set);
  elements::ParseLine2("2 25338  98.7766  37.2459 0009629 297.3801  62.6398 14.25835947 23784", set);
  return set;
}

// The mean motion that puts a near-circular orbit's perigee at the given height.
ElementSet WithPerigee(double perigee_km) {
  ElementSet set = Iss();
  set.eccentricity = 0.001;
  double low = 14.0;
  double high = 17.5;  // higher mean motion: lower perigee
  for (int i = 0; i < 200; ++i) {
    set.meanMotion = 0.5 * (low + high);
    PropagatorState state;
    InitialisePropagator(set, state);
    (state.perigee_km > perigee_km ? low : high) = set.meanMotion;
  }
  return set;
}

constexpr double kOneMicrometreKm = 1e-9;

TEST(Sgp4, DragTermLimit) {
  struct Case {
    double bstar, used;
  };
  const Case cases[] = {{0.0199, 0.0199}, {-0.0199, -0.0199}, {0.02, 0.0015}, {-0.03, 0.0015}, {0.5, 0.0015}};
  for (const auto& c : cases) {
    ElementSet set = Iss();
    set.bstar = c.bstar;
    PropagatorState state;
    InitialisePropagator(set, state);
    EXPECT_EQ(state.bstar, c.used) << c.bstar;
  }
}

TEST(Sgp4, AtmosphereReferenceFollowsLowPerigee) {
  struct Case {
    double perigee_km;
    double s4Km;  // the reference height the model uses
    bool simple;
  };
  const Case cases[] = {{150.0, 72.0, true}, {95.0, 20.0, true}, {200.0, 78.0, true}, {230.0, 78.0, false}};
  for (const auto& c : cases) {
    const ElementSet set = WithPerigee(c.perigee_km);
    PropagatorState state;
    InitialisePropagator(set, state);
    EXPECT_NEAR(state.perigee_km, c.perigee_km, 1e-6);
    EXPECT_NEAR((state.s4 - 1.0) * kEarthRadius_km, c.s4Km, 1e-6) << c.perigee_km;
    EXPECT_NEAR(state.q0s4, std::pow((120.0 - c.s4Km) / kEarthRadius_km, 4.0), 1e-18) << c.perigee_km;
    EXPECT_EQ(state.simpleModel, c.simple) << c.perigee_km;
    // The simple model has none of the higher drag terms.
    if (c.simple) {
      EXPECT_EQ(state.d2, 0.0);
      EXPECT_EQ(state.t5Coef, 0.0);
    } else {
      EXPECT_NE(state.d2, 0.0);
    }
  }
}

TEST(Sgp4, EpochStateAndNegativeTimes) {
  const ElementSet set = Iss();
  PropagatorState state;
  OrbitState at0;
  ASSERT_EQ(Propagate(set, state, 0.0, at0), PropagateResult::ok);
  EXPECT_NEAR(at0.julianDate, set.epochJulianDate, 1e-12);
  // Near 400 km altitude, near 7.66 km/s.
  EXPECT_NEAR(at0.radiusKm, 6778.0, 30.0);
  EXPECT_NEAR(at0.speedKmS, 7.66, 0.05);
  OrbitState before;
  OrbitState after;
  ASSERT_EQ(Propagate(set, state, -600.0, before), PropagateResult::ok);
  ASSERT_EQ(Propagate(set, state, 600.0, after), PropagateResult::ok);
  EXPECT_GT(Length(before.eciPosition - after.eciPosition), 1000.0);
  // Ten minutes either side are about 4600 km of track from the epoch point.
  EXPECT_NEAR(Length(before.eciPosition - at0.eciPosition), Length(after.eciPosition - at0.eciPosition), 50.0);
}

TEST(Sgp4, ResetTakesTheNewSetEvenAtTheSameTime) {
  const ElementSet iss = Iss();
  const ElementSet noaa = Noaa15();
  PropagatorState state;
  OrbitState orbit;
  ASSERT_EQ(Propagate(iss, state, 120.0, orbit), PropagateResult::ok);
  const Vector3 issPosition = orbit.eciPosition;
  // Without the reset the epoch constants of the old set would still be used.
  ASSERT_EQ(Propagate(noaa, state, 120.0, orbit), PropagateResult::ok);
  EXPECT_LT(Length(orbit.eciPosition - issPosition), kOneMicrometreKm);
  ResetPropagator(state);
  EXPECT_FALSE(state.initialised);
  ASSERT_EQ(Propagate(noaa, state, 120.0, orbit), PropagateResult::ok);
  EXPECT_GT(Length(orbit.eciPosition - issPosition), 100.0);
  EXPECT_TRUE(state.initialised);
  // And a second propagation does not initialise again.
  state.mDot += 1e-3;
  OrbitState changed;
  ASSERT_EQ(Propagate(noaa, state, 120.0, changed), PropagateResult::ok);
  EXPECT_GT(Length(changed.eciPosition - orbit.eciPosition), 1.0);
}

// MOLNIYA 1-91 of the bundled element file: a 12-hour resonant orbit.
ElementSet Molniya() {
  ElementSet set;
  elements::ParseLine1("1 25485U 98054A   18020.59692113  .00001350  00000-0  30675-3 0  9990", set);
  elements::ParseLine2("2 25485  61.9914  82.2968 7500781 275.3765 275.9103  2.00669830141494", set);
  return set;
}

// The mode survives every reset and re-initialisation; a change of mode takes
// new epoch constants; only deep-space sets in the precise mode take the terms.
TEST(Sgp4, PreciseModeIsKeptAndChosen) {
  const ElementSet molniya = Molniya();
  PropagatorState state;
  SetPreciseMode(state, true);
  Vector3 precise, velocity;
  ASSERT_EQ(PropagateInertial(molniya, state, 600.0, precise, velocity), PropagateResult::ok);
  EXPECT_TRUE(state.deepSpace);
  ResetPropagator(state);
  EXPECT_TRUE(state.precise);
  InitialisePropagator(Iss(), state);
  EXPECT_TRUE(state.precise);
  EXPECT_FALSE(state.deepSpace) << "a near-earth set keeps the near-earth path";
  ResetPropagator(state);
  SetPreciseMode(state, false);
  Vector3 standard;
  ASSERT_EQ(PropagateInertial(molniya, state, 600.0, standard, velocity), PropagateResult::ok);
  EXPECT_FALSE(state.deepSpace);
  EXPECT_GT(Length(standard - precise), 1.0);
  SetPreciseMode(state, true);
  EXPECT_FALSE(state.initialised) << "a change of mode forgets the epoch constants";
  EXPECT_TRUE(IsDeepSpaceSet(molniya));
  EXPECT_FALSE(IsDeepSpaceSet(Iss()));
}

// The resonance integrator's result at a time does not depend on the times
// computed before it, in either direction, nor on a copy of the state.
TEST(Sgp4, DeepSpaceResultsDoNotDependOnTheCallsBefore) {
  const ElementSet molniya = Molniya();
  const double times[] = {4000.0, -2500.0, 10000.0, 3999.0, 4000.0, 0.0, 4000.0};
  PropagatorState fresh;
  fresh.precise = true;
  Vector3 expected, v;
  ASSERT_EQ(PropagateInertial(molniya, fresh, 4000.0, expected, v), PropagateResult::ok);
  PropagatorState walked;
  walked.precise = true;
  for (double t : times) {
    Vector3 r;
    ASSERT_EQ(PropagateInertial(molniya, walked, t, r, v), PropagateResult::ok);
    if (t == 4000.0) {
      EXPECT_EQ(Length(r - expected), 0.0) << "after the walk to " << t;
    }
  }
  PropagatorState copy = walked;
  Vector3 fromCopy, fromOriginal;
  ASSERT_EQ(PropagateInertial(molniya, copy, 20000.0, fromCopy, v), PropagateResult::ok);
  ASSERT_EQ(PropagateInertial(molniya, walked, 4000.0, fromOriginal, v), PropagateResult::ok);
  EXPECT_EQ(Length(fromOriginal - expected), 0.0) << "the copy's integrator is its own";
}

// Two centuries from the epoch the resonance integrator stops being asked:
// such a time is reported, at once, instead of stepping for minutes.
TEST(Sgp4, ResonantOrbitsBeyondTwoCenturiesAreReported) {
  PropagatorState state;
  state.precise = true;
  Vector3 r, v;
  const double twoCenturies = 200.0 * 365.25 * 1440.0;
  EXPECT_EQ(PropagateInertial(Molniya(), state, twoCenturies * 1.01, r, v), PropagateResult::timeOutOfRange);
  EXPECT_EQ(PropagateInertial(Molniya(), state, -twoCenturies * 1.01, r, v), PropagateResult::timeOutOfRange);
  EXPECT_NE(PropagateInertial(Molniya(), state, twoCenturies * 0.5, r, v), PropagateResult::timeOutOfRange);
}

bool SameBytes(const OrbitState& a, const OrbitState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Sgp4, DecayLeavesTheStateUnchanged) {
  ElementSet set = WithPerigee(150.0);
  set.bstar = 0.0199;
  PropagatorState state;
  OrbitState orbit;
  ASSERT_EQ(Propagate(set, state, 0.0, orbit), PropagateResult::ok);
  const OrbitState kept = orbit;
  // A year of heavy drag at 150 km brings the model's orbit down.
  const PropagateResult late = Propagate(set, state, 365.0 * 86400.0, orbit);
  EXPECT_EQ(late, PropagateResult::decayed);
  EXPECT_TRUE(SameBytes(orbit, kept));
}

TEST(Sgp4, UnusableElementsAreReported) {
  struct Case {
    const char* what;
    double meanMotion, eccentricity, inclination;
    PropagateResult result;
  };
  const Case cases[] = {
      {"no mean motion", 0.0, 0.001, 51.6, PropagateResult::unusableElements},
      {"negative mean motion", -1.0, 0.001, 51.6, PropagateResult::unusableElements},
      {"parabolic", 15.5, 1.0, 51.6, PropagateResult::unusableElements},
      {"retrograde equatorial", 15.5, 0.001, 180.0, PropagateResult::ok},
      {"very high eccentricity", 2.0, 0.9999999, 63.4, PropagateResult::ok},
      {"huge mean motion", 1e6, 0.001, 51.6, PropagateResult::ok},
      // "80d67" in the mean-motion columns reads as 8e68 rev/day.
      {"absurd mean motion", 8e68, 0.0015789, 82.5, PropagateResult::decayed},
      {"tiny mean motion", 1e-12, 0.001, 51.6, PropagateResult::decayed},
  };
  for (const auto& c : cases) {
    ElementSet set = Iss();
    set.meanMotion = c.meanMotion;
    set.eccentricity = c.eccentricity;
    set.inclination = c.inclination;
    PropagatorState state;
    OrbitState orbit;
    const OrbitState kept = orbit;
    const PropagateResult result = Propagate(set, state, 3600.0, orbit);
    if (c.result != PropagateResult::ok) {
      EXPECT_EQ(result, c.result) << c.what;
      EXPECT_TRUE(SameBytes(orbit, kept)) << c.what;
    }
    // Whatever the outcome, nothing that is not a number comes out.
    DeriveObserverView(ObserverGeometryFor(40.25, -105.5, 1650.0), orbit);
    for (double v : {orbit.eciPosition.x, orbit.eciVelocity.z, orbit.latitude, orbit.longitude, orbit.radiusKm,
                     orbit.altitudeNm, orbit.rangeKm, orbit.rangeRate_km_s, orbit.headingAngle, orbit.flightPathAngle})
      EXPECT_TRUE(std::isfinite(v)) << c.what;
  }
}

TEST(Sgp4, InstantsNoCalendarHoldsAreReported) {
  // An epoch-day field of "1.8e281" reads as a number; the sidereal time of
  // such a date would overflow.
  ElementSet set = Iss();
  set.epochJulianDate = 1.8e281;
  PropagatorState state;
  OrbitState orbit;
  const OrbitState kept = orbit;
  EXPECT_EQ(Propagate(set, state, 0.0, orbit), PropagateResult::timeOutOfRange);
  EXPECT_EQ(Propagate(Iss(), state, 1e300, orbit), PropagateResult::timeOutOfRange);
  EXPECT_EQ(Propagate(Iss(), state, NAN, orbit), PropagateResult::timeOutOfRange);
  EXPECT_TRUE(SameBytes(orbit, kept));
}

TEST(Sgp4, KeplerIterationStopsAtTenPasses) {
  // A nearly parabolic orbit makes Newton's method converge slowly; the result
  // stays finite with the bounded iteration.
  ElementSet set = Iss();
  set.eccentricity = 0.99;
  set.meanMotion = 1.0;
  PropagatorState state;
  OrbitState orbit;
  for (double t = 0.0; t < 86400.0; t += 997.0) {
    if (Propagate(set, state, t, orbit) == PropagateResult::ok) {
      ASSERT_TRUE(std::isfinite(orbit.eciPosition.x));
    }
  }
}

}  // namespace
}  // namespace kalviro::orbit

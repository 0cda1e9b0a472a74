#pragma once
// The deep-space terms of the model for orbits of 225 minutes or more: the
// moon's and the sun's pull (secular rates and long-period terms) and the
// earth's tesseral resonances of 24-hour (geostationary) and 12-hour
// (navigation, Molniya) orbits, as the 2006 revision of the model computes
// them. Only the precise mode uses them; the near-earth propagator calls in.

namespace kalviro::orbit {

// Mean elements in radians and radians per minute, as the propagation carries
// them from the secular step to the periodic one.
struct MeanElements {
  double e = 0.0, i = 0.0, node = 0.0, argp = 0.0, m = 0.0, n = 0.0;
};

// What the epoch fixes: the set's elements and the near-earth secular rates.
struct DeepSpaceEpoch {
  double julianDate = 0.0;
  MeanElements elements;  // n the model's (un-Kozai'd) mean motion
  double mDot = 0.0, argpDot = 0.0, nodeDot = 0.0;
};

enum class Resonance { none, synchronous, halfDay };

struct DeepSpaceTerms {
  double siderealTimeAtEpoch = 0.0;  // rad
  // Long-period terms of the sun (s...) and the moon (l...): coefficients of
  // the eccentricity, inclination, mean longitude, perigee and node terms.
  double se2 = 0, se3 = 0, si2 = 0, si3 = 0, sl2 = 0, sl3 = 0, sl4 = 0, sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0, sh3 = 0;
  double ee2 = 0, e3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0, xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0, xh3 = 0;
  double zmos = 0, zmol = 0;  // mean anomalies of the sun and the moon at epoch
  // Secular rates from both, per minute.
  double dedt = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
  // Resonance coefficients (synchronous: del1..del3; half-day: d2201..d5433).
  Resonance resonance = Resonance::none;
  double del1 = 0, del2 = 0, del3 = 0;
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0,
         d5433 = 0;
  double xfact = 0, xlamo = 0;
  double n0 = 0, argp0 = 0, argpDot = 0;  // what the integrator starts from
};

// The resonance integrator's state: where its last fixed step ended. The
// steps always fall on the same multiples of 12 hours from the epoch, so the
// result at a time does not depend on the times computed before it.
struct ResonanceIntegrator {
  double atime = 0.0, xli = 0.0, xni = 0.0;
  // The rates at that state, once computed.
  bool ratesKnown = false;
  double ldot = 0.0, ndot = 0.0, nddot = 0.0;
};

void InitialiseDeepSpace(const DeepSpaceEpoch& epoch, DeepSpaceTerms& terms, ResonanceIntegrator& integrator);

// The secular effects of the sun and moon and the resonances, t minutes after
// the epoch, on the near-earth secular elements.
void ApplyDeepSpaceSecular(const DeepSpaceTerms& terms, ResonanceIntegrator& integrator, double t,
                           MeanElements& elements);

// The long-period effects of the sun and moon at t.
void ApplyDeepSpacePeriodics(const DeepSpaceTerms& terms, double t, MeanElements& elements);

}  // namespace kalviro::orbit

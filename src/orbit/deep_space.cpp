/*
 * Adds the pull of the sun and moon, and the resonance of the orbit with the earth's uneven
 * gravity, to the mean elements of a slow orbit. InitialiseDeepSpace has to run first for a set:
 * it turns the elements at the epoch into fixed coefficients and rates (DeepSpaceTerms) and puts
 * the ResonanceIntegrator at the epoch. For a time t in minutes from the epoch,
 * ApplyDeepSpaceSecular then moves the elements on, and ApplyDeepSpacePeriodics adds the
 * corrections that swing with the two bodies' positions. The integrator belongs to the caller and
 * changes with the secular calls, so it must stay paired with the terms it was initialised with;
 * the periodic step keeps no state.
 */
#include "orbit/deep_space.h"

#include <cmath>
#include <numbers>

#include "orbit/fast_sincos.h"
#include "orbit/frames.h"

namespace kalviro::orbit {

namespace {

// Full double precision, unlike the shorter constants of the same names in angles.h. Including
// that header here would make the names ambiguous in the functions outside the unnamed namespace.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kKe = 0.0743669161;  // as the near-earth model

// The sun's and the moon's mean motions (rad/min) and orbit eccentricities,
// and the coefficients of their pull.
constexpr double kSunMotion = 1.19459e-5;
constexpr double kMoonMotion = 1.5835218e-4;
constexpr double kSunEccentricity = 0.01675;
constexpr double kMoonEccentricity = 0.05490;
constexpr double kSunPull = 2.9864797e-6;
constexpr double kMoonPull = 4.7968065e-7;
// The sun's orbit: inclination to the equator and argument of perigee.
constexpr double kSinSunInclination = 0.39785416;
constexpr double kCosSunInclination = 0.91744867;
constexpr double kCosSunPerigee = 0.1945905;
constexpr double kSinSunPerigee = -0.98088458;

constexpr double kEarthRotation_rad_min = 4.37526908801129966e-3;
constexpr double kLowInclination = 5.2359877e-2;  // 3 degrees: no node terms below
// Resonance strengths of the earth's tesseral harmonics.
constexpr double kQ22 = 1.7891679e-6, kQ31 = 2.1460748e-6, kQ33 = 2.2123015e-7;
constexpr double kRoot22 = 1.7891679e-6, kRoot32 = 3.7393792e-7, kRoot44 = 7.3636953e-9;
constexpr double kRoot52 = 1.1428639e-7, kRoot54 = 2.1765803e-9;
// Their phases.
constexpr double kFasx2 = 0.13130908, kFasx4 = 2.8843198, kFasx6 = 0.37448087;
constexpr double kG22 = 5.7686396, kG32 = 0.95240898, kG44 = 1.8014998, kG52 = 1.0508330, kG54 = 4.4108898;
// The integrator's fixed step (minutes) and its half square.
constexpr double kStep = 720.0;
// 720 * 720 / 2, so it has to change together with kStep.
constexpr double kHalfStepSquared = 259200.0;
constexpr double kJulianDate1950 = 2433281.5;  // the model's day count starts 1950 Jan 0
// Added to the days since Julian date 2433281.5, this makes the day count start at 2433281.5 -
// 18261.5 = 2415020.0, noon of 1899 December 31. The linear formulas for the moon's and sun's
// angles in InitialiseDeepSpace are in that count.
constexpr double kDaysFrom1950To2000 = 18261.5;

// One body's (sun's or moon's) coefficients of the orbit's perturbation.
struct BodyTerms {
  // The s values carry the strength of the pull and the z values its geometry. z1 to z3 end up in
  // the mean anomaly's corrections, z11 to z13 in the inclination's, z21 to z23 in the node's and
  // z31 to z33 in the perigee's.
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

struct Direction {
  // Filled by position in InitialiseDeepSpace, cosine before sine in each pair; a swapped pair
  // would still compile.
  double cosG, sinG, cosI, sinI, cosH, sinH;  // body's perigee, inclination, node seen from the orbit
};

// Projects the body's orbit onto the satellite's: the a values combine the two orbits'
// orientations, the x values turn them on by the argument of perigee. Needs a mean motion other
// than zero and an eccentricity below 1, since it divides by el.n and by beta.
BodyTerms BodyTermsFor(const Direction& b, double pull, const MeanElements& el) {
  const double sinI = std::sin(el.i), cosI = std::cos(el.i);
  const double sinW = std::sin(el.argp), cosW = std::cos(el.argp);
  const double e2 = el.e * el.e;
  const double beta2 = 1.0 - e2;
  const double beta = std::sqrt(beta2);
  const double a1 = b.cosG * b.cosH + b.sinG * b.cosI * b.sinH;
  const double a3 = -b.sinG * b.cosH + b.cosG * b.cosI * b.sinH;
  const double a7 = -b.cosG * b.sinH + b.sinG * b.cosI * b.cosH;
  const double a8 = b.sinG * b.sinI;
  const double a9 = b.sinG * b.sinH + b.cosG * b.cosI * b.cosH;
  const double a10 = b.cosG * b.sinI;
  const double a2 = cosI * a7 + sinI * a8;
  const double a4 = cosI * a9 + sinI * a10;
  const double a5 = -sinI * a7 + cosI * a8;
  const double a6 = -sinI * a9 + cosI * a10;
  const double x1 = a1 * cosW + a2 * sinW;
  const double x2 = a3 * cosW + a4 * sinW;
  const double x3 = -a1 * sinW + a2 * cosW;
  const double x4 = -a3 * sinW + a4 * cosW;
  const double x5 = a5 * sinW;
  const double x6 = a6 * sinW;
  const double x7 = a5 * cosW;
  const double x8 = a6 * cosW;
  BodyTerms t;
  // z31 to z33 come first because z1 to z3 are built on them, here and again in the doubling
  // further down.
  t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
  t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
  t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
  t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * e2;
  t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * e2;
  t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * e2;
  t.z11 = -6.0 * a1 * a5 + e2 * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
  t.z12 = -6.0 * (a1 * a6 + a3 * a5) + e2 * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
  t.z13 = -6.0 * a3 * a6 + e2 * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
  t.z21 = 6.0 * a2 * a5 + e2 * (24.0 * x1 * x5 - 6.0 * x3 * x7);
  t.z22 = 6.0 * (a4 * a5 + a2 * a6) + e2 * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
  t.z23 = 6.0 * a4 * a6 + e2 * (24.0 * x2 * x6 - 6.0 * x4 * x8);
  // Uses the z1 of the first pass on the right-hand side, so this must stay after it and run once
  // only.
  t.z1 = t.z1 + t.z1 + beta2 * t.z31;
  t.z2 = t.z2 + t.z2 + beta2 * t.z32;
  t.z3 = t.z3 + t.z3 + beta2 * t.z33;
  t.s3 = pull / el.n;
  t.s2 = -0.5 * t.s3 / beta;
  t.s4 = t.s3 * beta;
  // Needs s4 from the line before. For a circular orbit s1 is zero, and with it the eccentricity's
  // rate and periodic correction.
  t.s1 = -15.0 * el.e * t.s4;
  t.s5 = x1 * x3 + x2 * x4;
  t.s6 = x2 * x3 + x1 * x4;
  t.s7 = x2 * x4 - x1 * x3;
  return t;
}

// The long-period corrections of one body at its mean anomaly zm.
struct BodyPeriodics {
  // h is still to be divided by sin i to become a node correction, and gh still contains the
  // node's share; ApplyDeepSpacePeriodics separates them, because how that is done depends on the
  // inclination.
  double e, i, l, gh, h;
};

struct PeriodicCoefficients {
  // Filled by position from the DeepSpaceTerms fields, so the order here and in the two calls must
  // agree.
  double e2, e3, i2, i3, l2, l3, l4, gh2, gh3, gh4, h2, h3;
};

BodyPeriodics PeriodicsAt(double zm, double eccentricity, const PeriodicCoefficients& c) {
  // Mean to true anomaly by the first term of the equation of the centre, enough for orbits this
  // round. For the moon at zm = pi / 2 it adds 2 * 0.0549 = 0.11 rad.
  const double zf = zm + 2.0 * eccentricity * FastSinCos(zm).sin;
  const SinCos zfSc = FastSinCos(zf);
  const double sinZf = zfSc.sin;
  // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, so these parts go through two cycles in
  // each revolution of the body; the sinZf terms go through one.
  const double f2 = 0.5 * sinZf * sinZf - 0.25;
  const double f3 = -0.5 * sinZf * zfSc.cos;
  return {c.e2 * f2 + c.e3 * f3, c.i2 * f2 + c.i3 * f3, c.l2 * f2 + c.l3 * f3 + c.l4 * sinZf,
          c.gh2 * f2 + c.gh3 * f3 + c.gh4 * sinZf, c.h2 * f2 + c.h3 * f3};
}

// The 12-hour resonance's eccentricity functions.
struct HalfDayFunctions {
  double g201, g211, g310, g322, g410, g422, g520, g521, g532, g533;
};

// Polynomial fits in pieces, with breaks at 0.65, 0.7 and, for g520 alone, 0.715. The caller
// selects this resonance only from e = 0.5 up, so the lowest piece is used between 0.5 and 0.65.
// At the breaks themselves, 0.65 and 0.715 belong to the lower piece and 0.7 to the upper.
HalfDayFunctions HalfDayFunctionsOf(double e) {
  const double e2 = e * e;
  const double e3 = e2 * e;
  HalfDayFunctions g{};
  g.g201 = -0.306 - (e - 0.64) * 0.440;
  if (e <= 0.65) {
    g.g211 = 3.616 - 13.2470 * e + 16.2900 * e2;
    g.g310 = -19.302 + 117.3900 * e - 228.4190 * e2 + 156.5910 * e3;
    g.g322 = -18.9068 + 109.7927 * e - 214.6334 * e2 + 146.5816 * e3;
    g.g410 = -41.122 + 242.6940 * e - 471.0940 * e2 + 313.9530 * e3;
    g.g422 = -146.407 + 841.8800 * e - 1629.014 * e2 + 1083.4350 * e3;
    g.g520 = -532.114 + 3017.977 * e - 5740.032 * e2 + 3708.2760 * e3;
  } else {
    g.g211 = -72.099 + 331.819 * e - 508.738 * e2 + 266.724 * e3;
    g.g310 = -346.844 + 1582.851 * e - 2415.925 * e2 + 1246.113 * e3;
    g.g322 = -342.585 + 1554.908 * e - 2366.899 * e2 + 1215.972 * e3;
    g.g410 = -1052.797 + 4758.686 * e - 7193.992 * e2 + 3651.957 * e3;
    g.g422 = -3581.690 + 16178.110 * e - 24462.770 * e2 + 12422.520 * e3;
    g.g520 = e > 0.715 ? -5149.66 + 29936.92 * e - 54087.36 * e2 + 31324.56 * e3
                       : 1464.74 - 4664.75 * e + 3763.64 * e2;
  }
  if (e < 0.7) {
    g.g533 = -919.22770 + 4988.6100 * e - 9064.7700 * e2 + 5542.21 * e3;
    g.g521 = -822.71072 + 4568.6173 * e - 8491.4146 * e2 + 5337.524 * e3;
    g.g532 = -853.66600 + 4690.2500 * e - 8624.7700 * e2 + 5341.4 * e3;
  } else {
    g.g533 = -37995.780 + 161616.52 * e - 229838.20 * e2 + 109377.94 * e3;
    g.g521 = -51752.104 + 218913.95 * e - 309468.16 * e2 + 146349.42 * e3;
    g.g532 = -40023.880 + 170470.89 * e - 242699.48 * e2 + 115605.82 * e3;
  }
  return g;
}

// Reads d.dmdt and d.dnodt, so the secular rates must be in d before this is called.
void InitialiseHalfDayResonance(const DeepSpaceEpoch& epoch, double invA, double theta, DeepSpaceTerms& d) {
  const MeanElements& el = epoch.elements;
  const double sinI = std::sin(el.i), cosI = std::cos(el.i);
  const double cos2 = cosI * cosI;
  const double sin2 = sinI * sinI;
  const HalfDayFunctions g = HalfDayFunctionsOf(el.e);
  const double f220 = 0.75 * (1.0 + 2.0 * cosI + cos2);
  const double f221 = 1.5 * sin2;
  const double f321 = 1.875 * sinI * (1.0 - 2.0 * cosI - 3.0 * cos2);
  const double f322 = -1.875 * sinI * (1.0 + 2.0 * cosI - 3.0 * cos2);
  const double f441 = 35.0 * sin2 * f220;
  const double f442 = 39.3750 * sin2 * sin2;
  const double f522 = 9.84375 * sinI * (sin2 * (1.0 - 2.0 * cosI - 5.0 * cos2) + 0.33333333 * (-2.0 + 4.0 * cosI + 6.0 * cos2));
  const double f523 = sinI * (4.92187512 * sin2 * (-2.0 - 4.0 * cosI + 10.0 * cos2) + 6.56250012 * (1.0 + 2.0 * cosI - 3.0 * cos2));
  const double f542 = 29.53125 * sinI * (2.0 - 8.0 * cosI + cos2 * (-12.0 + 8.0 * cosI + 10.0 * cos2));
  const double f543 = 29.53125 * sinI * (-2.0 - 8.0 * cosI + cos2 * (12.0 + 8.0 * cosI - 10.0 * cos2));
  // Each harmonic's strength falls with a further power of the semi-major axis
  // (invA is its inverse, in earth radii).
  double scale = 3.0 * el.n * el.n * invA * invA;
  d.d2201 = scale * kRoot22 * f220 * g.g201;
  d.d2211 = scale * kRoot22 * f221 * g.g211;
  scale *= invA;
  d.d3210 = scale * kRoot32 * f321 * g.g310;
  d.d3222 = scale * kRoot32 * f322 * g.g322;
  scale *= invA;
  // The factor 2 goes with the terms whose angle holds twice the mean longitude (li2 in RatesAt):
  // d4410, d4422, d5421 and d5433.
  d.d4410 = 2.0 * scale * kRoot44 * f441 * g.g410;
  d.d4422 = 2.0 * scale * kRoot44 * f442 * g.g422;
  scale *= invA;
  d.d5220 = scale * kRoot52 * f522 * g.g520;
  d.d5232 = scale * kRoot52 * f523 * g.g532;
  d.d5421 = 2.0 * scale * kRoot54 * f542 * g.g521;
  d.d5433 = 2.0 * scale * kRoot54 * f543 * g.g533;
  // The resonance angle: mean anomaly plus twice the node, less twice the sidereal time. It
  // changes slowly because the satellite goes round about twice while the earth turns once.
  d.xlamo = std::fmod(el.m + el.node + el.node - theta - theta, kTwoPi);
  // el.n is taken off because RatesAt adds the integrator's current mean motion back. At the epoch
  // the two cancel, which leaves the angle's plain drift.
  d.xfact = epoch.mDot + d.dmdt + 2.0 * (epoch.nodeDot + d.dnodt - kEarthRotation_rad_min) - el.n;
}

void InitialiseSynchronousResonance(const DeepSpaceEpoch& epoch, double invA, double theta, DeepSpaceTerms& d) {
  const MeanElements& el = epoch.elements;
  const double sinI = std::sin(el.i), cosI = std::cos(el.i);
  const double e2 = el.e * el.e;
  const double g200 = 1.0 + e2 * (-2.5 + 0.8125 * e2);
  const double g310 = 1.0 + 2.0 * e2;
  const double g300 = 1.0 + e2 * (-6.0 + 6.60937 * e2);
  const double f220 = 0.75 * (1.0 + cosI) * (1.0 + cosI);
  const double f311 = 0.9375 * sinI * sinI * (1.0 + 3.0 * cosI) - 0.75 * (1.0 + cosI);
  const double f330 = 1.875 * (1.0 + cosI) * (1.0 + cosI) * (1.0 + cosI);
  const double base = 3.0 * el.n * el.n * invA * invA;
  // The factors 2 and 3 here match the multiples of the longitude in the synchronous angles of
  // RatesAt; del1 has the factor 1.
  d.del2 = 2.0 * base * f220 * g200 * kQ22;
  d.del3 = 3.0 * base * f330 * g300 * kQ33 * invA;
  d.del1 = base * f311 * g310 * kQ31 * invA;
  // Here the perigee is part of the angle, which makes it the mean longitude over the turning
  // earth. That is why xfact includes argpDot and domdt, which the half-day form leaves out.
  d.xlamo = std::fmod(el.m + el.node + el.argp - theta, kTwoPi);
  d.xfact = epoch.mDot + (epoch.argpDot + epoch.nodeDot) - kEarthRotation_rad_min + d.dmdt + d.domdt + d.dnodt - el.n;
}

// Retrograde orbits near the equator count too, as sin i is just as small there: 178 degrees is
// 3.107 rad, above pi - 0.052 = 3.089.
bool LowInclination(double i) { return i < kLowInclination || i > kPi - kLowInclination; }

// Rates of the mean longitude and mean motion at the integrator's state.
struct ResonanceRates {
  double ldot, ndot, nddot;
};

ResonanceRates RatesAt(const DeepSpaceTerms& d, const ResonanceIntegrator& s) {
  ResonanceRates r{};
  r.ldot = s.xni + d.xfact;
  const double li = s.xli;
  // Each term is a coefficient times the sine (for the rate of the mean
  // motion) and the cosine (for its derivative) of one angle.
  const auto term = [](double coefficient, double angle, double& sinSum, double& cosSum, double cosWeight) {
    const SinCos sc = FastSinCos(angle);
    sinSum += coefficient * sc.sin;
    // cosWeight is the multiple of the longitude inside the angle, the inner factor of the
    // derivative.
    cosSum += cosWeight * coefficient * sc.cos;
  };
  if (d.resonance == Resonance::synchronous) {
    term(d.del1, li - kFasx2, r.ndot, r.nddot, 1.0);
    term(d.del2, 2.0 * (li - kFasx4), r.ndot, r.nddot, 2.0);
    term(d.del3, 3.0 * (li - kFasx6), r.ndot, r.nddot, 3.0);
  } else {
    // The perigee is taken at the integrator's own time, so atime has to be stepped before the
    // rates are asked for.
    const double w = d.argp0 + d.argpDot * s.atime;
    const double w2 = w + w;
    const double li2 = li + li;
    term(d.d2201, w2 + li - kG22, r.ndot, r.nddot, 1.0);
    term(d.d2211, li - kG22, r.ndot, r.nddot, 1.0);
    term(d.d3210, w + li - kG32, r.ndot, r.nddot, 1.0);
    term(d.d3222, -w + li - kG32, r.ndot, r.nddot, 1.0);
    term(d.d4410, w2 + li2 - kG44, r.ndot, r.nddot, 2.0);
    term(d.d4422, li2 - kG44, r.ndot, r.nddot, 2.0);
    term(d.d5220, w + li - kG52, r.ndot, r.nddot, 1.0);
    term(d.d5232, -w + li - kG52, r.ndot, r.nddot, 1.0);
    term(d.d5421, w + li2 - kG54, r.ndot, r.nddot, 2.0);
    term(d.d5433, -w + li2 - kG54, r.ndot, r.nddot, 2.0);
  }
  // Completes the chain rule: the sum so far is the derivative by longitude, and times ldot it
  // becomes the derivative by time.
  r.nddot *= r.ldot;
  return r;
}

}  // namespace

void InitialiseDeepSpace(const DeepSpaceEpoch& epoch, DeepSpaceTerms& d, ResonanceIntegrator& integrator) {
  // Both outputs are cleared first, so objects used for another set can be passed in again.
  // Without a resonance the integrator stays in this cleared state.
  d = DeepSpaceTerms{};
  integrator = ResonanceIntegrator{};
  const MeanElements& el = epoch.elements;
  const double e2 = el.e * el.e;
  d.siderealTimeAtEpoch = PreciseSiderealTime(epoch.julianDate);

  // The moon's orbit at the epoch: its node moves round in 18.6 years.
  const double day = epoch.julianDate - kJulianDate1950 + kDaysFrom1950To2000;
  const double moonNode = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
  const double sinNode = std::sin(moonNode), cosNode = std::cos(moonNode);
  // Lies between 0.878 and 0.949, so the moon's inclination to the equator stays between about 18
  // and 29 degrees. sinIl is therefore at least 0.31, and the divisions by it below cannot fail.
  const double cosIl = 0.91375164 - 0.03568096 * cosNode;
  const double sinIl = std::sqrt(1.0 - cosIl * cosIl);
  const double sinHl = 0.089683511 * sinNode / sinIl;
  // sinHl stays below 0.29 in size, so the root is real; the positive one fits because the moon's
  // node on the equator never gets far from the equinox.
  const double cosHl = std::sqrt(1.0 - sinHl * sinHl);
  const double gam = 5.8351514 + 0.0019443680 * day;
  const double zx = gam + std::atan2(0.39785416 * sinNode / sinIl, cosHl * cosNode + 0.91744867 * sinHl * sinNode) - moonNode;
  const double sinNodeSat = std::sin(el.node), cosNodeSat = std::cos(el.node);

  const BodyTerms sun = BodyTermsFor(
      {kCosSunPerigee, kSinSunPerigee, kCosSunInclination, kSinSunInclination, cosNodeSat, sinNodeSat}, kSunPull, el);
  // The last two values are the cosine and sine of the satellite's node less the moon's node on
  // the equator. The sun's node is at the equinox, so its call passes the satellite's node as it
  // is.
  const BodyTerms moon = BodyTermsFor({std::cos(zx), std::sin(zx), cosIl, sinIl, cosHl * cosNodeSat + sinHl * sinNodeSat,
                                       sinNodeSat * cosHl - cosNodeSat * sinHl},
                                      kMoonPull, el);
  // Mean anomaly: the moon's longitude less that of its perigee, gam. Its daily rate, 0.2299715 -
  // 0.0019444 = 0.2280271 rad, equals kMoonMotion * 1440, so the periodics carry it on from the
  // epoch without a jump.
  d.zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
  d.zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

  // Coefficients for PeriodicsAt, first the sun's, then the moon's by the same formulas. They
  // depend on the epoch's elements only and are not renewed as the orbit drifts.
  d.se2 = 2.0 * sun.s1 * sun.s6;
  d.se3 = 2.0 * sun.s1 * sun.s7;
  d.si2 = 2.0 * sun.s2 * sun.z12;
  d.si3 = 2.0 * sun.s2 * (sun.z13 - sun.z11);
  d.sl2 = -2.0 * sun.s3 * sun.z2;
  d.sl3 = -2.0 * sun.s3 * (sun.z3 - sun.z1);
  d.sl4 = -2.0 * sun.s3 * (-21.0 - 9.0 * e2) * kSunEccentricity;
  d.sgh2 = 2.0 * sun.s4 * sun.z32;
  d.sgh3 = 2.0 * sun.s4 * (sun.z33 - sun.z31);
  d.sgh4 = -18.0 * sun.s4 * kSunEccentricity;
  d.sh2 = -2.0 * sun.s2 * sun.z22;
  d.sh3 = -2.0 * sun.s2 * (sun.z23 - sun.z21);
  d.ee2 = 2.0 * moon.s1 * moon.s6;
  d.e3 = 2.0 * moon.s1 * moon.s7;
  d.xi2 = 2.0 * moon.s2 * moon.z12;
  d.xi3 = 2.0 * moon.s2 * (moon.z13 - moon.z11);
  d.xl2 = -2.0 * moon.s3 * moon.z2;
  d.xl3 = -2.0 * moon.s3 * (moon.z3 - moon.z1);
  d.xl4 = -2.0 * moon.s3 * (-21.0 - 9.0 * e2) * kMoonEccentricity;
  d.xgh2 = 2.0 * moon.s4 * moon.z32;
  d.xgh3 = 2.0 * moon.s4 * (moon.z33 - moon.z31);
  d.xgh4 = -18.0 * moon.s4 * kMoonEccentricity;
  d.xh2 = -2.0 * moon.s2 * moon.z22;
  d.xh3 = -2.0 * moon.s2 * (moon.z23 - moon.z21);

  // Secular rates.
  const double sinI = std::sin(el.i), cosI = std::cos(el.i);
  const bool low = LowInclination(el.i);
  const double ses = sun.s1 * kSunMotion * sun.s5;
  const double sis = sun.s2 * kSunMotion * (sun.z11 + sun.z13);
  const double sls = -kSunMotion * sun.s3 * (sun.z1 + sun.z3 - 14.0 - 6.0 * e2);
  const double sghs = sun.s4 * kSunMotion * (sun.z31 + sun.z33 - 6.0);
  double shs = low ? 0.0 : -kSunMotion * sun.s2 * (sun.z21 + sun.z23);
  // The sun's node rate is divided by sin i here, the moon's further down, where domdt and dnodt
  // take it in. The test for zero guards an exactly equatorial orbit, whose node terms are zero
  // already.
  if (sinI != 0.0) shs /= sinI;
  d.dedt = ses + moon.s1 * kMoonMotion * moon.s5;
  d.didt = sis + moon.s2 * kMoonMotion * (moon.z11 + moon.z13);
  d.dmdt = sls - kMoonMotion * moon.s3 * (moon.z1 + moon.z3 - 14.0 - 6.0 * e2);
  const double sghl = moon.s4 * kMoonMotion * (moon.z31 + moon.z33 - 6.0);
  const double shl = low ? 0.0 : -kMoonMotion * moon.s2 * (moon.z21 + moon.z23);
  d.domdt = (sghs - cosI * shs) + sghl;
  d.dnodt = shs;
  if (sinI != 0.0) {
    d.domdt -= cosI / sinI * shl;
    d.dnodt += shl / sinI;
  }

  // Resonances: a day's period within some 8 hours either way (24-hour
  // orbits), or 11 to 13 hours with an eccentricity of 0.5 or more.
  if (el.n > 0.0034906585 && el.n < 0.0052359877) {
    // The limits are periods of 2 pi / 0.0034906585 = 1800 and 2 pi / 0.0052359877 = 1200 minutes,
    // so 20 to 30 hours with both ends left out.
    d.resonance = Resonance::synchronous;
  } else if (el.n >= 8.26e-3 && el.n <= 9.24e-3 && el.e >= 0.5) {
    // From 2 pi / 9.24e-3 = 680 to 2 pi / 8.26e-3 = 761 minutes, both ends included.
    d.resonance = Resonance::halfDay;
  }
  if (d.resonance == Resonance::none) return;
  // Kepler's third law. One revolution a day, n = 0.004375 rad/min, gives 0.151, an orbit of 6.6
  // earth radii.
  const double invA = std::pow(el.n / kKe, kTwoThirds);
  const double theta = std::fmod(d.siderealTimeAtEpoch, kTwoPi);
  if (d.resonance == Resonance::halfDay) {
    InitialiseHalfDayResonance(epoch, invA, theta, d);
  } else {
    InitialiseSynchronousResonance(epoch, invA, theta, d);
  }
  // n0 and xlamo are kept in the terms so that ApplyDeepSpaceSecular can put the integrator back
  // to the epoch at any time.
  d.n0 = el.n;
  d.argp0 = el.argp;
  d.argpDot = epoch.argpDot;
  integrator.xli = d.xlamo;
  integrator.xni = el.n;
}

// Adds the rates to the elements in place, so each call needs elements without this drift. For a
// resonant orbit the mean motion and mean anomaly are then replaced by the integrator's, while e,
// i, perigee and node keep the linear drift.
void ApplyDeepSpaceSecular(const DeepSpaceTerms& d, ResonanceIntegrator& s, double t, MeanElements& el) {
  el.e += d.dedt * t;
  el.i += d.didt * t;
  el.argp += d.domdt * t;
  el.node += d.dnodt * t;
  el.m += d.dmdt * t;
  if (d.resonance == Resonance::none) return;

  // From the epoch (or the last step towards t) in fixed steps of 12 hours,
  // then a Taylor step over the rest.
  if (s.atime == 0.0 || t * s.atime <= 0.0 || std::fabs(t) < std::fabs(s.atime)) {
    // Back to the epoch when t is on its other side or nearer to it than atime: with atime = 1440,
    // t = 2000 carries on, t = 1000 starts again. Integration thus only runs outward over
    // multiples of 720 minutes, and a time gives the same result whatever was asked before. The
    // members not listed must default to ratesKnown being false, or old rates would be used.
    s = ResonanceIntegrator{0.0, d.xlamo, d.n0};
  }
  // At t = 0 the sign does not matter, as the loop is not entered and the rest is zero.
  const double step = t > 0.0 ? kStep : -kStep;
  // The rates at the state the last call ended on are kept with it.
  if (!s.ratesKnown) {
    const ResonanceRates r = RatesAt(d, s);
    s.ldot = r.ldot, s.ndot = r.ndot, s.nddot = r.nddot, s.ratesKnown = true;
  }
  while (std::fabs(t - s.atime) >= kStep) {
    // Longitude and mean motion both advance with the rates from the start of the step, so the new
    // rates may be computed only after both and atime have moved. For t = 2000 the steps end at
    // 720 and 1440, leaving 560 minutes; for t = -2000 they mirror this.
    s.xli += s.ldot * step + s.ndot * kHalfStepSquared;
    s.xni += s.ndot * step + s.nddot * kHalfStepSquared;
    s.atime += step;
    const ResonanceRates r = RatesAt(d, s);
    s.ldot = r.ldot, s.ndot = r.ndot, s.nddot = r.nddot;
  }
  const ResonanceRates rates{s.ldot, s.ndot, s.nddot};
  // The rest is applied to the elements alone. The integrator stays on its last full step, ready
  // for a later time.
  const double ft = t - s.atime;
  el.n = s.xni + rates.ndot * ft + rates.nddot * ft * ft * 0.5;
  const double xl = s.xli + rates.ldot * ft + rates.ndot * ft * ft * 0.5;
  const double theta = std::fmod(d.siderealTimeAtEpoch + t * kEarthRotation_rad_min, kTwoPi);
  // Solves the definition of xlamo for the mean anomaly, with the sidereal time of t. Node and
  // perigee must already hold their drift to t, and each resonance needs the same combination of
  // angles as in its initialisation.
  el.m = d.resonance == Resonance::synchronous ? xl - el.node - el.argp + theta : xl - 2.0 * el.node + 2.0 * theta;
}

// Expects elements already brought to t, and corrects them in place.
void ApplyDeepSpacePeriodics(const DeepSpaceTerms& d, double t, MeanElements& el) {
  const BodyPeriodics sun = PeriodicsAt(d.zmos + kSunMotion * t, kSunEccentricity,
                                        {d.se2, d.se3, d.si2, d.si3, d.sl2, d.sl3, d.sl4, d.sgh2, d.sgh3, d.sgh4, d.sh2, d.sh3});
  const BodyPeriodics moon = PeriodicsAt(d.zmol + kMoonMotion * t, kMoonEccentricity,
                                         {d.ee2, d.e3, d.xi2, d.xi3, d.xl2, d.xl3, d.xl4, d.xgh2, d.xgh3, d.xgh4, d.xh2, d.xh3});
  const double pe = sun.e + moon.e;
  const double pinc = sun.i + moon.i;
  const double pl = sun.l + moon.l;
  double pgh = sun.gh + moon.gh;
  double ph = sun.h + moon.h;
  // Corrected before its sine and cosine are taken, so the choice of branch and the divisions
  // below use the new inclination.
  el.i += pinc;
  el.e += pe;
  const SinCos iSc = FastSinCos(el.i);
  const double sinI = iSc.sin, cosI = iSc.cos;
  if (el.i >= 0.2) {
    // 0.2 rad is about 11.5 degrees. ph has to be divided first, because the perigee's correction
    // takes off cos i times the finished node correction.
    ph /= sinI;
    pgh -= cosI * ph;
    el.argp += pgh;
    el.node += ph;
    el.m += pl;
    return;
  }
  // Near the equator the node is ill-defined: the corrections are applied to
  // the components of the orbit's pole instead (Lyddane's form).
  const SinCos nodeSc = FastSinCos(el.node);
  const double sinNode = nodeSc.sin, cosNode = nodeSc.cos;
  // The two components of the pole's tilt, sin i times the sine and cosine of the node, each with
  // its first-order change. No division by sin i is needed, so an inclination near zero does no
  // harm.
  const double alfdp = sinI * sinNode + (ph * cosNode + pinc * cosI * sinNode);
  const double betdp = sinI * cosNode + (-ph * sinNode + pinc * cosI * cosNode);
  el.node = std::fmod(el.node, kTwoPi);
  // The sum of mean anomaly, perigee and cos i times the node, with its corrections. It is formed
  // from the old node and anomaly, before either is changed below.
  const double xls = el.m + el.argp + cosI * el.node + (pl + pgh - pinc * el.node * sinI);
  const double oldNode = el.node;
  el.node = std::atan2(alfdp, betdp);
  // Brings the arctangent onto the old node's turn: from 6.2 to -0.05 becomes 6.23. A jump of a
  // full turn would shift the perigee below by 2 pi cos i, which is not a whole turn.
  if (std::fabs(oldNode - el.node) > kPi) el.node += el.node < oldNode ? kTwoPi : -kTwoPi;
  el.m += pl;
  // The perigee takes what the new anomaly and node leave of the sum, so this must come last.
  el.argp = xls - el.m - cosI * el.node;
}

}  // namespace kalviro::orbit

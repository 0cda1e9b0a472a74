#include "orbit/sgp4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "orbit/angles.h"
#include "orbit/earth_shape.h"
#include "orbit/fast_sincos.h"
#include "orbit/frames.h"
#include "orbit/sgp4_constants.h"

namespace kalviro::orbit {

namespace {

using namespace sgp4_constants;  // kKe, kK2 and the pass's limits

// WGS-72 constants of the model, in earth radii and minutes.
constexpr double kJ2 = 0.001082616;             // used as 2 k2
constexpr double kOneAndHalfK2 = 0.000811962;
constexpr double kThreeQuarterK2 = 0.000405981;
constexpr double kThreeK2 = 0.001623924;
constexpr double kOneQuarterK4 = 7.762359374999998e-07;  // 1.25 k4, k4 = 6.2098875e-07
constexpr double kS = 1.0122292801892716;               // 1 + 78 km
constexpr double kQ0MinusSBase = 0.006584997024992416;  // (120 - 78) km in earth radii
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double k134Over81 = 1.654320987654321;
constexpr double kOneThird = 0.3333333333333333;
constexpr double kSimpleModelRadius = 1.034492841559484;  // 1 + 220 km
constexpr double kRevPerDayToRadPerMin = 0.0043633231299858265;   // 2 pi / 1440
constexpr double kRevPerDay2ToRadPerMin2 = 3.030085506934602e-06;  // 2 pi / 1440^2
constexpr double kRevPerDay3ToRadPerMin3 = 2.1042260464823626e-09; // 2 pi / 1440^3
constexpr double kBstarLimit = 0.02;          // larger drag terms are taken as garbage...
constexpr double kBstarSubstitute = 0.0015;   // ...and replaced by a typical value
constexpr double kDeepSpacePeriod_min = 225.0;

bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

void ResetPropagator(PropagatorState& state) {
  const bool precise = state.precise;
  state = PropagatorState{};
  state.precise = precise;
}

void SetPreciseMode(PropagatorState& state, bool precise) {
  if (state.precise == precise) return;
  state.precise = precise;
  ResetPropagator(state);
}

bool IsDeepSpaceSet(const elements::ElementSet& set) {
  PropagatorState state;
  state.precise = true;
  InitialisePropagator(set, state);
  return state.deepSpace;
}

void InitialisePropagator(const elements::ElementSet& set, PropagatorState& s) {
  ResetPropagator(s);
  s.initialised = true;
  s.m0 = set.meanAnomaly * kDegToRad;
  s.node0 = set.raAscendNode * kDegToRad;
  s.argp0 = set.argPerigee * kDegToRad;
  s.i0 = set.inclination * kDegToRad;
  s.e0 = set.eccentricity;
  s.n0 = set.meanMotion * kRevPerDayToRadPerMin;
  s.ndotTerm = set.ndot2 * kRevPerDay2ToRadPerMin2;
  s.nddotTerm = set.nddot6 * kRevPerDay3ToRadPerMin3;
  // A mean motion that is not positive, or an orbit that is not an ellipse,
  // has no epoch constants; every propagation then reports it.
  if (!(s.n0 > 0.0) || !(s.e0 >= 0.0 && s.e0 < 1.0) || !AllFinite({s.m0, s.node0, s.argp0, s.i0, set.bstar})) return;

  s.bstar = std::fabs(set.bstar) >= kBstarLimit ? kBstarSubstitute : set.bstar;
  s.q0s4 = std::pow(kQ0MinusSBase, 4.0);
  s.s4 = kS;
  s.a1 = std::pow(kKe / s.n0, kTwoThirds);
  s.theta = std::cos(s.i0);
  s.theta2 = s.theta * s.theta;
  s.x3thm1 = 3.0 * s.theta2 - 1.0;
  s.beta02 = 1.0 - s.e0 * s.e0;
  s.beta0 = std::sqrt(s.beta02);
  s.delta1 = kOneAndHalfK2 * s.x3thm1 / (s.a1 * s.a1 * s.beta0 * s.beta02);
  s.a0 = s.a1 * (1.0 - s.delta1 * (kOneThird + s.delta1 * (1.0 + k134Over81 * s.delta1)));
  s.delta0 = kOneAndHalfK2 * s.x3thm1 / (s.a0 * s.a0 * s.beta0 * s.beta02);
  s.n0dp = s.n0 / (1.0 + s.delta0);
  s.deepSpace = s.precise && kTwoPi / s.n0dp >= kDeepSpacePeriod_min;
  // The deep-space terms belong to the 2006 revision of the model, which takes
  // the semi-major axis from the model's mean motion.
  s.a0dp = s.deepSpace ? std::pow(kKe / s.n0dp, kTwoThirds) : s.a0 / (1.0 - s.delta0);

  s.simpleModel = s.a0dp * (1.0 - s.e0) < kSimpleModelRadius;
  s.perigee_km = (s.a0dp * (1.0 - s.e0) - 1.0) * kEarthRadius_km;
  if (s.perigee_km < 156.0) {
    // Low perigee: the atmosphere's reference height comes down with it.
    double s4Km = s.perigee_km - 78.0;
    if (s.perigee_km <= 98.0) s4Km = 20.0;
    s.q0s4 = std::pow((120.0 - s4Km) / kEarthRadius_km, 4.0);
    s.s4 = s4Km / kEarthRadius_km + 1.0;
  }

  s.pinvsq = 1.0 / (s.a0dp * s.a0dp * s.beta02 * s.beta02);
  s.xi = 1.0 / (s.a0dp - s.s4);
  s.eta = s.a0dp * s.e0 * s.xi;
  s.eta2 = s.eta * s.eta;
  s.e0eta = s.e0 * s.eta;
  s.psi2 = std::fabs(1.0 - s.eta2);
  s.c = s.q0s4 * std::pow(s.xi, 4.0);
  const double cPrime = s.c / std::pow(s.psi2, 3.5);
  const double c2 = cPrime * s.n0dp *
                    (s.a0dp * (1.0 + 1.5 * s.eta2 + s.e0eta * (4.0 + s.eta2)) +
                     kThreeQuarterK2 * s.xi / s.psi2 * s.x3thm1 * (8.0 + 3.0 * s.eta2 * (8.0 + s.eta2)));
  s.c1 = s.bstar * c2;
  s.sinI0 = std::sin(s.i0);
  s.c3 = s.c * s.xi * kA3OverK2 * s.n0dp * s.sinI0 / s.e0;
  s.x1mth2 = 1.0 - s.theta2;
  s.c4 = 2.0 * s.n0dp * cPrime * s.a0dp * s.beta02 *
         (s.eta * (2.0 + 0.5 * s.eta2) + s.e0 * (0.5 + 2.0 * s.eta2) -
          kJ2 * s.xi / (s.a0dp * s.psi2) *
              (-3.0 * s.x3thm1 * (1.0 - 2.0 * s.e0eta + s.eta2 * (1.5 - 0.5 * s.e0eta)) +
               0.75 * s.x1mth2 * (2.0 * s.eta2 - s.e0eta * (1.0 + s.eta2)) * std::cos(2.0 * s.argp0)));
  s.c5 = 2.0 * cPrime * s.a0dp * s.beta02 * (1.0 + 2.75 * (s.eta2 + s.e0eta) + s.e0eta * s.eta2);
  s.bstarC4 = s.bstar * s.c4;
  s.bstarC5 = s.bstar * s.c5;
  s.theta4 = s.theta2 * s.theta2;
  s.temp1 = kThreeK2 * s.pinvsq * s.n0dp;
  s.temp2 = s.temp1 * kK2 * s.pinvsq;
  s.temp3 = kOneQuarterK4 * s.pinvsq * s.pinvsq * s.n0dp;
  s.mDot = s.n0dp + 0.5 * s.temp1 * s.beta0 * s.x3thm1 +
           0.0625 * s.temp2 * s.beta0 * (13.0 - 78.0 * s.theta2 + 137.0 * s.theta4);
  s.argpDot = -0.5 * s.temp1 * (1.0 - 5.0 * s.theta2) + 0.0625 * s.temp2 * (7.0 - 114.0 * s.theta2 + 395.0 * s.theta4) +
              s.temp3 * (3.0 - 36.0 * s.theta2 + 49.0 * s.theta4);
  s.nodeDot1 = -s.temp1 * s.theta;
  s.nodeDot = s.nodeDot1 + (0.5 * s.temp2 * (4.0 - 19.0 * s.theta2) + 2.0 * s.temp3 * (3.0 - 7.0 * s.theta2)) * s.theta;
  s.omegaCoef = s.bstar * s.c3 * std::cos(s.argp0);
  s.mCoef = -kTwoThirds * s.c * s.bstar / s.e0eta;
  s.nodeCoef = 3.5 * s.beta02 * s.nodeDot1 * s.c1;
  s.t2Coef = 1.5 * s.c1;
  // At an inclination of exactly 180 degrees 1 + theta is 0; the published
  // model's floor keeps the (vanishing) term finite.
  const double onePlusTheta = std::fabs(1.0 + s.theta) < kOnePlusThetaFloor ? kOnePlusThetaFloor : 1.0 + s.theta;
  s.lCoef = 0.125 * kA3OverK2 * s.sinI0 * (3.0 + 5.0 * s.theta) / onePlusTheta;
  s.aynlCoef = 0.25 * kA3OverK2 * s.sinI0;
  const double delM = 1.0 + s.eta * std::cos(s.m0);
  s.delM0 = delM * delM * delM;
  s.sinM0 = std::sin(s.m0);
  s.x7thm1 = 7.0 * s.theta2 - 1.0;
  if (!s.simpleModel) {
    s.c1sq = s.c1 * s.c1;
    s.d2 = 4.0 * s.a0dp * s.xi * s.c1sq;
    const double t = s.d2 * s.xi * s.c1 / 3.0;
    s.d3 = (17.0 * s.a0dp + s.s4) * t;
    s.d4 = 0.5 * t * s.a0dp * s.xi * (221.0 * s.a0dp + 31.0 * s.s4) * s.c1;
    s.t3Coef = s.d2 + 2.0 * s.c1sq;
    s.t4Coef = 0.25 * (3.0 * s.d3 + s.c1 * (12.0 * s.d2 + 10.0 * s.c1sq));
    s.t5Coef = 0.2 * (3.0 * s.d4 + 12.0 * s.c1 * s.d3 + 6.0 * s.d2 * s.d2 + 15.0 * s.c1sq * (2.0 * s.d2 + s.c1sq));
  }
  // Garbage elements (an inclination of 180 degrees, a perigee inside the
  // atmosphere's reference sphere...) can leave an epoch constant infinite.
  if (s.deepSpace) {
    DeepSpaceState& deep = s.deep.Make();
    InitialiseDeepSpace({set.epochJulianDate, {s.e0, s.i0, s.node0, s.argp0, s.m0, s.n0dp}, s.mDot, s.argpDot, s.nodeDot},
                        deep.terms, deep.resonance);
  }
  s.elementsUsable =
      AllFinite({s.a0dp, s.n0dp, s.c1, s.c3, s.c4, s.c5, s.mDot, s.argpDot, s.nodeDot, s.omegaCoef, s.mCoef,
                 s.nodeCoef, s.lCoef, s.aynlCoef, s.delM0, s.d2, s.d3, s.d4, s.t3Coef, s.t4Coef, s.t5Coef});
}

PropagateResult PropagateInertial(const elements::ElementSet& set, PropagatorState& s, double t, Vector3& position_km,
                                  Vector3& velocity_km_s) {
  if (!s.initialised) InitialisePropagator(set, s);
  if (!s.elementsUsable) return PropagateResult::unusableElements;
  if (s.deepSpace) [[unlikely]] return PropagateDeepSpace(s, t, position_km, velocity_km_s);

  // Secular gravity and drag. The pass is one long chain of dependent steps
  // (drag, eccentricity, Kepler, short periodics), so everything that depends
  // on the time alone is started here and runs beside it: the sines and
  // cosines of the secular angles, which the later, small corrections only
  // rotate.
  const double mdf = s.m0 + s.mDot * t;
  const double argpdf = s.argp0 + s.argpDot * t;
  const double nodedf = s.node0 + s.nodeDot * t;
  const double t2 = t * t;
  const double node = nodedf + s.nodeCoef * t2;
  const SinCosPair secularSc = FastSinCosPair(mdf, argpdf);
  const SinCos& mdfSc = secularSc.first;
  const SinCos& argpdfSc = secularSc.second;
  const SinCos nodeSc = FastSinCos(node);
  double tempa = 1.0 - s.c1 * t;
  // e = e0 - B* C4 t - B* C5 (sin Mp - sin M0), all but the last term ready early.
  double e = s.e0 - s.bstarC4 * t;
  double templ = s.t2Coef * t2;
  // The drag correction moves Mp and omega by the same angle in opposite
  // directions (Mp = Mdf + shift, omega = omegadf - shift).
  double shift = 0.0;
  SinCos omegaSc = argpdfSc;
  if (!s.simpleModel) {
    const double delOmega = s.omegaCoef * t;
    const double delMTemp = 1.0 + s.eta * mdfSc.cos;
    // delOmega + mCoef ((1 + eta cos Mdf)^3 - delM0), the constant part apart.
    shift = (delOmega - s.mCoef * s.delM0) + (s.mCoef * delMTemp) * (delMTemp * delMTemp);
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempa = tempa - s.d2 * t2 - s.d3 * t3 - s.d4 * t4;
    templ = templ + s.t3Coef * t3 + t4 * (s.t4Coef + t * s.t5Coef);
    double sinMp = 0.0;
    if (std::fabs(shift) < kSmallRotation_rad) {
      const SinCos shiftSc = NearZeroSinCos(shift);
      sinMp = Rotated(mdfSc, shiftSc).sin;
      omegaSc = Rotated(argpdfSc, SinCos{-shiftSc.sin, shiftSc.cos});
    } else {
      sinMp = FastSinCos(mdf + shift).sin;
      omegaSc = FastSinCos(argpdf - shift);
    }
    e = (e + s.bstarC5 * s.sinM0) - s.bstarC5 * sinMp;
  }
  const double a = s.a0dp * tempa * tempa;
  const double oneMinusE2 = 1.0 - e * e;
  // Decayed (or a time so far out that drag has eaten the orbit): nothing
  // below can be computed.
  if (!(a > 0.0) || !(oneMinusE2 > 0.0)) return PropagateResult::decayed;
  const double sqrtA = std::sqrt(a);
  const double invSqrtA = 1.0 / sqrtA;
  const double invA = invSqrtA * invSqrtA;
  const double n = kKe * invA * invSqrtA;

  // Long-period periodics.
  const double axn = e * omegaSc.cos;
  const double temp = 1.0 / (a * oneMinusE2);
  const double ll = (s.lCoef * axn) * temp;
  const double aynl = temp * s.aynlCoef;
  const double ayn = e * omegaSc.sin + aynl;

  // Kepler's equation, started at U = Lt - node = Mp + omega + n0'' templ + Ll,
  // of which only the sine and cosine are needed. Mp + omega is Mdf + omegadf,
  // whose sines and cosines are at hand: U's follow by adding the angles, and
  // no reduction to [0, 2 pi) is needed.
  SinCos eSc = Rotated(Rotated(mdfSc, argpdfSc), SinCosOfCorrection(s.n0dp * templ + ll));
  // The step after a Newton step of size d is at most eL d^2 / (2 (1 - eL))
  // (eL the eccentricity of the long-period state, which bounds both the
  // second derivative and 1 minus the first). When that bound, with a wide
  // allowance for rounding, is below the tolerance, the next pass would stop
  // at once, so it is not computed: the E kept is the same.
  const double el2 = axn * axn + ayn * ayn;
  const double eL = std::sqrt(el2);
  const double lastStepBoundFactor = 0.5 * eL;
  const double lastStepLimit = 0.5 * kKeplerTolerance * (1.0 - eL) - kKeplerRoundingAllowance;
  // The pass carries, besides E's sine and cosine, e sin E = axN sin E - ayN cos E
  // and e cos E = axN cos E + ayN sin E, which rotate with E as its sine and
  // cosine do: a Newton step is then a division away from the last. U - E is
  // kept apart: it is small, so the step's rounding is that of a small number.
  double eSinE = axn * eSc.sin - ayn * eSc.cos;
  double eCosE = axn * eSc.cos + ayn * eSc.sin;
  double uMinusE = 0.0;
  for (int pass = 1;; ++pass) {
    const double step = (uMinusE + eSinE) / (1.0 - eCosE);
    if (std::fabs(step) <= kKeplerTolerance || pass == kKeplerPasses) break;
    uMinusE -= step;
    const SinCos by = SinCosOfCorrection(step);
    eSc = Rotated(eSc, by);
    const double rotatedESinE = by.cos * eSinE + by.sin * eCosE;
    eCosE = by.cos * eCosE - by.sin * eSinE;
    eSinE = rotatedESinE;
    if (step * step * lastStepBoundFactor <= lastStepLimit || pass + 1 == kKeplerPasses) break;
  }
  const double sinE = eSc.sin;
  const double cosE = eSc.cos;

  // Short-period preliminaries.
  const double pl = a * (1.0 - el2);
  if (!(pl > 0.0)) return PropagateResult::decayed;
  // Divisions are the slow part of this pass: each divisor is inverted once,
  // and those that do not depend on E are inverted while Kepler runs.
  const double invPl = 1.0 / pl;
  const double betal = std::sqrt(1.0 - el2);
  const double invOnePlusBetal = 1.0 / (1.0 + betal);
  const double sqrtPl = std::sqrt(pl);
  const double aOverR = 1.0 / (1.0 - eCosE);
  const double r = a * (1.0 - eCosE);
  const double rDot = (kKe * invSqrtA) * (eSinE * aOverR);
  const double rfDot = (kKe * sqrtPl * invA) * aOverR;
  const double eSinEOverOnePlusBetal = eSinE * invOnePlusBetal;
  const double cosU = aOverR * (cosE - axn + ayn * eSinEOverOnePlusBetal);
  const double sinU = aOverR * (sinE - ayn - axn * eSinEOverOnePlusBetal);
  const double sin2u = 2.0 * sinU * cosU;
  const double cos2u = 2.0 * cosU * cosU - 1.0;

  // Short periodics.
  const double temp1 = kK2 * invPl;
  const double temp2 = temp1 * invPl;
  const double rk = r * (1.0 - 1.5 * temp2 * betal * s.x3thm1) + 0.5 * temp1 * s.x1mth2 * cos2u;
  const double deltaU = -0.25 * temp2 * s.x7thm1 * sin2u;
  const double deltaNode = 1.5 * temp2 * s.theta * sin2u;
  const double deltaI = 1.5 * temp2 * s.theta * s.sinI0 * cos2u;
  const double rDotk = rDot - n * temp1 * s.x1mth2 * sin2u;
  const double rfDotk = rfDot + n * temp1 * (s.x1mth2 * cos2u + 1.5 * s.x3thm1);

  // Orientation vectors.
  // uk = u + deltaU, ik = i0 + deltaI and nodek = node + deltaNode: the short
  // periodics are small rotations of angles whose sine and cosine are known
  // (u's from the unit vector above), which spares the arctangent of u and
  // three evaluations.
  const SinCos uSc{sinU, cosU};
  const SinCos ukSc = std::fabs(deltaU) < kSmallRotation_rad ? RotatedBy(uSc, deltaU)
                                                             : FastSinCos(Atan2Positive(sinU, cosU) + deltaU);
  const SinCos ikSc = SinCosNear(s.i0 + deltaI, SinCos{s.sinI0, s.theta}, deltaI);
  const SinCos nodekSc = SinCosNear(node + deltaNode, nodeSc, deltaNode);
  const double sinUk = ukSc.sin;
  const double cosUk = ukSc.cos;
  const double sinIk = ikSc.sin;
  const double cosIk = ikSc.cos;
  const double sinNodek = nodekSc.sin;
  const double cosNodek = nodekSc.cos;
  const double mx = -sinNodek * cosIk;
  const double my = cosNodek * cosIk;
  const double ux = mx * sinUk + cosNodek * cosUk;
  const double uy = my * sinUk + sinNodek * cosUk;
  const double uz = sinIk * sinUk;
  const double vx = mx * cosUk - cosNodek * sinUk;
  const double vy = my * cosUk - sinNodek * sinUk;
  const double vz = sinIk * cosUk;

  const double rk_km = rk * kEarthRadius_km;
  const double rDotk_km_s = rDotk * kVelocityScale;
  const double rfDotk_km_s = rfDotk * kVelocityScale;
  const Vector3 position{rk_km * ux, rk_km * uy, rk_km * uz};
  const Vector3 velocity{rDotk_km_s * ux + rfDotk_km_s * vx, rDotk_km_s * uy + rfDotk_km_s * vy, rDotk_km_s * uz + rfDotk_km_s * vz};
  if (!(rk > kMinRadiusEarthRadii && rk < kMaxRadiusEarthRadii) ||
      !(std::fabs(velocity.x) < kMaxSpeed_km_s && std::fabs(velocity.y) < kMaxSpeed_km_s &&
        std::fabs(velocity.z) < kMaxSpeed_km_s)) {
    return PropagateResult::decayed;
  }
  position_km = position;
  velocity_km_s = velocity;
  return PropagateResult::ok;
}

PropagateResult Propagate(const elements::ElementSet& set, PropagatorState& state, double secondsSinceEpoch,
                          OrbitState& orbit) {
  const PropagateResult result = PropagateToInstant(set, state, secondsSinceEpoch, orbit);
  if (result == PropagateResult::ok) DeriveSubSatellite(set.epochJulianDate, secondsSinceEpoch, orbit);
  return result;
}

PropagateResult PropagateToInstant(const elements::ElementSet& set, PropagatorState& state, double secondsSinceEpoch,
                                   OrbitState& orbit) {
  if (!(std::fabs(set.epochJulianDate + secondsSinceEpoch / 86400.0) < kMaxJulianDate)) {
    return PropagateResult::timeOutOfRange;
  }
  Vector3 position;
  Vector3 velocity;
  const PropagateResult result = PropagateInertial(set, state, secondsSinceEpoch / 60.0, position, velocity);
  if (result != PropagateResult::ok) return result;
  orbit.eciPosition = position;
  orbit.eciVelocity = velocity;
  orbit.precise = state.precise;
  DeriveInstant(set.epochJulianDate, secondsSinceEpoch, orbit);
  return PropagateResult::ok;
}

}  // namespace kalviro::orbit

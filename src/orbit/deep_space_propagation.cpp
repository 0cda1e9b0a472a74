// The precise mode's propagation of a deep-space set. In a file of its own,
// so that the near-earth pass is compiled (and laid out) as it was.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "orbit/deep_space.h"
#include "orbit/earth_shape.h"
#include "orbit/fast_sincos.h"
#include "orbit/sgp4.h"
#include "orbit/sgp4_constants.h"

namespace kalviro::orbit {

namespace {

using namespace sgp4_constants;

constexpr double kTwoThirds = 2.0 / 3.0;
// The 2006 revision's limits: its Kepler tolerance and step, the least
// eccentricity it carries, the most negative one it accepts from drag.
constexpr double kDeepKeplerTolerance = 1e-12;
constexpr double kDeepKeplerMaxStep = 0.95;
constexpr double kDeepMinEccentricity = 1e-6;
constexpr double kDeepWorstEccentricity = -0.001;
// The resonance integrator walks from the epoch in 12-hour steps: beyond two
// centuries (some 146,000 steps, a few milliseconds) a set is garbage or
// meaningless, and a time near the calendar's end would take minutes.
constexpr double kResonanceReach_min = 200.0 * 365.25 * 1440.0;

}  // namespace

// The 2006 revision of the model with its deep-space terms, written plainly:
// unlike the near-earth pass it needs no tricks for speed, as the resonance
// and lunar-solar terms cost far more than the arithmetic saved.
PropagateResult PropagateDeepSpace(PropagatorState& s, double t, Vector3& position_km, Vector3& velocity_km_s) {
  constexpr double kRealTwoPi = 2.0 * std::numbers::pi;
  const double t2 = t * t;
  MeanElements el{s.e0, s.i0, s.node0 + s.nodeDot * t + s.nodeCoef * t2, s.argp0 + s.argpDot * t, s.m0 + s.mDot * t,
                  s.n0dp};
  DeepSpaceState& deep = *s.deep;
  if (deep.terms.resonance != Resonance::none && !(std::fabs(t) <= kResonanceReach_min)) {
    return PropagateResult::timeOutOfRange;
  }
  ApplyDeepSpaceSecular(deep.terms, deep.resonance, t, el);
  if (!(el.n > 0.0)) return PropagateResult::decayed;
  const double tempa = 1.0 - s.c1 * t;
  // (ke / n)^(2/3), the mean motion's semi-major axis: no resonance, no change.
  const double ratio = kKe / el.n;
  const double aOfN = el.n == s.n0dp ? s.a0dp : std::cbrt(ratio * ratio);
  const double a = aOfN * tempa * tempa;
  const double n = kKe / (a * std::sqrt(a));
  el.e -= s.bstarC4 * t;
  if (!(el.e < 1.0 && el.e >= kDeepWorstEccentricity && a > 0.0)) return PropagateResult::decayed;
  el.e = std::max(el.e, kDeepMinEccentricity);
  el.m += s.n0dp * (s.t2Coef * t2);
  const double xlm = std::fmod(el.m + el.argp + el.node, kRealTwoPi);
  el.node = std::fmod(el.node, kRealTwoPi);
  el.argp = std::fmod(el.argp, kRealTwoPi);
  el.m = std::fmod(xlm - el.argp - el.node, kRealTwoPi);

  ApplyDeepSpacePeriodics(deep.terms, t, el);
  if (el.i < 0.0) {
    el.i = -el.i;
    el.node += std::numbers::pi;
    el.argp -= std::numbers::pi;
  }
  if (!(el.e >= 0.0 && el.e <= 1.0)) return PropagateResult::decayed;
  const SinCos iSc = FastSinCos(el.i);
  const double sinI = iSc.sin;
  const double cosI = iSc.cos;
  const double onePlusCos = std::fabs(1.0 + cosI) > kOnePlusThetaFloor ? 1.0 + cosI : kOnePlusThetaFloor;
  const double lCoef = 0.125 * kA3OverK2 * sinI * (3.0 + 5.0 * cosI) / onePlusCos;

  // Long-period periodics and Kepler's equation.
  const SinCos argpSc = FastSinCos(el.argp);
  const double axn = el.e * argpSc.cos;
  double temp = 1.0 / (a * (1.0 - el.e * el.e));
  const double ayn = el.e * argpSc.sin + temp * 0.25 * kA3OverK2 * sinI;
  const double u = std::fmod(el.m + el.argp + el.node + temp * lCoef * axn - el.node, kRealTwoPi);
  double eo = u;
  double sinE = 0.0;
  double cosE = 0.0;
  double step = 1.0;
  for (int pass = 0; std::fabs(step) >= kDeepKeplerTolerance && pass < kKeplerPasses; ++pass) {
    const SinCos eSc = FastSinCos(eo);
    sinE = eSc.sin;
    cosE = eSc.cos;
    step = (u - ayn * cosE + axn * sinE - eo) / (1.0 - cosE * axn - sinE * ayn);
    step = std::clamp(step, -kDeepKeplerMaxStep, kDeepKeplerMaxStep);
    eo += step;
  }

  // Short-period periodics.
  const double eCosE = axn * cosE + ayn * sinE;
  const double eSinE = axn * sinE - ayn * cosE;
  const double el2 = axn * axn + ayn * ayn;
  const double pl = a * (1.0 - el2);
  if (!(pl > 0.0)) return PropagateResult::decayed;
  const double r = a * (1.0 - eCosE);
  const double rDot = kKe * std::sqrt(a) * eSinE / r;
  const double rfDot = kKe * std::sqrt(pl) / r;
  const double betaL = std::sqrt(1.0 - el2);
  temp = eSinE / (1.0 + betaL);
  const double sinU = a / r * (sinE - ayn - axn * temp);
  const double cosU = a / r * (cosE - axn + ayn * temp);
  const double su = std::atan2(sinU, cosU);
  const double sin2u = (cosU + cosU) * sinU;
  const double cos2u = 1.0 - 2.0 * sinU * sinU;
  temp = 1.0 / pl;
  const double temp1 = kK2 * temp;  // J2 / 2 over p
  const double temp2 = temp1 * temp;
  const double cos2I = cosI * cosI;
  const double x3thm1 = 3.0 * cos2I - 1.0;
  const double x1mth2 = 1.0 - cos2I;
  const double x7thm1 = 7.0 * cos2I - 1.0;
  const double rk = r * (1.0 - 1.5 * temp2 * betaL * x3thm1) + 0.5 * temp1 * x1mth2 * cos2u;
  const double uk = su - 0.25 * temp2 * x7thm1 * sin2u;
  const double nodek = el.node + 1.5 * temp2 * cosI * sin2u;
  const double ik = el.i + 1.5 * temp2 * cosI * sinI * cos2u;
  const double rDotk = rDot - n * temp1 * x1mth2 * sin2u;
  const double rfDotk = rfDot + n * temp1 * (x1mth2 * cos2u + 1.5 * x3thm1);

  const SinCos ukSc = FastSinCos(uk), nodekSc = FastSinCos(nodek), ikSc = FastSinCos(ik);
  const double sinUk = ukSc.sin, cosUk = ukSc.cos;
  const double sinNodek = nodekSc.sin, cosNodek = nodekSc.cos;
  const double sinIk = ikSc.sin, cosIk = ikSc.cos;
  const double mx = -sinNodek * cosIk;
  const double my = cosNodek * cosIk;
  const Vector3 uVec{mx * sinUk + cosNodek * cosUk, my * sinUk + sinNodek * cosUk, sinIk * sinUk};
  const Vector3 vVec{mx * cosUk - cosNodek * sinUk, my * cosUk - sinNodek * sinUk, sinIk * cosUk};
  if (!(rk > kMinRadiusEarthRadii && rk < kMaxRadiusEarthRadii)) return PropagateResult::decayed;
  const double rk_km = rk * kEarthRadius_km;
  const double rDotk_km_s = rDotk * kVelocityScale;
  const double rfDotk_km_s = rfDotk * kVelocityScale;
  position_km = {rk_km * uVec.x, rk_km * uVec.y, rk_km * uVec.z};
  velocity_km_s = {rDotk_km_s * uVec.x + rfDotk_km_s * vVec.x, rDotk_km_s * uVec.y + rfDotk_km_s * vVec.y,
                 rDotk_km_s * uVec.z + rfDotk_km_s * vVec.z};
  return PropagateResult::ok;
}


}  // namespace kalviro::orbit

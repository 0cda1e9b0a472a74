#include "orbit/sgp4_batch.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "orbit/earth_shape.h"
#include "orbit/fast_sincos.h"
#include "orbit/frames.h"
#include "orbit/sgp4_constants.h"

namespace kalviro::orbit {

namespace {

using namespace sgp4_constants;

// The lanes side by side, in the compiler's vectors: the widest registers of
// the machine the pass is compiled for (several of them on narrower ones), and
// plain code on a machine without any. M holds comparisons (all bits set where
// true), U the bits.
using V = double __attribute__((vector_size(kBatchLanes * sizeof(double))));
using M = std::int64_t __attribute__((vector_size(kBatchLanes * sizeof(double))));
using U = std::uint64_t __attribute__((vector_size(kBatchLanes * sizeof(double))));

constexpr double kFastSinCosLimit = 1.0e6;  // FastSinCos's own reach

struct SinCosV {
  V sin, cos;
};

V Load(const BatchLanes& lanes) {
  V v;
  std::memcpy(&v, lanes.data(), sizeof v);
  return v;
}

void Store(V v, BatchLanes& lanes) { std::memcpy(lanes.data(), &v, sizeof v); }

V Splat(double x) { return V{} + x; }

V Abs(V x) { return std::bit_cast<V>(std::bit_cast<U>(x) & 0x7fffffffffffffffULL); }

V Select(M where, V yes, V no) { return where ? yes : no; }

SinCosV Select(M where, const SinCosV& yes, const SinCosV& no) {
  return {where ? yes.sin : no.sin, where ? yes.cos : no.cos};
}

bool Any(M m) {
  std::int64_t any = 0;
  for (std::size_t i = 0; i < kBatchLanes; ++i) any |= m[i];
  return any != 0;
}

// Correctly rounded in every lane, as std::sqrt is.
V Sqrt(V x) {
  for (std::size_t i = 0; i < kBatchLanes; ++i) x[i] = __builtin_sqrt(x[i]);
  return x;
}

// FastSinCos in every lane whose angle is within its reach; the others are
// marked in beyond.
SinCosV FastSinCosV(V x, M& beyond) {
  beyond |= ~(Abs(x) < kFastSinCosLimit);
  V quotientBits, s, c;
  SinCosOfReduced(x, quotientBits, s, c);
  const U quadrant = std::bit_cast<U>(quotientBits) & 3u;
  const V one = Splat(1.0), zero = Splat(0.0), minusOne = Splat(-1.0);
  const V from_s = Select(quadrant == 0u, one, Select(quadrant == 2u, minusOne, zero));
  const V fromC = Select(quadrant == 1u, one, Select(quadrant == 3u, minusOne, zero));
  SinCosV result;
  CombineByFactors(from_s, fromC, s, c, result.sin, result.cos);
  return result;
}

// FastSinCosPair of x and y in every lane (where either is beyond its reach,
// the lane is marked).
void FastSinCosPairV(V x, V y, SinCosV& ofX, SinCosV& ofY, M& beyond) {
  beyond |= ~(Abs(x) < kFastSinCosLimit) | ~(Abs(y) < kFastSinCosLimit);
  V xBits, xs, xc, yBits, ys, yc;
  SinCosOfReduced(x, xBits, xs, xc);
  SinCosOfReduced(y, yBits, ys, yc);
  CombineByMasks<V, U>(xBits, xs, xc, ofX.sin, ofX.cos);
  CombineByMasks<V, U>(yBits, ys, yc, ofY.sin, ofY.cos);
}

SinCosV Rotated(const SinCosV& a, const SinCosV& d) {
  SinCosV result;
  RotateBy(a.sin, a.cos, d.sin, d.cos, result.sin, result.cos);
  return result;
}

SinCosV SmallAngle(V delta) {
  SinCosV result;
  SmallAngleSeries(delta, result.sin, result.cos);
  return result;
}

SinCosV NearZero(V delta) {
  SinCosV tiny;
  TinyAngleSeries(delta, tiny.sin, tiny.cos);
  return Select(Abs(delta) < kTinyRotation_rad, tiny, SmallAngle(delta));
}

// SinCosOfCorrection in every lane.
SinCosV Correction(V delta, M& beyond) {
  const M small = Abs(delta) < kSmallRotation_rad;
  const SinCosV series = NearZero(delta);
  // Kepler's later steps are small in every lane: no full evaluation then.
  if (!Any(~small)) return series;
  M far{};
  const SinCosV full = FastSinCosV(delta, far);
  beyond |= far & ~small;
  return Select(small, series, full);
}

// SinCosNear(x, ofA, delta) where delta is small; the other lanes are marked.
SinCosV RotatedNear(const SinCosV& ofA, V delta, M& other) {
  other |= ~(Abs(delta) < kSmallRotation_rad);
  return Rotated(ofA, SmallAngle(delta));
}

}  // namespace

// The deep-space terms of the precise mode are not in the common path.
bool BatchServes(const PropagatorState& state) {
  return state.initialised && state.elementsUsable && !state.deepSpace;
}

bool AddToBatch(PropagatorBatch& batch, const elements::ElementSet& set, PropagatorState& state) {
  if (batch.lanes == kBatchLanes) return false;
  SetBatchLane(batch, batch.lanes, set, state);
  return true;
}

void ClearBatchLane(PropagatorBatch& batch, std::size_t k) {
  batch.sets[k] = nullptr;
  batch.states[k] = nullptr;
  batch.usable[k] = 0.0;
}

void SetBatchLane(PropagatorBatch& batch, std::size_t k, const elements::ElementSet& set, PropagatorState& s) {
  if (!s.initialised) InitialisePropagator(set, s);
  if (k >= batch.lanes) batch.lanes = k + 1;
  batch.sets[k] = &set;
  batch.states[k] = &s;
  batch.usable[k] = BatchServes(s) ? 1.0 : 0.0;
  batch.simpleModel[k] = s.simpleModel ? 1.0 : 0.0;
  batch.m0[k] = s.m0;
  batch.node0[k] = s.node0;
  batch.argp0[k] = s.argp0;
  batch.e0[k] = s.e0;
  batch.i0[k] = s.i0;
  batch.mDot[k] = s.mDot;
  batch.argpDot[k] = s.argpDot;
  batch.nodeDot[k] = s.nodeDot;
  batch.nodeCoef[k] = s.nodeCoef;
  batch.c1[k] = s.c1;
  batch.bstarC4[k] = s.bstarC4;
  batch.bstarC5[k] = s.bstarC5;
  batch.t2Coef[k] = s.t2Coef;
  batch.omegaCoef[k] = s.omegaCoef;
  batch.eta[k] = s.eta;
  batch.mCoef[k] = s.mCoef;
  batch.delM0[k] = s.delM0;
  batch.sinM0[k] = s.sinM0;
  batch.d2[k] = s.d2;
  batch.d3[k] = s.d3;
  batch.d4[k] = s.d4;
  batch.t3Coef[k] = s.t3Coef;
  batch.t4Coef[k] = s.t4Coef;
  batch.t5Coef[k] = s.t5Coef;
  batch.a0dp[k] = s.a0dp;
  batch.n0dp[k] = s.n0dp;
  batch.lCoef[k] = s.lCoef;
  batch.aynlCoef[k] = s.aynlCoef;
  batch.x3thm1[k] = s.x3thm1;
  batch.x1mth2[k] = s.x1mth2;
  batch.x7thm1[k] = s.x7thm1;
  batch.theta[k] = s.theta;
  batch.sinI0[k] = s.sinI0;
}

namespace {

// On x86-64 the pass is compiled for the widest vectors there are (eight
// doubles, four, or two on every such machine) and the machine's own chosen
// when the program starts; elsewhere for the machine the program is built for.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KALVIRO_WIDEST_VECTORS __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), flatten))
#else
#define KALVIRO_WIDEST_VECTORS __attribute__((flatten))
#endif

// The operations of PropagateInertial's common path, in its order, lane by
// lane; both branches of each of its choices are computed and the lane's own
// kept. Lanes that would leave the common path are marked in handOut.
KALVIRO_WIDEST_VECTORS void PropagateLanes(const PropagatorBatch& b, const BatchLanes& minutes, BatchPositions& out,
                                           BatchLanes& handOut) {
  const V t = Load(minutes);
  M handOn = Load(b.usable) == 0.0;
  const M simple = Load(b.simpleModel) != 0.0;

  // Secular gravity and drag.
  const V mdf = Load(b.m0) + Load(b.mDot) * t;
  const V argpdf = Load(b.argp0) + Load(b.argpDot) * t;
  const V nodedf = Load(b.node0) + Load(b.nodeDot) * t;
  const V t2 = t * t;
  const V node = nodedf + Load(b.nodeCoef) * t2;
  SinCosV mdfSc, argpdfSc;
  FastSinCosPairV(mdf, argpdf, mdfSc, argpdfSc, handOn);
  const SinCosV nodeSc = FastSinCosV(node, handOn);
  const V tempa0 = 1.0 - Load(b.c1) * t;
  const V e0 = Load(b.e0) - Load(b.bstarC4) * t;
  const V templ0 = Load(b.t2Coef) * t2;

  // The full model's drag terms (kept only in the lanes that use it).
  const V mCoef = Load(b.mCoef);
  const V delOmega = Load(b.omegaCoef) * t;
  const V delMTemp = 1.0 + Load(b.eta) * mdfSc.cos;
  const V shift = (delOmega - mCoef * Load(b.delM0)) + (mCoef * delMTemp) * (delMTemp * delMTemp);
  const V t3 = t2 * t;
  const V t4 = t3 * t;
  const V tempaFull = tempa0 - Load(b.d2) * t2 - Load(b.d3) * t3 - Load(b.d4) * t4;
  const V templFull = templ0 + Load(b.t3Coef) * t3 + t4 * (Load(b.t4Coef) + t * Load(b.t5Coef));
  handOn |= ~simple & ~(Abs(shift) < kSmallRotation_rad);
  const SinCosV shiftSc = NearZero(shift);
  const V sinMp = Rotated(mdfSc, shiftSc).sin;
  const SinCosV omegaFull = Rotated(argpdfSc, SinCosV{-shiftSc.sin, shiftSc.cos});
  const V bstarC5 = Load(b.bstarC5);
  const V eFull = (e0 + bstarC5 * Load(b.sinM0)) - bstarC5 * sinMp;
  const V tempa = Select(simple, tempa0, tempaFull);
  const V templ = Select(simple, templ0, templFull);
  const V e = Select(simple, e0, eFull);
  const SinCosV omegaSc = Select(simple, argpdfSc, omegaFull);

  const V a = Load(b.a0dp) * tempa * tempa;
  const V oneMinusE2 = 1.0 - e * e;
  handOn |= ~(a > 0.0) | ~(oneMinusE2 > 0.0);
  const V sqrtA = Sqrt(a);
  const V invSqrtA = 1.0 / sqrtA;
  const V invA = invSqrtA * invSqrtA;
  const V n = kKe * invA * invSqrtA;

  // Long-period periodics.
  const V axn = e * omegaSc.cos;
  const V temp = 1.0 / (a * oneMinusE2);
  const V ll = (Load(b.lCoef) * axn) * temp;
  const V aynl = temp * Load(b.aynlCoef);
  const V ayn = e * omegaSc.sin + aynl;

  // Kepler's equation: each lane takes its own number of passes; a lane that
  // has stopped keeps its values while the others go on.
  SinCosV eSc = Rotated(Rotated(mdfSc, argpdfSc), Correction(Load(b.n0dp) * templ + ll, handOn));
  const V el2 = axn * axn + ayn * ayn;
  const V eL = Sqrt(el2);
  const V lastStepBoundFactor = 0.5 * eL;
  const V lastStepLimit = 0.5 * kKeplerTolerance * (1.0 - eL) - kKeplerRoundingAllowance;
  V eSinE = axn * eSc.sin - ayn * eSc.cos;
  V eCosE = axn * eSc.cos + ayn * eSc.sin;
  V uMinusE = Splat(0.0);
  M going = M{} - 1;  // every lane
  for (int pass = 1;; ++pass) {
    const V step = (uMinusE + eSinE) / (1.0 - eCosE);
    going &= ~(Abs(step) <= kKeplerTolerance);
    if (pass == kKeplerPasses || !Any(going)) break;
    uMinusE = Select(going, uMinusE - step, uMinusE);
    M beyond{};
    const SinCosV by = Correction(step, beyond);
    handOn |= going & beyond;
    eSc = Select(going, Rotated(eSc, by), eSc);
    const V rotatedESinE = by.cos * eSinE + by.sin * eCosE;
    eCosE = Select(going, by.cos * eCosE - by.sin * eSinE, eCosE);
    eSinE = Select(going, rotatedESinE, eSinE);
    going &= ~(step * step * lastStepBoundFactor <= lastStepLimit);
    if (pass + 1 == kKeplerPasses || !Any(going)) break;
  }
  const V sinE = eSc.sin;
  const V cosE = eSc.cos;

  // Short-period preliminaries.
  const V pl = a * (1.0 - el2);
  handOn |= ~(pl > 0.0);
  const V invPl = 1.0 / pl;
  const V betal = Sqrt(1.0 - el2);
  const V invOnePlusBetal = 1.0 / (1.0 + betal);
  const V sqrtPl = Sqrt(pl);
  const V aOverR = 1.0 / (1.0 - eCosE);
  const V r = a * (1.0 - eCosE);
  const V rDot = (kKe * invSqrtA) * (eSinE * aOverR);
  const V rfDot = (kKe * sqrtPl * invA) * aOverR;
  const V eSinEOverOnePlusBetal = eSinE * invOnePlusBetal;
  const V cosU = aOverR * (cosE - axn + ayn * eSinEOverOnePlusBetal);
  const V sinU = aOverR * (sinE - ayn - axn * eSinEOverOnePlusBetal);
  const V sin2u = 2.0 * sinU * cosU;
  const V cos2u = 2.0 * cosU * cosU - 1.0;

  // Short periodics.
  const V x3thm1 = Load(b.x3thm1);
  const V x1mth2 = Load(b.x1mth2);
  const V theta = Load(b.theta);
  const V sinI0 = Load(b.sinI0);
  const V temp1 = kK2 * invPl;
  const V temp2 = temp1 * invPl;
  const V rk = r * (1.0 - 1.5 * temp2 * betal * x3thm1) + 0.5 * temp1 * x1mth2 * cos2u;
  const V deltaU = -0.25 * temp2 * Load(b.x7thm1) * sin2u;
  const V deltaNode = 1.5 * temp2 * theta * sin2u;
  const V deltaI = 1.5 * temp2 * theta * sinI0 * cos2u;
  const V rDotk = rDot - n * temp1 * x1mth2 * sin2u;
  const V rfDotk = rfDot + n * temp1 * (x1mth2 * cos2u + 1.5 * x3thm1);

  // Orientation vectors.
  const SinCosV ukSc = RotatedNear(SinCosV{sinU, cosU}, deltaU, handOn);
  const SinCosV ikSc = RotatedNear(SinCosV{sinI0, theta}, deltaI, handOn);
  const SinCosV nodekSc = RotatedNear(nodeSc, deltaNode, handOn);
  const V mx = -nodekSc.sin * ikSc.cos;
  const V my = nodekSc.cos * ikSc.cos;
  const V ux = mx * ukSc.sin + nodekSc.cos * ukSc.cos;
  const V uy = my * ukSc.sin + nodekSc.sin * ukSc.cos;
  const V uz = ikSc.sin * ukSc.sin;
  const V vx = mx * ukSc.cos - nodekSc.cos * ukSc.sin;
  const V vy = my * ukSc.cos - nodekSc.sin * ukSc.sin;
  const V vz = ikSc.sin * ukSc.cos;

  const V rk_km = rk * kEarthRadius_km;
  const V rDotk_km_s = rDotk * kVelocityScale;
  const V rfDotk_km_s = rfDotk * kVelocityScale;
  const V velocityX = rDotk_km_s * ux + rfDotk_km_s * vx;
  const V velocityY = rDotk_km_s * uy + rfDotk_km_s * vy;
  const V velocityZ = rDotk_km_s * uz + rfDotk_km_s * vz;
  handOn |= ~(rk > kMinRadiusEarthRadii) | ~(rk < kMaxRadiusEarthRadii) | ~(Abs(velocityX) < kMaxSpeed_km_s) |
            ~(Abs(velocityY) < kMaxSpeed_km_s) | ~(Abs(velocityZ) < kMaxSpeed_km_s);
  Store(rk_km * ux, out.x);
  Store(rk_km * uy, out.y);
  Store(rk_km * uz, out.z);
  Store(velocityX, out.vx);
  Store(velocityY, out.vy);
  Store(velocityZ, out.vz);

  Store(Select(handOn != 0, Splat(1.0), Splat(0.0)), handOut);
}

}  // namespace

std::size_t PropagateBatch(const PropagatorBatch& b, const BatchLanes& minutes, BatchPositions& out,
                           std::array<PropagateResult, kBatchLanes>& results) {
  BatchLanes handOut{};
  PropagateLanes(b, minutes, out, handOut);
  std::size_t handedOn = 0;
  for (std::size_t k = 0; k < b.lanes; ++k) {
    if (b.sets[k] == nullptr) continue;
    results[k] = PropagateResult::ok;
    if (handOut[k] == 0) continue;
    ++handedOn;
    Vector3 position{out.x[k], out.y[k], out.z[k]};
    Vector3 velocity{out.vx[k], out.vy[k], out.vz[k]};
    results[k] = PropagateInertial(*b.sets[k], *b.states[k], minutes[k], position, velocity);
    out.x[k] = position.x;
    out.y[k] = position.y;
    out.z[k] = position.z;
    out.vx[k] = velocity.x;
    out.vy[k] = velocity.y;
    out.vz[k] = velocity.z;
  }
  return handedOn;
}

void PropagateBatchStates(const PropagatorBatch& b, const BatchLanes& secondsSinceEpoch,
                          std::array<OrbitState, kBatchLanes>& orbits, std::array<PropagateResult, kBatchLanes>& results) {
  BatchLanes minutes{};
  for (std::size_t k = 0; k < kBatchLanes; ++k) minutes[k] = secondsSinceEpoch[k] / 60.0;
  BatchPositions out;
  PropagateBatch(b, minutes, out, results);
  for (std::size_t k = 0; k < b.lanes; ++k) {
    if (b.sets[k] == nullptr) continue;
    const double s = secondsSinceEpoch[k];
    const double epochJulianDate = b.sets[k]->epochJulianDate;
    if (!(std::fabs(epochJulianDate + s / 86400.0) < kMaxJulianDate)) results[k] = PropagateResult::timeOutOfRange;
    if (results[k] != PropagateResult::ok) continue;
    OrbitState& orbit = orbits[k];
    orbit.eciPosition = {out.x[k], out.y[k], out.z[k]};
    orbit.eciVelocity = {out.vx[k], out.vy[k], out.vz[k]};
    orbit.precise = b.states[k]->precise;
    DeriveSubSatellite(epochJulianDate, s, orbit);
  }
}

}  // namespace kalviro::orbit

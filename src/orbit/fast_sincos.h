#pragma once
// Sine and cosine together, for the propagator's inner loop: a Cody-Waite
// reduction by pi/2 in two parts and the classic minimax kernels on
// [-pi/4, pi/4]. Within about one
// unit in the last place of the library functions, several times faster than
// calling both; arguments beyond a million radians fall back to the library.

#include <bit>
#include <cmath>
#include <cstdint>

namespace kalviro::orbit {

struct SinCos {
  double sin = 0.0;
  double cos = 1.0;
};

// Two doubles processed side by side (SSE2 on x86-64, NEON on AArch64), and
// their bits.
using Double2 = double __attribute__((vector_size(16)));
using Bits2 = std::uint64_t __attribute__((vector_size(16)));

// The shared body, for one double or two side by side: x reduced by pi/2 to
// r in [-pi/4, pi/4], x * 2/pi + 1.5 * 2^52 (whose low bits are the quadrant),
// and the sine s and cosine c of r. Needs |x| < 1e6.
template <typename V>
inline void SinCosOfReduced(V x, V& quotientBits, V& s, V& c) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  // pi/2 = part 1 (33 bits: its products with the quotients below 2^20 are
  // exact, and so is their difference from x) + part 2 (the double nearest the
  // rest, 3.5e-27 short of it). Part 2's product is rounded, by at most
  // n 7e-27: below 5e-21 for every quotient that occurs here.
  constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;
  constexpr double kPiOver2Part2 = 6.077100506506192e-11;
  // Adding and taking away 1.5 * 2^52 rounds to the nearest whole number.
  constexpr double kRounder = 6755399441055744.0;
  quotientBits = x * kTwoOverPi + kRounder;
  const V n = quotientBits - kRounder;
  const V r = (x - n * kPiOver2Part1) - n * kPiOver2Part2;
  const V z = r * r;
  constexpr double kS1 = -1.66666666666666324348e-01, kS2 = 8.33333333332248946124e-03,
                   kS3 = -1.98412698298579493134e-04, kS4 = 2.75573137070700676789e-06,
                   kS5 = -2.50507602534068634195e-08, kS6 = 1.58969099521155010221e-10;
  constexpr double kC1 = 4.16666666666666019037e-02, kC2 = -1.38888888888741095749e-03,
                   kC3 = 2.48015872894767294178e-05, kC4 = -2.75573143513906633035e-07,
                   kC5 = 2.08757232129817482790e-09, kC6 = -1.13596475577881948265e-11;
  // The polynomials in pairs of terms (Estrin's scheme): a shorter chain of
  // dependent operations than nesting them all.
  const V z2 = z * z;
  const V z4 = z2 * z2;
  const V sinPoly = (kS1 + z * kS2) + z2 * (kS3 + z * kS4) + z4 * (kS5 + z * kS6);
  const V cosPoly = (kC1 + z * kC2) + z2 * (kC3 + z * kC4) + z4 * (kC5 + z * kC6);
  s = r + r * z * sinPoly;
  c = 1.0 - 0.5 * z + z2 * cosPoly;
}

// The pair from the sine s and cosine c of the reduced angle by the
// quadrant's factors (each pair one 1 and one 0, signed), for one double or
// several side by side.
template <typename V>
inline void CombineByFactors(V from_s, V fromC, V s, V c, V& sine, V& cosine) {
  sine = from_s * s + fromC * c;
  cosine = from_s * c - fromC * s;
}

inline SinCos FastSinCos(double x) {
  if (!(std::fabs(x) < 1.0e6)) return {std::sin(x), std::cos(x)};
  double quotientBits = 0.0, s = 0.0, c = 0.0;
  SinCosOfReduced(x, quotientBits, s, c);
  // The quadrant picks and signs the pair by a table of factors (each row one
  // 1 and one 0): no branch, since the quadrants of the propagator's angles are
  // as good as random, and no store and reload of the pair on the way out. The
  // table lookups run beside the polynomials.
  const auto quadrant = static_cast<unsigned>(std::bit_cast<std::uint64_t>(quotientBits) & 3u);
  static constexpr double kSinOfS[4] = {1.0, 0.0, -1.0, 0.0};
  static constexpr double kSinOfC[4] = {0.0, 1.0, 0.0, -1.0};
  SinCos result;
  CombineByFactors(kSinOfS[quadrant], kSinOfC[quadrant], s, c, result.sin, result.cos);
  return result;
}

struct SinCosPair {
  SinCos first, second;
};

// The pair from the sine s and cosine c of the reduced angles by the
// quadrants in the quotients' low bits, for doubles side by side (B: their
// bits): odd q swaps sine and cosine, q = 2 or 3 negates the sine, q = 1 or 2
// the cosine (flips of the sign bit: exact).
template <typename V, typename B>
inline void CombineByMasks(V quotientBits, V s, V c, V& sines, V& cosines) {
  const B q = std::bit_cast<B>(quotientBits);
  const B swap = B{} - (q & 1u);
  const B sBits = std::bit_cast<B>(s);
  const B cBits = std::bit_cast<B>(c);
  sines = std::bit_cast<V>(((cBits & swap) | (sBits & ~swap)) ^ ((q & 2u) << 62));
  cosines = std::bit_cast<V>(((sBits & swap) | (cBits & ~swap)) ^ (((q + 1u) & 2u) << 62));
}

// FastSinCos of two angles at once, for the cost of about one; the same
// results bit for bit.
inline SinCosPair FastSinCosPair(double x, double y) {
  if (!(std::fabs(x) < 1.0e6 && std::fabs(y) < 1.0e6)) return {FastSinCos(x), FastSinCos(y)};
  Double2 quotientBits{}, s{}, c{};
  SinCosOfReduced(Double2{x, y}, quotientBits, s, c);
  Double2 sines{}, cosines{};
  CombineByMasks<Double2, Bits2>(quotientBits, s, c, sines, cosines);
  return {{sines[0], cosines[0]}, {sines[1], cosines[1]}};
}

// Below this a rotation by a short series is exact to well below a unit in
// the last place of the rotated sine and cosine (the first neglected terms are
// delta^7 / 7! and delta^8 / 8!, under 2e-18).
inline constexpr double kSmallRotation_rad = 0.01;

// Sine and cosine of a small angle, |delta| < kSmallRotation_rad, to be
// combined with values of order 1 (Rotated): the series in pairs of terms,
// whose chain of dependent operations is half that of the nested form. For one
// double or several side by side.
template <typename V>
inline void SmallAngleSeries(V delta, V& sinD, V& cosD) {
  // Multiplications by the reciprocals: a division by a constant stays a
  // division unless the compiler may round differently.
  constexpr double kS1 = -1.0 / 6.0, kS2 = 1.0 / 120.0;
  constexpr double kC1 = -0.5, kC2 = 1.0 / 24.0, kC3 = -1.0 / 720.0;
  const V d2 = delta * delta;
  sinD = delta + (delta * d2) * (kS1 + d2 * kS2);
  cosD = (1.0 + d2 * kC1) + (d2 * d2) * (kC2 + d2 * kC3);
}

inline SinCos SmallAngleSinCos(double delta) {
  SinCos result;
  SmallAngleSeries(delta, result.sin, result.cos);
  return result;
}

// Sine and cosine of a + delta from those of a and of delta, for one double or
// several side by side.
template <typename V>
inline void RotateBy(V aSin, V aCos, V dSin, V dCos, V& sine, V& cosine) {
  sine = aSin * dCos + aCos * dSin;
  cosine = aCos * dCos - aSin * dSin;
}

inline SinCos Rotated(const SinCos& ofA, const SinCos& ofDelta) {
  SinCos result;
  RotateBy(ofA.sin, ofA.cos, ofDelta.sin, ofDelta.cos, result.sin, result.cos);
  return result;
}

// Sine and cosine of a + delta from those of a, for |delta| < kSmallRotation_rad.
inline SinCos RotatedBy(const SinCos& ofA, double delta) { return Rotated(ofA, SmallAngleSinCos(delta)); }

// Below this the series need only their first two terms (the first neglected
// are delta^5 / 5! and delta^4 / 4!, under 1e-22 and 5e-18).
inline constexpr double kTinyRotation_rad = 1e-4;

// Sine and cosine of a tiny angle, |delta| < kTinyRotation_rad, to be combined
// with values of order 1; for one double or several side by side.
template <typename V>
inline void TinyAngleSeries(V delta, V& sinD, V& cosD) {
  constexpr double kS1 = -1.0 / 6.0, kC1 = -0.5;
  const V d2 = delta * delta;
  sinD = delta + (delta * d2) * kS1;
  cosD = 1.0 + d2 * kC1;
}

inline SinCos TinyAngleSinCos(double delta) {
  SinCos result;
  TinyAngleSeries(delta, result.sin, result.cos);
  return result;
}

// Sine and cosine of an angle below kSmallRotation_rad, by as many terms as it needs.
inline SinCos NearZeroSinCos(double delta) {
  return std::fabs(delta) < kTinyRotation_rad ? TinyAngleSinCos(delta) : SmallAngleSinCos(delta);
}

// Sine and cosine of x = a + delta: a rotation of a's when delta is small,
// else evaluated directly. For corrections whose size is as good as random
// about kTinyRotation_rad, where a choice of series would be mispredicted.
inline SinCos SinCosNear(double x, const SinCos& ofA, double delta) {
  return std::fabs(delta) < kSmallRotation_rad ? RotatedBy(ofA, delta) : FastSinCos(x);
}

// Sine and cosine of an angle that is mostly small (a correction to be added
// to another by Rotated), by the shortest way that is exact enough.
inline SinCos SinCosOfCorrection(double delta) {
  return std::fabs(delta) < kSmallRotation_rad ? NearZeroSinCos(delta) : FastSinCos(delta);
}

}  // namespace kalviro::orbit

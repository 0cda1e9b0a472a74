// The batch of sets side by side against the propagator of one set, which it
// must match bit for bit: every bundled set, copies with other drag, shapes and
// garbage, at times from the epoch to decades away, in mixed batches.
#include "orbit/sgp4_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "elements/two_line_parser.h"

namespace kalviro::orbit {
namespace {

using elements::ElementSet;

// The file holds groups of three lines, a name and the two element lines. A group is kept only if
// both element lines parse, and an incomplete group at the end is ignored.
std::vector<ElementSet> BundledSets() {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/data/TLE.TXT", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // getline removes only the newline, so with CRLF endings the carriage return would stay on the
    // element line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<ElementSet> sets;
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
    ElementSet set;
    if (!elements::ParseLine1(lines[i + 1], set) && !elements::ParseLine2(lines[i + 2], set)) sets.push_back(set);
  }
  return sets;
}

// The bundled sets and variations of them that take every path of the model:
// the simple model (perigee below 220 km), heavy drag that decays, high
// eccentricity, an inclination of 180 degrees, a retrograde orbit, and sets
// that cannot be propagated at all.
std::vector<ElementSet> Catalogue() {
  std::vector<ElementSet> sets = BundledSets();
  // Taken before the loop because the loop appends to the same vector; without it the variations
  // would be varied in turn and the loop would not end.
  const std::size_t bundled = sets.size();
  for (std::size_t k = 0; k < bundled; ++k) {
    ElementSet low = sets[k];
    low.meanMotion = 16.2 + 0.01 * static_cast<double>(k % 7);
    low.eccentricity = 0.0005;
    sets.push_back(low);
    ElementSet draggy = sets[k];
    // Odd sets get strong positive drag, even ones the same amount negative.
    draggy.bstar = 0.0199 * (k % 2 ? 1.0 : -1.0);
    sets.push_back(draggy);
    ElementSet eccentric = sets[k];
    // Runs through 0.3, 0.4 and so on to 0.8, then starts again.
    eccentric.eccentricity = 0.3 + 0.1 * static_cast<double>(k % 6);
    sets.push_back(eccentric);
  }
  ElementSet polar = sets[0];
  // Despite the variable's name this orbit lies in the equator plane, moving westward. There 1 +
  // cos(i) is zero, which is a divisor in the published SGP4 equations.
  polar.inclination = 180.0;
  sets.push_back(polar);
  ElementSet retrograde = sets[0];
  retrograde.inclination = 143.0;
  sets.push_back(retrograde);
  ElementSet noMotion = sets[0];
  noMotion.meanMotion = 0.0;
  sets.push_back(noMotion);
  ElementSet hyperbolic = sets[0];
  hyperbolic.eccentricity = 1.2;
  sets.push_back(hyperbolic);
  return sets;
}

// Stricter than ==, which takes +0.0 and -0.0 as equal, and also usable for NaN, which == never
// finds equal to itself.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Draws random batches of one to kBatchLanes sets, propagates each batch, then repeats every lane
// alone. The states live through all rounds, so anything a state carries from one call to the next
// is tested as well.
TEST(PropagatorBatch, EveryLaneIsTheSinglePropagationBitForBit) {
  const std::vector<ElementSet> sets = Catalogue();
  ASSERT_GT(sets.size(), 100u);
  // Each path has its own states, so neither can lean on values the other one initialised.
  std::vector<PropagatorState> batchStates(sets.size()), singleStates(sets.size());
  std::mt19937_64 random(27);
  // Minutes from the epoch: mostly within weeks, some within a second of it,
  // some years and centuries away (decay, angles beyond the fast sine's reach).
  std::uniform_real_distribution<double> weeks(-20160.0, 20160.0);
  std::uniform_real_distribution<double> near(-0.02, 0.02);
  // 6e7 minutes is about 114 years either way.
  std::uniform_real_distribution<double> far(-6e7, 6e7);
  std::uniform_int_distribution<std::size_t> pick(0, sets.size() - 1);
  std::uniform_int_distribution<std::size_t> width(1, kBatchLanes);
  long lanes = 0, ok = 0, differences = 0, handedOn = 0;
  // Indexed by the numeric value of PropagateResult, so those values must stay below 4.
  long byResult[4] = {};
  // Stops after ten differences, so that a broken vector pass does not flood the log.
  for (int round = 0; round < 40000 && differences < 10; ++round) {
    PropagatorBatch batch;
    BatchLanes minutes{};
    std::vector<std::size_t> chosen;
    const std::size_t n = width(random);
    for (std::size_t k = 0; k < n; ++k) {
      // The same set may be drawn twice for one batch; both lanes then refer to the same state,
      // and both must still come out right.
      const std::size_t s = pick(random);
      ASSERT_TRUE(AddToBatch(batch, sets[s], batchStates[s]));
      chosen.push_back(s);
      const int kind = static_cast<int>(random() % 10);
      // Of ten draws on average seven are within two weeks, one is close to the epoch, one exactly
      // at it and one far away.
      minutes[k] = kind < 7 ? weeks(random) : kind < 8 ? near(random) : kind < 9 ? 0.0 : far(random);
    }
    // The && makes the extra call only when the batch is full. It must be refused and leave the
    // batch as it was, since that batch is propagated next.
    EXPECT_FALSE(n == kBatchLanes && AddToBatch(batch, sets[0], batchStates[0])) << "a full batch takes no more";
    BatchPositions out;
    std::array<PropagateResult, kBatchLanes> results{};
    // The return value is the number of lanes passed on to the single propagation, summed here for
    // the share checked at the end.
    handedOn += static_cast<long>(PropagateBatch(batch, minutes, out, results));
    for (std::size_t k = 0; k < n; ++k) {
      ++lanes;
      Vector3 position, velocity;
      const PropagateResult single =
          PropagateInertial(sets[chosen[k]], singleStates[chosen[k]], minutes[k], position, velocity);
      ++byResult[static_cast<int>(single)];
      if (single != results[k]) {
        ++differences;
        ADD_FAILURE() << "set " << chosen[k] << " at " << minutes[k] << " min: result " << static_cast<int>(results[k])
                      << " instead of " << static_cast<int>(single);
        continue;
      }
      // Only the result code is compared for a failed propagation; its position and velocity are
      // not looked at.
      if (single != PropagateResult::ok) continue;
      ++ok;
      const double batchValues[] = {out.x[k], out.y[k], out.z[k], out.vx[k], out.vy[k], out.vz[k]};
      const double singleValues[] = {position.x, position.y, position.z, velocity.x, velocity.y, velocity.z};
      for (int i = 0; i < 6; ++i) {
        if (!SameBits(batchValues[i], singleValues[i])) {
          ++differences;
          // hexfloat shows the exact value, so a difference in the last bit is visible and the
          // time can be copied to repeat the case.
          ADD_FAILURE() << std::hexfloat << "set " << chosen[k] << " at " << minutes[k] << " min, value " << i << ": "
                        << batchValues[i] << " instead of " << singleValues[i];
          break;
        }
      }
    }
  }
  EXPECT_EQ(differences, 0);
  // Every outcome occurred, and the vector pass (not the hand-on) did most lanes.
  EXPECT_GT(byResult[static_cast<int>(PropagateResult::ok)], 0);
  EXPECT_GT(byResult[static_cast<int>(PropagateResult::unusableElements)], 0);
  EXPECT_GT(byResult[static_cast<int>(PropagateResult::decayed)], 0);
  // Without this limit a batch that handed every lane on would match trivially and prove nothing
  // about the vector pass.
  EXPECT_LT(handedOn, lanes / 4) << handedOn << " of " << lanes << " lanes handed on";
  EXPECT_GT(ok, lanes / 2);
}

TEST(PropagatorBatch, ASetThatIsNotServedTakesTheSinglePath) {
  const std::vector<ElementSet> sets = BundledSets();
  ASSERT_FALSE(sets.empty());
  PropagatorState unusable;
  ElementSet broken = sets[0];
  broken.meanMotion = -1.0;
  PropagatorState fine;
  // A geosynchronous orbit in the precise mode: the deep-space terms.
  ElementSet geosynchronous = sets[0];
  geosynchronous.meanMotion = 1.0027;
  geosynchronous.eccentricity = 0.0002;
  PropagatorState deep;
  // Has to be set before AddToBatch, which initialises the state and with it the choice of the
  // deep-space terms. The period of 1440 / 1.0027 = 1436 minutes is far above the model's limit of
  // 225.
  deep.precise = true;
  PropagatorBatch batch;
  ASSERT_TRUE(AddToBatch(batch, broken, unusable));
  ASSERT_TRUE(AddToBatch(batch, sets[0], fine));
  ASSERT_TRUE(AddToBatch(batch, geosynchronous, deep));
  EXPECT_TRUE(unusable.initialised) << "the batch initialises the states it is given";
  ASSERT_TRUE(deep.deepSpace);
  // BatchServes is asked only now, after AddToBatch has initialised the states.
  EXPECT_FALSE(BatchServes(unusable));
  EXPECT_FALSE(BatchServes(deep));
  EXPECT_TRUE(BatchServes(fine));
  BatchLanes minutes{};
  minutes[1] = 90.0;
  minutes[2] = 1440.0 * 3.0;
  BatchPositions out;
  std::array<PropagateResult, kBatchLanes> results{};
  // Lane 0 (unusable) and lane 2 (deep space) are handed on; lane 1 stays in the vector pass.
  EXPECT_EQ(PropagateBatch(batch, minutes, out, results), 2u);
  EXPECT_EQ(results[0], PropagateResult::unusableElements);
  EXPECT_EQ(results[1], PropagateResult::ok);
  ASSERT_EQ(results[2], PropagateResult::ok);
  // A fresh state in the same mode, so the lane handed on is compared with an independent single
  // run.
  PropagatorState single;
  single.precise = true;
  Vector3 position, velocity;
  ASSERT_EQ(PropagateInertial(geosynchronous, single, minutes[2], position, velocity), PropagateResult::ok);
  EXPECT_TRUE(SameBits(out.x[2], position.x) && SameBits(out.y[2], position.y) && SameBits(out.vz[2], velocity.z));
}

// The roster's use: every set at one instant, the whole of Propagate's state.
TEST(PropagatorBatch, StatesAtOneInstantAreThoseOfPropagate) {
  const std::vector<ElementSet> sets = Catalogue();
  std::vector<PropagatorState> batchStates(sets.size()), singleStates(sets.size());
  const double julianDates[] = {2458140.25, 2458150.0, 2459000.5, 1.5e8};  // the last beyond the calendar
  long compared = 0, outOfRange = 0;
  for (double julianDate : julianDates) {
    // Sets are taken in order, so lane k holds set first + k. The last batch may be only partly
    // filled.
    for (std::size_t first = 0; first < sets.size(); first += kBatchLanes) {
      PropagatorBatch batch;
      BatchLanes seconds{};
      for (std::size_t s = first; s < std::min(sets.size(), first + kBatchLanes); ++s) {
        // Some a fraction of a second on, so the seconds have every bit in use.
        seconds[batch.lanes] = (julianDate - sets[s].epochJulianDate) * 86400.0 + 0.1234567 * static_cast<double>(s % 3);
        AddToBatch(batch, sets[s], batchStates[s]);
      }
      std::array<OrbitState, kBatchLanes> orbits{};
      std::array<PropagateResult, kBatchLanes> results{};
      // Takes seconds from the epoch, as Propagate does, whereas PropagateBatch takes minutes.
      PropagateBatchStates(batch, seconds, orbits, results);
      for (std::size_t k = 0; k < batch.lanes; ++k) {
        OrbitState single;
        const PropagateResult expected = Propagate(sets[first + k], singleStates[first + k], seconds[k], single);
        ASSERT_EQ(results[k], expected) << "set " << first + k << " at " << julianDate;
        if (expected == PropagateResult::timeOutOfRange) ++outOfRange;
        if (expected != PropagateResult::ok) continue;
        const OrbitState& o = orbits[k];
        // The first element names std::pair so that the type of the list can be deduced; the bare
        // braces after it rely on that.
        for (auto [a, b] : {std::pair{o.julianDate, single.julianDate}, {o.utHours, single.utHours}, {o.gmst, single.gmst},
                            {o.eciPosition.x, single.eciPosition.x}, {o.eciVelocity.z, single.eciVelocity.z},
                            {o.radiusKm, single.radiusKm}, {o.latitude, single.latitude},
                            {o.longitude, single.longitude}, {o.headingAngle, single.headingAngle},
                            {o.flightPathAngle, single.flightPathAngle}}) {
          EXPECT_TRUE(SameBits(a, b)) << "set " << first + k << " at " << julianDate;
        }
        ++compared;
      }
    }
  }
  // Both counts guard against an empty pass: enough states compared, and the far date really
  // refused for some sets.
  EXPECT_GT(compared, 300);
  EXPECT_GT(outOfRange, 0);
}

}  // namespace
}  // namespace kalviro::orbit

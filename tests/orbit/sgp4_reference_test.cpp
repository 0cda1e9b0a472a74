// The propagator against reference positions and velocities made by Debian's
// python3-sgp4 2.15 with this program's departures from the published model
// emulated (tools/references/make_sgp4_reference.py, which says how).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "elements/two_line_parser.h"
#include "orbit/sgp4.h"

namespace kalviro::orbit {
namespace {

// One time step of a reference orbit. When referenceFailed is set, only the minutes were read and
// both vectors keep their defaults.
struct ReferenceRow {
  double minutes = 0.0;
  bool referenceFailed = false;
  Vector3 position;
  Vector3 velocity;
};

struct ReferenceSet {
  std::string label;
  std::string line1;
  std::string line2;
  std::vector<ReferenceRow> rows;
};

// Reads blocks made of a SET line with a label, the two element lines, and then rows of minutes
// followed either by six numbers or by the word error. A file that cannot be opened gives an empty
// list, which the size checks in the tests catch.
std::vector<ReferenceSet> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/orbit/fixtures/" + name);
  std::vector<ReferenceSet> sets;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line == "END") continue;
    if (line.rfind("SET ", 0) == 0) {
      ReferenceSet set;
      set.label = line.substr(4);
      // The element lines are taken here, straight after the label, because the loop would
      // otherwise read them as rows.
      std::getline(in, set.line1);
      std::getline(in, set.line2);
      sets.push_back(set);
      continue;
    }
    std::istringstream cells(line);
    ReferenceRow row;
    // The second column is read as text first, since it holds either the word error or the x
    // coordinate.
    std::string word;
    cells >> row.minutes >> word;
    if (word == "error") {
      row.referenceFailed = true;
    } else {
      row.position.x = std::stod(word);
      cells >> row.position.y >> row.position.z >> row.velocity.x >> row.velocity.y >> row.velocity.z;
    }
    // Rows belong to the latest set, so a SET line must come before the first row.
    sets.back().rows.push_back(row);
  }
  return sets;
}

// Totals over all sets of a fixture. The compared count lets the tests demand that enough rows
// were really propagated, since the worst values would also be zero if none were.
struct Agreement {
  int compared = 0;
  int referenceFailures = 0;
  double worstPositionKm = 0.0;
  double worstVelocityKmS = 0.0;
  std::string worstWhere;
};

Agreement Compare(const std::vector<ReferenceSet>& sets) {
  Agreement a;
  for (const auto& reference : sets) {
    elements::ElementSet set;
    EXPECT_FALSE(elements::ParseLine1(reference.line1, set)) << reference.label;
    EXPECT_FALSE(elements::ParseLine2(reference.line2, set)) << reference.label;
    // A new state for each element set, then carried from row to row within it.
    PropagatorState state;
    for (const auto& row : reference.rows) {
      // Where the reference itself gave no position there is nothing to compare, so the row is
      // only counted and this program's result is not asked for.
      if (row.referenceFailed) {
        ++a.referenceFailures;
        continue;
      }
      Vector3 position;
      Vector3 velocity;
      const PropagateResult result = PropagateInertial(set, state, row.minutes, position, velocity);
      EXPECT_EQ(result, PropagateResult::ok) << reference.label << " at " << row.minutes << " min";
      // The failure is already reported above; skipping the row keeps its vectors out of the worst
      // differences.
      if (result != PropagateResult::ok) continue;
      ++a.compared;
      const double dr = Length(position - row.position);
      const double dv = Length(velocity - row.velocity);
      if (dr > a.worstPositionKm) {
        a.worstPositionKm = dr;
        // Names the row with the worst position only; the worst velocity may come from another
        // one.
        a.worstWhere = reference.label + " at " + std::to_string(row.minutes) + " min";
      }
      a.worstVelocityKmS = std::max(a.worstVelocityKmS, dv);
    }
  }
  return a;
}

constexpr double kOneMillimetreKm = 1e-6;
constexpr double kOneMillimetrePerSecondKmS = 1e-6;

TEST(Sgp4Reference, VerificationSets) {
  const auto sets = ReadFixture("sgp4_verification.txt");
  ASSERT_EQ(sets.size(), 33u);
  const Agreement a = Compare(sets);
  EXPECT_GT(a.compared, 500);
  EXPECT_LT(a.worstPositionKm, kOneMillimetreKm) << a.worstWhere;
  EXPECT_LT(a.worstVelocityKmS, kOneMillimetrePerSecondKmS);
  // Kilometres times 1e6 are millimetres, so the limit of 1e-6 km shows as 1 in the recorded
  // property.
  RecordProperty("worst_position_mm", std::to_string(a.worstPositionKm * 1e6) + " (" + a.worstWhere + ")");
  RecordProperty("worst_velocity_mm_s", std::to_string(a.worstVelocityKmS * 1e6));
  RecordProperty("reference_failures_skipped", a.referenceFailures);
}

TEST(Sgp4Reference, GpredictCatalogue) {
  const auto sets = ReadFixture("sgp4_catalogue.txt");
  // Lower bounds instead of an exact count: more than 950 sets and 3800 compared rows, about four
  // rows for each set.
  ASSERT_GT(sets.size(), 950u);
  const Agreement a = Compare(sets);
  EXPECT_GT(a.compared, 3800);
  EXPECT_LT(a.worstPositionKm, kOneMillimetreKm) << a.worstWhere;
  EXPECT_LT(a.worstVelocityKmS, kOneMillimetrePerSecondKmS);
  RecordProperty("worst_position_mm", std::to_string(a.worstPositionKm * 1e6) + " (" + a.worstWhere + ")");
  RecordProperty("worst_velocity_mm_s", std::to_string(a.worstVelocityKmS * 1e6));
  RecordProperty("reference_failures_skipped", a.referenceFailures);
}

}  // namespace
}  // namespace kalviro::orbit

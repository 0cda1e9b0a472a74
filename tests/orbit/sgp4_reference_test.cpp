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

// One line of a fixture: minutes from the epoch, then kilometres and kilometres per second. When
// referenceFailed is set the vectors were not read and must not be compared.
struct ReferenceRow {
  double minutes = 0.0;
  bool referenceFailed = false;
  Vector3 position;
  Vector3 velocity;
};

// An element set as its two raw lines, so that the program's own parser is part of what is tested,
// with the rows computed from it.
struct ReferenceSet {
  std::string label;
  std::string line1;
  std::string line2;
  std::vector<ReferenceRow> rows;
};

// A block starts with "SET " and a label, followed by the two element lines and then rows of
// either "minutes x y z vx vy vz" or "minutes error". Blank lines, # lines and END are skipped.
std::vector<ReferenceSet> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/orbit/fixtures/" + name);
  std::vector<ReferenceSet> sets;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line == "END") continue;
    if (line.rfind("SET ", 0) == 0) {
      ReferenceSet set;
      set.label = line.substr(4);
      // The element lines are read here and not by the loop, which would take them for rows.
      std::getline(in, set.line1);
      std::getline(in, set.line2);
      sets.push_back(set);
      continue;
    }
    std::istringstream cells(line);
    ReferenceRow row;
    // Read as text because the second cell is either the word "error" or the x coordinate.
    std::string word;
    cells >> row.minutes >> word;
    if (word == "error") {
      row.referenceFailed = true;
    } else {
      row.position.x = std::stod(word);
      cells >> row.position.y >> row.position.z >> row.velocity.x >> row.velocity.y >> row.velocity.z;
    }
    // A row belongs to the last SET line above it, so a fixture must not have a row before its
    // first SET.
    sets.back().rows.push_back(row);
  }
  return sets;
}

// Totals over all rows compared. worstWhere describes the worst position only, not the worst
// velocity, and stays empty if every position agrees exactly.
struct Agreement {
  int compared = 0;
  int referenceFailures = 0;
  double worstPositionKm = 0.0;
  double worstVelocityKmS = 0.0;
  std::string worstWhere;
};

// Only the rows whose time passes the filter count.
Agreement Compare(const std::vector<ReferenceSet>& sets, bool precise = false,
                  bool (*within)(double minutes) = nullptr) {
  Agreement a;
  for (const auto& reference : sets) {
    elements::ElementSet set;
    EXPECT_FALSE(elements::ParseLine1(reference.line1, set)) << reference.label;
    EXPECT_FALSE(elements::ParseLine2(reference.line2, set)) << reference.label;
    // One state serves all rows of a set, so the order of times in the fixture also tests its
    // reuse. The mode is chosen before the first propagation, which initialises the state.
    PropagatorState state;
    state.precise = precise;
    for (const auto& row : reference.rows) {
      if (within && !within(row.minutes)) continue;
      if (row.referenceFailed) {
        // Where the reference has no answer nothing is asked of the program; the row is only
        // counted.
        ++a.referenceFailures;
        continue;
      }
      Vector3 position;
      Vector3 velocity;
      const PropagateResult result = PropagateInertial(set, state, row.minutes, position, velocity);
      EXPECT_EQ(result, PropagateResult::ok) << reference.label << " at " << row.minutes << " min";
      // A row the program fails on is reported above and left out of compared, so it cannot hide
      // behind a zero difference.
      if (result != PropagateResult::ok) continue;
      ++a.compared;
      const double dr = Length(position - row.position);
      const double dv = Length(velocity - row.velocity);
      if (dr > a.worstPositionKm) {
        a.worstPositionKm = dr;
        a.worstWhere = reference.label + " at " + std::to_string(row.minutes) + " min";
      }
      a.worstVelocityKmS = std::max(a.worstVelocityKmS, dv);
    }
  }
  return a;
}

// Lengths are in kilometres: 1e-6 km is 1 mm, which is why the recorded properties multiply by
// 1e6.
constexpr double kOneMillimetreKm = 1e-6;
constexpr double kOneMillimetrePerSecondKmS = 1e-6;

TEST(Sgp4Reference, VerificationSets) {
  const auto sets = ReadFixture("sgp4_verification.txt");
  ASSERT_EQ(sets.size(), 33u);
  const Agreement a = Compare(sets);
  // The worst values start at zero, so without a least count a fixture with no usable rows would
  // pass.
  EXPECT_GT(a.compared, 500);
  EXPECT_LT(a.worstPositionKm, kOneMillimetreKm) << a.worstWhere;
  EXPECT_LT(a.worstVelocityKmS, kOneMillimetrePerSecondKmS);
  RecordProperty("worst_position_mm", std::to_string(a.worstPositionKm * 1e6) + " (" + a.worstWhere + ")");
  RecordProperty("worst_velocity_mm_s", std::to_string(a.worstVelocityKmS * 1e6));
  RecordProperty("reference_failures_skipped", a.referenceFailures);
}

TEST(Sgp4Reference, GpredictCatalogue) {
  const auto sets = ReadFixture("sgp4_catalogue.txt");
  ASSERT_GT(sets.size(), 950u);
  const Agreement a = Compare(sets);
  EXPECT_GT(a.compared, 3800);
  EXPECT_LT(a.worstPositionKm, kOneMillimetreKm) << a.worstWhere;
  EXPECT_LT(a.worstVelocityKmS, kOneMillimetrePerSecondKmS);
  RecordProperty("worst_position_mm", std::to_string(a.worstPositionKm * 1e6) + " (" + a.worstWhere + ")");
  RecordProperty("worst_velocity_mm_s", std::to_string(a.worstVelocityKmS * 1e6));
  RecordProperty("reference_failures_skipped", a.referenceFailures);
}

// Precise mode: the deep-space terms against the unmodified 2006 revision
// (tools/references/make_deep_space_reference.py), for the verification file's
// deep-space sets and the geostationary, navigation, Molniya and other high
// orbits of the bundled element file and the catalogue.
constexpr double kOneMetreKm = 1e-3;
constexpr double kThreeDaysMinutes = 4320.0;

// Shared by the time ranges of the deep-space test; the label keeps their recorded properties
// apart. The count must exceed leastCompared, so 180 asks for at least 181 rows.
void ExpectAgreement(const Agreement& a, double position_km, int leastCompared, const char* label) {
  EXPECT_GT(a.compared, leastCompared) << label;
  EXPECT_LT(a.worstPositionKm, position_km) << label << ": " << a.worstWhere;
  ::testing::Test::RecordProperty(std::string(label) + "_worst_position_mm",
                 std::to_string(a.worstPositionKm * 1e6) + " (" + a.worstWhere + ")");
  ::testing::Test::RecordProperty(std::string(label) + "_worst_velocity_mm_s", std::to_string(a.worstVelocityKmS * 1e6));
}

TEST(Sgp4Reference, DeepSpaceSetsInPreciseMode) {
  const auto sets = ReadFixture("sgp4_deep_space.txt");
  ASSERT_GT(sets.size(), 180u);
  // The filters must be lambdas without captures, since only those convert to the plain function
  // pointer Compare takes.
  const Agreement atEpoch = Compare(sets, true, [](double t) { return t == 0.0; });
  ExpectAgreement(atEpoch, kOneMillimetreKm, 180, "epoch");
  EXPECT_LT(atEpoch.worstVelocityKmS, kOneMillimetrePerSecondKmS);
  // fabs admits times before the epoch too. The epoch rows are compared again here, while the far
  // rows below begin just past the 4320 minutes.
  const Agreement threeDays = Compare(sets, true, [](double t) { return std::fabs(t) <= kThreeDaysMinutes; });
  ExpectAgreement(threeDays, kOneMetreKm, 3500, "three_days");
  // The verification file's far times (up to 3.5 years for one set): the
  // same model, so still far below a metre.
  const Agreement beyond = Compare(sets, true, [](double t) { return std::fabs(t) > kThreeDaysMinutes; });
  ExpectAgreement(beyond, kOneMetreKm, 200, "beyond");
}

// The default mode keeps the near-earth equations for every period.
TEST(Sgp4Reference, DeepSpaceSetsInDefaultModeKeepTheNearEarthModel) {
  const auto sets = ReadFixture("sgp4_deep_space.txt");
  const Agreement a = Compare(sets, false, [](double t) { return t == 0.0; });
  // A lower bound on purpose: the worst set must already be over 10 km off at its epoch, so the
  // test fails if the default mode starts using the deep-space terms. Compare still expects each
  // row to propagate.
  EXPECT_GT(a.worstPositionKm, 10.0);
}

}  // namespace
}  // namespace kalviro::orbit

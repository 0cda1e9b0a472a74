/*
 * Checks how roster slots get their sub-satellite points and how a slot's packed attribute number
 * is read. The element texts run one place ahead of the slots: slot 6 uses texts[7], while
 * texts[0] serves the current satellite. PropagateRoster writes positions into the roster and
 * leaves the target position and horizon angles in the tracking object, which lives on between
 * calls. Expected positions come from a separate propagation of the same text, not from stored
 * figures.
 */
#include "roster/roster_tracking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "elements/two_line_parser.h"
#include "orbit/sgp4.h"
#include "support/bundled_sets.h"

namespace kalviro::roster {
namespace {

const common::ElementSetText& kHst = testing::kHstText;
const common::ElementSetText& kIss = testing::kIssText;

// Two slots of the default roster are overwritten with satellites whose texts are known. Their
// attributes end in 10 and 12, so neither is skipped for a zero remainder.
struct RosterFixture {
  Roster roster{};
  ElementTexts texts{};
  RosterTracking tracking;
  RosterFixture() {
    SetDefaultRoster(roster);
    SlotAt(roster, 6) = {20580, "HST  ", 0.0, 0.0, 10110};
    SlotAt(roster, 7) = {25544, "ISS  ", 0.0, 0.0, 10112};
    texts[7] = kHst;
    texts[8] = kIss;
  }
};

// The sub-satellite point of a set at a Julian date, propagated on its own.
orbit::OrbitState Alone(const common::ElementSetText& text, double julianDate) {
  // Set and propagator state are new on each call, so nothing carries over from the tracking under
  // test. Propagate takes seconds since the epoch, hence the difference in days times 86400.
  elements::ElementSet set;
  elements::ParseLine1(text.line1, set);
  elements::ParseLine2(text.line2, set);
  orbit::PropagatorState p;
  orbit::OrbitState o;
  // A fatal ASSERT cannot stand in a function that returns a value, so a failed propagation is
  // reported and the state is returned regardless.
  EXPECT_EQ(orbit::Propagate(set, p, (julianDate - set.epochJulianDate) * 86400.0, o), orbit::PropagateResult::ok);
  return o;
}

TEST(PropagateRoster, EverySlotWithItsOwnSetTakesItsPositionAndTheTarget) {
  RosterFixture f;
  const double jd = 2458140.0 + 7.0 / 24.0;  // 2018-01-21 19:00 UTC
  const int n = PropagateRoster(f.tracking, f.roster, f.texts, 25544, 20580, jd, true);
  // The ISS is the current satellite; the relay slots have no element sets.
  EXPECT_EQ(n, 1);
  const orbit::OrbitState hst = Alone(kHst, jd);
  EXPECT_NEAR(SlotAt(f.roster, 6).subLatitude, hst.latitude, 1e-9);
  EXPECT_NEAR(SlotAt(f.roster, 6).subLongitude, hst.longitude, 1e-9);
  // The current satellite's slot is passed over and keeps the 0.0 the fixture gave it.
  EXPECT_EQ(SlotAt(f.roster, 7).subLatitude, 0.0);
  ASSERT_TRUE(f.tracking.targetPosition_km.has_value());
  EXPECT_NEAR(f.tracking.targetPosition_km->x, hst.eciPosition.x, 1e-6);
  // The horizon angle of a 540 km orbit: about 23 degrees.
  EXPECT_NEAR(f.tracking.satellites[5].horizonAngle_deg, 23.0, 1.0);
  // Relay slots: geostationary, about 81 degrees.
  EXPECT_NEAR(SlotHorizonAngle(f.tracking, f.roster, 1), 81.3, 0.2);
  // Another current satellite: the ISS slot moves too.
  EXPECT_EQ(PropagateRoster(f.tracking, f.roster, f.texts, 0, 0, jd, false), 2);
  EXPECT_NEAR(SlotAt(f.roster, 7).subLatitude, Alone(kIss, jd).latitude, 1e-9);
  // The target position set by the first call must not outlive a call that names no target.
  EXPECT_FALSE(f.tracking.targetPosition_km.has_value());
}

TEST(PropagateRoster, PlaceholdersOffAttributesAndChangedTextsAreHandled) {
  RosterFixture f;
  const double jd = 2458140.0;
  // A placeholder text: skipped.
  f.texts[7].line1 = "0 20580" + std::string(62, ' ');
  // With 25544 as the current satellite, slot 6 is the one slot left that can count, so the result
  // is 0 or 1 by its state alone.
  EXPECT_EQ(PropagateRoster(f.tracking, f.roster, f.texts, 25544, 0, jd, false), 0);
  // Attributes mod 100 of 0: skipped.
  f.texts[7] = kHst;
  SlotAt(f.roster, 6).attributes = 10100;
  EXPECT_EQ(PropagateRoster(f.tracking, f.roster, f.texts, 25544, 0, jd, false), 0);
  // A new text for the slot is parsed again.
  SlotAt(f.roster, 6).attributes = 10110;
  EXPECT_EQ(PropagateRoster(f.tracking, f.roster, f.texts, 25544, 0, jd, false), 1);
  // The slot's number stays 20580 while its text becomes the ISS set, so a parsed set looked up by
  // number alone would still give the HST position.
  f.texts[7] = kIss;
  PropagateRoster(f.tracking, f.roster, f.texts, 0, 0, jd, false);
  EXPECT_NEAR(SlotAt(f.roster, 6).subLatitude, Alone(kIss, jd).latitude, 1e-9);
}

TEST(RecordSatellitePosition, EverySlotOfTheNumberAndTheTextOnlyWhenAsked) {
  RosterFixture f;
  SlotAt(f.roster, 9) = {20580, "HST2 ", 0.0, 0.0, 10110};
  f.texts[0] = kHst;
  RecordSatellitePosition(f.roster, f.texts, 20580, 12.5, -40.25, false);
  EXPECT_EQ(SlotAt(f.roster, 6).subLatitude, 12.5);
  EXPECT_EQ(SlotAt(f.roster, 9).subLongitude, -40.25);
  // Slot 9 has no text yet: without the flag its line keeps its 69 blanks, though its position was
  // written.
  EXPECT_EQ(f.texts[10].line1, std::string(69, ' '));
  RecordSatellitePosition(f.roster, f.texts, 20580, 1.0, 2.0, true);
  EXPECT_EQ(f.texts[10].line1, kHst.line1);
  EXPECT_EQ(SlotAt(f.roster, 7).subLatitude, 0.0);
}

TEST(DecodeAttributes, PartsAndTheirReplacements) {
  struct Case {
    int attributes;
    int colour;
    bool circle;
    RosterMode mode;
    int size;
    bool label;
  };
  // 10134 splits into 10, 1 and 34: 10 thousands mean a label with size 3, 1 is real time, and 34
  // is 20 for the circle plus colour 14. Colour 0, as in 5000, also becomes 14.
  const Case cases[] = {
      {10010, 10, false, RosterMode::kStatic, 3, true},
      {10114, 14, false, RosterMode::kRealTime, 3, true},
      {10134, 14, true, RosterMode::kRealTime, 3, true},
      {6213, 13, false, RosterMode::kOff, 6, false},  // size 6 is no label
      {5000, 14, false, RosterMode::kStatic, 5, false},
      {9016, 14, false, RosterMode::kStatic, 6, false},  // colour 16 -> 14, size 9 -> 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const SlotAttributes a = DecodeAttributes(c.attributes);
    EXPECT_EQ(a.colour, c.colour);
    EXPECT_EQ(a.circle, c.circle);
    EXPECT_EQ(a.mode, c.mode);
    EXPECT_EQ(a.iconSize, c.size);
    EXPECT_EQ(a.label, c.label);
  }
  // With a label the size passed, 0, leaves no trace: the thousands are 10, which the cases above
  // read as size 3.
  EXPECT_EQ(PackAttributes(14, false, RosterMode::kRealTime, 0, true), 10114);
}

}  // namespace
}  // namespace kalviro::roster

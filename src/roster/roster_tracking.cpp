/*
 * Moves the roster's satellites to a given moment and answers how far out each stands and how wide
 * its horizon reaches. A propagation pass picks the slots that take part, parses changed texts,
 * runs each orbit and writes the results to the tracking record and to the roster's stored
 * sub-points. The radius and horizon queries read what such a pass left and otherwise fall back on
 * the geostationary distance and the stored sub-point, so they also serve slots without an orbit.
 */
#include "roster/roster_tracking.h"

#include <cmath>
#include <numbers>

#include "elements/two_line_parser.h"
#include "orbit/earth_shape.h"
#include "orbit/orbit_state.h"

namespace kalviro::roster {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Parses the slot's text when it is not the one its set came from.
void Refresh(RosterSatellite& sat, const shell::ElementSetText& text) {
  // A text that failed to parse is remembered too, so it is not tried again on every tick.
  if (sat.line1 == text.line1 && sat.line2 == text.line2) return;
  sat.line1 = text.line1;
  sat.line2 = text.line2;
  sat.set = elements::ElementSet{};
  // The parser answers "failed".
  sat.usable = !elements::ParseLine1(text.line1, sat.set) && !elements::ParseLine2(text.line2, sat.set);
  sat.set.line1Text = text.line1;
  sat.set.line2Text = text.line2;
  // The propagator's state belongs to the old set and must not carry over to the new one.
  orbit::ResetPropagator(sat.propagator);
}

double HorizonAngleAt(double latitude_deg, double radiusKm) {
  const double ratio = orbit::EarthRadiusAt(latitude_deg) / radiusKm;
  // The negated test also catches a NaN or a zero radius, and keeps acos within its domain. With
  // an earth radius of 6378 km, a distance of 42164.17 km gives a ratio of 0.151 and an angle of
  // about 81.3 degrees.
  if (!(ratio < 1.0)) return 0.0;
  return std::acos(ratio) * kDegPerRad;
}

}  // namespace

void RecordSatellitePosition(Roster& roster, ElementTexts& texts, long catalogueNumber, double latitude_deg,
                             double longitude_deg, bool copyText) {
  // Unused slots hold 0, so a number of 0 would otherwise match all of them.
  if (catalogueNumber <= 0) return;
  for (int s = 1; s <= kRosterSlots; ++s) {
    RosterSlot& slot = SlotAt(roster, s);
    if (slot.noradNumber != catalogueNumber) continue;
    slot.subLatitude = latitude_deg;
    slot.subLongitude = longitude_deg;
    // Slot s has its text at index s + 1, so slot 1 uses texts[2].
    if (copyText) texts[static_cast<std::size_t>(s + 1)] = texts[0];
  }
}

bool SlotPropagates(const RosterSlot& slot, const shell::ElementSetText& text, long currentCatalogueNumber) {
  // The remainder holds colour and circle: 10010 gives 10 and takes part, 10000 gives 0 and does
  // not.
  return slot.noradNumber > 0 && slot.noradNumber != currentCatalogueNumber && slot.attributes % 100 > 0 &&
         !text.line1.empty() && text.line1[0] == '1';
}

int PropagateRoster(RosterTracking& tracking, Roster& roster, ElementTexts& texts, long currentCatalogueNumber,
                    long targetCatalogueNumber, double julianDate, bool horizonAngles) {
  // Emptied first, so that a target not propagated in this pass has no position instead of an old
  // one.
  tracking.targetPosition_km.reset();
  int propagated = 0;
  const int count = RosterCount(roster);
  // Runs beyond the last used slot so that the propagated flag is cleared there as well.
  for (int s = 1; s <= kRosterSlots; ++s) {
    RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(s - 1)];
    sat.propagated = false;
    if (s > count) continue;
    const RosterSlot& slot = SlotAt(roster, s);
    const shell::ElementSetText& text = texts[static_cast<std::size_t>(s + 1)];
    if (!SlotPropagates(slot, text, currentCatalogueNumber)) continue;
    Refresh(sat, text);
    if (!sat.usable) continue;
    orbit::OrbitState state;
    const double seconds = (julianDate - sat.set.epochJulianDate) * 86400.0;
    if (orbit::Propagate(sat.set, sat.propagator, seconds, state) != orbit::PropagateResult::ok) continue;
    sat.propagated = true;
    ++propagated;
    sat.eciPosition = state.eciPosition;
    sat.radiusKm = state.radiusKm;
    if (slot.noradNumber == targetCatalogueNumber) tracking.targetPosition_km = state.eciPosition;
    if (horizonAngles) sat.horizonAngle_deg = HorizonAngleAt(state.latitude, state.radiusKm);
    // The text is not copied: entry 0 is the current satellite's and would replace this slot's own
    // elements.
    RecordSatellitePosition(roster, texts, slot.noradNumber, state.latitude, state.longitude, false);
  }
  return propagated;
}

double SlotRadiusKm(const RosterTracking& tracking, int slotNumber) {
  const RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(slotNumber - 1)];
  return sat.radiusKm > 0.0 && sat.usable ? sat.radiusKm : kGeostationaryRadiusKm;
}

double SlotHorizonAngle(const RosterTracking& tracking, const Roster& roster, int slotNumber) {
  const RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(slotNumber - 1)];
  if (sat.usable && sat.horizonAngle_deg > 0.0) return sat.horizonAngle_deg;
  return HorizonAngleAt(SlotAt(roster, slotNumber).subLatitude, SlotRadiusKm(tracking, slotNumber));
}

}  // namespace kalviro::roster

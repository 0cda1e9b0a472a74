/*
 * Follows the roster satellites by propagating their own element sets and writing the resulting
 * sub-points back into the roster. PropagateRoster picks the slots with SlotPropagates, brings
 * their parsed sets up to date with Refresh, runs them in batches and stores the results both in
 * RosterTracking and, through RecordSatellitePosition, in the roster. SlotRadiusKm and
 * SlotHorizonAngle then read the tracking data, falling back on a geostationary distance where a
 * slot has no usable orbit. Slot numbers count from 1, so slot s is satellites[s - 1] and its text
 * is texts[s + 1].
 */
#include "roster/roster_tracking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "elements/two_line_parser.h"
#include "orbit/earth_shape.h"
#include "orbit/orbit_state.h"
#include "orbit/sgp4_batch.h"

namespace kalviro::roster {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Parses the slot's text when it is not the one its set came from.
void Refresh(RosterSatellite& sat, const common::ElementSetText& text) {
  // The texts are remembered before parsing, so a set that failed is not parsed again until its
  // lines change. The name plays no part.
  if (sat.line1 == text.line1 && sat.line2 == text.line2) return;
  sat.line1 = text.line1;
  sat.line2 = text.line2;
  // Parsing into a new set keeps values of the former satellite from surviving a failed or partial
  // parse.
  sat.set = elements::ElementSet{};
  // The parser answers "failed".
  sat.usable = !elements::ParseLine1(text.line1, sat.set) && !elements::ParseLine2(text.line2, sat.set);
  sat.set.line1Text = text.line1;
  sat.set.line2Text = text.line2;
  orbit::ResetPropagator(sat.propagator);
}

double HorizonAngleAt(double latitude_deg, double radiusKm) {
  const double ratio = orbit::EarthRadiusAt(latitude_deg) / radiusKm;
  // Written as a negation so that a NaN ratio also gives 0, as does a distance at or below the
  // surface. At 42164 km a radius of 6378 km gives a ratio of 0.151 and an angle of about 81.3
  // degrees.
  if (!(ratio < 1.0)) return 0.0;
  return std::acos(ratio) * kDegPerRad;
}

}  // namespace

void RecordSatellitePosition(Roster& roster, ElementTexts& texts, long catalogueNumber, double latitude_deg,
                             double longitude_deg, bool copyText) {
  // Unused slots carry number 0, so a search for 0 would overwrite them.
  if (catalogueNumber <= 0) return;
  for (int s = 1; s <= kRosterSlots; ++s) {
    RosterSlot& slot = SlotAt(roster, s);
    if (slot.noradNumber != catalogueNumber) continue;
    slot.subLatitude = latitude_deg;
    slot.subLongitude = longitude_deg;
    if (copyText) texts[static_cast<std::size_t>(s + 1)] = texts[0];
  }
}

// Attributes mod 100 hold the colour plus 20 for the circle: 10010 gives 10 and takes part, 10000
// gives 0 and does not.
bool SlotPropagates(const RosterSlot& slot, const common::ElementSetText& text, long currentCatalogueNumber) {
  return slot.noradNumber > 0 && slot.noradNumber != currentCatalogueNumber && slot.attributes % 100 > 0 &&
         !text.line1.empty() && text.line1[0] == '1';
}

int PropagateRoster(RosterTracking& tracking, Roster& roster, ElementTexts& texts, long currentCatalogueNumber,
                    long targetCatalogueNumber, double julianDate, bool horizonAngles) {
  // Cleared first, so a target that is not propagated this time leaves no old position behind.
  tracking.targetPosition_km.reset();
  // The slots that take part, then their propagations eight at a time, then
  // what each gives, in slot order.
  std::array<int, kRosterSlots> taking{};
  std::size_t takingCount = 0;
  const int count = RosterCount(roster);
  for (int s = 1; s <= kRosterSlots; ++s) {
    RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(s - 1)];
    // Done before the count is checked, so slots beyond it lose their mark too.
    sat.propagated = false;
    if (s > count) continue;
    const common::ElementSetText& text = texts[static_cast<std::size_t>(s + 1)];
    if (!SlotPropagates(SlotAt(roster, s), text, currentCatalogueNumber)) continue;
    Refresh(sat, text);
    if (sat.usable) taking[takingCount++] = s;
  }
  std::array<orbit::OrbitState, kRosterSlots> states{};
  std::array<orbit::PropagateResult, kRosterSlots> results{};
  for (std::size_t first = 0; first < takingCount; first += orbit::kBatchLanes) {
    orbit::PropagatorBatch batch;
    orbit::BatchLanes seconds{};
    // The last batch may be short: with eight lanes, twelve slots make one batch of 8 and one of
    // 4.
    for (std::size_t k = first; k < std::min(takingCount, first + orbit::kBatchLanes); ++k) {
      RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(taking[k] - 1)];
      // Julian dates count days, so half a day past the epoch gives 43200 seconds; before the
      // epoch the value is negative. The lane index must be read before AddToBatch fills that
      // lane.
      seconds[batch.lanes] = (julianDate - sat.set.epochJulianDate) * 86400.0;
      orbit::AddToBatch(batch, sat.set, sat.propagator);
    }
    std::array<orbit::OrbitState, orbit::kBatchLanes> laneStates{};
    std::array<orbit::PropagateResult, orbit::kBatchLanes> laneResults{};
    orbit::PropagateBatchStates(batch, seconds, laneStates, laneResults);
    for (std::size_t k = 0; k < batch.lanes; ++k) {
      states[first + k] = laneStates[k];
      results[first + k] = laneResults[k];
    }
  }
  int propagated = 0;
  for (std::size_t k = 0; k < takingCount; ++k) {
    // A failed slot keeps its former radius, horizon angle and sub-point; its propagated flag
    // stays false.
    if (results[k] != orbit::PropagateResult::ok) continue;
    const int s = taking[k];
    RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(s - 1)];
    const RosterSlot& slot = SlotAt(roster, s);
    const orbit::OrbitState& state = states[k];
    sat.propagated = true;
    ++propagated;
    sat.eciPosition = state.eciPosition;
    sat.radiusKm = state.radiusKm;
    if (slot.noradNumber == targetCatalogueNumber) tracking.targetPosition_km = state.eciPosition;
    if (horizonAngles) sat.horizonAngle_deg = HorizonAngleAt(state.latitude, state.radiusKm);
    // Goes by catalogue number, so other slots holding the same satellite get the point as well.
    // The texts are left alone.
    RecordSatellitePosition(roster, texts, slot.noradNumber, state.latitude, state.longitude, false);
  }
  return propagated;
}

double SlotRadiusKm(const RosterTracking& tracking, int slotNumber) {
  const RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(slotNumber - 1)];
  // The radius is that of the last successful propagation, perhaps from an earlier tick. A set
  // that no longer parses brings back the geostationary distance.
  return sat.radiusKm > 0.0 && sat.usable ? sat.radiusKm : kGeostationaryRadiusKm;
}

double SlotHorizonAngle(const RosterTracking& tracking, const Roster& roster, int slotNumber) {
  const RosterSatellite& sat = tracking.satellites[static_cast<std::size_t>(slotNumber - 1)];
  // An angle of 0 means none was stored, so it is worked out from the slot's stored latitude.
  if (sat.usable && sat.horizonAngle_deg > 0.0) return sat.horizonAngle_deg;
  return HorizonAngleAt(SlotAt(roster, slotNumber).subLatitude, SlotRadiusKm(tracking, slotNumber));
}

}  // namespace kalviro::roster

#pragma once
// The roster satellites as the live display follows them: each slot's own
// element set and propagator, kept from tick to tick and parsed again only
// when its element text changes, so the current satellite's orbit state is
// never disturbed by them.

#include <array>
#include <optional>
#include <string>

#include "elements/element_set.h"
#include "orbit/sgp4.h"
#include "orbit/vector3.h"
#include "roster/roster_lines.h"
#include "roster/roster_slot.h"

namespace kalviro::roster {

// A slot with no orbit of its own stands over its stored point at this
// distance (the relay satellites' geostationary orbit).
inline constexpr double kGeostationaryRadiusKm = 42164.17;

struct RosterSatellite {
  std::string line1;  // the texts the set was parsed from
  std::string line2;
  bool usable = false;
  elements::ElementSet set;
  orbit::PropagatorState propagator;
  bool propagated = false;  // at the last roster propagation
  orbit::Vector3 eciPosition;
  double radiusKm = 0.0;
  double horizonAngle_deg = 0.0;  // from the last full set-up
};

struct RosterTracking {
  std::array<RosterSatellite, kRosterSlots> satellites{};
  // The target satellite's inertial position at the last propagation.
  std::optional<orbit::Vector3> targetPosition_km;
};

// Every slot whose sub-satellite position is that of satellite
// `catalogueNumber` takes it; with copyText also a copy of text slot 0 (the
// current satellite's name and lines).
void RecordSatellitePosition(Roster& roster, ElementTexts& texts, long catalogueNumber, double latitude_deg,
                             double longitude_deg, bool copyText);

// Whether a slot takes part in the roster propagation: used, not the current
// satellite, attributes mod 100 above 0, and an element set of its own (line 1
// starting with "1"; a placeholder is skipped).
bool SlotPropagates(const RosterSlot& slot, const common::ElementSetText& text, long currentCatalogueNumber);

// Propagates every slot 1..RosterCount that takes part to the UTC Julian
// date, records its sub-satellite point, keeps the target's position (slot
// number = targetCatalogueNumber) and, with horizonAngles, each slot's horizon
// angle. Returns how many slots were propagated.
int PropagateRoster(RosterTracking& tracking, Roster& roster, ElementTexts& texts, long currentCatalogueNumber,
                    long targetCatalogueNumber, double julianDate, bool horizonAngles);

// A slot's distance from the earth's centre: from its propagation, else the
// geostationary radius.
double SlotRadiusKm(const RosterTracking& tracking, int slotNumber);
// Its horizon angle: acos(earth radius at its sub-point latitude / distance).
double SlotHorizonAngle(const RosterTracking& tracking, const Roster& roster, int slotNumber);

}  // namespace kalviro::roster

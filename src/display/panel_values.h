#pragma once
// The panel's values as texts: pure functions of the numbers, so every picture
// can be checked on its own.

#include <array>
#include <optional>
#include <string>

#include "common/colour_role.h"

#include "orbit/orbit_count.h"
#include "common/signed_switch.h"
#include "orbit/orbit_state.h"

namespace kalviro::display {

// "#####.##°" and the hemisphere letter; the number keeps its sign.
std::string LatitudeText(double latitude_deg);
std::string LongitudeText(double longitude_deg);
// "###.####°    " under the map, "###.####°" beside the globe.
std::string InclinationText(double inclination_deg, bool orthographic);
// Truncated to hundredths, "#####.##"; eight blanks when not known.
std::string OrbitNumberText(std::optional<double> orbitNumber);

// A signed count of seconds as whole days and the time of day "HH:MM:SS" of
// the same whole second (rounded once, so the two never disagree).
struct DaysAndTime {
  long days = 0;
  std::string time;
};
DaysAndTime SplitDaysAndTime(double seconds);

// The elapsed-time clock: e seconds since the launch (MET) or the epoch (T+E).
struct ElapsedClock {
  std::string text;       // "####/HH:MM:SS" (beside the globe "######/HH:MM:SS")
  common::ColourRole role = common::ColourRole::kLightGreen;  // counting up, light red counting down to launch
  std::string largeText;  // the large clock: days left-padded to 4, "/", time
  common::ColourRole largeRole = common::ColourRole::kGreen;
};
ElapsedClock ElapsedClockFor(double elapsed_s, bool orthographic);
// " MET" or " T+E".
std::string ElapsedLabel(int metMode);
// The panel label: "MET:    " or "T+Epoch:".
std::string ElapsedPanelLabel(int metMode);

// The lighting symbol and its colour role (a blank for 0 or when not shown).
struct LightingSymbol {
  std::string text = " ";
  common::ColourRole role = common::ColourRole::kLightGrey;
};
LightingSymbol LightingSymbolFor(int lightingState, bool shown);

// "VIS" when the observer is dark, the satellite lit and at least 4° up.
bool ShowsVis(bool observerDark, int lightingState, double elevation_deg);

// "(x10)", "(x60)" or five blanks.
std::string TimeStepText(int timeStep);

// Coordinate mode 3 without a target number is shown as mode 1.
int EffectiveCoordinateMode(int coordinateMode, long targetCatalogueNumber);
std::array<std::string, 3> CoordinateLabels(int mode, bool orthographic, long targetCatalogueNumber);
// Values of modes 0..2 from the orbit state (mode 3 values: TargetValues).
std::array<std::string, 3> CoordinateValues(int mode, const orbit::OrbitState& state, common::Switch unitsNm);

// Range rate to the target from two samples, in ft/s (units nm) or m/s; 13
// blanks when it cannot be trusted: far target, no previous sample, same
// instant, or an implausible value.
std::string RangeRateText(double range_km, double julianDate, double previousRange_km, double previousJulianDate,
                          common::Switch unitsNm);

// Node line values after the label: "##### ", "####.##° ", "####/", "HH:MM:SS".
std::string NodeValuesText(const orbit::NodeRecord& node);

}  // namespace kalviro::display

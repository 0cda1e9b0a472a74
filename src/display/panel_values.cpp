/*
 * Turns orbit, time and coordinate numbers into the texts and colour roles the panel shows, mostly
 * through picture strings of fixed width. Values that are unknown or unusable become blanks as
 * wide as the picture, so printing them wipes the old value. Times are rounded to a whole second
 * first and only then split into days and clock, so a carry reaches both parts. For coordinates,
 * the mode is first settled by EffectiveCoordinateMode and then picks matching labels and values.
 */
#include "display/panel_values.h"

#include <cmath>

#include "common/calendar.h"
#include "common/number_text.h"
#include "display/panel_layout.h"
#include "orbit/earth_shape.h"
#include "core/console.h"

namespace kalviro::display {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// DistanceText is handed nautical miles whatever the switch says; the switch goes along as its
// second argument.
std::string DistanceOf(double km, common::Switch unitsNm) {
  return core::DistanceText(km * orbit::kKmToNauticalMiles, unitsNm);
}

}  // namespace

std::string LatitudeText(double latitude_deg) {
  return common::FormatPicture("#####.##°", latitude_deg) + (latitude_deg >= 0.0 ? "N" : "S");
}

std::string LongitudeText(double longitude_deg) {
  return common::FormatPicture("#####.##°", longitude_deg) + (longitude_deg >= 0.0 ? "E" : "W");
}

std::string InclinationText(double inclination_deg, bool orthographic) {
  return common::FormatPicture(orthographic ? "###.####°" : "###.####°    ", inclination_deg);
}

std::string OrbitNumberText(std::optional<double> orbitNumber) {
  if (!orbitNumber) return std::string(8, ' ');
  // Truncated so that an orbit is not shown before it is reached: 15.999 gives 15.99, where
  // rounding would give 16.00.
  return common::FormatPicture("#####.##", std::trunc(*orbitNumber * 100.0) / 100.0);
}

DaysAndTime SplitDaysAndTime(double seconds) {
  // Rounding before the split carries into the day: 86399.6 becomes 86400, which is day 1 and 0
  // seconds, not day 0 with a full day of seconds.
  const double whole = std::floor(seconds + 0.5);
  const double days = std::trunc(whole / kSecondsPerDay);
  return {static_cast<long>(days), common::TimeText(whole - days * kSecondsPerDay)};
}

ElapsedClock ElapsedClockFor(double elapsed_s, bool orthographic) {
  const double whole = std::floor(elapsed_s + 0.5);
  const double days = std::trunc(whole / kSecondsPerDay);
  const char* dayPicture = orthographic ? "######/" : "####/";
  ElapsedClock clock;
  std::string time;
  std::string largeDays;
  // The sign is tested after rounding, so from half a second before zero the clock already counts
  // as zero and shows green.
  if (whole >= 0.0) {
    clock.role = common::ColourRole::kLightGreen;
    clock.largeRole = common::ColourRole::kGreen;
    clock.text = common::FormatPicture(dayPicture, days);
    time = common::TimeText(whole - days * kSecondsPerDay);
    largeDays = std::to_string(static_cast<long>(days));
  } else {
    // Before launch the clock counts down to it.
    clock.role = common::ColourRole::kLightRed;
    clock.largeRole = common::ColourRole::kRed;
    // Within the last day before launch, trunc gives a negative zero, which compares equal to 0
    // and would lose its sign as a long. The minus is therefore written out, in the same width as
    // the day picture.
    if (days != 0.0) {
      clock.text = common::FormatPicture(dayPicture, days);
      largeDays = std::to_string(static_cast<long>(days));
    } else {
      clock.text = orthographic ? "    -0/" : "  -0/";
      largeDays = "-0";
    }
    // floor, unlike trunc, goes down to the earlier day, which keeps the remainder positive. For
    // -90000 s, days is -1, the remainder is -90000 + 2 * 86400 = 82800, and the time left is
    // 86400 - 82800 = 3600 s, shown after the day as one hour.
    const double remainder = whole - std::floor(whole / kSecondsPerDay) * kSecondsPerDay;  // [0, 86400)
    time = common::TimeText(kSecondsPerDay - remainder);
  }
  clock.text += time;
  // Only short day counts are padded; five digits or more stay whole and make the text longer.
  if (largeDays.size() < 4) largeDays.insert(0, 4 - largeDays.size(), ' ');
  clock.largeText = largeDays + "/" + time;
  return clock;
}

std::string ElapsedLabel(int metMode) { return metMode == 1 ? " MET" : " T+E"; }
std::string ElapsedPanelLabel(int metMode) { return metMode == 1 ? "MET:    " : "T+Epoch:"; }

LightingSymbol LightingSymbolFor(int lightingState, bool shown) {
  if (!shown) return {};
  switch (lightingState) {
    case 3: return {"☼", common::ColourRole::kWhite};
    case 2: return {"+", common::ColourRole::kYellow};
    case 1: return {"-", common::ColourRole::kLightRed};
    // State 0 and unknown states take the struct's defaults, a blank in light grey.
    default: return {};
  }
}

bool ShowsVis(bool observerDark, int lightingState, double elevation_deg) {
  constexpr double kVisibleElevation_deg = 4.0;
  return observerDark && lightingState != 0 && elevation_deg >= kVisibleElevation_deg;
}

std::string TimeStepText(int timeStep) {
  if (timeStep == 10) return "(x10)";
  if (timeStep == 60) return "(x60)";
  return std::string(5, ' ');
}

int EffectiveCoordinateMode(int coordinateMode, long targetCatalogueNumber) {
  // This test must come first, because 3 also passes the range test below. Modes outside 0 to 3
  // become 1 as well, so mode 7 gives 1.
  if (coordinateMode == 3 && targetCatalogueNumber == 0) return 1;
  return coordinateMode >= 0 && coordinateMode <= 3 ? coordinateMode : 1;
}

std::array<std::string, 3> CoordinateLabels(int mode, bool orthographic, long targetCatalogueNumber) {
  switch (mode) {
    case 0: return {"Rng:   ", orthographic ? "RA: " : "RA :", "DEC:"};
    case 2: return {"X:     ", "Y:  ", "Z:  "};
    case 3: {
      // The catalogue number follows its label directly.
      const double number = static_cast<double>(targetCatalogueNumber);
      return {orthographic ? "TARGET:   " + common::FormatPicture("#####   ", number)
                           : "TARGET:" + common::FormatPicture(" #####   ", number),
              "Rng:", "Vel:"};
    }
    default: return {"Rng:   ", "Alt:", "Azm:"};
  }
}

// Each entry belongs to the label at the same index in CoordinateLabels. Mode 3 would land in the
// default branch and show the satellite's own range, elevation and azimuth, so its values must
// come from elsewhere.
std::array<std::string, 3> CoordinateValues(int mode, const orbit::OrbitState& state, common::Switch unitsNm) {
  switch (mode) {
    case 0:
      return {DistanceOf(state.rangeKm, unitsNm), common::FormatPicture("   ###.##h  ", state.topoRightAscension),
              common::FormatPicture("   ###.##°   ", state.topoDeclination)};
    case 2:
      return {DistanceOf(state.eciPosition.x, unitsNm), DistanceOf(state.eciPosition.y, unitsNm),
              DistanceOf(state.eciPosition.z, unitsNm)};
    default:
      return {DistanceOf(state.rangeKm, unitsNm), common::FormatPicture("   ###.##°  ", state.elevation),
              common::FormatPicture("   ###.##°   ", state.azimuth)};
  }
}

std::string RangeRateText(double range_km, double julianDate, double previousRange_km, double previousJulianDate,
                          common::Switch unitsNm) {
  constexpr double kNearTarget_km = 5000.0;
  constexpr double kSlowestRate_kms = -100.0;  // exclusive
  constexpr double kFastestRate_kms = 1000.0;  // inclusive
  const std::string blank(13, ' ');
  // A previous range of exactly 0 stands for no sample yet, and equal dates would divide by zero.
  // The negated comparison also turns a NaN range into blanks.
  if (!(range_km < kNearTarget_km) || previousRange_km == 0.0 || julianDate == previousJulianDate) return blank;
  // Positive means moving apart: from 100 km to 100.5 km in 10 s is 0.05 km/s, shown as 50.00 m/s.
  const double rate_kms = (range_km - previousRange_km) / ((julianDate - previousJulianDate) * kSecondsPerDay);
  if (!(rate_kms > kSlowestRate_kms && rate_kms <= kFastestRate_kms)) return blank;
  if (common::IsOn(unitsNm)) return common::FormatPicture("######.# ft/s", rate_kms * orbit::kKmToFeet);
  return common::FormatPicture("######.## m/s", rate_kms * 1000.0);
}

std::string NodeValuesText(const orbit::NodeRecord& node) {
  // Both parts come from one split, so day and clock belong to the same rounded second. The orbit
  // number below is cut to the whole orbit: 12.97 shows as 12.
  const DaysAndTime when = SplitDaysAndTime(node.time);
  return common::FormatPicture("##### ", std::trunc(node.orbitNumber)) + common::FormatPicture("####.##° ", node.longitude) +
         common::FormatPicture("####/", static_cast<double>(when.days)) + when.time;
}

}  // namespace kalviro::display

#pragma once
// How far an element set's epoch lies from the program clock. SGP4 positions
// drift by kilometres a day away from the epoch, so old elements are flagged.

#include <string>

namespace kalviro::elements {

// The accept screen warns beyond this many days either side of the epoch.
inline constexpr double kEpochWarningDays = 14.0;
// The live panel shows T+Epoch in the warning colour beyond this.
inline constexpr double kEpochStaleDays = 30.0;

// "Epoch is N days old" or "Epoch is N days ahead" (whole days) when the epoch
// is more than kEpochWarningDays from nowJulianDate, else "".
std::string EpochAgeWarning(double epochJulianDate, double nowJulianDate);
// The hint shown under the warning.
inline constexpr const char* kEpochUpdateHint = "Fresh sets: kalviro update";

// Whether elements this far from their epoch count as stale on the panel.
bool EpochIsStale(double epochJulianDate, double nowJulianDate);

}  // namespace kalviro::elements

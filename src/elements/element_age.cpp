/*
 * Measures the distance between two Julian dates in days, for a worded warning and for a plain
 * stale test.
 */
#include "elements/element_age.h"

#include <cmath>

namespace kalviro::elements {

std::string EpochAgeWarning(double epochJulianDate, double nowJulianDate) {
  const double days = nowJulianDate - epochJulianDate;
  if (!std::isfinite(days) || std::abs(days) <= kEpochWarningDays) return {};
  // Capped so that the cast fits a 32-bit long; 14.9 days reads as 14.
  const long whole = static_cast<long>(std::min(std::floor(std::abs(days)), 1e9));
  return "Epoch is " + std::to_string(whole) + (days > 0 ? " days old" : " days ahead");
}

bool EpochIsStale(double epochJulianDate, double nowJulianDate) {
  return std::abs(nowJulianDate - epochJulianDate) > kEpochStaleDays;
}

}  // namespace kalviro::elements

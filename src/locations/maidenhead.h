#pragma once
// Maidenhead grid locators ("JO62QM"): fields of 20 x 10 degrees (letters A
// to R), squares of 2 x 1 degrees (digits), subsquares of 5 x 2.5 minutes
// (letters A to X) and extended squares (digits), longitude first in each
// pair. A locator names its cell; its place is the cell's centre.

#include <optional>
#include <string>
#include <string_view>

namespace kalviro::locations {

struct LocatorCentre {
  double latitude_deg = 0.0;
  double longitude_deg = 0.0;
};

// 2, 4, 6 or 8 characters, letters in either case, blanks around allowed;
// nothing for any other text.
std::optional<LocatorCentre> MaidenheadCentre(std::string_view locator);

// The six-character locator of a place ("DN70gg": subsquare letters in lower
// case, as written by hand); latitude -90..90, longitude any (brought into
// -180..180).
std::string MaidenheadLocator(double latitude_deg, double longitude_deg);

}  // namespace kalviro::locations

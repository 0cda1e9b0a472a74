/*
 * Converts between grid locator text and coordinates by repeated subdivision. Both directions
 * start from the whole globe, 360 by 180 degrees, and walk the same table of divisions, one
 * character pair per step. Decoding adds up cell offsets from the south-west corner and ends at
 * the middle of the last cell, while encoding takes the offsets away from the remainder and stops
 * after three pairs.
 */
#include "locations/maidenhead.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace kalviro::locations {

namespace {

// Each pair: how many cells it divides the one before into, and whether it
// is written in letters; the sizes of a field in degrees.
struct Level {
  int cells;
  bool letters;
};
constexpr std::array<Level, 4> kLevels{{{18, true}, {10, false}, {24, true}, {10, false}}};
constexpr double kFieldLongitude_deg = 20.0;
constexpr double kFieldLatitude_deg = 10.0;

int CellOf(char c, const Level& level) {
  const unsigned char u = static_cast<unsigned char>(c);
  // A non-letter gives a value below 0 or past 25 here, so the range test below rejects it along
  // with letters beyond the level's last cell.
  const int value = level.letters ? std::toupper(u) - 'A' : (std::isdigit(u) ? c - '0' : -1);
  return value >= 0 && value < level.cells ? value : -1;
}

}  // namespace

// "JO62" goes to 0 east, 50 north after J (9) and O (14), then to 12, 52 after the digits; half a
// 2 by 1 degree square more gives longitude 13, latitude 52.5.
std::optional<LocatorCentre> MaidenheadCentre(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.size() < 2 || text.size() > 2 * kLevels.size() || text.size() % 2 != 0) return std::nullopt;
  double lon = -180.0, lat = -90.0;
  // Starts one level above the fields, so that the first division in the loop yields 20 by 10
  // degrees.
  double sizeLon = kFieldLongitude_deg * kLevels[0].cells, sizeLat = kFieldLatitude_deg * kLevels[0].cells;
  for (std::size_t pair = 0; pair < text.size() / 2; ++pair) {
    const Level& level = kLevels[pair];
    const int x = CellOf(text[2 * pair], level), y = CellOf(text[2 * pair + 1], level);
    if (x < 0 || y < 0) return std::nullopt;
    sizeLon /= level.cells;
    sizeLat /= level.cells;
    lon += x * sizeLon;
    lat += y * sizeLat;
  }
  return LocatorCentre{lat + sizeLat / 2.0, lon + sizeLon / 2.0};
}

std::string MaidenheadLocator(double latitude_deg, double longitude_deg) {
  // fmod keeps the sign of its first argument: longitude -190 gives -10 here, and the next line
  // makes it 350.
  double lon = std::fmod(longitude_deg + 180.0, 360.0);
  if (lon < 0.0) lon += 360.0;
  // Kept just under 180 because the pole itself would fall in a nineteenth field, beyond R.
  double lat = std::clamp(latitude_deg + 90.0, 0.0, 180.0 - 1e-9);
  double sizeLon = 360.0, sizeLat = 180.0;
  std::string locator;
  for (std::size_t pair = 0; pair < 3; ++pair) {
    const Level& level = kLevels[pair];
    sizeLon /= level.cells;
    sizeLat /= level.cells;
    const int x = std::min(level.cells - 1, static_cast<int>(lon / sizeLon));
    const int y = std::min(level.cells - 1, static_cast<int>(lat / sizeLat));
    lon -= x * sizeLon;
    lat -= y * sizeLat;
    const char base = level.letters ? (pair == 0 ? 'A' : 'a') : '0';
    locator += static_cast<char>(base + x);
    locator += static_cast<char>(base + y);
  }
  return locator;
}

}  // namespace kalviro::locations

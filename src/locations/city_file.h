#pragma once
// The city file: one city a line, "name",longitude,latitude,elevation
// (degrees east and north positive, metres). Read line by line while the search
// walks it; a hand-entered city is added at its end.

#include <optional>
#include <string>
#include <string_view>

#include "common/settings.h"

namespace kalviro::platform {
class Files;
}

namespace kalviro::locations {

inline constexpr const char* kDefaultCityFileName = "KALVIRO.CTY";
// Names typed by hand are cut to this; longer names read from a file too, so a
// damaged file cannot push a name across the panel.
inline constexpr std::size_t kMaxCityNameLength = 30;
// A line longer than this is no city line: the rest of it is skipped.
inline constexpr std::size_t kMaxCityLineLength = 512;

// The city of one line; nullopt for a line without any field (a blank line).
// Fields that are not numbers read as 0.
std::optional<common::ObserverLocation> ParseCityLine(std::string_view line);

// Whether the upper-cased search text occurs anywhere in the upper-cased name.
bool CityNameMatches(std::string_view name, std::string_view upperSearchText);

// "HOM", "CAL" and "JSC" (already upper-cased): the built-in places.
std::optional<common::ObserverLocation> BuiltInLocation(std::string_view upperCode);

// One city line as the program writes it, ending in CR LF.
std::string CityFileLine(const common::ObserverLocation& city);

// Adds a city at the end of the file. The whole file is rewritten through a
// temporary file, so a kill leaves either the old file or the new one, never a
// half line. Write failures end on the fatal-error path.
void AppendCity(platform::Files& files, std::string_view fileName, const common::ObserverLocation& city);

}  // namespace kalviro::locations

#pragma once
// The three files the outside tabulation program reads: the current
// satellite's element set, the home location and its configuration.

#include <string>
#include <string_view>

#include "common/settings.h"

namespace kalviro::shell {

// Drive ("C:", or "" when the text names none) and directory part, which
// ends in a separator ("" when the text names none).
struct ProgramDirectory {
  std::string drive;
  std::string directory;
};
ProgramDirectory SplitProgramDirectory(std::string_view outsideProgramDirectory);

// "#" pictures of the location file: digits only where the value has them, no
// zero before the point or after the last non-zero decimal ("40.25", "-105.5", ".5").
std::string SparseNumber(double value, int decimals);

// The name line and both lines, exactly as held, each ending in CR LF.
std::string TabulationElementText(const common::ElementSetText& slot);
// One line of 52 characters: code, name, latitude, longitude, elevation.
std::string TabulationObserverText(const common::ObserverLocation& home);
// Drive and directory twice, then the whole hours of the zone offset.
std::string TabulationConfigText(const ProgramDirectory& where, double zoneOffsetSeconds);

}  // namespace kalviro::shell

#pragma once
// The satellite search of the element-file dialogue over an open element file:
// it offers one matching set at a time and goes on from there when the user
// rejects it. Selectors: "#nnnnn" (catalogue number in line 1), "*" (every set),
// "*n" (the n-th set, then every later one), or text found anywhere in the
// upper-case name. A "#" match turns the selector into that set's name, "*n"
// into "*", so that searching on after a rejection finds the sets those name.

#include <string>

#include "elements/element_set.h"
#include "elements/two_line_reader.h"

namespace kalviro::platform {
class InputFile;
}

namespace kalviro::elements {

struct SatelliteSearch {
  std::string selector;     // upper case; changes as described above
  std::string headingLine;  // the last "-" line read so far
  int recordNumber = 0;     // name lines passed, counting the current one
};

// Starts a search for a selector as typed or stored (compared in upper case).
SatelliteSearch StartSatelliteSearch(const std::string& selector);

// Reads on to the next matching set and decodes it into set (names included),
// returning its setResult; kSetNotFound at the end of the file.
int NextMatchingSet(platform::InputFile& file, SatelliteSearch& search, ElementSet& set, const ReaderNote& note);

// The numeric value of columns 3-7 of a line 1 (0 when it has none).
double CatalogueNumberOfLine(std::string_view line1);

}  // namespace kalviro::elements

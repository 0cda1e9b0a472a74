#include "elements/set_search.h"

#include "elements/satellite_search.h"

namespace kalviro::elements {

// The dialogue's own search, stopped at its first match.
SetSearchResult FindFirstSet(platform::InputFile& file, const std::string& selector, ElementSet& set,
                             const ReaderNote& note) {
  SatelliteSearch search = StartSatelliteSearch(selector);
  SetSearchResult result;
  result.setResult = NextMatchingSet(file, search, set, note);
  result.headingLine = search.headingLine;
  result.recordNumber = search.recordNumber;
  return result;
}

}  // namespace kalviro::elements

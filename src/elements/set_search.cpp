/*
 * Runs a new search as far as its first match and returns the result code with the heading and
 * record count, which are filled even without a match.
 */
#include "elements/set_search.h"

#include "elements/satellite_search.h"

namespace kalviro::elements {

SetSearchResult FindFirstSet(platform::InputFile& file, const std::string& selector, ElementSet& set,
                             const ReaderNote& note) {
  SatelliteSearch search = StartSatelliteSearch(selector);
  SetSearchResult found;
  found.setResult = NextMatchingSet(file, search, set, note);
  found.headingLine = search.headingLine;
  found.recordNumber = search.recordNumber;
  return found;
}

}  // namespace kalviro::elements

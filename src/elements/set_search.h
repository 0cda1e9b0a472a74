#pragma once
// Finding a satellite's set in an open element file by a selector: part of a
// name, "#" and a catalogue number, "*" for every set, or "*n" for the n-th.
// The dialogue's search (satellite_search.h) without any screen: the first
// match is read and decoded.

#include <string>

#include "elements/element_set.h"
#include "elements/two_line_reader.h"

namespace kalviro::elements {

struct SetSearchResult {
  int setResult = kSetNotFound;  // a ReadSetLines code, or kSetNotFound
  std::string headingLine;       // last "-" line before the set
  int recordNumber = 0;          // name lines passed, counting the match
};

// selector as the user typed it; it is compared in upper case.
SetSearchResult FindFirstSet(platform::InputFile& file, const std::string& selector, ElementSet& set,
                             const ReaderNote& note);

}  // namespace kalviro::elements

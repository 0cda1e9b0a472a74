#pragma once
// Real element sets for the output tests: read by name from the bundled
// element file, so the fixtures are the sets users see first.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "elements/element_set.h"
#include "elements/two_line_parser.h"

namespace kalviro::output::testing {

inline std::string BundledElementFile() { return std::string(KALVIRO_SOURCE_DIR) + "/data/TLE.TXT"; }

inline elements::ElementSet BundledSet(const std::string& name) {
  std::ifstream in(BundledElementFile(), std::ios::binary);
  std::string line;
  auto next = [&] {
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return static_cast<bool>(in);
  };
  while (next()) {
    std::string trimmed = line;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    if (trimmed != name) continue;
    elements::ElementSet set;
    std::string line1;
    if (next()) line1 = line;
    if (next() && !elements::ParseLine1(line1, set) && !elements::ParseLine2(line, set)) {
      set.satelliteName = (name + std::string(15, ' ')).substr(0, 15);
      set.matchName = name;
      return set;
    }
  }
  ADD_FAILURE() << name << " not in " << BundledElementFile();
  return {};
}

// Every set of the bundled file, in its order.
inline std::vector<elements::ElementSet> AllBundledSets() {
  std::ifstream in(BundledElementFile(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<elements::ElementSet> sets;
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
    std::string name = lines[i];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    sets.push_back(BundledSet(name));
  }
  return sets;
}

}  // namespace kalviro::output::testing

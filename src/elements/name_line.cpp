/*
 * Sorts element-file lines by their first characters and cuts a name line into its two stored
 * names, which NamesOf takes from text CleanNameLine has already prepared.
 */
#include "elements/name_line.h"

namespace kalviro::elements {

namespace {
constexpr std::string_view kSatIdPrefix = "SAT ID = ";
constexpr std::string_view kLatestPrefix = "Latest";
constexpr std::size_t kSatelliteNameLength = 15;
constexpr std::size_t kMatchNameLength = 22;
}  // namespace

FileLineKind ClassifyFileLine(std::string_view line) {
  if (line.empty() || line[0] == ' ') return FileLineKind::skipped;
  if (line[0] == '-') return FileLineKind::heading;
  return FileLineKind::name;
}

bool IsLatestLine(std::string_view line) { return line.substr(0, kLatestPrefix.size()) == kLatestPrefix; }

std::string CleanNameLine(std::string_view line, bool removeSatId) {
  if (removeSatId && line.substr(0, kSatIdPrefix.size()) == kSatIdPrefix) line.remove_prefix(kSatIdPrefix.size());
  std::string text(line);
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Taking off 128 comes first because it can leave a control code: 138 becomes 10, which the
    // next test turns into a blank.
    if (code >= 128) {
      c = static_cast<char>(code - 128);
    }
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  if (text.size() < kSatelliteNameLength) text.resize(kSatelliteNameLength, ' ');
  return text;
}

SetNames NamesOf(std::string_view cleanedName) {
  SetNames names;
  names.satelliteName = std::string(cleanedName.substr(0, kSatelliteNameLength));
  names.satelliteName.resize(kSatelliteNameLength, ' ');
  std::string match(cleanedName.substr(0, kMatchNameLength));
  // For an all-blank name find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  match.erase(match.find_last_not_of(' ') + 1);
  names.matchName = match;
  return names;
}

}  // namespace kalviro::elements

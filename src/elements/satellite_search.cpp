#include "elements/satellite_search.h"

#include <cctype>

#include "common/number_text.h"
#include "common/text.h"
#include "elements/name_line.h"
#include "elements/two_line_columns.h"
#include "platform/files.h"

namespace kalviro::elements {

namespace {

bool ReadFileLine(platform::InputFile& file, std::string& line) { return file.ReadLine(line, kMaxElementLineLength); }

void SkipLines(platform::InputFile& file, int count) {
  std::string skipped;
  for (int i = 0; i < count && ReadFileLine(file, skipped); ++i) {
  }
}

// Passes over a set that does not match: line 1, with the "Latest" lines a
// file may put before it (counting them as line 1 would take line 2 for the
// next name line and lose every later set), and line 2.
void SkipSet(platform::InputFile& file) {
  std::string line;
  while (ReadFileLine(file, line) && IsLatestLine(line)) {
  }
  SkipLines(file, 1);
}

// "*" followed by a number: that record only; 0 for any other selector.
int OnlyRecordOf(const std::string& selector) {
  if (selector.size() < 2 || selector[0] != '*') return 0;
  const double n = common::LeadingNumber(std::string_view(selector).substr(1));
  return n >= 1.0 && n <= 1e9 ? static_cast<int>(n) : 0;
}

}  // namespace

double CatalogueNumberOfLine(std::string_view line1) {
  constexpr Columns columns = TwoLineColumns::noradNumber;
  const auto first = static_cast<std::size_t>(columns.first - 1);
  if (first >= line1.size()) return 0.0;
  return common::LeadingNumber(line1.substr(first, static_cast<std::size_t>(columns.last - columns.first + 1)));
}

SatelliteSearch StartSatelliteSearch(const std::string& selector) {
  SatelliteSearch search;
  search.selector = common::Upper(selector);
  return search;
}

int NextMatchingSet(platform::InputFile& file, SatelliteSearch& search, ElementSet& set, const ReaderNote& note) {
  std::string line;
  while (ReadFileLine(file, line)) {
    const FileLineKind kind = ClassifyFileLine(line);
    if (kind == FileLineKind::skipped) continue;
    if (kind == FileLineKind::heading) {
      search.headingLine = line;
      continue;
    }
    ++search.recordNumber;
    const SetNames names = NamesOf(CleanNameLine(line));
    const std::string upperName = common::Upper(names.matchName);
    std::string& s = search.selector;
    SetLinesOptions options;
    if (!s.empty() && s[0] == '#') {
      std::string line1;
      // One "Latest" line may stand before line 1 here.
      if (!ReadFileLine(file, line1) || (IsLatestLine(line1) && !ReadFileLine(file, line1))) return kSetEndBeforeLine1;
      if (CatalogueNumberOfLine(line1) != common::LeadingNumber(std::string_view(s).substr(1))) {
        SkipLines(file, 1);
        continue;
      }
      s = upperName;
      options.line1 = line1;
    } else if (const int only = OnlyRecordOf(s); only > 0) {
      if (search.recordNumber != only) {
        SkipSet(file);
        continue;
      }
      s.assign(1, '*');  // every later set
    } else if (s != "*" && upperName.find(s) == std::string::npos) {
      SkipSet(file);
      continue;
    }
    set.satelliteName = names.satelliteName;
    set.matchName = names.matchName;
    return ReadSetLines(file, set, note, options);
  }
  return kSetNotFound;
}

}  // namespace kalviro::elements

#include "elements/set_search.h"

#include <cctype>

#include "shell/number_text.h"
#include "elements/name_line.h"
#include "elements/two_line_columns.h"
#include "platform/files.h"

namespace kalviro::elements {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

double CatalogueNumberOf(const std::string& line1) {
  const auto& columns = TwoLineColumns::noradNumber;
  const auto first = static_cast<std::size_t>(columns.first - 1);
  if (first >= line1.size()) return 0.0;
  return shell::LeadingNumber(std::string_view(line1).substr(first, static_cast<std::size_t>(columns.last - columns.first + 1)));
}

}  // namespace

SetSearchResult FindFirstSet(platform::InputFile& file, const std::string& selector, ElementSet& set,
                             const ReaderNote& note) {
  const std::string typed = Upper(selector);
  SetSearchResult search;
  const bool byNumber = !typed.empty() && typed[0] == '#';
  const double number = byNumber ? shell::LeadingNumber(std::string_view(typed).substr(1)) : 0.0;
  // "*n": only the n-th name line matches, and the selector becomes "*".
  const bool everySet = !typed.empty() && typed[0] == '*';
  const double onlyRecord = everySet ? shell::LeadingNumber(std::string_view(typed).substr(1)) : 0.0;
  const std::string_view wanted = everySet ? std::string_view("*") : std::string_view(typed);
  std::string line;
  while (file.ReadLine(line, kMaxElementLineLength)) {
    const FileLineKind kind = ClassifyFileLine(line);
    if (kind == FileLineKind::skipped) continue;
    if (kind == FileLineKind::heading) {
      search.headingLine = line;
      continue;
    }
    ++search.recordNumber;
    const SetNames names = NamesOf(CleanNameLine(line));
    SetLinesOptions options;
    bool matches = false;
    if (byNumber) {
      std::string line1;
      if (!file.ReadLine(line1, kMaxElementLineLength)) {
        search.setResult = kSetEndBeforeLine1;
        return search;
      }
      if (IsLatestLine(line1) && !file.ReadLine(line1, kMaxElementLineLength)) {
        search.setResult = kSetEndBeforeLine1;
        return search;
      }
      if (CatalogueNumberOf(line1) == number) {
        matches = true;
        options.line1 = line1;
      } else {
        std::string skippedLine2;
        file.ReadLine(skippedLine2, kMaxElementLineLength);
        continue;
      }
    } else if (wanted == "*") {
      matches = onlyRecord <= 0.0 || search.recordNumber == onlyRecord;
    } else {
      matches = Upper(names.matchName).find(wanted) != std::string::npos;
    }
    if (!matches) {
      // Its "Latest" lines go with it, or the line 2 would pass for a name line.
      std::string skipped;
      while (file.ReadLine(skipped, kMaxElementLineLength) && IsLatestLine(skipped)) {
      }
      file.ReadLine(skipped, kMaxElementLineLength);
      continue;
    }
    set.satelliteName = names.satelliteName;
    set.matchName = names.matchName;
    search.setResult = ReadSetLines(file, set, note, options);
    return search;
  }
  search.setResult = kSetNotFound;
  return search;
}

}  // namespace kalviro::elements

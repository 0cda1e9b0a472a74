/*
 * Replaces stored element sets with newer ones read from a file. UpdateSlotsFromFile groups the
 * lines in threes and hands each group to UpdateSlotsFromSet, which matches slots by catalogue
 * number, compares epochs and overwrites the older ones in place. Both return the number of
 * replacements, so a slot renewed twice by one file counts twice.
 */
#include "elements/automatic_update.h"

#include "common/number_text.h"
#include "elements/name_line.h"
#include "elements/satellite_search.h"
#include "elements/two_line_columns.h"
#include "elements/two_line_reader.h"
#include "platform/files.h"

namespace kalviro::elements {

namespace {

constexpr std::size_t kNameField = 15;
constexpr std::size_t kLineField = TwoLineColumns::kLineLength;
constexpr std::size_t kReportNumberColumn = 15;
constexpr Columns kEpochText{19, 32};  // year and day as printed in the report

// Columns count from 1 and include both ends, as in the printed format. A line that ends before
// the first column gives an empty view, and one that ends inside the field gives what is there.
std::string_view ColumnsOf(std::string_view line, Columns columns) {
  const auto first = static_cast<std::size_t>(columns.first - 1);
  if (first >= line.size()) return {};
  return line.substr(first, static_cast<std::size_t>(columns.last - columns.first + 1));
}

std::string Fixed(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Two-digit years of this comparison: below 50 are of the 2000s.
int FourDigitYear(double twoDigits) {
  const int year = static_cast<int>(twoDigits) + 1900;
  // 18 becomes 1918 and then 2018, while 98 stays 1998; the result for two digits runs from 1950
  // to 2049.
  return year < 1950 ? year + 100 : year;
}

}  // namespace

std::string SlotLabel(int slot) {
  if (slot == 0) return "P";
  if (slot == 1) return "S";
  return std::to_string(slot - 1);
}

LineEpoch NewLineEpoch(std::string_view line1) {
  LineEpoch epoch;
  epoch.year = FourDigitYear(common::LeadingNumber(ColumnsOf(line1, TwoLineColumns::epochYear)));
  epoch.day = common::LeadingNumber(ColumnsOf(line1, TwoLineColumns::epochDay));
  return epoch;
}

LineEpoch StoredLineEpoch(std::string_view line1) {
  LineEpoch epoch = NewLineEpoch(line1);
  const std::string_view year = ColumnsOf(line1, TwoLineColumns::epochYear);
  // Also true when the line is too short to reach the year columns. 1950 is the lowest year a
  // two-digit value can give.
  if (year.find_first_not_of(' ') == std::string_view::npos) {
    // A slot never filled from a file: any set is newer.
    epoch.year = 1950;
    epoch.yearBlank = true;
  }
  return epoch;
}

int UpdateSlotsFromSet(std::span<common::ElementSetText> slots, std::string_view nameLine, const std::string& line1,
                       const std::string& line2, const UpdateReport& report) {
  const double catalogueNumber = CatalogueNumberOfLine(line1);
  // No satellite has number 0: a line without one would otherwise match every
  // empty slot and fill it with whatever followed a stray line.
  if (catalogueNumber <= 0.0) return 0;
  const LineEpoch fresh = NewLineEpoch(line1);
  const std::string name = Fixed(CleanNameLine(nameLine, false), kNameField);
  int updated = 0;
  // The loop goes on after a match, because several slots may hold the same satellite.
  for (std::size_t k = 0; k < slots.size(); ++k) {
    common::ElementSetText& slot = slots[k];
    if (CatalogueNumberOfLine(slot.line1) != catalogueNumber) continue;
    const LineEpoch stored = StoredLineEpoch(slot.line1);
    // Only a strictly later epoch replaces a set: day 21.5 beats day 21.4 of the same year, but an
    // equal epoch leaves the slot alone.
    if (!(stored.year < fresh.year || (stored.year == fresh.year && stored.day < fresh.day))) continue;
    // The report must come before the overwrite, since it prints the slot's old name beside the
    // new epoch.
    if (report) {
      std::string text = "Satellite " + SlotLabel(static_cast<int>(k)) + ":";
      // Pads to 14 characters, so "Norad#" starts in column 15 for short and long labels alike.
      if (text.size() < kReportNumberColumn - 1) text.resize(kReportNumberColumn - 1, ' ');
      text += "Norad#" + common::PlainNumber(catalogueNumber) + Fixed(slot.name, kNameField) + " @ " +
              std::string(ColumnsOf(line1, kEpochText)) + (stored.yearBlank ? " (new)" : "");
      report(text);
    }
    slot.name = name;
    slot.line1 = Fixed(line1, kLineField);
    slot.line2 = Fixed(line2, kLineField);
    ++updated;
  }
  return updated;
}

int UpdateSlotsFromFile(platform::InputFile& file, std::span<common::ElementSetText> slots, const UpdateReport& report) {
  int updated = 0;
  std::string line;
  while (file.ReadLine(line, kMaxElementLineLength)) {
    // A skipped line uses up only itself, whereas a name line takes the next two with it, whatever
    // they hold.
    if (line.empty() || line[0] == ' ' || line[0] == '-') continue;
    std::string line1;
    std::string line2;
    // A file that ends inside a set drops that set; the slots changed earlier stay changed and
    // counted.
    if (!file.ReadLine(line1, kMaxElementLineLength) || !file.ReadLine(line2, kMaxElementLineLength)) break;
    updated += UpdateSlotsFromSet(slots, line, line1, line2, report);
  }
  return updated;
}

}  // namespace kalviro::elements

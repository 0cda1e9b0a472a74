/*
 * Turns found passes into text values and writes them out as CSV or JSON, a row at a time.
 * PassColumns makes the names, SetPassValues and SetVisibleValues fill a record in the same order,
 * and WritePassTable asks its caller for each record as it needs it. Values and names are matched
 * by position alone, so the order of the v[0] to v[7] entries and of kPassesCsvHeader must change
 * together.
 */
#include "output/pass_table.h"

#include <charconv>
#include <cmath>

#include "common/json_text.h"
#include "output/passes_command.h"

namespace kalviro::output {

namespace {

// Quotes are added only where a comma or a quote would break the line, and an inner quote is
// doubled: A,"B" becomes "A,""B""".
void AppendCsvText(std::string& line, const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// CSV lines go out in blocks of about this size: a catalogue has a million rows.
constexpr std::size_t kCsvBlockBytes = 256 * 1024;

void SetUtc(PassValue& value, orbit::UtcTextWriter& utc, const orbit::Instant& epoch, double t_s) {
  char text[orbit::kUtcTextMaxChars];
  value.text.assign(text, utc.Write(text, orbit::InstantAfter(epoch, t_s), 0));
  value.isText = true;
}

void SetAngle(PassValue& value, double degrees) {
  char text[orbit::kFixedTextMaxChars];
  value.text.assign(text, orbit::WriteFixedText(text, degrees, 2));
  // Not text, so JSON gets a bare number.
  value.isText = false;
}

}  // namespace

std::vector<std::string> PassColumns(bool labelled, bool visibility) {
  std::vector<std::string> columns;
  if (labelled) columns = {"catalogue", "name"};
  const std::string header = kPassesCsvHeader;
  // Splits the header at its commas. The last name has no comma after it, so find gives npos, cut
  // to the size: for "a,b" from goes 0, 2, 4, and 4 > 3 ends the loop.
  for (std::size_t from = 0; from <= header.size();) {
    const std::size_t comma = std::min(header.find(',', from), header.size());
    columns.push_back(header.substr(from, comma - from));
    from = comma + 1;
  }
  if (visibility) {
    columns.push_back("vis_start_utc");
    columns.push_back("vis_end_utc");
  }
  return columns;
}

void SetPassValues(PassRecord& record, std::size_t from, const orbit::Instant& epoch, const core::Pass& pass,
                   orbit::UtcTextWriter& utc) {
  PassValue* v = &record[from];
  SetUtc(v[0], utc, epoch, pass.aos_s);
  SetAngle(v[1], pass.aosAzimuth_deg);
  SetUtc(v[2], utc, epoch, pass.max_s);
  SetAngle(v[3], pass.maxElevation_deg);
  SetAngle(v[4], pass.maxAzimuth_deg);
  SetUtc(v[5], utc, epoch, pass.los_s);
  SetAngle(v[6], pass.losAzimuth_deg);
  char digits[24];
  // The longest long long takes 20 characters, so the 24 suffice. llround takes halves away from
  // zero: 2.5 s gives 3.
  v[7].text.assign(digits, std::to_chars(digits, digits + sizeof digits, std::llround(pass.Duration_s())).ptr);
  v[7].isText = false;
}

void SetVisibleValues(PassRecord& record, std::size_t from, const orbit::Instant& epoch, const VisibleSpan& span,
                      orbit::UtcTextWriter& utc) {
  SetUtc(record[from], utc, epoch, span.start_s);
  SetUtc(record[from + 1], utc, epoch, span.end_s);
}

void WritePassTable(std::ostream& out, PassTableFormat format, const std::vector<std::string>& columns,
                    std::size_t count, const std::function<const PassRecord&(std::size_t)>& row) {
  if (format == PassTableFormat::csv) {
    std::string block;
    // The room above the block size lets the row that crosses the limit fit, as a rule, without
    // the string growing.
    block.reserve(kCsvBlockBytes + 1024);
    for (std::size_t i = 0; i < columns.size(); ++i) (block += i ? "," : "") += columns[i];
    block += '\n';
    for (std::size_t r = 0; r < count; ++r) {
      const PassRecord& values = row(r);
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) block += ',';
        AppendCsvText(block, values[i].text);
      }
      block += '\n';
      if (block.size() >= kCsvBlockBytes) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        // clear keeps the string's room for the next block.
        block.clear();
      }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return;
  }
  out << "[";
  for (std::size_t r = 0; r < count; ++r) {
    out << (r ? ",\n  {" : "\n  {");
    const PassRecord& values = row(r);
    // Stops at the shorter of the two lists, so a member is written only with both a name and a
    // value.
    for (std::size_t i = 0; i < values.size() && i < columns.size(); ++i) {
      out << (i ? ", " : "") << common::JsonString(columns[i]) << ": "
          << (values[i].isText ? common::JsonString(values[i].text) : values[i].text);
    }
    out << "}";
  }
  out << (count == 0 ? "]\n" : "\n]\n");
}

}  // namespace kalviro::output

#include "output/pass_table.h"

#include <cmath>

#include "common/json_text.h"
#include "output/passes_command.h"

namespace kalviro::output {

namespace {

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

std::string Utc(const orbit::Instant& epoch, double t_s) { return orbit::UtcText(orbit::InstantAfter(epoch, t_s), 0); }
std::string Angle(double degrees) { return orbit::FixedText(degrees, 2); }

}  // namespace

std::vector<std::string> PassColumns(bool labelled, bool visibility) {
  std::vector<std::string> columns;
  if (labelled) columns = {"catalogue", "name"};
  const std::string header = kPassesCsvHeader;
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

void AppendPassValues(PassRecord& record, const orbit::Instant& epoch, const core::Pass& pass) {
  record.reserve(record.size() + 10);  // the pass's eight and the visible span's two
  record.push_back({Utc(epoch, pass.aos_s), true});
  record.push_back({Angle(pass.aosAzimuth_deg)});
  record.push_back({Utc(epoch, pass.max_s), true});
  record.push_back({Angle(pass.maxElevation_deg)});
  record.push_back({Angle(pass.maxAzimuth_deg)});
  record.push_back({Utc(epoch, pass.los_s), true});
  record.push_back({Angle(pass.losAzimuth_deg)});
  record.push_back({std::to_string(std::llround(pass.Duration_s()))});
}

void AppendVisibleValues(PassRecord& record, const orbit::Instant& epoch, const VisibleSpan& span) {
  record.push_back({Utc(epoch, span.start_s), true});
  record.push_back({Utc(epoch, span.end_s), true});
}

void WritePassTable(std::ostream& out, PassTableFormat format, const std::vector<std::string>& columns,
                    const std::vector<const PassRecord*>& rows) {
  if (format == PassTableFormat::csv) {
    std::string block;
    block.reserve(kCsvBlockBytes + 1024);
    for (std::size_t i = 0; i < columns.size(); ++i) (block += i ? "," : "") += columns[i];
    block += '\n';
    for (const PassRecord* row : rows) {
      for (std::size_t i = 0; i < row->size(); ++i) {
        if (i) block += ',';
        AppendCsvText(block, (*row)[i].text);
      }
      block += '\n';
      if (block.size() >= kCsvBlockBytes) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
      }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return;
  }
  out << "[";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out << (r ? ",\n  {" : "\n  {");
    const PassRecord& row = *rows[r];
    for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i) {
      out << (i ? ", " : "") << common::JsonString(columns[i]) << ": " << (row[i].isText ? common::JsonString(row[i].text) : row[i].text);
    }
    out << "}";
  }
  out << (rows.empty() ? "]\n" : "\n]\n");
}

}  // namespace kalviro::output

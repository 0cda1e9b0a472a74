/*
 * Reads fields one after another from a text, moving a single position forward. ReadText does the
 * scanning and leaves the position at the start of the next field; the number readers call it and
 * convert what it returns. The reader holds only a view, so the text must outlive it.
 */
#include "common/record_reader.h"

#include <cmath>

#include "common/number_text.h"

namespace kalviro::common {

void RecordReader::SkipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

bool RecordReader::AtLineEnd() const {
  return pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r';
}

void RecordReader::SkipLineEnd() {
  // CR, LF and the pair CR LF each count as one line end. The line count rises regardless, so
  // callers must already stand on a line end.
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++line_;
}

// After a field: blanks, then one comma or one line end.
void RecordReader::SkipDelimiter() {
  SkipBlanks();
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
  } else if (pos_ < text_.size()) {
    SkipLineEnd();
  }
}

bool RecordReader::AtEnd() const {
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

bool RecordReader::ReadText(std::string& field) {
  field.clear();
  // Empty lines between records hold no field.
  for (;;) {
    // A comma at the end of a line therefore adds no empty field, while "a,,b" does give an empty
    // one in the middle.
    SkipBlanks();
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] != '\r' && text_[pos_] != '\n') break;
    SkipLineEnd();
  }
  if (text_[pos_] == '"') {
    ++pos_;
    // Commas and blanks are kept inside quotes. A missing closing quote ends the field at the line
    // end, so it cannot swallow the next record.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    field.assign(text_.substr(start, pos_ - start));
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    // Anything between the closing quote and the delimiter is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
    std::string_view raw = text_.substr(start, pos_ - start);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
    field.assign(raw);
  }
  SkipDelimiter();
  return true;
}

bool RecordReader::ReadNumber(double& value) {
  std::string field;
  if (!ReadText(field)) {
    // False means the text ran out; a field without a number gives 0 and true.
    value = 0.0;
    return false;
  }
  value = LeadingNumber(field);
  return true;
}

bool RecordReader::ReadExactNumber(double& value) {
  std::string field;
  value = 0.0;
  if (!ReadText(field)) return false;
  std::size_t used = 0;
  value = LeadingNumber(field, &used);
  if (used == 0) return false;
  // For "12abc" the result is false, but value holds 12 and the field has been consumed.
  return field.find_first_not_of(" \t", used) == std::string::npos;
}

bool RecordReader::ReadInteger(long& value) {
  double number = 0.0;
  const bool ok = ReadNumber(number);
  // Out-of-range values saturate instead of wrapping.
  if (number > 2147483647.0) number = 2147483647.0;
  if (number < -2147483648.0) number = -2147483648.0;
  // Halves round away from zero, so 2.5 gives 3. The limits come first because lround has no
  // defined result outside the range of long.
  value = static_cast<long>(std::lround(number));
  return ok;
}

// If the last field ended its line, the position is already on the next one and this skips that
// whole line; AtLineStart tells the cases apart.
void RecordReader::SkipLine() {
  while (!AtLineEnd()) ++pos_;
  if (pos_ < text_.size()) SkipLineEnd();
}

// The text should hold no line end, since ReadText closes a quoted field there.
std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? '\'' : c;
  out += '"';
  return out;
}

}  // namespace kalviro::common

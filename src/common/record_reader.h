#pragma once
// Free-format reading of comma-separated records, the way every data file of
// the program is read: fields end at a comma or a line end, a quoted text runs
// to its closing quote, blanks around numbers and unquoted texts are ignored,
// and a record simply continues on the next line.

#include <string>
#include <string_view>

namespace kalviro::common {

class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  // Next field as text (quotes removed). False, with the text empty, at the end.
  bool ReadText(std::string& field);
  // Next field as a number (its leading number; 0 for a field without one).
  bool ReadNumber(double& value);
  bool ReadInteger(long& value);
  // Like ReadNumber, but false for a field that is not a number as a whole
  // (a malformed number).
  bool ReadExactNumber(double& value);
  // True when only blanks and line ends remain.
  bool AtEnd() const;
  // Skips the rest of the current line (for readers that take one record a line).
  void SkipLine();
  // True when the last field ended its line (or nothing was read yet).
  bool AtLineStart() const {
    return pos_ == 0 || text_[pos_ - 1] == '\n' || text_[pos_ - 1] == '\r';
  }
  // Line (from 1) the next field starts on.
  int LineNumber() const { return line_; }

 private:
  void SkipBlanks();
  bool AtLineEnd() const;
  void SkipLineEnd();
  void SkipDelimiter();
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// A text field as the files write it: between double quotes (a double quote
// inside is replaced by a single quote, since the format cannot hold one).
std::string QuotedText(std::string_view text);

}  // namespace kalviro::common

#include "elements/element_body_check.h"

#include "elements/name_line.h"
#include "elements/two_line_parser.h"

namespace kalviro::elements {

namespace {

constexpr std::size_t kLineLength = 69;
constexpr std::size_t kLongestNameLine = 80;

// A line as the element reader gets it: without its LF or CR LF.
std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool LooksLikeMarkup(std::string_view body) {
  const auto first = body.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && body[first] == '<';
}

bool IsDataLine(std::string_view line, char number) {
  return line.size() >= 2 && line[0] == number && line[1] == ' ';
}

std::string LineFault(std::string_view line, int lineNumber, const char* what) {
  if (line.size() != kLineLength) {
    return "line " + std::to_string(lineNumber) + " (" + what + ") has " + std::to_string(line.size()) +
           " columns, not 69";
  }
  return ChecksumCorrect(line) ? std::string() : "line " + std::to_string(lineNumber) + " (" + what +
                                                     ") fails its checksum";
}

// Where the reader stands: before a set's name line, after it, after line 1.
enum class Expecting { kName, kLine1, kLine2 };

}  // namespace

// The text must read, set after set, the way the element-file dialogue reads
// it, or the file the user had is replaced by one the program cannot use: a
// name line first (blank and heading lines only between sets), at most one
// "Latest" line before line 1, and the data lines exactly 69 columns.
ElementBodyCheck CheckElementBody(std::string_view body) {
  ElementBodyCheck check;
  if (LooksLikeMarkup(body)) {
    check.fault = "the server sent a web page, not element sets";
    return check;
  }
  std::string_view line1;
  Expecting expecting = Expecting::kName;
  bool latestSkipped = false;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view line = WithoutLineEnd(body.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    const std::string at = "line " + std::to_string(lineNumber);
    if (expecting == Expecting::kName) {
      if (ClassifyFileLine(line) != FileLineKind::name) continue;
      if (IsDataLine(line, '1')) {
        check.fault = at + " is a line 1 without a name line before it";
        return check;
      }
      if (IsDataLine(line, '2')) {
        check.fault = at + " is a line 2 without its line 1";
        return check;
      }
      if (line.size() > kLongestNameLine) {
        check.fault = at + " is not part of an element set";
        return check;
      }
      expecting = Expecting::kLine1;
      latestSkipped = false;
    } else if (expecting == Expecting::kLine1) {
      if (!latestSkipped && IsLatestLine(line)) {
        latestSkipped = true;
        continue;
      }
      if (!IsDataLine(line, '1')) {
        check.fault = at + " is not part of an element set";
        return check;
      }
      if (check.fault = LineFault(line, lineNumber, "line 1"); !check.fault.empty()) return check;
      line1 = line;
      expecting = Expecting::kLine2;
    } else {
      if (!IsDataLine(line, '2')) {
        check.fault = at + " should be line 2 of a set";
        return check;
      }
      if (check.fault = LineFault(line, lineNumber, "line 2"); !check.fault.empty()) return check;
      if (line.substr(2, 5) != line1.substr(2, 5)) {
        check.fault = at + " belongs to another satellite than the line before";
        return check;
      }
      ++check.sets;
      expecting = Expecting::kName;
    }
  }
  if (check.sets == 0 && expecting != Expecting::kLine2) {
    check.fault = "the answer holds no element sets";
  } else if (expecting != Expecting::kName) {
    check.fault = "the text ends in the middle of a set (cut short?)";
  }
  return check;
}

}  // namespace kalviro::elements

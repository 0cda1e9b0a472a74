#include "elements/element_body_check.h"

#include "elements/two_line_parser.h"

namespace kalviro::elements {

namespace {

constexpr std::size_t kLineLength = 69;
constexpr std::size_t kLongestNameLine = 80;

std::string_view TrimRightBlanks(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.remove_suffix(1);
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

}  // namespace

ElementBodyCheck CheckElementBody(std::string_view body) {
  ElementBodyCheck check;
  if (LooksLikeMarkup(body)) {
    check.fault = "the server sent a web page, not element sets";
    return check;
  }
  std::string_view pendingLine1;
  bool namePending = false;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view line = TrimRightBlanks(body.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    if (!pendingLine1.empty()) {
      if (!IsDataLine(line, '2')) {
        check.fault = "line " + std::to_string(lineNumber) + " should be line 2 of a set";
        return check;
      }
      if (check.fault = LineFault(line, lineNumber, "line 2"); !check.fault.empty()) return check;
      if (line.substr(2, 5) != pendingLine1.substr(2, 5)) {
        check.fault = "line " + std::to_string(lineNumber) + " belongs to another satellite than the line before";
        return check;
      }
      ++check.sets;
      pendingLine1 = {};
      namePending = false;
    } else if (IsDataLine(line, '1')) {
      if (check.fault = LineFault(line, lineNumber, "line 1"); !check.fault.empty()) return check;
      pendingLine1 = line;
    } else if (IsDataLine(line, '2')) {
      check.fault = "line " + std::to_string(lineNumber) + " is a line 2 without its line 1";
      return check;
    } else {
      if (namePending || line.size() > kLongestNameLine) {
        check.fault = "line " + std::to_string(lineNumber) + " is not part of an element set";
        return check;
      }
      namePending = true;
    }
  }
  if (check.sets == 0 && pendingLine1.empty()) {
    check.fault = "the answer holds no element sets";
  } else if (!pendingLine1.empty() || namePending) {
    check.fault = "the text ends in the middle of a set (cut short?)";
  }
  return check;
}

}  // namespace kalviro::elements

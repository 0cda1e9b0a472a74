/*
 * Builds the text of the tabulation files from element sets, the observer's location and the
 * program directory, with every line ending in CR LF. The functions return strings and write no
 * file themselves. Numbers pass through SparseNumber and the padding helpers, which set the column
 * widths.
 */
#include "shell/tabulation_files.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/number_text.h"
#include "common/text.h"

namespace kalviro::shell {

namespace {

// Text longer than the width is kept whole, so it pushes later columns along.
std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

ProgramDirectory SplitProgramDirectory(std::string_view text) {
  ProgramDirectory where;
  // "C:\DATA" gives drive "C:" and directory "\DATA\"; without a colon the drive stays empty.
  if (text.find(':') != std::string_view::npos && text.size() >= 2) {
    where.drive = std::string(text.substr(0, 2));
    text.remove_prefix(2);
  }
  where.directory = std::string(text);
  const char separator = where.directory.find('/') != std::string::npos ? '/' : '\\';
  // An empty directory stays empty, since a lone separator would mean the root.
  if (!where.directory.empty() && !IsSeparator(where.directory.back())) where.directory += separator;
  return where;
}

// With four decimals 12.5 gives "12.5" and 12 gives "12."; the point stops the stripping of zeros.
std::string SparseNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (decimals > 0) {
    while (s.back() == '0') s.pop_back();
  } else {
    s += '.';
  }
  // No zero before the point: "0.5" is ".5", "-0.5" is "-.5", 0 is ".".
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  if (s == "-.") s = ".";
  return s;
}

std::string TabulationElementText(const common::ElementSetText& slot) {
  return slot.name + "\r\n" + slot.line1 + "\r\n" + slot.line2 + "\r\n";
}

std::string TabulationObserverText(const common::ObserverLocation& home) {
  const std::string code = common::Upper(home.name.substr(0, 3));
  std::string elevation = SparseNumber(home.elevation, 0);
  // An elevation of zero is just "." here, so it leaves a blank field.
  elevation.pop_back();  // a whole number: no point
  if (elevation == "0" || elevation == "-0") elevation.clear();
  return Padded(code, 5) + Padded(home.name.substr(0, 20), 22) +
         RightAligned(SparseNumber(home.latitude, 4) + "  ", 10) +
         RightAligned(SparseNumber(home.longitude, 4) + "  ", 11) + RightAligned(elevation, 4) + "\r\n";
}

std::string TabulationConfigText(const ProgramDirectory& where, double zoneOffsetSeconds) {
  // Rounding first lets 3599.9999 seconds count as one hour; truncation then turns 19800 seconds,
  // 5.5 hours, into 5.
  const double wholeHours = std::trunc(std::round(zoneOffsetSeconds) / 3600.0);
  std::string text;
  for (int i = 0; i < 2; ++i) text += where.drive + "\r\n" + where.directory + "\r\n";
  return text + common::FormatPicture("###.##", wholeHours) + "\r\n";
}

}  // namespace kalviro::shell

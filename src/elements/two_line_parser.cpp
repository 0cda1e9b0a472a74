#include "elements/two_line_parser.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/calendar.h"
#include "common/number_text.h"
#include "common/text.h"
#include "elements/two_line_columns.h"

namespace kalviro::elements {

namespace {

using C = TwoLineColumns;

// The text of a column range; what lies beyond the end of a short line is absent.
std::string_view Field(std::string_view line, Columns columns) {
  const auto first = static_cast<std::size_t>(columns.first - 1);
  if (first >= line.size()) return {};
  return line.substr(first, static_cast<std::size_t>(columns.last - columns.first + 1));
}

// A field padded with blanks to its full width, for the fields stored as text.
std::string PaddedField(std::string_view line, Columns columns) {
  std::string text(Field(line, columns));
  text.resize(static_cast<std::size_t>(columns.last - columns.first + 1), ' ');
  return text;
}

double Number(std::string_view line, Columns columns) { return common::LeadingNumber(Field(line, columns)); }

// Sign column, five digits read as a fraction, then a signed one-digit power of
// ten; blanks in the digits and exponent read as "0".
double AssumedPointWithExponent(std::string_view line, Columns columns) {
  const std::string field = PaddedField(line, columns);  // sign, 5 digits, 2 exponent
  if (field.substr(0, 6) == "      ") return 0.0;
  std::string text = "." + field.substr(1, 5) + "E" + field.substr(6, 2);
  for (char& c : text) {
    if (c == ' ') c = '0';
  }
  const double value = common::LeadingNumber(text);
  return field[0] == '-' ? -value : value;
}

// The catalogue number as printed: no blanks, at least 5 characters with
// leading zeros.
std::string NoradText(double number) {
  char buffer[64];
  if (std::fabs(number) < 1e15 && number == std::trunc(number)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.7g", number);
  }
  std::string text = buffer;
  if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
  return text;
}

int TwoDigitYear(std::string_view line, Columns columns) {
  const double value = Number(line, columns);
  // Only two digits are read, so the value is small; anything else is garbage.
  return YearFromTwoDigits(static_cast<int>(std::fabs(value) < 100.0 ? value : 0.0));
}

// Julian date of a day of the year (1.0 = 0 h UT on 1 January).
double EpochJulianDate(double epochDay, int year) {
  const double jan0 = common::JulianDateOfDay(1, 1, year) - 1.0;
  // Day numbers that do not fit a calendar lookup (below 1, or absurdly large)
  // count on from 1 January, which is what the lookup does for ordinary days.
  if (!(epochDay >= 1.0 && epochDay < 1.0e6)) return jan0 + epochDay;
  const auto md = common::MonthAndDay(epochDay, year);
  return common::JulianDateOfDay(md.day, md.month, year) + (epochDay - std::trunc(epochDay));
}

}  // namespace

int LineChecksum(std::string_view line) {
  int sum = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return sum % 10;
}

bool ChecksumCorrect(std::string_view line) {
  if (line.size() < static_cast<std::size_t>(C::kChecksumColumn)) return false;
  const char digit = line[C::kChecksumColumn - 1];
  return digit >= '0' && digit <= '9' && digit - '0' == LineChecksum(line);
}

int YearFromTwoDigits(int twoDigits) { return twoDigits >= 50 ? 1900 + twoDigits : 2000 + twoDigits; }

bool ParseLine1(std::string_view line, ElementSet& set) {
  if (Field(line, C::lineNumber) != "1") return true;
  set.noradNumber = Number(line, C::noradNumber);
  set.noradText = NoradText(set.noradNumber);
  set.intlDesignator = PaddedField(line, C::intlDesignator);
  set.launchYear = PaddedField(line, C::launchYear) == "  " ? 0 : TwoDigitYear(line, C::launchYear);
  set.launchNumber = Number(line, C::launchNumber);
  std::string piece = PaddedField(line, C::launchPiece);
  piece.erase(0, piece.find_first_not_of(' ') == std::string::npos ? piece.size()
                                                                   : piece.find_first_not_of(' '));
  piece = common::Upper(piece);
  piece.resize(3, ' ');
  set.launchPiece = piece;
  const int epochYear = TwoDigitYear(line, C::epochYear);
  set.epochYear = epochYear;
  set.epochDay = Number(line, C::epochDay);
  set.epochJulianDate = EpochJulianDate(set.epochDay, epochYear);
  set.epochHours = (set.epochDay - std::floor(set.epochDay)) * 24.0;
  if (Field(line, C::ndot2Digits) == "********") {
    set.ndot2 = Field(line, C::ndot2Sign) == "-" ? -1.0 : 1.0;
  } else {
    set.ndot2 = Number(line, C::ndot2);
  }
  set.nddot6 = AssumedPointWithExponent(line, C::nddot6);
  set.bstar = AssumedPointWithExponent(line, C::bstar);
  set.ephemerisType = Number(line, C::ephemerisType);
  set.elementSetNumber = Number(line, C::elementSetNumber);
  return false;
}

bool ParseLine2(std::string_view line, ElementSet& set) {
  if (Field(line, C::lineNumber) != "2") return true;
  set.inclination = Number(line, C::inclination);
  set.raAscendNode = Number(line, C::raAscendNode);
  // Seven digits with an assumed point. A circular orbit's 0 would divide by
  // zero in the propagator's epoch constants, so it is read as 1e-07.
  std::string eccentricity = "." + std::string(Field(line, C::eccentricity));
  set.eccentricity = common::LeadingNumber(eccentricity);
  if (set.eccentricity == 0.0) set.eccentricity = 1e-07;
  set.argPerigee = Number(line, C::argPerigee);
  set.meanAnomaly = Number(line, C::meanAnomaly);
  set.meanMotion = Number(line, C::meanMotion);
  set.revAtEpoch = Number(line, C::revAtEpoch);
  return false;
}

bool MayHaveDecayed(const ElementSet& set) { return set.meanMotion > kDecayMeanMotionRevPerDay; }

bool FieldOverflowed(const ElementSet& set) { return std::fabs(set.ndot2) == 1.0; }

bool BelowDecayAltitude(double altitudeNm) { return altitudeNm < kDecayAltitudeNm; }

}  // namespace kalviro::elements

#pragma once
// How the program writes and reads numbers: digit-position pictures for screen
// and file columns, the general number text of delimited records, plain printing
// with its blanks, and the leading-number reading of typed or stored text.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kalviro::common {

// A picture such as "###.####°" or "[###.##]": each run of "#" (with at most one
// ".") is a field that takes the next value, rounded to the field's decimals and
// right-aligned; a minus sign takes a digit position; every other character is
// printed as it stands. A value too wide for its field is printed in full behind
// "%". Output stops at the first field that has no value left.
std::string FormatPicture(std::string_view picture, std::initializer_list<double> values);
inline std::string FormatPicture(std::string_view picture, double value) {
  return FormatPicture(picture, {value});
}

// Shortest decimal text of up to 16 significant digits, no blanks, no "0" before
// the point (".5", "-.5"), and a "D" exponent ("1.5D-05") where fixed notation
// does not fit.
std::string GeneralNumberText(double value);

// Plain printing of a number: a blank before a non-negative value, a blank after.
std::string PlainNumber(double value);

// The numeric value of the longest leading part of a text that reads as a
// number after leading blanks (sign, digits, point, E or D exponent); 0 when
// the text does not start with one. length, when given, gets the characters used.
double LeadingNumber(std::string_view text, std::size_t* length = nullptr);

}  // namespace kalviro::common

#pragma once
// The number fields of the data output records, built digit by digit.

#include <string>

namespace kalviro::output {

// The value rounded to that many decimals, with exactly that many digits
// after the point and a "0" before it when the whole part is zero ("0.5",
// "-0.5"), blank-filled on the left to the width (a longer text is not cut).
std::string NumberField(double value, int decimals, int width);
// The value rounded to a whole number, blank-filled on the left to the width.
std::string WholeField(double value, int width);
// The two-line epoch of s seconds into a UTC day: YY * 1000 + day of year
// (1 January is 1) + s / 86400.
double EpochValue(int year, int dayOfYear, double seconds);
// The epoch as the two-line state vector writes it: six decimals without the
// trailing zeros, then "0" appended until the text is 12 characters long.
std::string TwoLineEpochText(double epoch);

}  // namespace kalviro::output

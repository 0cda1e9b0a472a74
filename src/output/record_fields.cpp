/*
 * Formats numbers as right-aligned text fields and builds epochs as a single number and its text.
 */
#include "output/record_fields.h"

#include <cmath>
#include <cstdio>

namespace kalviro::output {

namespace {

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// A rounded value that shows only zeros has no sign.
std::string WithoutNegativeZero(std::string text) {
  // "-0.00" becomes "0.00"; "-0.01" keeps its sign.
  if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

std::string NumberField(double value, int decimals, int width) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return PadLeft(WithoutNegativeZero(buffer), width);
}

std::string WholeField(double value, int width) {
  char buffer[400];
  // Rounds halves away from zero first; "%.0f" alone would typically turn 2.5 into 2.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
  return PadLeft(WithoutNegativeZero(buffer), width);
}

// Year 2024, day 45, 43200 seconds give 24045.5.
double EpochValue(int year, int dayOfYear, double seconds) {
  return static_cast<double>(year % 100) * 1000.0 + static_cast<double>(dayOfYear) + seconds / 86400.0;
}

// Trailing zeros go, then zeros fill up to 12 characters. The point stays, so the padding never
// changes the value: 5045.5 gives "5045.5000000".
std::string TwoLineEpochText(double epoch) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.6f", epoch);
  std::string text = buffer;
  while (text.size() > 1 && text.back() == '0' && text.find('.') != std::string::npos) text.pop_back();
  while (text.size() < 12) text += '0';
  return text;
}

}  // namespace kalviro::output

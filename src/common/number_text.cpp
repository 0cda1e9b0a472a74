/*
 * Converts doubles to text and text to doubles. FormatPicture splits a picture into literal
 * characters and digit fields, and FormatField fits each value into its field using the rounding
 * of FixedText. GeneralNumberText finds a short digit string by printing and reading back, then
 * lays it out itself, and PlainNumber puts blanks around that result. LeadingNumber goes the other
 * way and accepts the D exponent that GeneralNumberText writes. No state is kept between calls.
 */
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalviro::common {

namespace {

// Rounds half away from zero to the given decimals, as the pictures do.
std::string FixedText(double magnitude, int decimals) {
  char buffer[512];
  const double scale = std::pow(10.0, decimals);
  // An exact tie is settled here and not by printf: 0.125 with two decimals becomes 12.5, then 13,
  // then 0.13.
  double rounded = std::round(magnitude * scale) / scale;
  // Scaling a huge value can overflow to infinity; such a value is printed unrounded.
  if (!std::isfinite(rounded)) rounded = magnitude;
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  return buffer;
}

std::string FormatField(double value, int wholeDigits, int decimals, bool point) {
  if (!std::isfinite(value)) return "%" + std::string(value != value ? "NaN" : (value > 0 ? "Inf" : "-Inf"));
  std::string digits = FixedText(std::fabs(value), decimals);  // "0.50", "12.345"
  // The sign is decided after rounding, so -0.004 in "#.##" prints as "0.00" and not as "-0.00".
  const bool negative = value < 0.0 && digits.find_first_not_of("0.") != std::string::npos;
  const std::size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string(point ? "." : "") : digits.substr(dot);
  // The minus sign uses up a digit position. For -0.5 in "#.##" the room falls to 0, the leading 0
  // is dropped and "-.50" fills the four columns exactly.
  const int room = wholeDigits - (negative ? 1 : 0);
  if (whole == "0" && room < 1) whole.clear();  // a whole part of 0 only when there is room
  std::string text = (negative ? "-" : "") + whole + fraction;
  const int width = wholeDigits + (point ? 1 + decimals : 0);
  // 1234.5 in "###.#" needs six characters where the field has five, so it comes out as "%1234.5"
  // and pushes later columns to the right.
  if (static_cast<int>(text.size()) > width) return "%" + text;
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace

std::string FormatPicture(std::string_view picture, std::initializer_list<double> values) {
  std::string out;
  auto next = values.begin();
  std::size_t i = 0;
  while (i < picture.size()) {
    // A point opens a field only when "#" follows it, so a full stop in ordinary text stays
    // literal.
    const bool fieldStart = picture[i] == '#' || (picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
    if (!fieldStart) {
      out += picture[i++];
      continue;
    }
    if (next == values.end()) break;
    int wholeDigits = 0;
    int decimals = 0;
    bool point = false;
    // A second point ends the field: "#.#.#" is the field "#.#" followed by the field ".#".
    while (i < picture.size() && (picture[i] == '#' || (picture[i] == '.' && !point))) {
      if (picture[i] == '.') {
        point = true;
      } else if (point) {
        ++decimals;
      } else {
        ++wholeDigits;
      }
      ++i;
    }
    out += FormatField(*next++, wholeDigits, decimals, point);
  }
  return out;
}

std::string GeneralNumberText(double value) {
  // Negative zero compares equal to 0.0 and so also gives "0".
  if (value == 0.0) return "0";
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Inf" : "-Inf");
  // The fewest significant digits (up to 16) that read back as the same double.
  char buffer[64];
  // Precision 16 is accepted without the read-back test, so a double that needs 17 digits is
  // written to 16.
  int precision = 1;
  for (; precision < 16; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
  // buffer: [-]d.ddde[+-]xx
  std::string text = buffer;
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  const bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  // Collects the bare digits without the point. Trailing zeros arise when 16 digits were used: 0.1
  // + 0.2 prints as 3.000000000000000e-01 and is cut to "3".
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  std::string result;
  // Fixed notation covers exponents -3 to 15: 0.00125 gives ".00125", 0.0001 gives "1D-04", 1200
  // gives "12" plus two zeros, and 1E16 gives "1D+16".
  if (exponent >= 16 || exponent < -3) {
    result = digits.substr(0, 1);
    if (count > 1) result += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "D%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    result += exp;
  } else if (exponent < 0) {
    result = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    result = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    result = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  return (negative ? "-" : "") + result;
}

std::string PlainNumber(double value) {
  const std::string text = GeneralNumberText(value);
  return (text[0] == '-' ? "" : " ") + text + " ";
}

double LeadingNumber(std::string_view text, std::size_t* length) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Only characters accepted below are copied, so strtod never sees forms such as "inf" or
  // hexadecimal, and the view needs no terminating zero.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) {
    if (length) *length = 0;
    return 0.0;
  }
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // The exponent is gathered apart and joined on only if complete: "12E" reads as 12 with length
    // 2. The letter is rewritten as "e" because strtod does not know "D".
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    const std::size_t firstDigit = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
    if (j > firstDigit) {
      number += exponent;
      i = j;
    }
  }
  // The length counts leading blanks too: "  12abc" gives 4.
  if (length) *length = i;
  const double value = std::strtod(number.c_str(), nullptr);
  // A number too large for a double, such as 1E999, yields 0 although its characters count as
  // used.
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace kalviro::common

#include "elements/leading_number.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kalviro::elements {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The accepted characters are copied into a plain "ddd.dddE-dd" form, which
  // from_chars reads without regard to the locale.
  std::string number;
  bool anyDigit = false;
  while (i < text.size() && IsDigit(text[i])) {
    number += text[i++];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) {
      number += text[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponentDigit = false;
    while (j < text.size() && IsDigit(text[j])) {
      exponent += text[j++];
      exponentDigit = true;
    }
    // A bare "E" cannot continue the number; the mantissa stands alone.
    if (exponentDigit) number += exponent;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return negative ? -value : value;
}

}  // namespace kalviro::elements

#include "elements/two_line_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "elements/two_line_parser.h"

namespace kalviro::elements {

namespace {

constexpr long long kFractionScale = 100000000;  // eight decimals
constexpr int kMantissaDigits = 5;
constexpr long long kMantissaLimit = 100000;  // six digits

std::string Printed(const char* format, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// A value as whole part, ".", and eight decimals, rounded once so that a
// fraction that rounds up carries into the whole part. The whole part is left
// out when zero and wholeWidth is 0.
std::string EightDecimals(double value, int wholeWidth) {
  const long long scaled = std::llround(std::fabs(value) * static_cast<double>(kFractionScale));
  const long long whole = scaled / kFractionScale;
  const long long fraction = scaled % kFractionScale;
  std::string wholeText = whole > 0 || wholeWidth > 0 ? std::to_string(whole) : "";
  wholeText += ".";
  if (wholeText.size() < static_cast<std::size_t>(wholeWidth))
    wholeText.insert(0, static_cast<std::size_t>(wholeWidth) - wholeText.size(), ' ');
  return wholeText + Printed("%08lld", fraction);
}

std::string Fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string WithChecksum(const std::string& line) {
  return line + static_cast<char>('0' + LineChecksum(line + "0"));
}

// The value times 10^power, rounded half up as its shortest decimal text reads:
// 1.2345e-5 is taken for what was typed, not for the binary number just below
// it, whose product with 10^8 would fall under the half.
long long ScaledHalfUp(double value, int power) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
  const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  const int decimalExponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  // The value is 0.digits times 10^(decimalExponent + 1).
  const int wholeDigits = decimalExponent + 1 + power;
  long long whole = 0;
  for (int i = 0; i < wholeDigits; ++i) {
    whole = whole * 10 + (static_cast<std::size_t>(i) < digits.size() ? digits[static_cast<std::size_t>(i)] - '0' : 0);
  }
  const bool roundUp = wholeDigits >= 0 && static_cast<std::size_t>(wholeDigits) < digits.size() &&
                       digits[static_cast<std::size_t>(wholeDigits)] >= '5';
  const long long magnitude = whole + (roundUp ? 1 : 0);
  return value < 0.0 ? -magnitude : magnitude;
}

std::string Angle(double degrees) { return Printed("%8.4f ", degrees); }

}  // namespace

std::string ExponentField(double value) {
  if (std::fabs(value) < 1e-9) return "00000-0";
  int exponent = 0;
  if (value < 1e-7) {
    exponent = -7;
  } else if (value < 1e-5) {
    exponent = -5;
  } else if (value < 0.001) {
    exponent = -3;
  } else {
    return "n/a    ";
  }
  // Five digits after an assumed point: the value times 10^(5 - exponent).
  long long mantissa = ScaledHalfUp(value, kMantissaDigits - exponent);
  // Just under a bound the rounding can reach 100000: one digit fewer and the
  // next power of ten keep the field seven characters and the value the same.
  if (mantissa >= kMantissaLimit) {
    mantissa /= 10;
    ++exponent;
  }
  return Printed("%05lld%d", mantissa, exponent);
}

TwoLineText WriteTwoLine(const KeplerianRecord& r) {
  TwoLineText text;
  text.name = r.satelliteName;
  while (!text.name.empty() && text.name.back() == ' ') text.name.pop_back();

  std::string line1 = "1 " + Printed("%05ld", r.noradNumber) + "U ";
  line1 += Fitted(r.designation, 8) + " ";
  line1 += Printed("%014.8f", r.epoch) + " ";
  line1 += (r.meanMotionDot2 < 0.0 ? "-" : " ") + EightDecimals(r.meanMotionDot2, 0) + "  ";
  line1 += ExponentField(r.meanMotionDdot6) + "  ";
  line1 += ExponentField(r.bstar) + " 0 ";
  line1 += Printed("%4ld", r.elementSetNumber);
  text.line1 = WithChecksum(line1);

  std::string line2 = "2 " + Printed("%05ld", r.noradNumber) + " ";
  line2 += Angle(r.inclination) + Angle(r.raan);
  line2 += Printed("%07lld ", std::llround(r.eccentricity * 1e7));
  line2 += Angle(r.argPerigee) + Angle(r.meanAnomaly);
  line2 += EightDecimals(r.meanMotion, 3);
  line2 += " " + Printed("%4ld", r.revNumber);
  text.line2 = WithChecksum(line2);
  return text;
}

}  // namespace kalviro::elements

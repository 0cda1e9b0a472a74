#include "elements/two_line_writer.h"

#include <cmath>
#include <cstdio>

#include "elements/two_line_parser.h"

namespace kalviro::elements {

namespace {

constexpr long long kFractionScale = 100000000;  // eight decimals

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

std::string Angle(double degrees) { return Printed("%8.4f ", degrees); }

}  // namespace

std::string ExponentField(double value) {
  if (std::fabs(value) < 1e-9) return "00000-0";
  double mantissa = 0.0;
  const char* exponent = "";
  if (value < 1e-7) {
    mantissa = value * 1e12;
    exponent = "-7";
  } else if (value < 1e-5) {
    mantissa = value * 1e10;
    exponent = "-5";
  } else if (value < 0.001) {
    mantissa = value * 1e8;
    exponent = "-3";
  } else {
    return "n/a    ";
  }
  return Printed("%05lld", static_cast<long long>(std::trunc(mantissa + 0.5))) + exponent;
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
